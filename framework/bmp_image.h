// A Windows bitmap file (BMP) decoded into plain pixels, for the platforms
// that have no loader of their own for the skin bitmaps the plug-ins embed:
// uncompressed 1-, 4-, 8-, 24- and 32-bit images, bottom-up or top-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct BmpImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // 0x00RRGGBB, row by row from the top.
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(std::int32_t x, std::int32_t y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// False, leaving image empty, for anything else or a truncated file.
bool decodeBmp(const unsigned char* bytes, std::size_t size, BmpImage& image);
