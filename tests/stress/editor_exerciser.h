// The editor side of the thread stress: with a display, the host thread
// also opens the plug-in's panel in a host window of its own, idles it and
// closes and reopens it while the audio thread runs.
#pragma once

#include "framework/plug_interface.h"

#include <memory>

class EditorExerciser {
public:
    // Nothing happens without an editor or an X display.
    explicit EditorExerciser(EffectRecord* effect);
    ~EditorExerciser();
    EditorExerciser(const EditorExerciser&) = delete;
    EditorExerciser& operator=(const EditorExerciser&) = delete;

    bool active() const;
    // One host call: an idle, or every so often a close and a new opening.
    void step(long long call);
    long long openings() const { return opened; }

private:
    struct Window;
    EffectRecord* effect;
    std::unique_ptr<Window> window;
    long long opened = 0;
};
