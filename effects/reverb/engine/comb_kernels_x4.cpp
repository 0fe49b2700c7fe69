// The comb kernels on four SSE2 lanes. A group's lanes are the left combs
// of two consecutive pairs, then their right twins. Each tile of four
// samples is loaded, stepped and stored one group at a time, in registers;
// the processor overlaps the groups' recurrences, which are independent.
#include "effects/reverb/engine/simd_x4.h"

#include "effects/reverb/engine/comb_kernel_body.h"

namespace {

// A group's tile: r[k] holds four samples of lane k; transposing gives one
// vector per sample (lanes in group order) and, again, back.
using Rows = __m128[4];

// Whether every delayed sample of the running lanes is large enough that,
// with plain weights, neither flush can change anything, so the tile steps
// without them (see allLarge in comb_tiles_x8.h).
inline bool allLarge(const Rows& r, int pairs)
{
    __m128 all = X4::bitAnd(r[0], r[2]);
    for (int k = 1; k < pairs; ++k)
        all = X4::bitAnd(all, X4::bitAnd(r[k], r[2 + k]));
    return X4::allHaveBit29(all);
}

// Adds a group's running outputs to the tile's sums, in pair order: left
// combs to `left`, right twins to `right`.
inline void addRows(const Rows& r, int pairs, bool first, __m128& left, __m128& right)
{
    for (int k = 0; k < pairs; ++k) {
        left = first && k == 0 ? r[k] : X4::add(left, r[k]);
        right = first && k == 0 ? r[2 + k] : X4::add(right, r[2 + k]);
    }
}

struct Weights {
    __m128 w1, w2, fb;
};

// The comb step on one group's tile, in place: delayed samples in, each
// store times its feedback out (lineRows adds the input after the
// transpose back), the filter store as Step says.
template <Step S>
inline bool stepRows(Rows& r, __m128& store, const Weights& w)
{
    const __m128i magnitude = _mm_set1_epi32(0x7fffffff);
    __m128i denormal = _mm_setzero_si128();
    for (int j = 0; j < 4; ++j) {
        const __m128 sum = X4::add(X4::mul(r[j], w.w2), X4::mul(store, w.w1));
        store = S == Step::Flushed ? X4::flush(sum) : sum;
        if constexpr (S == Step::Checked) {
            // |bits| + 0x7fffffff as a signed integer: denormals land below
            // 0x807fffff, zero far above, normals at or above it.
            const __m128i shifted = _mm_add_epi32(_mm_and_si128(_mm_castps_si128(sum), magnitude), magnitude);
            denormal = _mm_or_si128(denormal, _mm_cmplt_epi32(shifted, _mm_set1_epi32(static_cast<int>(0x807fffffu))));
        }
        r[j] = X4::mul(store, w.fb);
    }
    return _mm_movemask_epi8(denormal) == 0;
}

// line = input + store * feedback, the sum taken on the transposed-back
// rows: the tile's input as it lies in memory serves every lane, which
// spares the shuffles of splatting each input sample.
inline void lineRows(__m128 input, Rows& r, int pairs)
{
    for (int k = 0; k < pairs; ++k) {
        r[k] = X4::add(input, r[k]);
        r[2 + k] = X4::add(input, r[2 + k]);
    }
}

// One group's tile when some delayed sample may be small (or the weights
// are not plain): flushed, then stepped with the store checked, or flushed
// as the plain step does. Out of line, as the tank's samples are nearly
// always large.
[[gnu::noinline]] void smallTile(float* const* base, int t, int running, bool plain, __m128 in, __m128& store,
                                 const Weights& w, __m128& left, __m128& right, bool first)
{
    Rows r;
    for (int k = 0; k < 4; ++k)
        r[k] = X4::flush(X4::load(base[k] + t));
    addRows(r, running, first, left, right);
    X4::transpose(r);
    const __m128 before = store;
    if (!plain || !stepRows<Step::Checked>(r, store, w)) {
        store = before;
        for (int k = 0; k < 4; ++k)
            r[k] = X4::flush(X4::load(base[k] + t));  // not yet written
        X4::transpose(r);
        stepRows<Step::Flushed>(r, store, w);
    }
    X4::transpose(r);
    lineRows(in, r, running);
    for (int k = 0; k < running; ++k) {  // lanes of pairs that do not run are never written
        X4::store(base[k] + t, r[k]);
        X4::store(base[2 + k] + t, r[2 + k]);
    }
}

// G groups; with Full, every group runs both of its pairs (every quality
// the effect sets), which the compiler then knows.
template <int G, bool Full>
void dampedTiles(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    TileRows<4, CombLanes::maxLanes> rows(lanes.line, lanes.length, lanes.index, 4 * G, frames);
    __m128 store[G];
    Weights w[G];
    int pairs[G];
    for (int g = 0; g < G; ++g) {
        store[g] = X4::load(lanes.filterStore + 4 * g);
        w[g] = {X4::load(lanes.weight1 + 4 * g), X4::load(lanes.weight2 + 4 * g), X4::load(lanes.feedback + 4 * g)};
        pairs[g] = Full || lanes.pairsInGroup[g] > 2 ? 2 : lanes.pairsInGroup[g];
    }
    const bool plain = lanes.plainWeights;

    for (int t = 0; t < frames; t += 4) {
        rows.beforeTile(t);
        __m128 left = X4::zero();
        __m128 right = X4::zero();
        const __m128 in = X4::load(input + t);
#pragma GCC unroll 5
        for (int g = 0; g < G; ++g) {
            const int running = Full ? 2 : pairs[g];
            float* const* base = rows.base() + 4 * g;
            Rows r;
            for (int k = 0; k < 4; ++k)
                r[k] = X4::load(base[k] + t);
            if (!plain || !allLarge(r, running)) {
                smallTile(base, t, running, plain, in, store[g], w[g], left, right, g == 0);
                continue;
            }
            addRows(r, running, g == 0, left, right);
            X4::transpose(r);
            stepRows<Step::Unflushed>(r, store[g], w[g]);
            X4::transpose(r);
            lineRows(in, r, running);
            for (int k = 0; k < running; ++k) {  // lanes of pairs that do not run are never written
                X4::store(base[k] + t, r[k]);
                X4::store(base[2 + k] + t, r[2 + k]);
            }
        }
        X4::store(sumLeft + t, left);
        X4::store(sumRight + t, right);
    }
    rows.finish();
    for (int g = 0; g < G; ++g)
        X4::store(lanes.filterStore + 4 * g, store[g]);
}

// Every pair count the effect sets fills its last group too.
template <int G>
void dampedGroups(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    if (lanes.pairsInGroup[G - 1] == 2)
        dampedTiles<G, true>(lanes, input, sumLeft, sumRight, frames);
    else
        dampedTiles<G, false>(lanes, input, sumLeft, sumRight, frames);
}

}  // namespace

void dampedCombsX4(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    const int tiled = frames - frames % 4;
    if (tiled > 0) {
        switch (lanes.groupCount) {
        case 1: dampedGroups<1>(lanes, input, sumLeft, sumRight, tiled); break;
        case 2: dampedGroups<2>(lanes, input, sumLeft, sumRight, tiled); break;
        case 3: dampedGroups<3>(lanes, input, sumLeft, sumRight, tiled); break;
        case 4: dampedGroups<4>(lanes, input, sumLeft, sumRight, tiled); break;
        default: dampedGroups<5>(lanes, input, sumLeft, sumRight, tiled); break;
        }
    }
    dampedCombTail(lanes, input, sumLeft, sumRight, tiled, frames);
}

void undampedCombsX4(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    undampedCombs<X4>(lanes, input, sumLeft, sumRight, frames);
}
