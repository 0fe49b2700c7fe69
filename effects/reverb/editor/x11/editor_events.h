// The X11 editor window's events, handled as the Windows window procedure
// handles its messages: Expose paints the background and every widget, a
// left-button press goes to the panel's pressAt, a move with the left
// button alone held to its dragAt. The module's connection carries the
// events of every editor window of the module: each editor takes only its
// own, and leaves the others queued for their editors' idle.
#pragma once

#include <X11/Xlib.h>

class ReverbPanel;

// What an editor window asks the server to report.
constexpr long EditorEventMask = ExposureMask | ButtonPressMask | Button1MotionMask;

// Handles every queued event of window; with no panel they are dropped.
void handleEditorEvents(Display* display, Window window, ReverbPanel* panel);
