#include "framework/x11/x11_display.h"

#include <X11/extensions/Xrender.h>

namespace {

Display* moduleDisplay = nullptr;
int displayUsers = 0;
X11ErrorTrap* innermostTrap = nullptr;

// Render's state for the connection is made before Xft's, so that it is
// torn down after it: a connection closes its extensions newest first, and
// Xft frees the fonts it still keeps then. Made the other way round, Xft
// would bring Render's state back for a connection that is going away, and
// the next connection opened at the same address (ours, or the host's)
// would inherit it.
void setUpRenderBeforeXft(Display* display)
{
    int eventBase = 0;
    int errorBase = 0;
    XRenderQueryExtension(display, &eventBase, &errorBase);
}

} // namespace

Display* retainModuleDisplay()
{
    if (displayUsers == 0) {
        moduleDisplay = XOpenDisplay(nullptr);
        if (moduleDisplay == nullptr)
            return nullptr;
        X11ErrorTrap trap(moduleDisplay, false);
        setUpRenderBeforeXft(moduleDisplay);
    }
    ++displayUsers;
    return moduleDisplay;
}

void releaseModuleDisplay()
{
    if (displayUsers == 0 || --displayUsers > 0)
        return;
    {
        // Closing syncs: whatever error is still on its way lands here.
        X11ErrorTrap trap(moduleDisplay, false);
        XCloseDisplay(moduleDisplay);
    }
    moduleDisplay = nullptr;
}

X11ErrorTrap::X11ErrorTrap(Display* target, bool sync) : display(target), syncing(sync), outer(innermostTrap)
{
    previous = XSetErrorHandler(&X11ErrorTrap::record);
    innermostTrap = this;
    if (syncing)
        XSync(display, False);
    count = 0; // errors of earlier requests are not this trap's
}

X11ErrorTrap::~X11ErrorTrap()
{
    if (syncing)
        XSync(display, False);
    innermostTrap = outer;
    XSetErrorHandler(previous);
}

bool X11ErrorTrap::failed()
{
    XSync(display, False);
    return count > 0;
}

int X11ErrorTrap::record(Display* display, XErrorEvent* error)
{
    for (X11ErrorTrap* trap = innermostTrap; trap != nullptr; trap = trap->outer)
        if (trap->display == display) {
            ++trap->count;
            return 0;
        }
    // Not ours: whoever handled errors before us decides.
    X11ErrorTrap* outermost = innermostTrap;
    while (outermost != nullptr && outermost->outer != nullptr)
        outermost = outermost->outer;
    if (outermost != nullptr && outermost->previous != nullptr)
        return outermost->previous(display, error);
    return 0;
}

bool windowExists(Display* display, Window window)
{
    if (display == nullptr || window == 0)
        return false;
    X11ErrorTrap trap(display);
    XWindowAttributes attributes;
    const Status found = XGetWindowAttributes(display, window, &attributes);
    return !trap.failed() && found != 0;
}
