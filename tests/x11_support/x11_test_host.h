// What the native panel tests under Xvfb share: a connection of the test's
// own (the host's, never the plug-in's), a top-level host window to open an
// editor in, its pixels as the server shows them, real input through the
// XTEST extension, and a count of the server resources each client holds
// (the X-Resource extension).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The test's connection to $DISPLAY, opened on first use; null without one.
Display* testDisplay();

// A mapped top-level window of the given client size at (left, top) on the
// screen, with no frame (override-redirect), as a host's editor frame.
class X11HostWindow {
public:
    X11HostWindow(int width, int height, int left = 0, int top = 0);
    ~X11HostWindow();
    X11HostWindow(const X11HostWindow&) = delete;
    X11HostWindow& operator=(const X11HostWindow&) = delete;

    Window handle() const { return window; }
    // The window id as a host hands it to the editor-open call.
    void* asEditorParent() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }
    // Destroys the window now (and with it every child of it).
    void destroy();

private:
    Window window = 0;
};

// The host's own X error handler, in place from construction until
// restore() or destruction, counting the errors that reach it: a plug-in's
// errors must never arrive here. One at a time.
class HostErrorHandler {
public:
    HostErrorHandler();
    ~HostErrorHandler();
    HostErrorHandler(const HostErrorHandler&) = delete;
    HostErrorHandler& operator=(const HostErrorHandler&) = delete;

    int errors() const;
    // Waits for the server's answers to everything sent so far, then puts
    // the previous handler back; true when this one was still in place.
    bool restore();

private:
    XErrorHandler previous;
    bool restored = false;
};

// The first child window of parent, or 0.
Window firstChild(Window parent);

// What the screen shows over a window, from the root window.
class X11Picture {
public:
    static X11Picture capture(Window window);
    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    // 0x00RRGGBB.
    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pictureWidth + x]; }
    const std::vector<std::uint32_t>& data() const { return pixels; }
    // Writes a PNG; false when the file cannot be written.
    bool savePng(const std::string& path) const;

private:
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<std::uint32_t> pixels;
};

std::string colourText(std::uint32_t rgb); // "(r, g, b)"

// Real input: the pointer onto (x, y) of a window, buttons and keys.
void pointerTo(Window window, int x, int y);
void pressButton(unsigned button);   // 1 left, 2 middle, 3 right
void releaseButton(unsigned button);
void pressKey(unsigned long keysym);  // e.g. XK_Shift_L
void releaseKey(unsigned long keysym);

// Calls step (the host's editor idle, typically) about every 10 ms until
// done answers true or limit milliseconds pass; answers done's last answer.
bool idleUntil(const std::function<void()>& step, const std::function<bool()>& done, int limitMilliseconds);

// Server resources (windows, pixmaps, GCs, pictures, fonts, ... by type
// name) held by every client but the test's own connection, summed.
struct ClientResources {
    int windows = 0;
    int pixmaps = 0;
    int graphicsContexts = 0;
    int pictures = 0;
    int fonts = 0;
    int other = 0;
    int clients = 0;
    bool operator==(const ClientResources& o) const;
};
ClientResources countOtherClientsResources();
std::string describe(const ClientResources& count);
