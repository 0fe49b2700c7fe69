// The module's own connection to the X server, for its editors. A plug-in
// never borrows its host's connection: it opens one when its first editor
// opens and closes it with the last. Every call runs on the host's user
// interface thread, as editor opcodes do.
//
// Xlib's error handler is one per process, shared with the host, and by
// default it ends the process. X11ErrorTrap puts a recording handler in
// place around a stretch of our own calls and puts the previous one back
// after; errors of other connections go on to that one. Errors reach a
// handler when Xlib reads from the connection, so every call of ours that
// may read (events, queries, syncs, closing) runs inside a trap, and no
// error of ours can ever reach the host's handler. A syncing trap also
// syncs after installing itself and before leaving, so it can tell whether
// the requests made inside it failed.
#pragma once

#include <X11/Xlib.h>

// Opens the connection on first use; null when no X display can be had
// (no DISPLAY, or the server refuses).
Display* retainModuleDisplay();
void releaseModuleDisplay();

class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display, bool syncing = true);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Syncs, so errors of requests made so far are counted too.
    bool failed();
    int errors() const { return count; }

private:
    static int record(Display* display, XErrorEvent* error);

    Display* display;
    bool syncing;
    XErrorHandler previous;
    X11ErrorTrap* outer;
    int count = 0;
};

// True when window exists on the server (a host may have destroyed it,
// and our child windows with it).
bool windowExists(Display* display, Window window);
