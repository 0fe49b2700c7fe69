/*
 * Wraps an X drawable with its own graphics context and turns 0x00RRGGBB colours into pixel values
 * of the default screen visual. Each channel is rescaled to the width of its visual mask, shifted
 * into place and ORed with the others. putPixels builds a client-side image of such pixels and
 * puts it on the drawable through the surface's graphics context. With a key colour, it first sets
 * a one-bit clip mask that leaves that colour out, and clears the mask again afterwards.
 */
#include "toolkit/core/x11/x11_surface.h"

#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>

namespace {

// Counts the zero bits below the lowest set bit, e.g. 0xFF0000 gives 16; a zero mask gives 0
// rather than looping forever.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Rescales an 8-bit channel to the mask's range, rounding to nearest, then shifts it into the
// mask's place. For mask 0xF800: shift 11, maximum 31; channel 128 gives (3968 + 127) / 255 = 16,
// and channel 255 gives 31, filling the mask.
unsigned long scale(std::uint32_t channel, unsigned long mask)
{
    const int shift = shiftOf(mask);
    const unsigned long maximum = mask >> shift;
    return ((channel * maximum + 127) / 255) << shift;
}

} // namespace

X11Surface* makeSurface(Display* display, Drawable drawable, int width, int height)
{
    auto* surface = new X11Surface;
    surface->display = display;
    surface->drawable = drawable;
    // Each surface gets its own GC with default values, which putPixels changes and then restores.
    surface->gc = XCreateGC(display, drawable, 0, nullptr);
    surface->width = width;
    surface->height = height;
    return surface;
}

void freeSurface(X11Surface* surface)
{
    if (surface == nullptr)
        return;
    if (surface->text != nullptr)
        XftDrawDestroy(surface->text);
    XFreeGC(surface->display, surface->gc);
    delete surface;
}

namespace {

// How a 0x00RRGGBB colour becomes a pixel of the screen's default visual.
struct PixelPacking {
    unsigned long redMask, greenMask, blueMask;

    explicit PixelPacking(Display* display)
    {
        const Visual* visual = DefaultVisual(display, DefaultScreen(display));
        redMask = visual->red_mask;
        greenMask = visual->green_mask;
        blueMask = visual->blue_mask;
    }
    unsigned long pixel(std::uint32_t rgb) const
    {
        return scale((rgb >> 16) & 0xFF, redMask) | scale((rgb >> 8) & 0xFF, greenMask) | scale(rgb & 0xFF, blueMask);
    }
};

} // namespace

unsigned long pixelOf(Display* display, std::uint32_t rgb)
{
    // Reads the visual's masks anew on every call; putPixels keeps one packing for all its pixels
    // instead.
    return PixelPacking(display).pixel(rgb);
}

unsigned long pixelOf(Display* display, PaintColour colour)
{
    return pixelOf(display, static_cast<std::uint32_t>(colour.red) << 16 |
                                static_cast<std::uint32_t>(colour.green) << 8 | colour.blue);
}

void putPixels(X11Surface& surface, const std::uint32_t* pixels, int stride, int x, int y, int width, int height,
               const std::uint32_t* key)
{
    if (width <= 0 || height <= 0)
        return;
    Display* d = surface.display;
    const int screen = DefaultScreen(d);
    // No data and a bytes_per_line of 0 let Xlib work out the padded row length; the buffer is
    // then sized from that.
    XImage* image = XCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)),
                                 ZPixmap, 0, nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                 32, 0);
    if (image == nullptr)
        return;
    // malloc, because XDestroyImage frees the data along with the image.
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
    if (image->data == nullptr) {
        XDestroyImage(image);
        return;
    }
    // A mask of the pixels to draw, when a key leaves some out.
    std::vector<unsigned char> maskBits;
    // One bit per pixel, rows padded to whole bytes, lowest bit first: width 10 gives 2 bytes a
    // row, and column 9 sets bit 1 of the second byte.
    const int maskStride = (width + 7) / 8;
    if (key != nullptr)
        maskBits.assign(static_cast<std::size_t>(maskStride) * height, 0);
    const PixelPacking packing(d);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::uint32_t rgb = pixels[static_cast<std::size_t>(row) * stride + column];
            XPutPixel(image, column, row, packing.pixel(rgb));
            // Pixels equal to the key keep a zero bit and are clipped out.
            if (key != nullptr && rgb != *key)
                maskBits[static_cast<std::size_t>(row) * maskStride + column / 8] |=
                    static_cast<unsigned char>(1u << (column % 8));
        }
    Pixmap mask = 0;
    if (key != nullptr) {
        mask = XCreateBitmapFromData(d, surface.drawable, reinterpret_cast<const char*>(maskBits.data()),
                                     static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSetClipMask(d, surface.gc, mask);
        // This origin lines up the mask's first bit with the image's top-left corner at (x, y).
        XSetClipOrigin(d, surface.gc, x, y);
    }
    XPutImage(d, surface.drawable, surface.gc, image, 0, 0, x, y, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    if (key != nullptr) {
        // Cleared so that later drawing through this shared GC is not clipped by a mask that is
        // about to be freed.
        XSetClipMask(d, surface.gc, None);
        XFreePixmap(d, mask);
    }
    XDestroyImage(image);
}
