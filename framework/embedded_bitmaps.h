// The skin bitmaps of a Linux plug-in, compiled into it: each deliverable
// links a table generated at build time from its resource script (the same
// script that puts them into the Windows DLLs as BITMAP resources), so no
// file has to lie beside the shared object.
#pragma once

#include <cstddef>
#include <cstdint>

struct EmbeddedBitmap {
    std::int32_t id;
    const unsigned char* bytes;
    std::size_t size;
};

// The BMP file with this resource number, or null.
const EmbeddedBitmap* findEmbeddedBitmap(std::int32_t id);
