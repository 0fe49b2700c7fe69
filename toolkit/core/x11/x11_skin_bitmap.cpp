// SkinBitmap on X11: the BMP compiled into the module, decoded once into
// plain pixels on the client side and put onto surfaces as images, so a
// bitmap holds no server resource and outlives any connection. The key
// colour is left out of transparent draws through a clip mask.
// The toolkit's headers come before Xlib's, whose macros would rewrite them.
#include "framework/bmp_image.h"
#include "framework/embedded_bitmaps.h"
#include "toolkit/core/paint_colour.h"
#include "toolkit/core/painter.h"
#include "toolkit/core/skin_bitmap.h"

#include "toolkit/core/x11/x11_surface.h"

#include <algorithm>

namespace {

BmpImage* imageOf(NativeObject image)
{
    return static_cast<BmpImage*>(image);
}

// The part of the image a draw takes: from the source point, at most the
// destination's size, within the image.
struct Span {
    int x, y, width, height;
};

Span spanOf(const BmpImage& image, const PixelRect& destination, PixelPoint source)
{
    const int x = std::max(0, source.x);
    const int y = std::max(0, source.y);
    return {x, y, std::min(destination.width(), image.width - x), std::min(destination.height(), image.height - y)};
}

void put(Painter& painter, const BmpImage& image, const PixelRect& destination, PixelPoint source, int atX, int atY,
         const std::uint32_t* key)
{
    X11Surface* surface = x11Surface(painter.surface());
    if (surface == nullptr)
        return;
    const Span span = spanOf(image, destination, source);
    if (span.width <= 0 || span.height <= 0)
        return;
    putPixels(*surface, image.pixels.data() + static_cast<std::size_t>(span.y) * image.width + span.x, image.width,
              atX, atY, span.width, span.height, key);
}

} // namespace

SkinBitmap::SkinBitmap(std::int32_t id) : resourceId(id)
{
    const EmbeddedBitmap* file = findEmbeddedBitmap(id & 0xFFFF);
    if (file == nullptr)
        return;
    auto* decoded = new BmpImage;
    if (!decodeBmp(file->bytes, file->size, *decoded)) {
        delete decoded;
        return;
    }
    image = decoded;
    imageWidth = decoded->width;
    imageHeight = decoded->height;
}

SkinBitmap::~SkinBitmap()
{
    delete imageOf(image);
}

void SkinBitmap::draw(Painter& painter, const PixelRect& destination, PixelPoint source)
{
    if (image != nullptr)
        put(painter, *imageOf(image), destination, source, destination.left, destination.top, nullptr);
}

void SkinBitmap::drawTransparent(Painter& painter, const PixelRect& destination, PixelPoint source)
{
    if (image == nullptr)
        return;
    // As on Windows, the picture lands at the destination moved by the source offset.
    const std::uint32_t key = static_cast<std::uint32_t>(transparencyKey.red) << 16 |
                              static_cast<std::uint32_t>(transparencyKey.green) << 8 | transparencyKey.blue;
    put(painter, *imageOf(image), destination, source, destination.left + source.x, destination.top + source.y,
        &key);
}
