/*
 * Parses a BMP file held in memory into a BmpImage. It checks the file and info headers, reads the
 * palette of an indexed image, then walks the rows from the top of the picture and turns each
 * pixel into 0x00RRGGBB. Every offset it reads is checked against size first. The image is reset
 * on entry, so any failure leaves it empty.
 */
#include "framework/bmp_image.h"

#include <cstring>

namespace {

// Little-endian, the byte order of every multi-byte field in the file.
std::uint32_t read32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t read16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
// Limits each side so that the row and pixel-count products below stay small.
constexpr std::int32_t MaxSide = 16384;

} // namespace

bool decodeBmp(const unsigned char* bytes, std::size_t size, BmpImage& image)
{
    // Reset first so that every early return leaves an empty image.
    image = BmpImage{};
    if (bytes == nullptr || size < FileHeaderSize + InfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t pixelOffset = read32(bytes + 10);
    const std::uint32_t headerSize = read32(bytes + 14);
    const auto width = static_cast<std::int32_t>(read32(bytes + 18));
    const auto rawHeight = static_cast<std::int32_t>(read32(bytes + 22));
    const std::uint16_t bits = read16(bytes + 28);
    const std::uint32_t compression = read32(bytes + 30);
    std::uint32_t paletteCount = read32(bytes + 46);
    if (headerSize < InfoHeaderSize || compression != 0 || width <= 0 || width > MaxSide || rawHeight == 0 ||
        rawHeight < -MaxSide || rawHeight > MaxSide)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;

    // The palette sits between the headers and the pixels.
    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        // A count of zero, or more than the bit depth can index, means the full palette: 256
        // entries for 8 bits.
        if (paletteCount == 0 || paletteCount > (1u << bits))
            paletteCount = 1u << bits;
        const std::size_t paletteStart = FileHeaderSize + headerSize;
        // The palette is cut to the 4-byte entries that fit before the pixels. For an 8-bit file
        // with a 40-byte header and a pixel offset of 1078, that is (1078 - 54) / 4 = 256.
        const std::size_t available = pixelOffset > paletteStart ? (pixelOffset - paletteStart) / 4 : 0;
        if (available < paletteCount)
            paletteCount = static_cast<std::uint32_t>(available);
        if (paletteStart + 4 * std::size_t{paletteCount} > size)
            return false;
        for (std::uint32_t i = 0; i < paletteCount; ++i) {
            const unsigned char* entry = bytes + paletteStart + 4 * i;
            palette.push_back(static_cast<std::uint32_t>(entry[2]) << 16 | static_cast<std::uint32_t>(entry[1]) << 8 |
                              entry[0]);
        }
    }

    // Rows are padded to whole 32-bit words. A 10-pixel 24-bit row is (240 + 31) / 32 = 7 words,
    // 28 bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // Checking pixelOffset first keeps size - pixelOffset from wrapping around.
    if (pixelOffset > size || rowBytes * height > size - pixelOffset)
        return false;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::int32_t row = 0; row < height; ++row) {
        // A bottom-up file stores the picture's last row first, so row 0 here reads the file's
        // last stored line.
        const unsigned char* line = bytes + pixelOffset + rowBytes * (topDown ? row : height - 1 - row);
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t colour = 0;
            if (bits >= 24) {
                // The stored order is blue, green, red; the fourth byte of a 32-bit pixel is
                // skipped.
                const unsigned char* p = line + x * (bits / 8);
                colour = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                // Indexed pixels are packed from the high bit down. For 4 bits, x = 3 starts at
                // bit 12, in byte 1, shifted by 8 - 4 - 4 = 0, which gives the low nibble.
                const unsigned index = (line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past a cut-down palette gives black.
                colour = index < palette.size() ? palette[index] : 0;
            }
            image.pixels[static_cast<std::size_t>(row) * width + x] = colour;
        }
    }
    return true;
}
