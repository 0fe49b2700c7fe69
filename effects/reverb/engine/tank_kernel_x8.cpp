// The AVX2 tank for lanes whose last comb group runs two pairs: the comb
// tiles of comb_tiles_x8.h with the whole wet chain carried along, in place
// of the comb kernel followed by the wet chain kernel. Built with -mavx2
// (never -mfma).
//
// Each tile's comb sums go straight on through the all-passes, the wet
// factor, the gate and the high-pass, as twin rows [left | right] of four
// samples. The low-pass then runs in lanes 2 and 6 of the last group, which
// no comb uses: with the weights a0 for the delayed sample and -b1 for the
// filter store, and feedback 1, the comb step computes h a0 + y' (-b1),
// which rounds exactly as the low-pass's h a0 - b1 y' does. That is the
// low-pass without its 1e-11 (see WetTiles::back in wet_chain_body.h): each
// tile checks that adding it would have changed no output, and where it
// would, takes that tile's low-pass again with the full step. So the
// low-pass recurrence costs no operations of its own, and its latency hides
// in the combs'.
//
// The low-pass lanes run a tile behind the combs: they take the high-pass
// output of the tile before, so that the all-passes of a tile need not be
// done before the last group can step it. The last tile's low-pass runs on
// its own after the loop, and the outputs in one pass after that.
#include "effects/reverb/engine/tank_kernel.h"

#include "effects/reverb/engine/channel_x8.h"
#include "effects/reverb/engine/comb_tiles_x8.h"
#include "effects/reverb/engine/run_through_rows.h"

namespace {

constexpr int lowPassLanes = 0x44;  // lanes 2 (left) and 6 (right) of the last group

// The wet chain from the comb sums to the low-pass input, on twin rows.
class TwinFront {
public:
    TwinFront(WetChain& chain, int frames)
        : w(chain), rows(chain.line, chain.length, chain.index, 8, frames), wet(X8::splat(chain.wet)),
          c(X8::splat(chain.highPass)), three(X8::splat(3.0f)), two(X8::splat(2.0f))
    {
        for (int k = 0; k < 4; ++k)
            feedback[k] = _mm256_setr_m128(_mm_set1_ps(chain.feedback[k]), _mm_set1_ps(chain.feedback[4 + k]));
        const float* h = chain.history;
        previous = _mm256_setr_ps(0.0f, h[2], h[1], h[0], 0.0f, h[5], h[4], h[3]);
    }

    // The high-pass output h of the tile at t, from the tile's comb sums.
    __m256 run(int t, __m256 x)
    {
        float* const* base = rows.base();
        __m256 delayed[4];
        for (int k = 0; k < 4; ++k)
            delayed[k] = loadTwins(base[k] + t, base[4 + k] + t);
        // As flushRowsWhereTiny tests (wet_chain_body.h).
        const __m256 all =
            ChannelX8::bitAnd(ChannelX8::bitAnd(delayed[0], delayed[1]), ChannelX8::bitAnd(delayed[2], delayed[3]));
        if (!ChannelX8::allHaveBit29(all))
            for (__m256& row : delayed)
                row = X8::flush(row);
        for (int k = 0; k < 4; ++k) {
            storeTwins(base[k] + t, base[4 + k] + t, X8::add(X8::mul(delayed[k], feedback[k]), x));
            x = X8::sub(delayed[k], x);
        }
        x = X8::mul(x, wet);
        if (w.gateGain)
            x = X8::mul(x, _mm256_broadcast_ps(reinterpret_cast<const __m128*>(w.gateGain + t)));
        // h = x - c (3 x1 + 2 x2 + x3)
        const __m256 x1 = shifted<1>(x);
        const __m256 x2 = shifted<2>(x);
        const __m256 x3 = shifted<3>(x);
        previous = x;
        return X8::sub(x, X8::mul(c, X8::add(X8::add(X8::mul(three, x1), X8::mul(two, x2)), x3)));
    }

    // After the last tile: the high-pass history back into the chain.
    void finish()
    {
        rows.finish();
        float lanes[8];
        X8::store(lanes, previous);
        keepTwinHistory(w, lanes, 4);
    }

private:
    // The samples n places before those of `now`, in each half.
    template <int n>
    __m256 shifted(__m256 now) const
    {
        return _mm256_castsi256_ps(
            _mm256_alignr_epi8(_mm256_castps_si256(now), _mm256_castps_si256(previous), 16 - 4 * n));
    }

    WetChain& w;
    RunThroughRows<8> rows;
    const __m256 wet, c, three, two;
    __m256 feedback[4];
    __m256 previous;
};

// The low-pass of one tile with the full step, from h as a twin row and the
// outputs of the tile before as their twin row. Returns the twin row of its
// outputs and leaves the last ones in the low-pass lanes of `store`.
[[gnu::always_inline]] inline __m256 fullLowPass(__m256 h, const float* rowBefore, __m256& store, __m256 a0, __m128 b1)
{
    const __m256 weighted = X8::mul(h, a0);
    const __m128 low = _mm256_castps256_ps128(weighted);
    const __m128 high = _mm256_extractf128_ps(weighted, 1);
    float pairs[8];  // [left, right] of each sample
    _mm_storeu_ps(pairs, _mm_unpacklo_ps(low, high));
    _mm_storeu_ps(pairs + 4, _mm_unpackhi_ps(low, high));
    __m128 ys[4];
    const __m128 y = lowPassTile<LowPass::Full>(pairs, _mm_setr_ps(rowBefore[3], rowBefore[7], 0.0f, 0.0f), b1, ys);
    const __m256 lastRow = _mm256_setr_m128(_mm_shuffle_ps(y, y, _MM_SHUFFLE(0, 0, 0, 0)),
                                            _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
    store = _mm256_blend_ps(store, lastRow, lowPassLanes);
    const __m128 early = _mm_unpacklo_ps(ys[0], ys[1]);  // [L0 L1 R0 R1]
    const __m128 late = _mm_unpacklo_ps(ys[2], ys[3]);   // [L2 L3 R2 R3]
    return _mm256_setr_m128(_mm_movelh_ps(early, late), _mm_movehl_ps(late, early));
}

struct LowPassWeights {
    __m256 a0;
    __m128 b1;
};

// The last group's tile: its two pairs as runGroup steps them, the front of
// this tile, and the low-pass of the tile before in lanes 2 and 6, whose
// outputs go to `out` as a twin row (the row before it holds those of the
// tile before). The first tile has no tile before: there the low-pass
// lanes stand still, and their row carries the outputs they start from.
template <bool First>
[[gnu::always_inline]] inline void runLowPassGroup(float* const* base, int t, bool plain, __m256 input,
                                                   __m256& store, const Weights& w, __m256& sums, TwinFront& front,
                                                   __m256& pending, const LowPassWeights& lowPass, float* out)
{
    Rows r;
    loadRows(base, t, r, 2);
    const bool large = plain && allLarge(r, 2);
    if (!large)
        flushRows(r);
    addRows(r, 2, false, sums);
    const __m256 h = pending;
    pending = front.run(t, sums);
    r[2] = h;
    transposeRows(r);
    const __m256 start = store;
    if (large) {
        stepRows<Step::Unflushed>(r, store, w);
    } else if (!plain || !stepRows<Step::Checked>(r, store, w)) {
        store = start;
        loadRows(base, t, r, 2);  // not yet written
        flushRows(r);
        r[2] = h;
        transposeRows(r);
        stepRows<Step::Flushed>(r, store, w);
    }
    transposeRows(r);
    if constexpr (First) {
        store = _mm256_blend_ps(store, start, lowPassLanes);
        r[2] = _mm256_permute_ps(start, _MM_SHUFFLE(2, 2, 2, 2));
    } else if (!absorbsTinyAll<ChannelX8>(r[2])) {
        r[2] = fullLowPass(h, out - 8, store, lowPass.a0, lowPass.b1);
    }
    X8::store(out, r[2]);
    lineRows(input, r, 2);
    storeRows(base, t, r, 2);
}

// One tile of every group.
template <class P, bool First>
[[gnu::always_inline]] inline void runTile(CombLanes& lanes, RunThroughRows<CombLanes::maxLanes>& rows,
                                           const float* input, int t, bool plain, __m256 (&store)[P::groups],
                                           const Weights (&w)[P::groups], TwinFront& front, __m256& pending,
                                           const LowPassWeights& lowPass, float* lowRows)
{
    constexpr int last = P::groups - 1;
    __m256 sums = X8::zero();
    const __m256 in = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(input + t));
#pragma GCC unroll 2
    for (int g = 0; g < last; ++g)
        runGroup(rows.base() + 8 * g, t, P::in(lanes, g), g == 0, plain, in, store[g], w[g], sums);
    runLowPassGroup<First>(rows.base() + 8 * last, t, plain, in, store[last], w[last], sums, front, pending, lowPass,
                           lowRows + 2 * t - 8);
}

// Tiles of four samples; `lowRows` receives the low-pass outputs as twin
// rows, the tile at t at lowRows + 2 t, and takes a row of 8 floats in
// front of that (the first tile's low-pass lanes write there).
template <class P>
void tankTiles(CombLanes& lanes, WetChain& chain, const float* input, int frames, float* lowRows)
{
    constexpr int G = P::groups;
    constexpr int last = G - 1;
    RunThroughRows<CombLanes::maxLanes> rows(lanes.line, lanes.length, lanes.index, 8 * G, frames);
    TwinFront front(chain, frames);
    __m256 store[G];
    Weights w[G];
    for (int g = 0; g < G; ++g) {
        store[g] = X8::load(lanes.filterStore + 8 * g);
        w[g] = {X8::load(lanes.weight1 + 8 * g), X8::load(lanes.weight2 + 8 * g), X8::load(lanes.feedback + 8 * g)};
    }
    Weights& lanesOfLast = w[last];
    lanesOfLast.w1 = _mm256_blend_ps(lanesOfLast.w1, X8::splat(-chain.b1), lowPassLanes);
    lanesOfLast.w2 = _mm256_blend_ps(lanesOfLast.w2, X8::splat(chain.a0), lowPassLanes);
    lanesOfLast.fb = _mm256_blend_ps(lanesOfLast.fb, X8::splat(1.0f), lowPassLanes);
    const __m256 y = _mm256_setr_ps(0.0f, 0.0f, chain.lowPass[0], 0.0f, 0.0f, 0.0f, chain.lowPass[1], 0.0f);
    store[last] = _mm256_blend_ps(store[last], y, lowPassLanes);
    const LowPassWeights lowPass = {X8::splat(chain.a0), _mm_set1_ps(chain.b1)};
    const bool plain = lanes.plainWeights;

    __m256 pending = X8::zero();  // the high-pass output of the tile before
    runTile<P, true>(lanes, rows, input, 0, plain, store, w, front, pending, lowPass, lowRows);
    for (int t = 4; t < frames; t += 4)
        runTile<P, false>(lanes, rows, input, t, plain, store, w, front, pending, lowPass, lowRows);
    rows.finish();
    front.finish();
    float* lastRow = lowRows + 2 * frames - 8;
    X8::store(lastRow, fullLowPass(pending, lastRow - 8, store[last], lowPass.a0, lowPass.b1));

    float lanesOfStore[8];
    X8::store(lanesOfStore, store[last]);
    chain.lowPass[0] = lanesOfStore[2];
    chain.lowPass[1] = lanesOfStore[6];
    store[last] = _mm256_blend_ps(store[last], X8::zero(), lowPassLanes);  // silent lanes again
    for (int g = 0; g < G; ++g)
        X8::store(lanes.filterStore + 8 * g, store[g]);
}

}  // namespace

void runTankX8(CombLanes& lanes, WetChain& chain, const float* input, float* sumLeft, float* sumRight)
{
    const int frames = chain.frames;
    const int tiled = frames - frames % 4;
    if (tiled > 0) {
        alignas(32) float rows[8 + 2 * wetChunkLength];
        float* lowRows = rows + 8;
        if (lanes.groupCount == 3)
            tankTiles<FixedPairs<4, 4, 2>>(lanes, chain, input, tiled, lowRows);
        else
            tankTiles<FixedPairs<4, 2>>(lanes, chain, input, tiled, lowRows);
        writeOutputsFromTwinRows<ChannelX8>(chain, lowRows, tiled);
    }
    // The samples after the last whole tile: the combs, then the wet chain.
    dampedCombTail(lanes, input, sumLeft, sumRight, tiled, frames);
    wetChainTail(chain, tiled);
}
