// The SIMD passes' delay-line rows: a tile reads a row of each line, then
// writes it back. Tiles that meet a line's end must read what the line's
// start held and leave their samples there, for every place a chunk can
// wrap, with or without samples after the last tile; and nothing outside
// the lines may change but the spare floats around them. Both kinds of rows
// copy fixed spans at a wrap, so the cases must also catch a copy that
// brings back older samples over newer ones: that needs a chunk that starts
// within a tile of a short line's start and still wraps.
#include "effects/reverb/engine/run_through_rows.h"
#include "effects/reverb/engine/tile_rows.h"

#include <doctest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr int count = 4;
constexpr float untouched = -1.0f;

// Tile rows move their bases as the tiles go; run-through rows never do.
template <int W, int N>
void beforeTile(TileRows<W, N>& rows, int t)
{
    rows.beforeTile(t);
}

template <int N>
void beforeTile(RunThroughRows<N>&, int)
{
}

// Four lines laid out as the engine lays out its lines: room in front, then
// each line followed by its pad.
struct Lines {
    explicit Lines(const std::int32_t (&lineLengths)[count])
        : storage(combChunkLength + std::accumulate(lineLengths, lineLengths + count, 0) + count * linePad, untouched)
    {
        float* at = storage.data() + combChunkLength;
        for (int i = 0; i < count; ++i) {
            lengths[i] = lineLengths[i];
            lines[i] = at;
            model[i].assign(lengths[i], 0.0f);
            std::fill(at, at + lengths[i], 0.0f);
            at += lengths[i] + linePad;
        }
    }

    // One chunk: each tile reads its rows and writes the running sample
    // number in their place, as a comb tile reads its delayed samples before
    // it writes the new ones; the samples after the last tile go one at a
    // time straight into the lines. Returns the first sample read wrong, or -1.
    template <int Tile, class Rows>
    long runChunk(int frames)
    {
        const int tiled = frames - frames % Tile;
        long wrong = -1;
        const auto step = [&](float& sample, int i, int n) {
            float& expected = model[i][(indices[i] + n) % lengths[i]];
            if (sample != expected && wrong < 0)
                wrong = time + n;
            sample = expected = static_cast<float>(time + n);
        };
        Rows rows(lines, lengths, indices, count, tiled);
        for (int t = 0; t < tiled; t += Tile) {
            beforeTile(rows, t);
            for (int i = 0; i < count; ++i)
                for (int j = 0; j < Tile; ++j)
                    step(rows.base()[i][t + j], i, t + j);
        }
        rows.finish();
        for (int n = tiled; n < frames; ++n)
            for (int i = 0; i < count; ++i)
                step(lines[i][(indices[i] + n) % lengths[i]], i, n);
        time += frames;
        for (int i = 0; i < count; ++i)
            indices[i] = (indices[i] + frames) % lengths[i];
        return wrong;
    }

    bool linesMatchModel() const
    {
        for (int i = 0; i < count; ++i)
            if (!std::equal(model[i].begin(), model[i].end(), lines[i]))
                return false;
        return true;
    }

    // Floats that are neither a line nor a pad nor the block below a line,
    // which both kinds of rows may reach.
    bool onlySpareFloatsChanged() const
    {
        const float* end = lines[count - 1] + lengths[count - 1] + linePad;
        for (const float* f = storage.data(); f < lines[0] - RunThroughRows<count>::block; ++f)
            if (*f != untouched)
                return false;
        for (const float* f = end; f < storage.data() + storage.size(); ++f)
            if (*f != untouched)
                return false;
        return true;
    }

    std::vector<float> storage;
    float* lines[count];
    std::int32_t lengths[count];
    std::int32_t indices[count] = {};
    std::vector<float> model[count];
    long time = 0;
};

struct Case {
    std::int32_t lengths[count];
    std::vector<int> chunks;  // frames of each chunk, repeated in turn
};

// Chunks no longer than a wet chunk, which every kind of rows runs.
const Case wetCases[] = {
    // The shortest all-pass and its twin: nearly every chunk wraps, each a
    // sample further along, so every place in a chunk gets a wrap, and some
    // chunks start a few samples after the line's start and still wrap.
    {{225, 248, 341, 364}, {224}},
    {{225, 248, 556, 579}, {224, 224, 64}},
    {{1046, 1069, 1116, 1139}, {224, 8, 136}},
    {{341, 364, 441, 464}, {16, 224, 200, 8}},
    // Samples after the last tile, some of them at the wrap.
    {{225, 248, 341, 364}, {219, 224, 13, 222, 5}},
    {{1046, 1069, 1116, 1139}, {221, 7, 224, 101}},
};

template <int Tile, class Rows>
void checkRows(const Case& c)
{
    CAPTURE(c.lengths[0]);
    CAPTURE(c.chunks[0]);
    Lines lines(c.lengths);
    for (int n = 0; n < 3000; ++n) {
        REQUIRE(lines.runChunk<Tile, Rows>(c.chunks[n % c.chunks.size()]) == -1);
        REQUIRE(lines.linesMatchModel());
    }
    CHECK(lines.onlySpareFloatsChanged());
}

}  // namespace

TEST_CASE("rows running past a line's end read and leave the line's start, wherever the chunk wraps")
{
    for (const Case& c : wetCases)
        checkRows<8, RunThroughRows<count>>(c);
}

TEST_CASE("rows whose base moves at the wrap read and leave every sample, for each tile width the kernels use")
{
    // The comb passes run chunks of up to combChunkLength over the combs.
    const Case combCases[] = {
        {{1046, 1069, 1116, 1139}, {1040}},
        {{1046, 1069, 1617, 1640}, {1040, 512, 1037, 33}},
    };
    for (const Case& c : wetCases) {
        checkRows<4, TileRows<4, count>>(c);
        checkRows<8, TileRows<8, count>>(c);
        checkRows<16, TileRows<16, count>>(c);
    }
    for (const Case& c : combCases) {
        checkRows<4, TileRows<4, count>>(c);
        checkRows<8, TileRows<8, count>>(c);
    }
}
