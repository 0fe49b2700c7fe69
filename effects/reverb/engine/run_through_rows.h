// Where each tile of a chunk lives in each delay line, for the tank passes
// (tank_kernel.h): the row of line i for the tile at t is base()[i] + t for
// the whole chunk. A line's base never moves at its wrap: the tiles past the
// line's end run on into the floats after it, which repeat the start of the
// line. Those are copied there before the first tile, and copied back to the
// start after the last one (nothing reads them before a whole line length
// has passed).
//
// tile_rows.h moves the base at the wrap instead, which costs a branch per
// wrap that no processor can predict. A tank tile carries every filter of
// the tank, and there each such miss measured dearer than the copies, which
// run between chunks. They go in blocks of 16 floats, and for the same
// reason every wrap of a chunk takes the same number of blocks, as many as
// the chunk's tiles cover: a loop that stops where each wrap's stretch ends
// would be mispredicted at every wrap. The copy there takes all of them,
// from the line's start (the tiles never read the pad beyond the stretch).
// The copy back ends exactly at the last sample written past the end; the
// blocks that stretch does not need repeat its lowest one, which may reach
// up to 15 floats below the line's start.
//
// So the storage must allow 16 floats in front of every line and linePad
// after it (the 16 in front of a line may be the last of the pad of the line
// before it), and a chunk must be no longer than wetChunkLength, which the
// shortest line exceeds.
//
// Internal linkage: included by units built for different instruction sets.
#pragma once

#include "effects/reverb/engine/chunk_length.h"
#include "effects/reverb/engine/tile_rows.h"

#include <cstdint>
#include <cstring>

namespace {

template <int N>
class RunThroughRows {
public:
    static constexpr int block = 16;
    static_assert(wetChunkLength % block == 0 && linePad >= wetChunkLength + block,
                  "a chunk's blocks fit the pad, with room for the lowest block of the line after it");

    // `tiled` is the number of samples covered by whole tiles, at most
    // wetChunkLength; `lineCount` is a multiple of four.
    RunThroughRows(float* const* lines, const std::int32_t* lengths, const std::int32_t* indices, int lineCount,
                   int tiled)
    {
        for (int i = 0; i < lineCount; ++i)
            bases[i] = lines[i] + indices[i];
        blocks = (tiled + block - 1) / block;
        forEachWrap(lengths, indices, lineCount, tiled, [&](int i) {
            const Wrap wrap = {lines[i], lines[i] + lengths[i], tiled - (lengths[i] - indices[i])};
            wraps[wrapCount++] = wrap;
            for (int b = 0; b < blocks; ++b)
                copyBlock(wrap.end + block * b, wrap.start + block * b);
        });
    }

    float* const* base() const { return bases; }

    // After the last tile: what the tiles wrote past each end, back to the
    // line's start. The blocks count down from the last sample written;
    // those that would pass the start stop at it, or, where fewer than a
    // block were written, just below it, and the rest repeat that block.
    void finish()
    {
        for (int k = 0; k < wrapCount; ++k) {
            const Wrap& wrap = wraps[k];
            const int lowest = wrap.past < block ? wrap.past - block : 0;
            for (int b = 0; b < blocks; ++b) {
                const int from = wrap.past - block * (b + 1);
                const int at = from > lowest ? from : lowest;
                copyBlock(wrap.start + at, wrap.end + at);
            }
        }
    }

private:
    static void copyBlock(float* to, const float* from) { std::memcpy(to, from, block * sizeof(float)); }

    struct Wrap {
        float* start;
        float* end;
        int past;  // samples the chunk runs past the end
    };

    float* bases[N];
    Wrap wraps[N];
    int wrapCount = 0;
    int blocks = 0;  // copied for each wrap, there and back
};

}  // namespace
