#include "effects/reverb/editor/x11/editor_events.h"

#include "effects/reverb/editor/panel_layout.h"
#include "effects/reverb/editor/reverb_panel.h"

namespace {

// Keyboard mapping changes reach every client, addressed to no window:
// whichever editor idles next takes them, so they never pile up.
Bool isForWindow(Display*, XEvent* event, XPointer window)
{
    return event->xany.window == *reinterpret_cast<Window*>(window) || event->type == MappingNotify;
}

// As Windows' MK_LBUTTON alone: no other button, no Shift, no Control.
bool leftButtonAlone(unsigned state)
{
    constexpr unsigned Watched = Button1Mask | Button2Mask | Button3Mask | ShiftMask | ControlMask;
    return (state & Watched) == Button1Mask;
}

void paint(ReverbPanel& panel)
{
    panel.drawingSurface().drawSkin(SkinPanel, 0, 0, PanelWidth, PanelHeight);
    panel.paintWidgets();
}

} // namespace

void handleEditorEvents(Display* display, Window window, ReverbPanel* panel)
{
    bool exposed = false;
    XEvent event;
    while (XCheckIfEvent(display, &event, isForWindow, reinterpret_cast<XPointer>(&window))) {
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            continue;
        }
        if (panel == nullptr)
            continue;
        if (event.type == Expose)
            exposed = true;
        else if (event.type == ButtonPress && event.xbutton.button == Button1)
            panel->pressAt(event.xbutton.x, event.xbutton.y);
        else if (event.type == MotionNotify && leftButtonAlone(event.xmotion.state))
            panel->dragAt(event.xmotion.x, event.xmotion.y);
    }
    // The whole panel once, whatever was uncovered, as WM_PAINT draws it.
    if (exposed)
        paint(*panel);
}
