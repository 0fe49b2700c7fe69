// Built without X11: the stress runs without panels.
#include "tests/stress/editor_exerciser.h"

struct EditorExerciser::Window {};

EditorExerciser::EditorExerciser(EffectRecord* target) : effect(target) {}
EditorExerciser::~EditorExerciser() = default;
bool EditorExerciser::active() const
{
    return false;
}
void EditorExerciser::step(long long) {}
