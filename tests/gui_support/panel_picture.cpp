// panel_picture PLUGIN.dll OUT.png STATE
// The plug-in's panel in one of the states both platforms are compared in
// (tests/support/panel_states.h), as the Windows DLL draws it: opened in a
// host window, idled for 1.2 s so the meters have fallen, then saved. The
// committed reference pictures in tests/panel_pictures are made with it.
#include "tests/gui_support/host_window.h"
#include "tests/gui_support/loaded_plugin.h"
#include "tests/gui_support/window_pixels.h"
#include "tests/support/panel_states.h"

#include <cstdio>

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    const PanelState* state = argc == 4 ? findPanelState(argv[3]) : nullptr;
    if (state == nullptr) {
        std::fprintf(stderr, "usage: panel_picture PLUGIN.dll OUT.png default|program|host-change\n");
        return 2;
    }
    LoadedPlugin plugin(argv[1]);
    EffectRecord* effect = plugin.loaded() ? plugin.newEffect() : nullptr;
    if (effect == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    dispatch(effect, OpOpen);
    if (state->program >= 0)
        dispatch(effect, OpSetProgram, 0, state->program);
    EditorRect* rect = editorRect(effect);
    if (rect == nullptr) {
        std::fprintf(stderr, "%s has no editor\n", argv[1]);
        return 1;
    }
    HostWindow host(rect->right - rect->left, rect->bottom - rect->top);
    if (!openEditor(effect, host.handle())) {
        std::fprintf(stderr, "the editor did not open\n");
        return 1;
    }
    editorIdle(effect);
    pumpMessages(100);
    if (state->hostChange)
        if (const float* values = hostChangeValues(effect->paramCount))
            for (std::int32_t index = 0; index < effect->paramCount; ++index)
                effect->setParam(effect, index, values[index]);
    for (int i = 0; i < 30; ++i) {
        editorIdle(effect);
        pumpMessages(40);
    }
    const bool saved = WindowPicture::capture(host.handle()).savePng(argv[2]);
    closeEditor(effect);
    host.destroy();
    closeEffect(effect);
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
