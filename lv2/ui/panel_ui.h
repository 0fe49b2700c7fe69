// PanelUi: one instance of a bundle's LV2 UI, the effect's own panel inside
// the host's window. The panel draws a copy of the effect that lives in the
// UI's process (a host may run the plug-in in another), and that copy talks
// to the plug-in only through the host: what the panel's controls set goes
// out as port writes, and the port events a host sends come in as parameter
// changes, which never go back out.
#pragma once

#include "lv2/effect_face.h"

#include <X11/Xlib.h>
#include <lv2/ui/ui.h>

#include <cstdint>

class PlugEffect;

class PanelUi {
public:
    // The panel open in parent, or null when it cannot be (no X display, no
    // such window, no memory).
    static PanelUi* open(Window parent, LV2UI_Write_Function write, LV2UI_Controller controller);
    // Closes the panel, whether or not the host's window is still there.
    ~PanelUi();
    PanelUi(const PanelUi&) = delete;
    PanelUi& operator=(const PanelUi&) = delete;

    // The panel's window: the child of the host's window the host embeds.
    Window window() const { return panelWindow; }
    int width() const { return panelWidth; }
    int height() const { return panelHeight; }

    // Control ports only (format 0); anything else is ignored.
    void portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer);
    // The panel's events, redraws and meters; false once its window is gone.
    bool idle();

private:
    PanelUi(Display* display, LV2UI_Write_Function write, LV2UI_Controller controller);

    // The panel effect's host callback.
    static PlugInt answerPanel(EffectRecord* record, std::int32_t opcode, std::int32_t index, PlugInt value,
                               void* ptr, float opt);
    // The panel set parameter index (or reported a panel-only control with
    // its value in opt): the matching port gets the new value.
    void panelChanged(std::int32_t index, float opt);
    void write(std::uint32_t port, float value) const;

    const EffectFace& face;
    Display* display;
    LV2UI_Write_Function writePort;
    LV2UI_Controller controller;
    PlugEffect* effect = nullptr;
    Window panelWindow = 0;
    int panelWidth = 0;
    int panelHeight = 0;
    bool windowGone = false;
    // Set while a host's value is applied, so that a panel reporting it
    // does not send it back.
    bool applyingHostValue = false;
};
