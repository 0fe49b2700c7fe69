// The windows a host's window holds, read over the module's own connection.
// An editor makes its window inside the host's without telling anyone its
// id; the UI finds it as the child the opening added, to hand to the host.
#pragma once

#include <X11/Xlib.h>

#include <vector>

// The children of parent, bottom of the stack first; none when parent does
// not exist.
std::vector<Window> childWindows(Display* display, Window parent);

// The topmost child of parent that is not among before; 0 when there is none.
Window addedChild(Display* display, Window parent, const std::vector<Window>& before);
