/*
 * Opens the plug-in's editor in a test host window sized from the rect the editor reports, but
 * only when the effect has the editor flag and a test display exists; otherwise no window is made
 * and the other calls do nothing. Each step idles the panel, or on calls 0, 97, 194 and so on
 * closes and reopens it in the same window. Openings count only when the open call returns
 * nonzero.
 */
#include "tests/stress/editor_exerciser.h"

#include "tests/x11_support/x11_test_host.h"

struct EditorExerciser::Window {
    X11HostWindow host;
    Window(int width, int height) : host(width, height) {}
};

EditorExerciser::EditorExerciser(EffectRecord* target) : effect(target)
{
    if ((effect->flags & EditorFlag) == 0 || testDisplay() == nullptr)
        return;
    EditorRect* rect = nullptr;
    effect->dispatch(effect, OpEditorRect, 0, 0, &rect, 0.0f);
    if (rect == nullptr)
        return;
    window = std::make_unique<Window>(rect->right - rect->left, rect->bottom - rect->top);
    opened += effect->dispatch(effect, OpEditorOpen, 0, 0, window->host.asEditorParent(), 0.0f) != 0 ? 1 : 0;
}

EditorExerciser::~EditorExerciser()
{
    if (window != nullptr)
        effect->dispatch(effect, OpEditorClose, 0, 0, nullptr, 0.0f);
}

bool EditorExerciser::active() const
{
    return window != nullptr;
}

void EditorExerciser::step(long long call)
{
    if (window == nullptr)
        return;
    if (call % 97 == 0) {
        effect->dispatch(effect, OpEditorClose, 0, 0, nullptr, 0.0f);
        opened += effect->dispatch(effect, OpEditorOpen, 0, 0, window->host.asEditorParent(), 0.0f) != 0 ? 1 : 0;
    } else {
        effect->dispatch(effect, OpEditorIdle, 0, 0, nullptr, 0.0f);
    }
}
