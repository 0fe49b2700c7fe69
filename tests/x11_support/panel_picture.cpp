/*
 * Opens the plug-in with a quiet host, applies the state's program, opens its editor in a host
 * window sized from the editor rectangle, applies the host-change values when asked, idles,
 * captures the window and closes everything again. When the library, the rectangle or the
 * editor-open call fails, the returned picture stays empty, with width 0.
 */
#include "tests/x11_support/panel_picture.h"

#include "tests/support/plugin_library.h"

#include <chrono>
#include <thread>

namespace {

PlugInt quietHostOfPictures(EffectRecord*, std::int32_t opcode, std::int32_t, PlugInt, void*, float)
{
    // Answers 2400 to the host-version query and 0 to every other opcode.
    return opcode == HostVersion ? 2400 : 0;
}

PlugInt call(EffectRecord* effect, std::int32_t opcode, PlugInt value = 0, void* ptr = nullptr)
{
    return effect->dispatch(effect, opcode, 0, value, ptr, 0.0f);
}

void idleFor(EffectRecord* effect, int milliseconds)
{
    // Steps of 40 ms: 100 ms gives idles at 0, 40 and 80, and 1200 ms gives 30 idles.
    for (int elapsed = 0; elapsed < milliseconds; elapsed += 40) {
        call(effect, OpEditorIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
}

} // namespace

X11Picture pictureOfPanel(const std::string& pluginPath, const PanelState& state)
{
    PluginLibrary library(pluginPath.c_str());
    EffectRecord* effect = library.open(quietHostOfPictures);
    // A negative program leaves the plug-in on its own default program.
    if (state.program >= 0)
        call(effect, OpSetProgram, state.program);
    EditorRect* rect = nullptr;
    call(effect, OpEditorRect, 0, &rect);
    X11Picture picture;
    if (rect != nullptr) {
        X11HostWindow host(rect->right - rect->left, rect->bottom - rect->top);
        // Only a nonzero answer counts as an opened editor; otherwise nothing is idled or
        // captured.
        if (call(effect, OpEditorOpen, 0, host.asEditorParent()) != 0) {
            idleFor(effect, 100);
            // The host-change values arrive after the first idle, with the editor already showing,
            // so the long idle afterwards lets the panel redraw them.
            if (state.hostChange)
                if (const float* values = hostChangeValues(effect->paramCount))
                    for (std::int32_t index = 0; index < effect->paramCount; ++index)
                        effect->setParam(effect, index, values[index]);
            idleFor(effect, 1200);
            picture = X11Picture::capture(host.handle());
            call(effect, OpEditorClose);
        }
    }
    // Reached on every path, so the effect is closed even when no picture was taken.
    closeEffect(effect);
    return picture;
}
