// The pieces of the AVX-512 comb tiles that the comb kernels and the tank
// kernel share (internal linkage, for units built with AVX-512 F, VL and
// DQ): the flush, twin rows and their transposes, and the large-sample
// check.
#pragma once

#include "effects/reverb/engine/simd_x8.h"

#include "effects/reverb/engine/comb_kernel_body.h"

namespace {

// Where pairs 9 and 10 sit among the lanes: 16, 17 (left) and 24, 25 (right).
constexpr int quadLanes[4] = {16, 17, 24, 25};

// Exponent field all zero (denormals, -0.0) -> +0.0.
inline __m512 flush16(__m512 x)
{
    const __mmask16 tiny = _mm512_fpclass_ps_mask(x, 0x26);  // +0, -0, denormal
    return _mm512_mask_mov_ps(x, tiny, _mm512_setzero_ps());
}

inline __m128 flush4(__m128 x)
{
    const __mmask8 tiny = _mm_fpclass_ps_mask(x, 0x26);
    return _mm_mask_mov_ps(x, tiny, _mm_setzero_ps());
}

// Eight samples of a left comb beside the same eight of its right twin.
inline __m512 loadTwins(const float* left, const float* right)
{
    return _mm512_insertf32x8(_mm512_zextps256_ps512(_mm256_loadu_ps(left)), _mm256_loadu_ps(right), 1);
}

inline void storeTwins(float* left, float* right, __m512 v)
{
    _mm256_storeu_ps(left, _mm512_castps512_ps256(v));
    _mm256_storeu_ps(right, _mm512_extractf32x8_ps(v, 1));
}

// 8 x 8 transposes in both 256-bit halves at once: twin rows (one comb's
// eight samples per half) to one vector per sample, lanes in comb order,
// and, being its own inverse, back.
inline void transposeHalves(__m512 (&r)[8])
{
    __m512 t[8];
    for (int k = 0; k < 4; ++k) {
        t[2 * k] = _mm512_unpacklo_ps(r[2 * k], r[2 * k + 1]);
        t[2 * k + 1] = _mm512_unpackhi_ps(r[2 * k], r[2 * k + 1]);
    }
    __m512 u[8];
    for (int h = 0; h < 2; ++h) {
        const __m512* th = t + 4 * h;
        u[4 * h + 0] = _mm512_shuffle_ps(th[0], th[2], _MM_SHUFFLE(1, 0, 1, 0));
        u[4 * h + 1] = _mm512_shuffle_ps(th[0], th[2], _MM_SHUFFLE(3, 2, 3, 2));
        u[4 * h + 2] = _mm512_shuffle_ps(th[1], th[3], _MM_SHUFFLE(1, 0, 1, 0));
        u[4 * h + 3] = _mm512_shuffle_ps(th[1], th[3], _MM_SHUFFLE(3, 2, 3, 2));
    }
    const __m512i early = _mm512_setr_epi32(0, 1, 2, 3, 16, 17, 18, 19, 8, 9, 10, 11, 24, 25, 26, 27);
    const __m512i late = _mm512_setr_epi32(4, 5, 6, 7, 20, 21, 22, 23, 12, 13, 14, 15, 28, 29, 30, 31);
    for (int j = 0; j < 4; ++j) {
        r[j] = _mm512_permutex2var_ps(u[j], early, u[j + 4]);
        r[j + 4] = _mm512_permutex2var_ps(u[j], late, u[j + 4]);
    }
}

// The bits `all` and `row` both have set.
inline __m512i bothSet(__m512i all, __m512 row) { return _mm512_and_si512(all, _mm512_castps_si512(row)); }

// Whether bit 29 is set in every lane of `all`, the rows of a tile ANDed,
// as X4::allHaveBit29 tests: then every delayed sample of the tile is at
// least 2^-63 in magnitude. Below 2^-98 a delayed sample can make a filter
// store a denormal; with every delayed sample of a tile above it and plain
// weights, w2 x is at least 2^-100, so a sum that cancels it is a multiple
// of 2^-124 and either exactly zero or no denormal. Neither flush can then
// change anything. Samples from 2 up to 2^65 take the flushing path though
// they need not: comb lines hold such samples only for inputs far above
// full scale.
inline bool allLarge(__m512i all)
{
    return _mm512_test_epi32_mask(all, _mm512_set1_epi32(0x20000000)) == 0xffff;
}

}  // namespace
