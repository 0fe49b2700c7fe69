// The X11 platform's private drawing state: a NativeSurface is an
// X11Surface, a drawable (the panel's window or an offscreen pixmap) with
// the graphics context and the Xft drawing the painter draws through.
// A NativeWindow is the window's id. Only the files of this folder see it.
#pragma once

#include "toolkit/core/native_handles.h"
#include "toolkit/core/paint_colour.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <cstdint>

struct X11Surface {
    Display* display = nullptr;
    Drawable drawable = 0;
    GC gc = nullptr;
    XftDraw* text = nullptr; // made on the first string drawn
    int width = 0;
    int height = 0;
};

inline X11Surface* x11Surface(NativeSurface surface)
{
    return static_cast<X11Surface*>(surface);
}

inline Window x11Window(NativeWindow window)
{
    return static_cast<Window>(reinterpret_cast<std::uintptr_t>(window));
}

inline NativeWindow nativeWindow(Window window)
{
    return reinterpret_cast<NativeWindow>(static_cast<std::uintptr_t>(window));
}

// A surface over a drawable of the module's display; freeSurface gives its
// graphics context and Xft drawing back (not the drawable).
X11Surface* makeSurface(Display* display, Drawable drawable, int width, int height);
void freeSurface(X11Surface* surface);

// The pixel value of a colour in the screen's default (true-colour) visual.
unsigned long pixelOf(Display* display, PaintColour colour);
unsigned long pixelOf(Display* display, std::uint32_t rgb);

// Puts width x height pixels (0x00RRGGBB, stride pixels a row) at (x, y);
// with a key, pixels of that colour are left out.
void putPixels(X11Surface& surface, const std::uint32_t* pixels, int stride, int x, int y, int width, int height,
               const std::uint32_t* key = nullptr);
