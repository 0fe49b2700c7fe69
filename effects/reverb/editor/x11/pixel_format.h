// PixelFormat: how a TrueColor visual packs a 0x00RRGGBB colour into a
// pixel value, from the visual's three channel masks. The skin's bitmaps
// and the bar colours reach the server through it.
#pragma once

#include <cstdint>

struct PixelFormat {
    unsigned long redMask = 0;
    unsigned long greenMask = 0;
    unsigned long blueMask = 0;

    unsigned long pixel(std::uint32_t rgb) const;
};
