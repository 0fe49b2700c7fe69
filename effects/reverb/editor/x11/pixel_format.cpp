#include "effects/reverb/editor/x11/pixel_format.h"

namespace {

// An 8-bit channel scaled to the width of mask and moved into place. The
// byte is repeated down a wider channel, so full stays full.
unsigned long channel(unsigned long value, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    int bits = 0;
    while (shift + bits < 64 && ((mask >> (shift + bits)) & 1) != 0)
        ++bits;
    unsigned long repeated = 0;
    int have = 0;
    for (; have < bits; have += 8)
        repeated = (repeated << 8) | value;
    return ((repeated >> (have - bits)) << shift) & mask;
}

} // namespace

unsigned long PixelFormat::pixel(std::uint32_t rgb) const
{
    return channel((rgb >> 16) & 0xFF, redMask) | channel((rgb >> 8) & 0xFF, greenMask) | channel(rgb & 0xFF, blueMask);
}
