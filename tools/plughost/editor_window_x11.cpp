/*
 * Creates and runs the X11 window that the Linux editor command hands to a plug-in, on a display
 * connection of its own. The constructor opens the connection, builds a fixed-size titled window,
 * registers for the window manager's close request and waits until the window is mapped; handle()
 * then gives the window to the editor. pump() drains pending events and records a close request,
 * and captureRgb reads the window's pixels back as RGB rows. Without a display, each method
 * returns early.
 */
#include "tools/plughost/editor_window_x11.h"

#include <X11/Xutil.h>

EditorWindow::EditorWindow(int width, int height, const std::string& title) : display(XOpenDisplay(nullptr))
{
    if (display == nullptr)
        return;
    const int screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, BlackPixel(display, screen),
                                 BlackPixel(display, screen));
    XStoreName(display, window, title.c_str());
    // A fixed size, as the editor has.
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display, window, &hints);
    // With WM_DELETE_WINDOW registered, a close from the window manager arrives as a ClientMessage
    // instead of destroying the window, so pump can let the host close the editor first.
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    // StructureNotifyMask is what delivers the MapNotify awaited below.
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    // Mapped before the editor is given it.
    for (XEvent event;;) {
        // Blocks until MapNotify; any other event read here is dropped.
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            break;
    }
}

EditorWindow::~EditorWindow()
{
    if (display == nullptr)
        return;
    if (window != 0)
        XDestroyWindow(display, window);
    XCloseDisplay(display);
}

bool EditorWindow::pump()
{
    // XPending keeps this from blocking: only events already waiting are read, then control
    // returns to the caller's loop.
    while (display != nullptr && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // closing is never cleared, so every later call returns false.
        if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
            closing = true;
    }
    return !closing;
}

std::vector<std::uint8_t> EditorWindow::captureRgb(int& width, int& height) const
{
    std::vector<std::uint8_t> rgb;
    width = height = 0;
    XWindowAttributes attributes{};
    if (display == nullptr || XGetWindowAttributes(display, window, &attributes) == 0)
        return rgb;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return rgb;
    width = attributes.width;
    height = attributes.height;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts take each channel as 8 bits at bits 16, 8 and 0. For example, pixel
            // 0x336699 with masks 0xFF0000, 0x00FF00 and 0x0000FF gives 0x33, 0x66 and 0x99.
            rgb.push_back(static_cast<std::uint8_t>((pixel & image->red_mask) >> 16));
            rgb.push_back(static_cast<std::uint8_t>((pixel & image->green_mask) >> 8));
            rgb.push_back(static_cast<std::uint8_t>(pixel & image->blue_mask));
        }
    // Freed only after every pixel has been copied into rgb.
    XDestroyImage(image);
    return rgb;
}
