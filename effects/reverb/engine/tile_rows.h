// Where each tile of W samples lives in each delay line during one chunk.
// The row of line i for the tile starting at t is base()[i] + t, read and
// then written back. A chunk is shorter than every line, so each line wraps
// at most once in it; from the first tile that starts past the wrap, the
// base moves back by the line length.
//
// A tile that straddles the wrap reads and writes straight through into
// `linePad` spare floats after the line: when the chunk starts, the first
// samples of the line are mirrored there (they cannot change before the
// wrap), and what the tile wrote there is copied back to the line's start
// when the base moves on (nothing reads those samples again before a whole
// line length has passed), or at finish(). Both copies take a whole tile's
// width, whether or not the tile straddles, as a copy of just what it
// wrote would branch on a count that changes at every wrap: the copy back
// ends at the last sample written and may reach up to W - 1 floats below
// the line's start.
//
// Base changes happen only at these events, listed per chunk in tile order,
// so a tile loop pays one comparison per tile.
//
// The storage must allow as many floats in front of every line as the
// longest chunk run over it (the base past a wrap is line + index - length,
// only ever used with an offset that brings it back into the line; the
// lowest W - 1 of them, which may be the end of the pad of the line before,
// take the copy back), and linePad floats after it.
//
// Internal linkage: included by units built for different instruction sets.
#pragma once

#include "effects/reverb/engine/chunk_length.h"

#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace {

// Calls wrap(i) for each line i that wraps within the first `tiled` samples
// of the chunk; `lineCount` is a multiple of four, at most 64. Which lines
// wrap changes from chunk to chunk in no pattern a processor can learn, so
// they are gathered into one mask first, four at a time without a branch:
// only the loop over the mask's bits may be mispredicted, once a chunk.
template <class Wrap>
inline void forEachWrap(const std::int32_t* lengths, const std::int32_t* indices, int lineCount, int tiled, Wrap wrap)
{
    const __m128i chunk = _mm_set1_epi32(tiled);
    std::uint64_t wrapping = 0;
    for (int first = 0; first < lineCount; first += 4) {
        const __m128i untilWrap = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lengths + first)),
                                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + first)));
        const int four = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(untilWrap, chunk)));
        wrapping |= static_cast<std::uint64_t>(four) << first;
    }
    for (; wrapping != 0; wrapping &= wrapping - 1)
        wrap(__builtin_ctzll(wrapping));
}

template <int W, int N>
class TileRows {
public:
    static_assert(W <= linePad, "a straddling tile runs into the pad after its line");
    static_assert(W <= 16, "the copy back reaches no further below a line than the run-through rows' copy back");

    // `tiled` is the number of samples covered by whole tiles; `lineCount`
    // is a multiple of four.
    TileRows(float* const* lines, const std::int32_t* lengths, const std::int32_t* indices, int lineCount, int tiled)
    {
        for (int i = 0; i < lineCount; ++i)
            bases[i] = lines[i] + indices[i];
        forEachWrap(lengths, indices, lineCount, tiled, [&](int i) { addWrap(i, lines[i], lengths[i], indices[i]); });
        // A few wraps per chunk: insertion sort by the tile where the base
        // moves (the line number below it only breaks ties).
        for (int a = 1; a < eventCount; ++a)
            for (int b = a; b > 0 && events[b - 1] > events[b]; --b) {
                const int swap = events[b];
                events[b] = events[b - 1];
                events[b - 1] = swap;
            }
        events[eventCount] = 1 << 30;  // sentinel
    }

    float* const* base() const { return bases; }

    // Before the tile at t is read.
    void beforeTile(int t)
    {
        for (; tileOf(events[next]) == t; ++next)
            moveBase(lineOf(events[next]));
    }

    // After the last tile: the spills of wraps whose base never moved.
    void finish()
    {
        for (; next < eventCount; ++next)
            moveBase(lineOf(events[next]));
    }

private:
    void addWrap(int i, float* line, int length, int index)
    {
        const int untilWrap = length - index;
        Wrap& wrap = wraps[i];
        const int tile = untilWrap - untilWrap % W;  // the tile holding the wrap
        wrap.spill = untilWrap % W == 0 ? 0 : tile + W - untilWrap;  // samples it runs past the end
        wrap.start = line;
        wrap.end = line + length;
        wrap.past = line + index - length;
        std::memcpy(wrap.end, wrap.start, W * sizeof(float));
        const int moveAt = wrap.spill > 0 ? tile + W : tile;
        events[eventCount++] = moveAt << lineBits | i;
    }

    // An event is the tile where a line's base moves, above the line number.
    static constexpr int lineBits = 8;
    static_assert(N <= 1 << lineBits, "line numbers fit below the tile");
    static int tileOf(int event) { return event >> lineBits; }
    static int lineOf(int event) { return event & ((1 << lineBits) - 1); }

    struct Wrap {
        int spill;  // samples the tile holding the wrap runs past the end of the line
        float* start;
        float* end;
        float* past;  // base for the tiles after the wrap
    };

    void moveBase(int line)
    {
        const Wrap& wrap = wraps[line];
        bases[line] = wrap.past;
        std::memcpy(wrap.start + wrap.spill - W, wrap.end + wrap.spill - W, W * sizeof(float));
    }

    float* bases[N];
    Wrap wraps[N];  // by line; only those of lines that wrap are set
    int events[N + 1];
    int eventCount = 0;
    int next = 0;
};

// The sample at offset n of the chunk, for the one-at-a-time paths.
inline float& sampleAt(float* line, std::int32_t length, std::int32_t index, int n)
{
    const int position = index + n;
    return line[position >= length ? position - length : position];
}

}  // namespace
