/*
 * Draws the reverb panel onto the editor's X drawable from the shared module skin. Bars and skin
 * bitmaps go through one graphics context, and readouts through an Xft draw. Calls to excludeClip
 * shrink a clip region, which starts as the whole panel and is kept both on the GC and for later
 * text. resetClip drops that region, and the destructor calls it before freeing the GC.
 */
#include "effects/reverb/editor/x11/x11_surface.h"

#include "effects/reverb/editor/panel_layout.h"

#include <algorithm>
#include <cstring>

namespace {

// Panel coordinates are narrowed to X's short and unsigned short rectangle fields.
Region regionOf(const PanelRect& rect)
{
    Region region = XCreateRegion();
    XRectangle box = {static_cast<short>(rect.left), static_cast<short>(rect.top),
                      static_cast<unsigned short>(rect.right - rect.left),
                      static_cast<unsigned short>(rect.bottom - rect.top)};
    XUnionRectWithRegion(&box, region, region);
    return region;
}

} // namespace

X11Surface::X11Surface(Drawable target, const ModuleSkin& shared)
    : skin(shared), display(shared.display), drawable(target)
{
    XGCValues values = {};
    // Copies onto a covered window need no exposure events back: an Expose
    // repaints the whole panel anyway.
    values.graphics_exposures = False;
    gc = XCreateGC(display, drawable, GCGraphicsExposures, &values);
    textDraw = XftDrawCreate(display, drawable, skin.visual, skin.colormap);
}

X11Surface::~X11Surface()
{
    resetClip();
    if (textDraw != nullptr)
        XftDrawDestroy(textDraw);
    XFreeGC(display, gc);
}

void X11Surface::fillBar(const PanelRect& rect, BarBrush brush)
{
    // An empty or inverted rectangle fills nothing.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    XSetForeground(display, gc, skin.barPixel(brush));
    XFillRectangle(display, drawable, gc, rect.left, rect.top, static_cast<unsigned>(rect.right - rect.left),
                   static_cast<unsigned>(rect.bottom - rect.top));
}

void X11Surface::drawSkin(SkinId id, int x, int y, int width, int height)
{
    const SkinPixmap& bitmap = skin.bitmap(id);
    if (bitmap.pixmap == 0)
        return;
    // A width or height of 0 or less means the whole bitmap, and a larger one is cut to it: a
    // 40-wide bitmap copies 40 columns for a width of 0 or 100.
    const int shownWidth = width > 0 ? std::min(width, bitmap.width) : bitmap.width;
    const int shownHeight = height > 0 ? std::min(height, bitmap.height) : bitmap.height;
    XCopyArea(display, bitmap.pixmap, drawable, gc, 0, 0, static_cast<unsigned>(shownWidth),
              static_cast<unsigned>(shownHeight), x, y);
}

void X11Surface::drawText(const PanelRect& rect, const char* text)
{
    if (textDraw == nullptr || skin.font == nullptr)
        return;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text);
    const int length = static_cast<int>(std::strlen(text));
    XGlyphInfo extent;
    XftTextExtents8(display, skin.font, bytes, length, &extent);
    // Centred across, from the top down, and cut at the rectangle's edges.
    Region reach = regionOf(rect);
    // The GC's clip does not reach Xft drawing, so the exclusions are intersected into the text's
    // own clip here.
    if (clip != nullptr)
        XIntersectRegion(reach, clip, reach);
    XftDrawSetClip(textDraw, reach);
    XDestroyRegion(reach);
    // For example, a rectangle from 10 to 110 and text 40 wide gives x = 10 + 30 = 40.
    const int x = rect.left + (rect.right - rect.left - extent.xOff) / 2;
    XftDrawString8(textDraw, &skin.textColour, skin.font, x, rect.top + skin.textAscent, bytes, length);
}

void X11Surface::excludeClip(const PanelRect& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // The first exclusion starts from the whole panel.
    if (clip == nullptr)
        clip = regionOf({0, 0, PanelWidth, PanelHeight});
    Region excluded = regionOf(rect);
    XSubtractRegion(clip, excluded, clip);
    XDestroyRegion(excluded);
    XSetRegion(display, gc, clip);
}

void X11Surface::resetClip()
{
    if (clip == nullptr)
        return;
    XSetClipMask(display, gc, None);
    XDestroyRegion(clip);
    clip = nullptr;
}
