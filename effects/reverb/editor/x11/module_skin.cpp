#include "effects/reverb/editor/x11/module_skin.h"

#include "framework/bmp_image.h"
#include "framework/embedded_bitmaps.h"
#include "framework/x11/x11_display.h"

#include <X11/extensions/Xrender.h>

#include <cstdlib>

namespace {

// Windows asks Arial for a 14-pixel cell (ascent + descent) with an
// average character 5 pixels wide. Liberation Sans has Arial's metrics
// (2048 units per em, ascent 1854, descent 434, average character 904), so
// the same glyphs come from an em of 14 x 2048 / 2288 pixels, narrowed to
// 5 pixels per average character, with the baseline 11 pixels down the cell.
constexpr double CellPixels = 14.0;
constexpr double CellUnits = 1854.0 + 434.0;
constexpr double EmPixels = CellPixels * 2048.0 / CellUnits;
constexpr double WidthScale = 5.0 / (904.0 * CellPixels / CellUnits);
constexpr int CellAscent = 11;

constexpr std::uint32_t BarColours[3] = {0x85FFFF, 0x024F69, 0x42647A}; // fill, remainder, disabled fill

XftFont* openReadoutFont(Display* display, int screen)
{
    FcMatrix narrowed;
    FcMatrixInit(&narrowed);
    narrowed.xx = WidthScale;
    // Any sans face stands in where Liberation Sans is not installed.
    return XftFontOpen(display, screen, FC_FAMILY, FcTypeString, "Liberation Sans", FC_FAMILY, FcTypeString,
                       "sans-serif", FC_PIXEL_SIZE, FcTypeDouble, EmPixels, FC_MATRIX, FcTypeMatrix, &narrowed,
                       nullptr);
}

// A server pixmap with the pixels of one embedded BMP, or none.
SkinPixmap uploadBitmap(const ModuleSkin& skin, SkinId id)
{
    const EmbeddedBitmap* file = findEmbeddedBitmap(id);
    BmpImage image;
    if (file == nullptr || !decodeBmp(file->bytes, file->size, image) || image.width <= 0 || image.height <= 0)
        return {};
    Display* display = skin.display;
    XImage* rows = XCreateImage(display, skin.visual, static_cast<unsigned>(skin.depth), ZPixmap, 0, nullptr,
                                static_cast<unsigned>(image.width), static_cast<unsigned>(image.height), 32, 0);
    if (rows == nullptr)
        return {};
    // XDestroyImage frees the pixel memory with free().
    rows->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(rows->bytes_per_line) * image.height));
    if (rows->data == nullptr) {
        XDestroyImage(rows);
        return {};
    }
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            XPutPixel(rows, x, y, skin.format.pixel(image.at(x, y)));
    const Window root = RootWindow(display, DefaultScreen(display));
    const Pixmap pixmap = XCreatePixmap(display, root, static_cast<unsigned>(image.width),
                                        static_cast<unsigned>(image.height), static_cast<unsigned>(skin.depth));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, rows, 0, 0, 0, 0, static_cast<unsigned>(image.width),
              static_cast<unsigned>(image.height));
    XFreeGC(display, gc);
    XDestroyImage(rows);
    return {pixmap, image.width, image.height};
}

void createSkinResources(ModuleSkin& skin)
{
    X11ErrorTrap trap(skin.display);
    for (int i = 0; i < SkinCount; ++i)
        skin.pixmaps[i] = uploadBitmap(skin, SkinLoadOrder[i]);
    for (int i = 0; i < 3; ++i)
        skin.barPixels[i] = skin.format.pixel(BarColours[i]);
    const int screen = DefaultScreen(skin.display);
    skin.font = openReadoutFont(skin.display, screen);
    skin.textAscent = CellAscent;
    const XRenderColor black = {0, 0, 0, 0xFFFF};
    XftColorAllocValue(skin.display, skin.visual, skin.colormap, &black, &skin.textColour);
}

void destroySkinResources(ModuleSkin& skin)
{
    X11ErrorTrap trap(skin.display);
    for (SkinPixmap& bitmap : skin.pixmaps)
        if (bitmap.pixmap != 0)
            XFreePixmap(skin.display, bitmap.pixmap);
    if (skin.font != nullptr)
        XftFontClose(skin.display, skin.font);
    XftColorFree(skin.display, skin.visual, skin.colormap, &skin.textColour);
}

} // namespace

ModuleSkin& moduleSkin()
{
    static ModuleSkin skin;
    return skin;
}

bool retainModuleSkin()
{
    ModuleSkin& skin = moduleSkin();
    if (skin.useCount > 0) {
        ++skin.useCount;
        return true;
    }
    Display* display = retainModuleDisplay();
    if (display == nullptr)
        return false;
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    // Only a visual that packs colours into pixels shows the skin as drawn.
    if (visual->c_class != TrueColor) {
        releaseModuleDisplay();
        return false;
    }
    skin.display = display;
    skin.visual = visual;
    skin.depth = DefaultDepth(display, screen);
    skin.colormap = DefaultColormap(display, screen);
    skin.format = {visual->red_mask, visual->green_mask, visual->blue_mask};
    createSkinResources(skin);
    skin.useCount = 1;
    return true;
}

void releaseModuleSkin()
{
    ModuleSkin& skin = moduleSkin();
    if (skin.useCount == 0 || --skin.useCount > 0)
        return;
    destroySkinResources(skin);
    skin = ModuleSkin();
    releaseModuleDisplay();
}
