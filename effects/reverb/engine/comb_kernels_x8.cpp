// The comb kernels on eight AVX2 lanes. Built with -mavx2 (never -mfma: a
// fused multiply-add would round differently from the comb step).
#include "effects/reverb/engine/comb_tiles_x8.h"

namespace {

template <class P>
void dampedTiles(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    constexpr int G = P::groups;
    // Each tile covers four samples of every lane in the G groups of eight; rows.finish() after
    // the loop must follow the last tile.
    TileRows<4, CombLanes::maxLanes> rows(lanes.line, lanes.length, lanes.index, 8 * G, frames);
    __m256 store[G];
    Weights w[G];
    for (int g = 0; g < G; ++g) {
        // The filter stores and weights stay in registers for the whole block, one vector per
        // group, and are written back only after the last tile.
        store[g] = X8::load(lanes.filterStore + 8 * g);
        w[g] = {X8::load(lanes.weight1 + 8 * g), X8::load(lanes.weight2 + 8 * g), X8::load(lanes.feedback + 8 * g)};
    }
    const bool plain = lanes.plainWeights;

    for (int t = 0; t < frames; t += 4) {
        rows.beforeTile(t);
        __m256 sums = X8::zero();
        // Both 128-bit halves hold the same four input samples t..t+3.
        const __m256 in = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(input + t));
#pragma GCC unroll 3
        // Groups run in order and only group 0 starts the sums fresh, so the outputs add in pair
        // order and match the one-sample tail bit for bit.
        for (int g = 0; g < G; ++g)
            runGroup(rows.base() + 8 * g, t, P::in(lanes, g), g == 0, plain, in, store[g], w[g], sums);
        storeTwins(sumLeft + t, sumRight + t, sums);
    }
    rows.finish();
    for (int g = 0; g < G; ++g)
        X8::store(lanes.filterStore + 8 * g, store[g]);
}

}  // namespace

void dampedCombsX8(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    // Rounds down to whole tiles of four: with 10 frames the tiles cover samples 0-7 and the tail
    // steps 8 and 9.
    const int tiled = frames - frames % 4;
    const int* pairs = lanes.pairsInGroup;
    if (tiled > 0) {
        switch (lanes.groupCount) {
        case 1:
            if (pairs[0] == 4)
                dampedTiles<FixedPairs<4>>(lanes, input, sumLeft, sumRight, tiled);
            else
                dampedTiles<AnyPairs<1>>(lanes, input, sumLeft, sumRight, tiled);
            break;
        case 2:
            if (pairs[1] == 4)
                dampedTiles<FixedPairs<4, 4>>(lanes, input, sumLeft, sumRight, tiled);
            else if (pairs[1] == 2)
                dampedTiles<FixedPairs<4, 2>>(lanes, input, sumLeft, sumRight, tiled);
            else
                dampedTiles<AnyPairs<2>>(lanes, input, sumLeft, sumRight, tiled);
            break;
        default:
            if (pairs[2] == 2)
                dampedTiles<FixedPairs<4, 4, 2>>(lanes, input, sumLeft, sumRight, tiled);
            else
                dampedTiles<AnyPairs<3>>(lanes, input, sumLeft, sumRight, tiled);
            break;
        }
    }
    // Runs after dampedTiles has written the filter stores back, so the tail carries on from the
    // tiles' last sample.
    dampedCombTail(lanes, input, sumLeft, sumRight, tiled, frames);
}

void undampedCombsX8(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    undampedCombs<X8>(lanes, input, sumLeft, sumRight, frames);
}
