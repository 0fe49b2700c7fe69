/*
 * Runs the editor command under X11. It creates the window and opens the effect's editor in it,
 * passing the X window id as a pointer. It gives idle calls while window.pump returns true, then
 * captures the window if a picture is wanted. The picture is written only after the inner scope
 * has closed the editor and destroyed the window.
 */
#include "tools/plughost/editor_command.h"

#include "tools/plughost/editor_session.h"
#include "tools/plughost/editor_window_x11.h"
#include "tools/plughost/host_error.h"
#include "tools/plughost/hosted_effect.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {

constexpr int IdleMilliseconds = 20;

// Idle calls, as a host's user interface thread gives them, for the given
// time (none: no limit) or until the window is asked to close.
void runFor(HostedEffect& effect, EditorWindow& window, std::optional<std::int32_t> limit)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (window.pump()) {
        effect.dispatch(OpEditorIdle);
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (limit && elapsed >= *limit)
            break;
        // A fixed sleep between idle calls, so a time limit can end up to 20 ms late.
        std::this_thread::sleep_for(std::chrono::milliseconds(IdleMilliseconds));
    }
}

} // namespace

void runEditor(const EditorOptions& options, std::ostream& out)
{
    EditorSession session(options);
    std::vector<std::uint8_t> rgb;
    int shotWidth = 0;
    int shotHeight = 0;
    {
        EditorWindow window(session.width(), session.height(), session.windowTitle());
        // A zero id means no window could be made.
        if (window.handle() == 0)
            throw HostError("cannot make a window for the editor (no X display?)");
        OpenEditor editor(session, reinterpret_cast<void*>(static_cast<std::uintptr_t>(window.handle())));
        session.editorOpened(out);
        runFor(session.effect(), window,
               session.timeLimited() ? std::optional<std::int32_t>(session.milliseconds()) : std::nullopt);
        if (session.takesPicture())
            rgb = window.captureRgb(shotWidth, shotHeight);
    }
    if (session.takesPicture())
        session.writePicture(rgb, shotWidth, shotHeight, out);
}
