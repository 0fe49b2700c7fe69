// The comb code every instruction set shares, written once over a SIMD
// width S and instantiated by each kernel's translation unit: the undamped
// kernel, and the one-at-a-time tail of the damped ones (each unit has its
// own damped tiles). Everything here has internal linkage, so a wider unit's
// code never stands in for the SSE2 unit's at link time.
//
// Per lane and sample the arithmetic is exactly the comb step:
//   out = flush(line), store = flush(out * w2 + store * w1),
//   line = input + store * feedback,
// and the sums add the outputs in pair order, so every bit matches the
// per-sample step.
#pragma once

#include "effects/reverb/engine/comb_lanes.h"
#include "effects/reverb/engine/tile_rows.h"

#include <cstdint>
#include <cstring>

namespace {

inline float flushOne(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7f800000u) == 0 ? 0.0f : x;
}

// How the SSE2 and AVX2 tiles treat the filter store. Flushed flushes it
// (the plain step); Unflushed leaves it as it is; Checked leaves it too, on
// flushed delayed samples, and reports whether a store came out a denormal
// (with plain weights a store can be a -0.0 only if both of its terms are,
// which they cannot be, so the flush changes a store only when it is a
// denormal).
enum class Step { Flushed, Unflushed, Checked };

inline float& laneSample(CombLanes& lanes, int lane, int n)
{
    return sampleAt(lanes.line[lane], lanes.length[lane], lanes.index[lane], n);
}

// Samples the tiles did not cover, one at a time.
void dampedCombTail(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int from, int frames)
{
    const int half = lanes.width / 2;
    for (int n = from; n < frames; ++n) {
        for (int side = 0; side < 2; ++side) {
            float sum = 0.0f;
            bool first = true;
            for (int g = 0; g < lanes.groupCount; ++g)
                for (int k = 0; k < lanes.pairsInGroup[g]; ++k) {
                    const float out = flushOne(laneSample(lanes, g * lanes.width + side * half + k, n));
                    sum = first ? out : sum + out;
                    first = false;
                }
            (side == 0 ? sumLeft : sumRight)[n] = sum;
        }
        for (int lane = 0; lane < lanes.laneCount(); ++lane) {
            if (!lanes.running(lane))
                continue;
            float& line = laneSample(lanes, lane, n);
            const float out = flushOne(line);
            float& store = lanes.filterStore[lane];
            store = flushOne(out * lanes.weight2[lane] + store * lanes.weight1[lane]);
            line = input[n] + store * lanes.feedback[lane];
        }
    }
}

// One comb over samples [from, to) of the chunk, where its line is the
// contiguous run `line` (index `from` of the chunk at line[0]).
template <class S>
void undampedRun(const float* line, float* writeTo, float feedback, const float* input, float* sum, bool first,
                 int from, int to)
{
    using V = typename S::V;
    const V fb = S::splat(feedback);
    int n = from;
    for (; n + S::width <= to; n += S::width) {
        const V out = S::flush(S::load(line + (n - from)));
        S::store(sum + n, first ? out : S::add(S::load(sum + n), out));
        S::store(writeTo + (n - from), S::add(S::load(input + n), S::mul(out, fb)));
    }
    for (; n < to; ++n) {
        const float out = flushOne(line[n - from]);
        sum[n] = first ? out : sum[n] + out;
        writeTo[n - from] = input[n] + out * feedback;
    }
}

// With no damping the filter store is just the delayed sample, so nothing
// carries from one sample to the next: the lanes run along time, comb by
// comb in pair order, each in at most two runs (before and after its wrap).
template <class S>
void undampedCombs(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    const int half = lanes.width / 2;
    for (int side = 0; side < 2; ++side) {
        float* sum = side == 0 ? sumLeft : sumRight;
        bool first = true;
        for (int g = 0; g < lanes.groupCount; ++g)
            for (int k = 0; k < lanes.pairsInGroup[g]; ++k) {
                const int lane = g * lanes.width + side * half + k;
                lanes.filterStore[lane] = flushOne(laneSample(lanes, lane, frames - 1));
                float* line = lanes.line[lane];
                const int untilWrap = lanes.length[lane] - lanes.index[lane];
                const int split = untilWrap < frames ? untilWrap : frames;
                float* start = line + lanes.index[lane];
                undampedRun<S>(start, start, lanes.feedback[lane], input, sum, first, 0, split);
                if (split < frames)
                    undampedRun<S>(line, line, lanes.feedback[lane], input, sum, first, split, frames);
                first = false;
            }
    }
}

}  // namespace
