// The AVX-512 tank at ten pairs: the comb tiles of the AVX-512 comb kernel
// with the whole wet chain carried along, as tank_kernel_x8.cpp does for
// AVX2 (see there for why the low-pass fits in a comb lane). Built with
// AVX-512 F, VL and DQ, never FMA.
//
// Pairs 1-8 step as one 512-bit vector per sample. Pairs 9 and 10 and the
// low-pass step as one 256-bit "oct" per sample, [L9 L10 R9 R10 | low-pass
// left, low-pass right, 0, 0], where the comb kernel steps the 128-bit quad
// [L9 L10 R9 R10]: at that width the low-pass costs only the shuffles that
// put it into the octs and take it out. Tiles are eight samples; the
// high-pass outputs of a tile (twin rows [left | right] of eight samples)
// enter the octs a tile later, and the outputs follow in one pass.
#include "effects/reverb/engine/tank_kernel.h"

#include "effects/reverb/engine/channel_x16.h"
#include "effects/reverb/engine/comb_tiles_x16.h"
#include "effects/reverb/engine/run_through_rows.h"

namespace {

constexpr __mmask8 lowPassLanes = 0x30;  // lanes 4 (left) and 5 (right) of an oct

inline __m256 flush8(__m256 x)
{
    const __mmask8 tiny = _mm256_fpclass_ps_mask(x, 0x26);  // +0, -0, denormal
    return _mm256_mask_mov_ps(x, tiny, _mm256_setzero_ps());
}

// The wet chain from the comb sums to the low-pass input, on twin rows of
// eight samples.
class TwinFront16 {
public:
    TwinFront16(WetChain& chain, int frames)
        : w(chain), rows(chain.line, chain.length, chain.index, 8, frames), wet(_mm512_set1_ps(chain.wet)),
          c(_mm512_set1_ps(chain.highPass)), three(_mm512_set1_ps(3.0f)), two(_mm512_set1_ps(2.0f))
    {
        for (int k = 0; k < 4; ++k)
            feedback[k] =
                _mm512_insertf32x8(_mm512_set1_ps(chain.feedback[k]), _mm256_set1_ps(chain.feedback[4 + k]), 1);
        const float* h = chain.history;
        previous = _mm512_setr_ps(0, 0, 0, 0, 0, h[2], h[1], h[0], 0, 0, 0, 0, 0, h[5], h[4], h[3]);
    }

    // The high-pass output h of the tile at t, from the tile's comb sums.
    __m512 run(int t, __m512 x)
    {
        float* const* base = rows.base();
        __m512 delayed[4];
        for (int k = 0; k < 4; ++k)
            delayed[k] = loadTwins(base[k] + t, base[4 + k] + t);
        // As flushRowsWhereTiny tests (wet_chain_body.h).
        const __m512 all =
            ChannelX16::bitAnd(ChannelX16::bitAnd(delayed[0], delayed[1]), ChannelX16::bitAnd(delayed[2], delayed[3]));
        if (!ChannelX16::allHaveBit29(all))
            for (__m512& row : delayed)
                row = flush16(row);
        for (int k = 0; k < 4; ++k) {
            storeTwins(base[k] + t, base[4 + k] + t, _mm512_add_ps(_mm512_mul_ps(delayed[k], feedback[k]), x));
            x = _mm512_sub_ps(delayed[k], x);
        }
        x = _mm512_mul_ps(x, wet);
        if (w.gateGain)
            x = _mm512_mul_ps(x, _mm512_broadcast_f32x8(_mm256_loadu_ps(w.gateGain + t)));
        // h = x - c (3 x1 + 2 x2 + x3)
        const __m512 x1 = shifted<1>(x);
        const __m512 x2 = shifted<2>(x);
        const __m512 x3 = shifted<3>(x);
        previous = x;
        return _mm512_sub_ps(
            x, _mm512_mul_ps(c, _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(three, x1), _mm512_mul_ps(two, x2)), x3)));
    }

    // After the last tile: the high-pass history back into the chain.
    void finish()
    {
        rows.finish();
        float lanes[16];
        _mm512_storeu_ps(lanes, previous);
        keepTwinHistory(w, lanes, 8);
    }

private:
    // The samples n places before those of `now`, in each half.
    template <int n>
    __m512 shifted(__m512 now) const
    {
        // Lane i takes now[i - n], or, within the first n lanes of its
        // half, previous[i - n + 8].
        alignas(64) int from[16];
        for (int i = 0; i < 16; ++i)
            from[i] = i % 8 < n ? i - n + 8 : 16 + i - n;
        return _mm512_permutex2var_ps(previous, _mm512_load_si512(from), now);
    }

    WetChain& w;
    RunThroughRows<8> rows;
    const __m512 wet, c, three, two;
    __m512 feedback[4];
    __m512 previous;
};

// One tile: eight samples of every comb and of the low-pass, one vector per
// sample.
struct OctTile {
    __m512 main[8];
    __m256 oct[8];
    bool large;  // every delayed sample large enough to need no flush (see allLarge)
    __m512 sums;  // the comb sums, [left | right]
};

// Loads a tile (flushed where it is not large), with the low-pass input h,
// a twin row, in the octs.
inline void loadOctTile(float* const* base, int t, __m512 h, OctTile& tile)
{
    __m512 r[8];
    __m512i all = _mm512_set1_epi32(-1);
    for (int k = 0; k < 8; ++k) {
        r[k] = loadTwins(base[k] + t, base[8 + k] + t);
        all = bothSet(all, r[k]);
    }
    __m512 nine = loadTwins(base[quadLanes[0]] + t, base[quadLanes[2]] + t);
    __m512 ten = loadTwins(base[quadLanes[1]] + t, base[quadLanes[3]] + t);
    tile.large = allLarge(bothSet(bothSet(all, nine), ten));
    if (!tile.large) {
        for (__m512& row : r)
            row = flush16(row);
        nine = flush16(nine);
        ten = flush16(ten);
    }
    __m512 sum = r[0];
    for (int k = 1; k < 8; ++k)
        sum = _mm512_add_ps(sum, r[k]);
    tile.sums = _mm512_add_ps(_mm512_add_ps(sum, nine), ten);
    // Quads [L9 L10 R9 R10] of samples 0-3, then 4-7.
    const __m512 quads[2] = {
        _mm512_permutex2var_ps(nine, _mm512_setr_epi32(0, 16, 8, 24, 1, 17, 9, 25, 2, 18, 10, 26, 3, 19, 11, 27), ten),
        _mm512_permutex2var_ps(nine, _mm512_setr_epi32(4, 20, 12, 28, 5, 21, 13, 29, 6, 22, 14, 30, 7, 23, 15, 31),
                               ten)};
    // Two octs a register: samples 2p and 2p + 1.
    for (int p = 0; p < 4; ++p) {
        const int q = 8 * (p % 2);
        const __m512i from = _mm512_setr_epi32(q, q + 1, q + 2, q + 3, 16 + 2 * p, 24 + 2 * p, 0, 0, q + 4, q + 5,
                                               q + 6, q + 7, 17 + 2 * p, 25 + 2 * p, 0, 0);
        const __m512 two = _mm512_maskz_permutex2var_ps(0x3f3f, quads[p / 2], from, h);
        tile.oct[2 * p] = _mm512_castps512_ps256(two);
        tile.oct[2 * p + 1] = _mm512_extractf32x8_ps(two, 1);
    }
    transposeHalves(r);
    for (int j = 0; j < 8; ++j)
        tile.main[j] = r[j];
}

// Stores the tile's comb lines and returns the low-pass outputs of its
// octs as a twin row.
inline __m512 storeOctTile(float* const* base, int t, const OctTile& tile)
{
    __m512 r[8];
    for (int j = 0; j < 8; ++j)
        r[j] = tile.main[j];
    transposeHalves(r);
    for (int k = 0; k < 8; ++k)
        storeTwins(base[k] + t, base[8 + k] + t, r[k]);
    __m512 two[4];
    for (int p = 0; p < 4; ++p)
        two[p] = _mm512_insertf32x8(_mm512_castps256_ps512(tile.oct[2 * p]), tile.oct[2 * p + 1], 1);
    const __m512i quadsOf = _mm512_setr_epi32(0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27);
    const __m512 early = _mm512_permutex2var_ps(two[0], quadsOf, two[1]);
    const __m512 late = _mm512_permutex2var_ps(two[2], quadsOf, two[3]);
    // Back to [L9 | R9] and [L10 | R10], eight samples each.
    const __m512i nine = _mm512_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28, 2, 6, 10, 14, 18, 22, 26, 30);
    const __m512i ten = _mm512_setr_epi32(1, 5, 9, 13, 17, 21, 25, 29, 3, 7, 11, 15, 19, 23, 27, 31);
    storeTwins(base[quadLanes[0]] + t, base[quadLanes[2]] + t, _mm512_permutex2var_ps(early, nine, late));
    storeTwins(base[quadLanes[1]] + t, base[quadLanes[3]] + t, _mm512_permutex2var_ps(early, ten, late));
    // The low-pass lanes: left in lanes 4 and 12 of each register, right in 5 and 13.
    const __m512i lowOf = _mm512_setr_epi32(4, 12, 20, 28, 0, 0, 0, 0, 5, 13, 21, 29, 0, 0, 0, 0);
    const __m512 first = _mm512_permutex2var_ps(two[0], lowOf, two[1]);
    const __m512 second = _mm512_permutex2var_ps(two[2], lowOf, two[3]);
    const __m512i rowOf = _mm512_setr_epi32(0, 1, 2, 3, 16, 17, 18, 19, 8, 9, 10, 11, 24, 25, 26, 27);
    return _mm512_permutex2var_ps(first, rowOf, second);
}

struct Weights16 {
    __m512 w1, w2, fb;
    __m256 octW1, octW2, octFb;
};

// The comb step on a tile, in place; `Flushed` flushes the filter stores,
// otherwise the step reports whether a store came out a denormal (see the
// AVX-512 comb kernel). The input is added to the comb lanes of the octs
// only, so the low-pass lanes come out as the low-pass outputs.
template <bool Flushed, bool Check>
inline bool stepOctTile(const float* input, OctTile& tile, __m512& store, __m256& octStore, const Weights16& w)
{
    __mmask16 denormal = 0;
    __mmask8 octDenormal = 0;
#pragma GCC unroll 8
    for (int j = 0; j < 8; ++j) {
        const __m512 s = _mm512_set1_ps(input[j]);
        store = _mm512_add_ps(_mm512_mul_ps(tile.main[j], w.w2), _mm512_mul_ps(store, w.w1));
        octStore = _mm256_add_ps(_mm256_mul_ps(tile.oct[j], w.octW2), _mm256_mul_ps(octStore, w.octW1));
        if constexpr (Flushed) {
            store = flush16(store);
            octStore = flush8(octStore);
        } else if constexpr (Check) {
            denormal |= _mm512_fpclass_ps_mask(store, 0x20);
            octDenormal |= _mm256_fpclass_ps_mask(octStore, 0x20);
        }
        tile.main[j] = _mm512_add_ps(s, _mm512_mul_ps(store, w.fb));
        const __m256 combInput = _mm256_maskz_mov_ps(0x0f, _mm512_castps512_ps256(s));
        tile.oct[j] = _mm256_add_ps(combInput, _mm256_mul_ps(octStore, w.octFb));
    }
    return denormal == 0 && octDenormal == 0;
}

// The low-pass of one tile with the full step, from h as a twin row and the
// outputs of the tile before as their twin row. Returns the twin row of its
// outputs and leaves the last ones in the low-pass lanes of `octStore`.
[[gnu::always_inline]] inline __m512 fullLowPass(__m512 h, const float* rowBefore, __m256& octStore, __m512 a0,
                                                 __m128 b1)
{
    const __m512i interleave = _mm512_setr_epi32(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
    alignas(64) float pairs[16];  // [left, right] of each sample
    _mm512_store_ps(pairs, _mm512_permutexvar_ps(interleave, _mm512_mul_ps(h, a0)));
    __m128 ys[8];
    const __m128 y = lowPassTile<LowPass::Full>(pairs, _mm_setr_ps(rowBefore[7], rowBefore[15], 0.0f, 0.0f), b1, ys);
    octStore = _mm256_mask_blend_ps(lowPassLanes, octStore, _mm256_insertf128_ps(_mm256_setzero_ps(), y, 1));
    // The same pairs of the outputs, joined in registers: a 512-bit load of
    // eight 64-bit stores would wait for all of them to reach the cache.
    const __m256 early = _mm256_setr_m128(_mm_movelh_ps(ys[0], ys[1]), _mm_movelh_ps(ys[2], ys[3]));
    const __m256 late = _mm256_setr_m128(_mm_movelh_ps(ys[4], ys[5]), _mm_movelh_ps(ys[6], ys[7]));
    return _mm512_permutexvar_ps(_mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15),
                                 _mm512_insertf32x8(_mm512_castps256_ps512(early), late, 1));
}

struct LowPass16 {
    __m512 a0;
    __m128 b1;
};

// One tile; the low-pass outputs of the tile before go to `out` as a twin
// row (the row before it holds those of the tile before that). The first
// tile has no tile before: there the low-pass lanes stand still, and their
// row carries the outputs they start from.
[[gnu::always_inline]] inline void runTile(bool first, float* const* base, const float* input, int t, bool plain,
                                           __m512& store, __m256& octStore, const Weights16& w, TwinFront16& front,
                                           __m512& pending, const LowPass16& lowPass, float* out)
{
    OctTile tile;
    const __m512 h = pending;
    loadOctTile(base, t, h, tile);
    const __m512 before = store;
    const __m256 octBefore = octStore;
    bool done = false;
    if (plain && tile.large) {
        done = stepOctTile<false, false>(input + t, tile, store, octStore, w);
    } else if (plain) {
        done = stepOctTile<false, true>(input + t, tile, store, octStore, w);
        if (!done) {
            store = before;
            octStore = octBefore;
            loadOctTile(base, t, h, tile);  // not yet written
        }
    }
    if (!done)
        stepOctTile<true, false>(input + t, tile, store, octStore, w);
    __m512 low = storeOctTile(base, t, tile);
    // This tile's front, for the next tile's low-pass: placed after the
    // tile's steps, it runs while they wait on their recurrences.
    pending = front.run(t, tile.sums);
    if (first) {
        octStore = _mm256_mask_blend_ps(lowPassLanes, octStore, octBefore);
        low = _mm512_permutexvar_ps(_mm512_setr_epi32(4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5),
                                    _mm512_castps256_ps512(octBefore));
    } else if (!absorbsTinyAll<ChannelX16>(low)) {
        low = fullLowPass(h, out - 16, octStore, lowPass.a0, lowPass.b1);
    }
    _mm512_storeu_ps(out, low);
}

inline __m256 octOf(const float* values, float low, float lowLeft, float lowRight)
{
    return _mm256_setr_ps(values[quadLanes[0]], values[quadLanes[1]], values[quadLanes[2]], values[quadLanes[3]],
                          lowLeft, lowRight, low, low);
}

// Tiles of eight samples; `lowRows` receives the low-pass outputs as twin
// rows, the tile at t at lowRows + 2 t, and takes a row of 16 floats in
// front of that (the first tile's low-pass lanes write there).
void tankTiles(CombLanes& lanes, WetChain& chain, const float* input, int frames, float* lowRows)
{
    RunThroughRows<CombLanes::maxLanes> rows(lanes.line, lanes.length, lanes.index, 32, frames);
    TwinFront16 front(chain, frames);
    Weights16 w;
    w.w1 = _mm512_loadu_ps(lanes.weight1);
    w.w2 = _mm512_loadu_ps(lanes.weight2);
    w.fb = _mm512_loadu_ps(lanes.feedback);
    // The silent lanes 6 and 7 keep +0.0, as unused comb lanes do.
    w.octW1 = octOf(lanes.weight1, 0.0f, -chain.b1, -chain.b1);
    w.octW2 = octOf(lanes.weight2, 1.0f, chain.a0, chain.a0);
    w.octFb = octOf(lanes.feedback, 0.0f, 1.0f, 1.0f);
    __m512 store = _mm512_loadu_ps(lanes.filterStore);
    __m256 octStore = octOf(lanes.filterStore, 0.0f, chain.lowPass[0], chain.lowPass[1]);
    const LowPass16 lowPass = {_mm512_set1_ps(chain.a0), _mm_set1_ps(chain.b1)};
    const bool plain = lanes.plainWeights;

    __m512 pending = _mm512_setzero_ps();  // the high-pass output of the tile before
    // The first tile is not peeled off: a second copy of the tile's code
    // costs more in the processor's instruction caches than the test of
    // `first` in the loop, most of all where small host blocks run few tiles
    // per call.
    for (int t = 0; t < frames; t += 8)
        runTile(t == 0, rows.base(), input, t, plain, store, octStore, w, front, pending, lowPass,
                lowRows + 2 * t - 16);
    rows.finish();
    front.finish();
    float* lastRow = lowRows + 2 * frames - 16;
    _mm512_storeu_ps(lastRow, fullLowPass(pending, lastRow - 16, octStore, lowPass.a0, lowPass.b1));

    _mm512_storeu_ps(lanes.filterStore, store);
    float oct[8];
    _mm256_storeu_ps(oct, octStore);
    for (int k = 0; k < 4; ++k)
        lanes.filterStore[quadLanes[k]] = oct[k];
    chain.lowPass[0] = oct[4];
    chain.lowPass[1] = oct[5];
}

}  // namespace

void runTankX16(CombLanes& lanes, WetChain& chain, const float* input, float* sumLeft, float* sumRight)
{
    const int frames = chain.frames;
    const int tiled = frames - frames % 8;
    if (tiled > 0) {
        alignas(64) float rows[16 + 2 * wetChunkLength];
        float* lowRows = rows + 16;
        tankTiles(lanes, chain, input, tiled, lowRows);
        writeOutputsFromTwinRows<ChannelX16>(chain, lowRows, tiled);
    }
    // The samples after the last whole tile: the combs, then the wet chain.
    dampedCombTail(lanes, input, sumLeft, sumRight, tiled, frames);
    wetChainTail(chain, tiled);
}
