/*
 * Opens Xft fonts for the toolkit's font descriptions and keeps each one in a module-wide map
 * keyed by face, size and weight, so repeated requests return the same font. A face is first
 * renamed to a free equivalent. If that cannot be opened, the generic "sans" family at the same
 * pixel size is tried. closeToolkitFonts closes every cached font on one display and empties the
 * map.
 */
#include "toolkit/core/x11/x11_fonts.h"

#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace {

using FontKey = std::tuple<std::string, int, int>;
std::map<FontKey, XftFont*> openFonts;

const char* freeFace(const char* windowsFace)
{
    if (std::strcmp(windowsFace, "Arial") == 0 || std::strcmp(windowsFace, "Small Fonts") == 0)
        return "Liberation Sans";
    if (std::strcmp(windowsFace, "Symbol") == 0)
        return "Liberation Serif";
    return windowsFace;
}

} // namespace

XftFont* toolkitFont(Display* display, const ToolkitFont& font)
{
    const FontKey key{font.face, font.size, font.weight};
    const auto found = openFonts.find(key);
    if (found != openFonts.end())
        return found->second;
    const int screen = DefaultScreen(display);
    // Weights from 600 up open bold and lower ones medium: 700 gives bold, 400 gives medium.
    XftFont* opened = XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, freeFace(font.face), XFT_PIXEL_SIZE,
                                  XftTypeDouble, static_cast<double>(font.size), XFT_WEIGHT, XftTypeInteger,
                                  font.weight >= 600 ? XFT_WEIGHT_BOLD : XFT_WEIGHT_MEDIUM, nullptr);
    if (opened == nullptr)
        opened = XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, "sans", XFT_PIXEL_SIZE, XftTypeDouble,
                             static_cast<double>(font.size), nullptr);
    // A failed open is not cached, so the next call tries again.
    if (opened != nullptr)
        openFonts[key] = opened;
    return opened;
}

void closeToolkitFonts(Display* display)
{
    for (auto& [key, font] : openFonts)
        XftFontClose(display, font);
    openFonts.clear();
}
