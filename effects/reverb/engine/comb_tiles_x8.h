// The comb tiles on eight AVX2 lanes, shared by the comb kernels and the
// tank kernel that carries the wet chain along (internal linkage, for units
// built with -mavx2).
//
// A group's lanes are four left combs, then their four right twins. Each
// tile of four samples is loaded, stepped and stored one group at a time,
// in registers; the groups' recurrences are independent, so the processor
// overlaps them.
#pragma once

#include "effects/reverb/engine/simd_x8.h"

#include "effects/reverb/engine/comb_kernel_body.h"

namespace {

// 4 x 4 transposes in both 128-bit halves at once; their own inverse.
inline void transposeHalves(__m256& r0, __m256& r1, __m256& r2, __m256& r3)
{
    const __m256 t0 = _mm256_unpacklo_ps(r0, r1);
    const __m256 t1 = _mm256_unpacklo_ps(r2, r3);
    const __m256 t2 = _mm256_unpackhi_ps(r0, r1);
    const __m256 t3 = _mm256_unpackhi_ps(r2, r3);
    r0 = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 0, 1, 0));
    r1 = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 2, 3, 2));
    r2 = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(1, 0, 1, 0));
    r3 = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

// Four samples of a left comb beside the same four of its right twin.
inline __m256 loadTwins(const float* left, const float* right)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(left)), _mm_loadu_ps(right), 1);
}

inline void storeTwins(float* left, float* right, __m256 v)
{
    _mm_storeu_ps(left, _mm256_castps256_ps128(v));
    _mm_storeu_ps(right, _mm256_extractf128_ps(v, 1));
}

// A group's tile as twin rows: r[k] holds four samples of pair k's left
// comb beside the same four of its right twin. Summing twin rows adds the
// left and the right outputs in one go; transposeHalves turns them into one
// vector per sample (lanes in group order) and back.
using Rows = __m256[4];

// Lanes of pairs that do not run step silence.
inline void loadRows(float* const* base, int t, Rows& r, int pairs)
{
    for (int k = 0; k < 4; ++k)
        r[k] = k < pairs ? loadTwins(base[k] + t, base[4 + k] + t) : X8::zero();
}

inline void storeRows(float* const* base, int t, const Rows& r, int pairs)
{
    for (int k = 0; k < pairs; ++k)  // lanes of pairs that do not run are never written
        storeTwins(base[k] + t, base[4 + k] + t, r[k]);
}

inline void transposeRows(Rows& r) { transposeHalves(r[0], r[1], r[2], r[3]); }

// Whether every delayed sample of the running pairs is large enough that,
// with plain weights, neither flush can change anything (at least 2^-98, see
// the AVX-512 kernel), so the tile steps without them: every sample has
// bit 29 set (X4::allHaveBit29), which holds from 2^-63 up to 2. Samples
// from 2 up to 2^65 take the flushing path though they need not; comb lines
// hold such samples only for inputs far above full scale.
inline bool allLarge(const Rows& r, int pairs)
{
    __m256 all = r[0];
    for (int k = 1; k < pairs; ++k)
        all = X8::bitAnd(all, r[k]);
    return X8::allHaveBit29(all);
}

inline void flushRows(Rows& r)
{
    for (__m256& row : r)
        row = X8::flush(row);
}

// Adds a group's running outputs to the tile's sums ([left | right] of four
// samples), in pair order.
inline void addRows(const Rows& r, int pairs, bool first, __m256& sums)
{
    for (int k = 0; k < pairs; ++k)
        sums = first && k == 0 ? r[k] : X8::add(sums, r[k]);
}

struct Weights {
    __m256 w1, w2, fb;
};

// The comb step on one group's tile, in place: delayed samples in, each
// store times its feedback out (lineRows adds the input after the
// transpose back), the filter store as Step says.
template <Step S>
inline bool stepRows(Rows& r, __m256& store, const Weights& w)
{
    // Per lane, the smallest (|bits| + 0x7fffffff) as a signed integer:
    // denormals land below 0x807fffff, zero far above, normals at or above it.
    const __m256i magnitude = _mm256_set1_epi32(0x7fffffff);
    __m256i smallest = magnitude;
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
        const __m256 sum = X8::add(X8::mul(r[j], w.w2), X8::mul(store, w.w1));
        store = S == Step::Flushed ? X8::flush(sum) : sum;
        if constexpr (S == Step::Checked) {
            const __m256i bits = _mm256_and_si256(_mm256_castps_si256(sum), magnitude);
            smallest = _mm256_min_epi32(smallest, _mm256_add_epi32(bits, magnitude));
        }
        r[j] = X8::mul(store, w.fb);
    }
    if constexpr (S != Step::Checked)
        return true;
    const __m256i denormal = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(0x807fffffu)), smallest);
    return _mm256_testz_si256(denormal, denormal) != 0;
}

// line = input + store * feedback, the sum taken on the transposed-back
// twin rows: the tile's input as it lies in memory, in both halves, serves
// every lane in place of a broadcast of each input sample.
inline void lineRows(__m256 input, Rows& r, int pairs)
{
    for (int k = 0; k < pairs; ++k)
        r[k] = X8::add(input, r[k]);
}

// The pairs each group runs: fixed when the loop is compiled, for the
// counts the effect sets, so that it unrolls for them; read from the lanes
// for any other count.
template <int... Pairs>
struct FixedPairs {
    static constexpr int groups = sizeof...(Pairs);
    static int in(const CombLanes&, int g)
    {
        constexpr int of[] = {Pairs...};
        return of[g];
    }
};

template <int G>
struct AnyPairs {
    static constexpr int groups = G;
    static int in(const CombLanes& lanes, int g) { return lanes.pairsInGroup[g] < 4 ? lanes.pairsInGroup[g] : 4; }
};

// One group's tile: loaded, summed, stepped and stored.
[[gnu::always_inline]] inline void runGroup(float* const* base, int t, int pairs, bool first, bool plain,
                                            __m256 input, __m256& store, const Weights& w, __m256& sums)
{
    Rows r;
    loadRows(base, t, r, pairs);
    if (plain && allLarge(r, pairs)) {
        addRows(r, pairs, first, sums);
        transposeRows(r);
        stepRows<Step::Unflushed>(r, store, w);
    } else {
        flushRows(r);
        addRows(r, pairs, first, sums);
        transposeRows(r);
        const __m256 before = store;
        if (!plain || !stepRows<Step::Checked>(r, store, w)) {
            store = before;
            loadRows(base, t, r, pairs);  // not yet written
            flushRows(r);
            transposeRows(r);
            stepRows<Step::Flushed>(r, store, w);
        }
    }
    transposeRows(r);
    lineRows(input, r, pairs);
    storeRows(base, t, r, pairs);
}

}  // namespace
