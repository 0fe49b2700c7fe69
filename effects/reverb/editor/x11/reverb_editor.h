// ReverbEditor: the MiralteaVerb panel on X11, a fixed 512 x 256 child
// window of the host's window (whose XID the host passes as the parent),
// drawn from the module's shared skin over the module's own connection.
// X11 has no window procedure and no timers: the host's idle calls take
// the window's events, refresh after parameter changes and tick the meters
// every 125 ms. The editor keeps its window's XID in the word the level-1
// PlugEditor reserves; the open panel lives in the effect.
#pragma once

#include "framework/plug_editor.h"

#include <X11/Xlib.h>

#include <chrono>

class ReverbEffect;

class ReverbEditor : public PlugEditor {
public:
    // Attaches itself to the effect.
    explicit ReverbEditor(ReverbEffect* effect);

    std::int32_t queryRect(EditorRect** rect) override;
    std::int32_t openWindow(void* parent) override;
    void closeWindow() override;
    void idleTick() override;
    void refresh() override;

    Window window() const;

private:
    ReverbEffect& reverb() const;
    // False once the host has destroyed its window, and ours with it.
    bool windowIsAlive() const;

    std::chrono::steady_clock::time_point nextMeterTick;
};
