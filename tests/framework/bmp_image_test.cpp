// Decoding the skin bitmaps the Linux plug-ins embed: every depth the
// artwork uses, both row orders, and files that must be refused.
#include "framework/bmp_image.h"

#include <doctest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Stores value as four little-endian bytes, which is how BMP header fields are laid out. For
// example, 0x00FF0000 becomes 00 00 FF 00 at at..at+3.
void put32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A BMP of the given depth whose rows are given top first as bytes already
// packed; palette entries are 0x00RRGGBB.
std::vector<unsigned char> makeBmp(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                                   const std::vector<std::vector<unsigned char>>& rows, bool topDown)
{
    // Each stored row is padded to whole 4-byte words. At width 3 and 24 bits that is 72 bits, so
    // (72+31)/32 = 3 words = 12 bytes; at 1, 4 or 8 bits a 3-pixel row takes one word of 4 bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // 54 bytes is the 14-byte file header plus the 40-byte info header; the palette follows at 4
    // bytes per entry, then the pixel rows.
    const std::size_t offset = 54 + 4 * palette.size();
    // Zero-filled, so every header field not set below (the compression field at byte 30 among
    // them) reads as zero, and the padding at the end of each row stays zero.
    std::vector<unsigned char> bytes(offset + rowBytes * height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    put32(bytes, 10, static_cast<std::uint32_t>(offset));
    put32(bytes, 14, 40);
    put32(bytes, 18, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored top row first; a positive one means the bottom row comes
    // first in the file.
    put32(bytes, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    bytes[26] = 1;
    bytes[28] = static_cast<unsigned char>(bits);
    // The colours-used count at byte 46 tells the decoder how many 4-byte palette entries sit
    // between the header and the pixels.
    put32(bytes, 46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i)
        put32(bytes, 54 + 4 * i, palette[i]);
    for (int row = 0; row < height; ++row) {
        // In bottom-up order the top row (row 0) goes to the last slot in the file, slot height-1,
        // and the bottom row to slot 0.
        const std::size_t at = offset + rowBytes * (topDown ? row : height - 1 - row);
        // Only the bytes given are copied, so an empty row such as {} leaves that whole row zero,
        // which is black at 24 bits.
        for (std::size_t b = 0; b < rows[row].size(); ++b)
            bytes[at + b] = rows[row][b];
    }
    return bytes;
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_CASE("bmp image: every depth, both row orders")
{
    struct Case {
        const char* name;
        int bits;
        std::vector<std::uint32_t> palette;
        std::vector<std::vector<unsigned char>> rows; // 3 x 2 pixels, top row first
        bool topDown;
    };
    const std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF;
    // The image is 3×2: red, green, blue on top, then white, red, green. 24-bit pixels are stored
    // blue, green, red, so {0,0,255} is red; 32-bit adds a fourth zero byte. 4-bit packs the left
    // pixel in the high nibble, so 0x01,0x20 gives indices 0,1,2. 1-bit packs the left pixel in
    // the high bit, so 0x20 gives 0,0,1 (red, red, white) and 0x80 gives 1,0,0 (white, red, red).
    const Case cases[] = {
        {"24-bit, bottom-up", 24, {}, {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 255, 0, 255, 0}}, false},
        {"24-bit, top-down", 24, {}, {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 255, 0, 255, 0}}, true},
        {"32-bit", 32, {}, {{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0}, {255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0}},
         false},
        {"8-bit palette", 8, {red, green, blue, white}, {{0, 1, 2}, {3, 0, 1}}, false},
        {"4-bit palette", 4, {red, green, blue, white}, {{0x01, 0x20}, {0x30, 0x10}}, false},
        {"1-bit palette", 1, {red, white}, {{0x20}, {0x80}}, true},
    };
    const std::vector<std::uint32_t> expected24 = {red, green, blue, white, red, green};
    const std::vector<std::uint32_t> expectedPalette = {red, green, blue, white, red, green};
    const std::vector<std::uint32_t> expectedMono = {red, red, white, white, red, red};
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::vector<unsigned char> file = makeBmp(3, 2, c.bits, c.palette, c.rows, c.topDown);
        BmpImage image;
        REQUIRE(decodeBmp(file.data(), file.size(), image));
        CHECK(image.width == 3);
        CHECK(image.height == 2);
        // Picks the expectation by depth; only the 1-bit case uses the two-colour palette and so
        // differs.
        const std::vector<std::uint32_t>& expected =
            c.bits == 1 ? expectedMono : (c.bits <= 8 ? expectedPalette : expected24);
        CHECK(image.pixels == expected);
    }
}

TEST_CASE("bmp image: what is not an uncompressed bitmap is refused whole")
{
    // An all-black 24-bit 3×2 file of 78 bytes (54 of headers plus 2 rows of 12). Decoding it
    // first leaves image filled, so the checks below show that a refusal clears it.
    const std::vector<unsigned char> good = makeBmp(3, 2, 24, {}, {{}, {}}, false);
    BmpImage image;
    REQUIRE(decodeBmp(good.data(), good.size(), image));

    struct Case {
        const char* name;
        std::size_t at;
        unsigned char value;
        std::size_t keep;
    };
    // Each case either changes one byte or cuts the file short. Byte 30 is the low byte of the
    // compression field, byte 28 the bit count, and byte 18 the low byte of the width (3 becomes
    // 0). "pixels cut short" keeps 77 bytes and rewrites the existing 'B'; "header cut short"
    // keeps 40 of the 54 header bytes.
    const Case cases[] = {
        {"no BM", 0, 'X', good.size()},       {"run-length compressed", 30, 1, good.size()},
        {"16-bit", 28, 16, good.size()},      {"zero width", 18, 0, good.size()},
        {"pixels cut short", 0, 'B', good.size() - 1}, {"header cut short", 0, 'B', 40},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        std::vector<unsigned char> bad(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.keep));
        if (c.at < bad.size())
            bad[c.at] = c.value;
        CHECK_FALSE(decodeBmp(bad.data(), bad.size(), image));
        // Refused whole: the image is emptied, not left holding the earlier 3×2 picture or part of
        // a new one.
        CHECK(image.pixels.empty());
        CHECK(image.width == 0);
    }
    // A null pointer with zero length is refused as well.
    CHECK_FALSE(decodeBmp(nullptr, 0, image));
}

TEST_CASE("bmp image: the committed skins decode to their known colours")
{
    // SOURCE_ROOT comes from the build; the paths below are joined onto it.
    const std::string root = SOURCE_ROOT;
    struct Case {
        const char* file;
        int width, height, x, y;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"/effects/panner/resources/panel_background.bmp", 514, 150, 300, 140, 0xFEDDA9}, // beige, 8-bit
        {"/effects/panner/resources/panel_background.bmp", 514, 150, 0, 0, 0x26222C},     // dark frame
        {"/effects/panner/resources/pan_handle.bmp", 10, 12, 4, 7, 0xF6A82C},              // orange box
        {"/effects/reverb/resources/panel_background.bmp", 512, 256, 0, 0, 0},             // 24-bit
    };
    for (const Case& c : cases) {
        CAPTURE(c.file);
        const std::vector<unsigned char> file = readFile(root + c.file);
        BmpImage image;
        REQUIRE(decodeBmp(file.data(), file.size(), image));
        CHECK(image.width == c.width);
        CHECK(image.height == c.height);
        // A colour of zero means only the size is checked, so the reverb case checks dimensions
        // alone.
        if (c.colour != 0)
            CHECK(image.at(c.x, c.y) == c.colour);
    }
}
