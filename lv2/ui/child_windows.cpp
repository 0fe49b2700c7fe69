/*
 * Lists a window's children and picks out the one added since an earlier list, so the UI can find
 * the window the editor made inside the host's.
 */
#include "lv2/ui/child_windows.h"

#include "framework/x11/x11_display.h"

#include <algorithm>

std::vector<Window> childWindows(Display* display, Window parent)
{
    std::vector<Window> children;
    // The trap catches X errors, so a parent that has gone leaves the list empty instead of
    // stopping the process.
    X11ErrorTrap trap(display);
    Window root = 0;
    Window grandparent = 0;
    Window* list = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &grandparent, &list, &count) != 0 && list != nullptr)
        children.assign(list, list + count);
    if (list != nullptr)
        XFree(list);
    return children;
}

Window addedChild(Display* display, Window parent, const std::vector<Window>& before)
{
    const std::vector<Window> now = childWindows(display, parent);
    // Searching from the end of the list picks the topmost new child when several were added.
    for (auto child = now.rbegin(); child != now.rend(); ++child)
        if (std::find(before.begin(), before.end(), *child) == before.end())
            return *child;
    return 0;
}
