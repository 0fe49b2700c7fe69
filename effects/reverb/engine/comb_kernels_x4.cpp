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
// as the plain step does. Inline, on a path marked unlikely: a call would
// send every register the tile loop keeps across it to memory.
[[gnu::always_inline]] inline void smallTile(float* const* base, int t, int running, bool plain, __m128 in, __m128& store,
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

// The half-row layout of a group whose lanes all run. A tile is read as
// half rows, two samples of a left comb beside the same two of its right
// twin: x01 = [a0 a1 c0 c1] and y01 = [b0 b1 d0 d1] (a, b the left combs,
// c, d their twins), and x23, y23 for samples 2 and 3. One shuffle of two
// half rows gives a sample's vector, lanes in the order [a c b d]; one
// unpack gives half rows back, stored 8 bytes at a time. That is half the
// shuffles of a 4 x 4 transpose each way.
inline __m128 swapMiddle(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 2, 0)); }  // [a b c d] <-> [a c b d]

inline __m128 loadHalves(const float* low, const float* high)
{
    return _mm_loadh_pi(loadTwoFloats(low), reinterpret_cast<const __m64*>(high));
}

inline void storeHalves(float* low, float* high, __m128 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(low), v);
    _mm_storeh_pi(reinterpret_cast<__m64*>(high), v);
}

// One group's tile in half rows, from the rows at p (a, b, c, d) read into
// x01 .. y23, with weights in [a c b d] order. The sums stay in half rows
// too, [L0 L1 R0 R1] and [L2 L3 R2 R3], still in pair order.
inline void halfRowTile(float* const (&p)[4], __m128 x01, __m128 y01, __m128 x23, __m128 y23, __m128 in01,
                        __m128 in23, __m128& store, const Weights& w, __m128& sums01, __m128& sums23, bool first)
{
    sums01 = first ? X4::add(x01, y01) : X4::add(X4::add(sums01, x01), y01);
    sums23 = first ? X4::add(x23, y23) : X4::add(X4::add(sums23, x23), y23);
    Rows r = {_mm_shuffle_ps(x01, y01, _MM_SHUFFLE(2, 0, 2, 0)), _mm_shuffle_ps(x01, y01, _MM_SHUFFLE(3, 1, 3, 1)),
              _mm_shuffle_ps(x23, y23, _MM_SHUFFLE(2, 0, 2, 0)), _mm_shuffle_ps(x23, y23, _MM_SHUFFLE(3, 1, 3, 1))};
    stepRows<Step::Unflushed>(r, store, w);
    storeHalves(p[0], p[2], X4::add(in01, _mm_unpacklo_ps(r[0], r[1])));
    storeHalves(p[1], p[3], X4::add(in01, _mm_unpackhi_ps(r[0], r[1])));
    storeHalves(p[0] + 2, p[2] + 2, X4::add(in23, _mm_unpacklo_ps(r[2], r[3])));
    storeHalves(p[1] + 2, p[3] + 2, X4::add(in23, _mm_unpackhi_ps(r[2], r[3])));
}

// G groups, every one running both of its pairs (every quality the effect
// sets). With Same, every lane has the same weights, as the engine gives
// all combs: one set then serves every group, which leaves the registers
// to hold the five filter stores.
template <int G, bool Same>
void halfRowTiles(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    TileRows<4, CombLanes::maxLanes> rows(lanes.line, lanes.length, lanes.index, 4 * G, frames);
    __m128 store[G];
    Weights w[G];      // lanes in [a b c d] order, for smallTile
    Weights swapped[G];  // the same in [a c b d] order
    for (int g = 0; g < G; ++g) {
        store[g] = swapMiddle(X4::load(lanes.filterStore + 4 * g));
        w[g] = {X4::load(lanes.weight1 + 4 * g), X4::load(lanes.weight2 + 4 * g), X4::load(lanes.feedback + 4 * g)};
        swapped[g] = {swapMiddle(w[g].w1), swapMiddle(w[g].w2), swapMiddle(w[g].fb)};
    }
    const bool plain = lanes.plainWeights;

    for (int t = 0; t < frames; t += 4) {
        rows.beforeTile(t);
        __m128 sums01 = X4::zero();
        __m128 sums23 = X4::zero();
        const __m128 in = X4::load(input + t);
        const __m128 in01 = _mm_movelh_ps(in, in);
        const __m128 in23 = _mm_movehl_ps(in, in);
#pragma GCC unroll 5
        for (int g = 0; g < G; ++g) {
            float* const* base = rows.base() + 4 * g;
            float* const p[4] = {base[0] + t, base[1] + t, base[2] + t, base[3] + t};
            const __m128 x01 = loadHalves(p[0], p[2]);
            const __m128 y01 = loadHalves(p[1], p[3]);
            const __m128 x23 = loadHalves(p[0] + 2, p[2] + 2);
            const __m128 y23 = loadHalves(p[1] + 2, p[3] + 2);
            const __m128 all = X4::bitAnd(X4::bitAnd(x01, y01), X4::bitAnd(x23, y23));
            if (!plain || !X4::allHaveBit29(all)) [[unlikely]] {
                // In the row layout, with the sums and the store turned to it and back.
                __m128 left = _mm_movelh_ps(sums01, sums23);
                __m128 right = _mm_movehl_ps(sums23, sums01);
                __m128 rowStore = swapMiddle(store[g]);
                smallTile(base, t, 2, plain, in, rowStore, w[g], left, right, g == 0);
                store[g] = swapMiddle(rowStore);
                sums01 = _mm_movelh_ps(left, right);
                sums23 = _mm_movehl_ps(right, left);
                continue;
            }
            halfRowTile(p, x01, y01, x23, y23, in01, in23, store[g], swapped[Same ? 0 : g], sums01, sums23, g == 0);
        }
        X4::store(sumLeft + t, _mm_movelh_ps(sums01, sums23));
        X4::store(sumRight + t, _mm_movehl_ps(sums23, sums01));
    }
    rows.finish();
    for (int g = 0; g < G; ++g)
        X4::store(lanes.filterStore + 4 * g, swapMiddle(store[g]));
}

// G groups, the last running one pair only: the row layout, a 4 x 4
// transpose each way.
template <int G>
void rowTiles(CombLanes& lanes, const float* input, float* sumLeft, float* sumRight, int frames)
{
    TileRows<4, CombLanes::maxLanes> rows(lanes.line, lanes.length, lanes.index, 4 * G, frames);
    __m128 store[G];
    Weights w[G];
    int pairs[G];
    for (int g = 0; g < G; ++g) {
        store[g] = X4::load(lanes.filterStore + 4 * g);
        w[g] = {X4::load(lanes.weight1 + 4 * g), X4::load(lanes.weight2 + 4 * g), X4::load(lanes.feedback + 4 * g)};
        pairs[g] = lanes.pairsInGroup[g] > 2 ? 2 : lanes.pairsInGroup[g];
    }
    const bool plain = lanes.plainWeights;

    for (int t = 0; t < frames; t += 4) {
        rows.beforeTile(t);
        __m128 left = X4::zero();
        __m128 right = X4::zero();
        const __m128 in = X4::load(input + t);
#pragma GCC unroll 5
        for (int g = 0; g < G; ++g) {
            const int running = pairs[g];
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
    if (lanes.pairsInGroup[G - 1] != 2)
        rowTiles<G>(lanes, input, sumLeft, sumRight, frames);
    else if (lanes.sameWeights)
        halfRowTiles<G, true>(lanes, input, sumLeft, sumRight, frames);
    else
        halfRowTiles<G, false>(lanes, input, sumLeft, sumRight, frames);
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
