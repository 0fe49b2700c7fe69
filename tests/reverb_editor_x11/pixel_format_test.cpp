// How the X11 editor packs skin colours into pixels for the visuals X
// servers offer: 24-bit RGB and BGR, 16-bit 5-6-5, 15-bit 5-5-5 and 30-bit
// 10-10-10, where full channels stay full.
#include "effects/reverb/editor/x11/pixel_format.h"

#include <doctest.h>

TEST_CASE("x11 pixel format: a colour packed for each visual")
{
    struct Case {
        unsigned long red, green, blue;
        std::uint32_t rgb;
        unsigned long pixel;
    };
    const Case cases[] = {
        {0xFF0000, 0x00FF00, 0x0000FF, 0x85FFFF, 0x85FFFF},
        {0xFF0000, 0x00FF00, 0x0000FF, 0x024F69, 0x024F69},
        {0x0000FF, 0x00FF00, 0xFF0000, 0x42647A, 0x7A6442},
        {0xF800, 0x07E0, 0x001F, 0xFFFFFF, 0xFFFF},
        {0xF800, 0x07E0, 0x001F, 0x85FFFF, (0x85 >> 3) << 11 | 0x3F << 5 | 0x1F},
        {0x7C00, 0x03E0, 0x001F, 0x024F69, (0x02 >> 3) << 10 | (0x4F >> 3) << 5 | 0x69 >> 3},
        {0x3FF00000, 0x000FFC00, 0x000003FF, 0xFFFFFF, 0x3FFFFFFF},
        {0x3FF00000, 0x000FFC00, 0x000003FF, 0x800000, 0x202u << 20},
        {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.rgb);
        CAPTURE(c.red);
        const PixelFormat format{c.red, c.green, c.blue};
        CHECK(format.pixel(c.rgb) == c.pixel);
    }
}
