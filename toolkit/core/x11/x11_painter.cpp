// Painter and OffscreenPainter on X11: the colours, line style and font live
// in the painter and go into the surface's graphics context with each
// drawing call; text goes through Xft. Coordinates follow the Windows
// painter's: lines leave out their last point, fills stay inside outlines.
// The toolkit's headers come before Xlib's, whose macros (LineSolid) would
// otherwise rewrite the painter's names.
#include "toolkit/core/mouse_buttons.h"
#include "toolkit/core/offscreen_painter.h"
#include "toolkit/core/painter.h"
#include "toolkit/core/panel_window.h"

#include "framework/x11/x11_display.h"
#include "toolkit/core/x11/x11_fonts.h"
#include "toolkit/core/x11/x11_surface.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// XPoint holds short coordinates, so each point is narrowed as it is converted.
std::vector<XPoint> xPoints(const PixelPoint* points, std::int32_t count)
{
    std::vector<XPoint> converted;
    for (std::int32_t i = 0; i < count; ++i)
        converted.push_back({static_cast<short>(points[i].x), static_cast<short>(points[i].y)});
    return converted;
}

// X angles in 64ths of a degree, counter-clockwise from three o'clock, of
// the ray from the rectangle's centre through a point.
int angleOf(const PixelRect& rect, PixelPoint point)
{
    // For rect (0, 0, 20, 20) the centre is (10, 10). The point (10, 0) gives atan2(10, 0) = 90
    // degrees, returned as 5760, and (20, 10) gives 0. The y difference is centre minus point
    // because screen y grows downward.
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    double degrees = std::atan2(cy - point.y, point.x - cx) * 180.0 / Pi;
    // atan2 answers from -180 to 180; negative angles move into 0 to 360 so that starts and ends
    // share one range.
    if (degrees < 0)
        degrees += 360.0;
    return static_cast<int>(std::lround(degrees * 64.0));
}

// Windows arcs run counter-clockwise from the first ray to the second; the
// same ray twice is the whole ellipse.
int extentBetween(int from, int to)
{
    // From 5760 to 0 the difference -5760 becomes 17280, three quarters of a turn. Equal angles
    // give 0, which becomes 23040, the full ellipse.
    int extent = to - from;
    if (extent <= 0)
        extent += 360 * 64;
    return extent;
}

} // namespace

Painter::Painter(PanelWindow* panel, NativeSurface surface, NativeWindow window)
    : deviceContext(surface), windowHandle(window), ownerPanel(panel)
{
}

Painter::~Painter() = default;

void Painter::makePen()
{
    // The setters only store values, and fills overwrite the foreground with the fill colour. So
    // each stroking call runs this first to put the pen back into the graphics context.
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr)
        return;
    XSetForeground(s->display, s->gc, pixelOf(s->display, currentFrameColour));
    // Widths of 1 or less become 0, X's thin line. Dotted maps to on-off dashes, and CapNotLast
    // leaves each line's end point undrawn, as a Windows line does.
    XSetLineAttributes(s->display, s->gc, currentLineWidth <= 1 ? 0 : static_cast<unsigned>(currentLineWidth),
                       currentLineStyle == LineDotted ? LineOnOffDash : LineSolid, CapNotLast, JoinMiter);
}

void Painter::setFrameColour(PaintColour colour)
{
    currentFrameColour = colour;
}

void Painter::setLineStyle(std::int32_t style)
{
    currentLineStyle = style;
}

void Painter::setLineWidth(std::int32_t width)
{
    currentLineWidth = width;
}

void Painter::setFillColour(PaintColour colour)
{
    currentFillColour = colour;
}

void Painter::setFontColour(PaintColour colour)
{
    currentFontColour = colour;
}

void Painter::setFont(std::int32_t index, std::int32_t size)
{
    // The chosen size is kept even without a surface. The font itself opens only when a surface
    // supplies a display, and toolkitFont's cache makes repeat calls cheap.
    const ToolkitFont chosen = chooseToolkitFont(index, size);
    currentFontSize = chosen.size;
    X11Surface* s = x11Surface(deviceContext);
    if (s != nullptr)
        font = toolkitFont(s->display, chosen);
}

void Painter::moveTo(PixelPoint point)
{
    penPosition = point;
}

void Painter::lineTo(PixelPoint point)
{
    X11Surface* s = x11Surface(deviceContext);
    if (s != nullptr) {
        makePen();
        XDrawLine(s->display, s->drawable, s->gc, penPosition.x, penPosition.y, point.x, point.y);
    }
    // The pen moves even when nothing could be drawn, so the next line still starts here.
    penPosition = point;
}

void Painter::polyline(const PixelPoint* points, std::int32_t count)
{
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr || count < 2)
        return;
    makePen();
    std::vector<XPoint> converted = xPoints(points, count);
    XDrawLines(s->display, s->drawable, s->gc, converted.data(), count, CoordModeOrigin);
}

void Painter::drawRect(const PixelRect& rect)
{
    // Each side leaves out its last point and the closing side ends where the first began, so
    // every corner pixel is drawn once.
    moveTo({rect.left, rect.top});
    lineTo({rect.right, rect.top});
    lineTo({rect.right, rect.bottom});
    lineTo({rect.left, rect.bottom});
    lineTo({rect.left, rect.top});
}

void Painter::fillRect(const PixelRect& rect)
{
    X11Surface* s = x11Surface(deviceContext);
    // The fill sits one pixel inside the outline drawRect makes: for (0, 0, 10, 10) it starts at
    // (1, 1) and is 9 by 9, ending just inside the right and bottom edges. Empty or inverted
    // rectangles fill nothing.
    const int width = rect.right - rect.left - 1;
    const int height = rect.bottom - rect.top - 1;
    if (s == nullptr || width <= 0 || height <= 0)
        return;
    XSetForeground(s->display, s->gc, pixelOf(s->display, currentFillColour));
    XFillRectangle(s->display, s->drawable, s->gc, rect.left + 1, rect.top + 1, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
}

void Painter::fillPolygon(const PixelPoint* points, std::int32_t count)
{
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr || count < 3)
        return;
    XSetForeground(s->display, s->gc, pixelOf(s->display, currentFillColour));
    std::vector<XPoint> converted = xPoints(points, count);
    // Complex lets the points form any shape, crossing edges included.
    XFillPolygon(s->display, s->drawable, s->gc, converted.data(), count, Complex, CoordModeOrigin);
}

void Painter::drawEllipse(const PixelRect& rect)
{
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr)
        return;
    makePen();
    // The outline spans the rectangle's full width and height over a whole turn of 360 * 64.
    XDrawArc(s->display, s->drawable, s->gc, rect.left, rect.top, static_cast<unsigned>(rect.right - rect.left),
             static_cast<unsigned>(rect.bottom - rect.top), 0, 360 * 64);
}

void Painter::fillEllipse(const PixelRect& rect)
{
    X11Surface* s = x11Surface(deviceContext);
    // The fill starts one pixel in and is one pixel smaller, so it stays inside drawEllipse's
    // outline; a rectangle under 2 pixels across has no inside.
    if (s == nullptr || rect.right - rect.left < 2 || rect.bottom - rect.top < 2)
        return;
    XSetForeground(s->display, s->gc, pixelOf(s->display, currentFillColour));
    XFillArc(s->display, s->drawable, s->gc, rect.left + 1, rect.top + 1,
             static_cast<unsigned>(rect.right - rect.left - 1), static_cast<unsigned>(rect.bottom - rect.top - 1), 0,
             360 * 64);
}

void Painter::drawArc(const PixelRect& rect, PixelPoint from, PixelPoint to)
{
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr)
        return;
    makePen();
    // Both rays come from the given points; the extent runs counter-clockwise from the first to
    // the second, as on Windows.
    const int start = angleOf(rect, from);
    XDrawArc(s->display, s->drawable, s->gc, rect.left, rect.top, static_cast<unsigned>(rect.right - rect.left),
             static_cast<unsigned>(rect.bottom - rect.top), start, extentBetween(start, angleOf(rect, to)));
}

void Painter::fillArc(const PixelRect& rect, PixelPoint from, PixelPoint to)
{
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr)
        return;
    XSetForeground(s->display, s->gc, pixelOf(s->display, currentFillColour));
    // Pie-slice mode fills the wedge out to the centre rather than to the chord, and it stays set
    // in the graphics context for later arc fills.
    XSetArcMode(s->display, s->gc, ArcPieSlice);
    const int start = angleOf(rect, from);
    XFillArc(s->display, s->drawable, s->gc, rect.left + 1, rect.top + 1,
             static_cast<unsigned>(rect.right - rect.left - 1), static_cast<unsigned>(rect.bottom - rect.top - 1),
             start, extentBetween(start, angleOf(rect, to)));
}

void Painter::drawPoint(PixelPoint point, PaintColour colour)
{
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr)
        return;
    // The point takes its own colour, not the pen's; the next stroke's makePen restores the pen
    // colour.
    XSetForeground(s->display, s->gc, pixelOf(s->display, colour));
    XDrawPoint(s->display, s->drawable, s->gc, point.x, point.y);
}

void Painter::drawString(const char* text, const PixelRect& rect, bool opaque, std::int32_t alignment)
{
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr || text == nullptr)
        return;
    // With no font chosen yet, font index 0 at size 0 is asked for. If no font results, the text
    // is skipped.
    if (font == nullptr)
        setFont(0, 0);
    auto* face = static_cast<XftFont*>(font);
    if (face == nullptr)
        return;
    Display* d = s->display;
    const int screen = DefaultScreen(d);
    // The Xft draw is made on the first text drawn and kept in the surface for later calls.
    if (s->text == nullptr)
        s->text = XftDrawCreate(d, s->drawable, DefaultVisual(d, screen), DefaultColormap(d, screen));
    // Texts are Windows-1252 bytes; Xft takes them as Latin-1.
    const auto* bytes = reinterpret_cast<const FcChar8*>(text);
    const int length = static_cast<int>(std::strlen(text));
    XGlyphInfo extent{};
    XftTextExtents8(d, face, bytes, length, &extent);
    // The text cell is centred vertically. For a 20-pixel-high rect and a font of ascent 11 and
    // descent 3, the cell is 14 high, top is rect.top + 3 and the baseline is rect.top + 14.
    const int cellHeight = face->ascent + face->descent;
    const int top = rect.top + (rect.bottom - rect.top - cellHeight) / 2;
    // Left alignment keeps a one-pixel margin. Centring splits the spare width, so a 100-pixel
    // rect with text 40 wide starts at rect.left + 30. Right alignment ends the text at
    // rect.right.
    int left = rect.left + 1;
    if (alignment == AlignCentre)
        left = rect.left + (rect.right - rect.left - extent.xOff) / 2;
    else if (alignment == AlignRight)
        left = rect.right - extent.xOff;
    // An opaque draw fills only the text's own cell with the fill colour, not the whole rectangle.
    if (opaque) {
        XSetForeground(d, s->gc, pixelOf(d, currentFillColour));
        XFillRectangle(d, s->drawable, s->gc, left, top, static_cast<unsigned>(extent.xOff),
                       static_cast<unsigned>(cellHeight));
    }
    // Multiplying by 257 spreads 0 to 255 onto 0 to 65535, since 255 * 257 = 65535.
    XRenderColor colour{static_cast<unsigned short>(currentFontColour.red * 257),
                        static_cast<unsigned short>(currentFontColour.green * 257),
                        static_cast<unsigned short>(currentFontColour.blue * 257), 0xFFFF};
    XftColor ink;
    XftColorAllocValue(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &colour, &ink);
    XRectangle clip{static_cast<short>(rect.left), static_cast<short>(rect.top),
                    static_cast<unsigned short>(rect.right - rect.left),
                    static_cast<unsigned short>(rect.bottom - rect.top)};
    // The clip keeps glyphs inside rect and is removed afterwards, because later calls share the
    // same Xft draw.
    XftDrawSetClipRectangles(s->text, 0, 0, &clip, 1);
    XftDrawString8(s->text, &ink, face, left, top + face->ascent, bytes, length);
    XftDrawSetClip(s->text, nullptr);
    XftColorFree(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &ink);
}

std::int32_t Painter::getMouseButtons()
{
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr)
        return 0;
    X11ErrorTrap trap(s->display, false);
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned state = 0;
    // The root window is queried, so buttons and modifiers are read wherever the pointer is; a
    // failed query answers no buttons.
    if (!XQueryPointer(s->display, DefaultRootWindow(s->display), &root, &child, &rootX, &rootY, &x, &y, &state))
        return 0;
    std::int32_t buttons = 0;
    if ((state & Button1Mask) != 0)
        buttons |= MouseLeft;
    if ((state & Button2Mask) != 0)
        buttons |= MouseMiddle;
    if ((state & Button3Mask) != 0)
        buttons |= MouseRight;
    if ((state & ShiftMask) != 0)
        buttons |= MouseShift;
    if ((state & ControlMask) != 0)
        buttons |= MouseCtrl;
    if ((state & Mod1Mask) != 0)
        buttons |= MouseAlt;
    return buttons;
}

void Painter::getMousePosition(PixelPoint& where)
{
    X11Surface* s = x11Surface(deviceContext);
    // The position is relative to the panel's window. With no surface, no window or a failed
    // query, where keeps its old value.
    const Window window = x11Window(windowHandle);
    if (s == nullptr || window == 0)
        return;
    X11ErrorTrap trap(s->display, false);
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned state = 0;
    if (XQueryPointer(s->display, window, &root, &child, &rootX, &rootY, &x, &y, &state))
        where = {x, y};
}

OffscreenPainter::OffscreenPainter(PanelWindow* panel, std::int32_t width, std::int32_t height,
                                   PaintColour background)
    : Painter(panel, nullptr, nullptr), surfaceHeight(height), surfaceWidth(width), backgroundColour(background)
{
    // Each offscreen painter holds the module's display until its destructor. When there is no
    // display or the size is empty, it gives the display back at once and leaves the surface null,
    // so the destructor finds nothing to release.
    Display* display = retainModuleDisplay();
    if (display == nullptr || width <= 0 || height <= 0) {
        if (display != nullptr)
            releaseModuleDisplay();
        return;
    }
    const int screen = DefaultScreen(display);
    // The pixmap takes the screen's default depth, so it can be copied onto windows of that depth.
    const Pixmap pixmap = XCreatePixmap(display, RootWindow(display, screen), static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), static_cast<unsigned>(DefaultDepth(display, screen)));
    ownsSurface = true;
    deviceContext = makeSurface(display, pixmap, width, height);
    windowHandle = nativeWindow(pixmap);
    setFillColour(background);
    setFrameColour(background);
    // fillRect insets by one pixel, so starting at -1 covers the whole pixmap: width - (-1) - 1 =
    // width pixels from x = 0.
    fillRect({-1, -1, width, height});
}

OffscreenPainter::~OffscreenPainter()
{
    X11Surface* s = x11Surface(deviceContext);
    if (s == nullptr)
        return;
    Display* display = s->display;
    // The display and pixmap are read from the surface before freeSurface. The pixmap is freed
    // after it, and then the display reference is given back.
    const Pixmap pixmap = s->drawable;
    freeSurface(s);
    XFreePixmap(display, pixmap);
    deviceContext = nullptr;
    releaseModuleDisplay();
}

void OffscreenPainter::copyTo(Painter& destination, const PixelRect& rect, PixelPoint source)
{
    X11Surface* from = x11Surface(deviceContext);
    X11Surface* to = x11Surface(destination.surface());
    if (from == nullptr || to == nullptr)
        return;
    // Copies a block of rect's size from the source point of the pixmap to rect's top-left corner,
    // using the destination's graphics context.
    XCopyArea(from->display, from->drawable, to->drawable, to->gc, source.x, source.y,
              static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()), rect.left, rect.top);
}
