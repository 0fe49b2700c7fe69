// The tank passes' delay-line rows: tiles that run past a line's end must
// read what the line's start held and leave their samples there, for every
// place a chunk can wrap, with or without samples after the last tile; and
// nothing outside the lines may change but the spare floats around them.
#include "effects/reverb/engine/run_through_rows.h"

#include <doctest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr int tile = 8;
constexpr int count = 4;
constexpr float untouched = -1.0f;

// Four lines laid out as the engine lays out its lines: room in front, then
// each line followed by its pad.
struct Lines {
    explicit Lines(const std::int32_t (&lineLengths)[count])
        : storage(wetChunkLength + std::accumulate(lineLengths, lineLengths + count, 0) + count * linePad, untouched)
    {
        float* at = storage.data() + wetChunkLength;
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
    long runChunk(int frames)
    {
        const int tiled = frames - frames % tile;
        long wrong = -1;
        const auto step = [&](float& sample, int i, int n) {
            float& expected = model[i][(indices[i] + n) % lengths[i]];
            if (sample != expected && wrong < 0)
                wrong = time + n;
            sample = expected = static_cast<float>(time + n);
        };
        RunThroughRows<count> rows(lines, lengths, indices, count, tiled);
        for (int t = 0; t < tiled; t += tile)
            for (int i = 0; i < count; ++i)
                for (int j = 0; j < tile; ++j)
                    step(rows.base()[i][t + j], i, t + j);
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

    // Floats that are neither a line nor a pad nor the 16 below a line.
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

}  // namespace

TEST_CASE("rows running past a line's end read and leave the line's start, wherever the chunk wraps")
{
    struct Case {
        std::int32_t lengths[count];
        std::vector<int> chunks;  // frames of each chunk, repeated in turn
    };
    const Case cases[] = {
        // The shortest all-pass and its twin: nearly every chunk wraps, each
        // a sample further along, so every place in a chunk gets a wrap.
        {{225, 248, 341, 364}, {224}},
        {{225, 248, 556, 579}, {224, 224, 64}},
        {{1046, 1069, 1116, 1139}, {224, 8, 136}},
        {{341, 364, 441, 464}, {16, 224, 200, 8}},
        // Samples after the last tile, some of them at the wrap.
        {{225, 248, 341, 364}, {219, 224, 13, 222, 5}},
        {{1046, 1069, 1116, 1139}, {221, 7, 224, 101}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.lengths[0]);
        Lines lines(c.lengths);
        for (int n = 0; n < 3000; ++n) {
            REQUIRE(lines.runChunk(c.chunks[n % c.chunks.size()]) == -1);
            REQUIRE(lines.linesMatchModel());
        }
        CHECK(lines.onlySpareFloatsChanged());
    }
}
