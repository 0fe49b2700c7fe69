// The window plughost gives an editor on Linux: a titled top-level X11
// window with the editor's size, on plughost's own connection (the plug-in
// opens its own). Closing it from the window manager only asks: the host
// closes the editor first.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

class EditorWindow {
public:
    // No display, or no window: handle() is 0.
    EditorWindow(int width, int height, const std::string& title);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    Window handle() const { return window; }
    // Handles waiting events (the close request); false once closing is asked.
    bool pump();
    // The window as the screen shows it, child windows included: rows top
    // down, RGB bytes.
    std::vector<std::uint8_t> captureRgb(int& width, int& height) const;

private:
    Display* display = nullptr;
    Window window = 0;
    Atom deleteWindow = 0;
    bool closing = false;
};
