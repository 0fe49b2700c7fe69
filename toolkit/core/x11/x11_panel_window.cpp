// The panel's window on X11: a child of the host's window on the module's
// own connection. X delivers events to no procedure of ours, so the
// editor's idle hands the waiting ones to their panels (pumpPanelEvents):
// paints, presses and the window's end. Each window keeps one surface for
// the panel to draw through between paints.
// The toolkit's headers come before Xlib's, whose macros would rewrite them.
#include "toolkit/core/panel_window.h"
#include "toolkit/core/toolkit_platform.h"

#include "framework/x11/x11_display.h"
#include "toolkit/core/x11/x11_fonts.h"
#include "toolkit/core/x11/x11_surface.h"

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

struct PanelRecord {
    PanelWindow* panel;
    X11Surface* surface;
};

Display* panelDisplay = nullptr;
std::map<Window, PanelRecord> panels;
bool pressing = false;
std::vector<std::unique_ptr<X11ErrorTrap>> drawingTraps;

PanelRecord* recordOf(Window window)
{
    const auto found = panels.find(window);
    return found == panels.end() ? nullptr : &found->second;
}

void deliver(const XEvent& event)
{
    switch (event.type) {
    case Expose:
        if (PanelRecord* record = recordOf(event.xexpose.window); record != nullptr && event.xexpose.count == 0)
            record->panel->paintWith(record->surface);
        break;
    case ButtonPress:
        // Left and right presses, as on Windows; a press while a drag loop
        // runs (it polls the pointer itself) is not a new one.
        if (PanelRecord* record = recordOf(event.xbutton.window);
            record != nullptr && !pressing && (event.xbutton.button == Button1 || event.xbutton.button == Button3)) {
            pressing = true;
            record->panel->pressWith(record->surface, {event.xbutton.x, event.xbutton.y});
            pressing = false;
        }
        break;
    case DestroyNotify:
        if (PanelRecord* record = recordOf(event.xdestroywindow.window))
            record->panel->windowDestroyed();
        break;
    default:
        break;
    }
}

} // namespace

namespace platform {

std::uint32_t tickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// X has no window classes: the class name is only the toolkit's own count.
void registerPanelClass(const char*) {}
void unregisterPanelClass(const char*) {}

NativeWindow createPanelWindow(const char*, NativeWindow host, std::int32_t width, std::int32_t height,
                               PanelWindow* panel)
{
    const Window parent = x11Window(host);
    if (parent == 0 || width <= 0 || height <= 0)
        return nullptr;
    Display* display = retainModuleDisplay();
    if (display == nullptr)
        return nullptr;
    Window window = 0;
    {
        X11ErrorTrap trap(display);
        XSetWindowAttributes attributes{};
        attributes.event_mask = ExposureMask | ButtonPressMask | StructureNotifyMask;
        attributes.background_pixmap = None; // the panel paints all of it
        window = XCreateWindow(display, parent, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                               0, CopyFromParent, InputOutput, CopyFromParent, CWEventMask | CWBackPixmap,
                               &attributes);
        XMapWindow(display, window);
        if (trap.failed()) {
            // A parent that does not exist (any more): nothing was made.
            XDestroyWindow(display, window);
            window = 0;
        }
    }
    if (window == 0) {
        releaseModuleDisplay();
        return nullptr;
    }
    panelDisplay = display;
    panels[window] = {panel, makeSurface(display, window, width, height)};
    return nativeWindow(window);
}

void destroyPanelWindow(NativeWindow handle)
{
    const Window window = x11Window(handle);
    PanelRecord* record = recordOf(window);
    if (record == nullptr)
        return;
    {
        // The host may have destroyed it already, with its own window.
        X11ErrorTrap trap(panelDisplay);
        freeSurface(record->surface);
        panels.erase(window);
        XDestroyWindow(panelDisplay, window);
        if (panels.empty())
            closeToolkitFonts(panelDisplay);
    }
    if (panels.empty())
        panelDisplay = nullptr;
    releaseModuleDisplay();
}

// Drawing outside a paint runs inside a trap of its own: any Xlib call may
// read the connection when its buffer fills, and the window may be gone.
NativeSurface acquireWindowSurface(NativeWindow window)
{
    PanelRecord* record = recordOf(x11Window(window));
    if (record == nullptr)
        return nullptr;
    drawingTraps.push_back(std::make_unique<X11ErrorTrap>(panelDisplay, false));
    return record->surface;
}

void releaseWindowSurface(NativeWindow, NativeSurface surface)
{
    if (surface == nullptr || drawingTraps.empty())
        return;
    XFlush(panelDisplay);
    drawingTraps.pop_back();
}

void pumpPanelEvents()
{
    if (panelDisplay == nullptr)
        return;
    X11ErrorTrap trap(panelDisplay, false);
    while (panelDisplay != nullptr && XPending(panelDisplay) > 0) {
        XEvent event;
        XNextEvent(panelDisplay, &event);
        deliver(event);
    }
}

} // namespace platform
