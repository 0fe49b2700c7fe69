/*
 * Runs the editor command on Windows. It opens the effect's editor in a new window, keeps messages
 * and editor idle calls going for the session's time or until a close is asked, then may capture
 * the window. The window and the open editor live in an inner scope, so the editor is closed and
 * the window gone before the picture is written.
 */
#include "tools/plughost/editor_command.h"

#include "tools/plughost/editor_session.h"
#include "tools/plughost/editor_window_win32.h"
#include "tools/plughost/host_error.h"
#include "tools/plughost/hosted_effect.h"

#include <algorithm>
#include <optional>

namespace {

constexpr DWORD IdleMilliseconds = 20;

// Idle calls and messages, as a host's UI thread gives, for the given time
// (none: no limit) or until the window is asked to close.
void runFor(HostedEffect& effect, const EditorWindow& window, std::optional<std::int32_t> limit)
{
    const DWORD start = GetTickCount();
    for (;;) {
        pumpPendingMessages();
        effect.dispatch(OpEditorIdle);
        // Unsigned DWORD subtraction keeps elapsed right across a GetTickCount wrap.
        const DWORD elapsed = GetTickCount() - start;
        if (window.closeAsked() || (limit && elapsed >= static_cast<DWORD>(*limit)))
            break;
        // Near the limit the wait shrinks so it is not overslept: 500 ms with 490 elapsed waits
        // 10; input wakes it early.
        const DWORD wait = limit ? std::min<DWORD>(IdleMilliseconds, static_cast<DWORD>(*limit) - elapsed)
                                 : IdleMilliseconds;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    }
    pumpPendingMessages();
}

} // namespace

void runEditor(const EditorOptions& options, std::ostream& out)
{
    EditorSession session(options);
    std::vector<std::uint8_t> rgb;
    int shotWidth = 0;
    int shotHeight = 0;
    {
        EditorWindow window(session.width(), session.height(), session.windowTitle(), !session.takesPicture());
        if (window.handle() == nullptr)
            throw HostError("cannot make a window for the editor");
        OpenEditor editor(session, window.handle());
        session.editorOpened(out);
        runFor(session.effect(), window,
               session.timeLimited() ? std::optional<std::int32_t>(session.milliseconds()) : std::nullopt);
        if (session.takesPicture())
            rgb = window.captureRgb(shotWidth, shotHeight);
    }
    if (session.takesPicture())
        session.writePicture(rgb, shotWidth, shotHeight, out);
}
