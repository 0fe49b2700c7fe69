// The wet chain written once over a channel vector type C (C::width
// consecutive samples of one channel) and instantiated per instruction set.
// Internal linkage throughout, as in comb_kernel_body.h. Every operation is
// the scalar chain's, lane by lane and in the same order.
//
// C provides the lane-wise operations, flushAll() over a tile's eight rows,
// largest() across the lanes, same() (every lane equal, none NaN),
// anyZero(), and three width-specific ones:
// shifted<n>(previous, now), the samples n places earlier; interleave(),
// two channel vectors into [left, right] pairs in memory; and fromPairs(),
// the channel vectors from one [left, right, ...] register per sample.
#pragma once

#include "effects/reverb/engine/simd_x4.h"
#include "effects/reverb/engine/tile_rows.h"
#include "effects/reverb/engine/wet_chain.h"

#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace {

inline float flushSample(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7f800000u) == 0 ? 0.0f : x;
}

// What an input sample enters the engine as. NaN and infinities (exponent
// field all ones) become silence and magnitudes above 1e20 are held there,
// so a single bad host sample can neither live on in a held tail nor
// overflow the tank into infinities. Denormals (exponent field all zero)
// become +0.0 too: they are inaudible, and would make every multiply of the
// dry path slow.
inline float tameSample(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    if ((bits & 0x7f800000u) == 0x7f800000u || (bits & 0x7f800000u) == 0)
        return 0.0f;
    return x > 1.0e20f ? 1.0e20f : (x < -1.0e20f ? -1.0e20f : x);
}

// flushAll(): a flush takes two or three operations a row, which one AND a
// row and one test of bit 29 (see X4::allHaveBit29) nearly always spare.
// Rows that fail it take the flushes, which change only their zeros and
// denormals. C provides bitAnd(a, b) and allHaveBit29(v).
template <class C>
void flushRowsWhereTiny(typename C::V (&rows)[8])
{
    typename C::V all = rows[0];
    for (int k = 1; k < 8; ++k)
        all = C::bitAnd(all, rows[k]);
    if (!C::allHaveBit29(all))
        for (typename C::V& row : rows)
            row = C::flush(row);
}

inline float raisePeak(float x, float peak)
{
    const float magnitude = x <= 0.0f ? -x : x;
    return magnitude > peak ? magnitude : peak;
}

// The low-pass over one tile, a sample at a time through both channels:
// pairs holds h a0 for each sample as [left, right], and ys[j] receives
// [y left, y right, 0, 0] of sample j. The outputs stay in registers: read
// back from memory straight after such narrow stores, they would have to
// wait for the stores to reach the cache.
// y = h a0 - b1 y' + 1e-11 (Full), left and right side by side in lanes 0
// and 1; Quick leaves out the 1e-11 (see WetTiles::back). Returns the last y.
enum class LowPass { Full, Quick };

// Whether y + 1e-11 rounds back to y in every lane: where it does, the
// low-pass without its 1e-11 gave the full step's outputs.
template <class C>
inline bool absorbsTinyAll(typename C::V y)
{
    return C::same(C::add(y, C::splat(1e-11f)), y);
}

template <LowPass L, int W>
inline __m128 lowPassTile(const float* pairs, __m128 state, __m128 b1, __m128 (&ys)[W])
{
    const __m128 tiny = _mm_set1_ps(1e-11f);
    // Lanes 2 and 3 start at zero each tile, so they never drift into
    // denormals, which are slow on some processors.
    __m128 y = _mm_castpd_ps(_mm_move_sd(_mm_setzero_pd(), _mm_castps_pd(state)));
#pragma GCC unroll 16
    for (int j = 0; j < W; ++j) {
        const __m128 weighted = loadTwoFloats(pairs + 2 * j);
        y = _mm_sub_ps(weighted, _mm_mul_ps(b1, y));
        if constexpr (L == LowPass::Full)
            y = _mm_add_ps(y, tiny);
        ys[j] = y;
    }
    return y;
}

// Everything after the low-pass, a tile of C::width samples at a time: the
// balance, the dry mix, the peaks and the output step.
template <class C>
class WetOutputs {
public:
    using V = typename C::V;

    explicit WetOutputs(const WetChain& chain)
        : w(chain), write(!chain.muted || !chain.adding), dry(C::splat(chain.dryHalf)), noDry(chain.dryHalf == 0.0f),
          gainLeft(C::splat(chain.gainLeft)), gainRight(C::splat(chain.gainRight))
    {
        peak[0] = C::splat(chain.peakLeft);
        peak[1] = C::splat(chain.peakRight);
    }

    // The tile at t, from its low-pass outputs per channel.
    void tile(int t, const V (&low)[2])
    {
#pragma GCC unroll 2
        for (int side = 0; side < 2; ++side) {
            const float* input = side == 0 ? w.inLeft : w.inRight;
            float* output = side == 0 ? w.outLeft : w.outRight;
            const V in = C::load(input + t);
            const V balanced = C::mul(low[side], side == 0 ? gainLeft : gainRight);
            // Without dry signal the dry term is a zero, which leaves every
            // sum but a zero one as it is.
            const V out =
                noDry && !C::anyZero(balanced) ? balanced : C::add(C::mul(dry, C::tameInput(in)), balanced);
            peak[side] = C::greater(C::magnitude(out), peak[side]);
            if (!write)
                continue;
            V result = w.muted ? in : out;
            if (w.adding)
                result = C::add(C::load(output + t), result);
            C::store(output + t, result);
        }
    }

    // After the last tile: the peaks back into the chain.
    void finish(WetChain& chain) const
    {
        for (int side = 0; side < 2; ++side) {
            // Peaks are never NaN, so the largest lane is their maximum.
            const float largest = C::largest(peak[side]);
            float& best = side == 0 ? chain.peakLeft : chain.peakRight;
            best = largest > best ? largest : best;
        }
    }

private:
    const WetChain& w;
    const bool write;
    const V dry;
    const bool noDry;
    const V gainLeft, gainRight;
    V peak[2];
};

// The wet chain over whole tiles of W = C::width samples, a tile at a time.
// front(t) runs everything before the low-pass: the all-passes, the wet
// factor, the gate and the high-pass, leaving h a0 for the tile; back(t)
// runs the low-pass and everything after it. A tile's front runs one tile
// ahead of its back: it does not wait for the low-pass, whose recurrence is
// the slowest thread here, so the processor can run it while that
// recurrence is still going.
template <class C>
class WetTiles {
public:
    using V = typename C::V;
    static constexpr int width = C::width;

    // `frames` is the number of samples the tiles will cover.
    WetTiles(WetChain& chain, int frames)
        : w(chain), rows(chain.line, chain.length, chain.index, 8, frames), gate(chain.gateGain != nullptr),
          wet(C::splat(chain.wet)), c(C::splat(chain.highPass)), three(C::splat(3.0f)), two(C::splat(2.0f)),
          a0(C::splat(chain.a0)), b1(_mm_set1_ps(chain.b1)), outputs(chain)
    {
        for (int k = 0; k < 8; ++k)
            feedback[k] = C::splat(w.feedback[k]);
        previous[0] = C::history(w.history[2], w.history[1], w.history[0]);
        previous[1] = C::history(w.history[5], w.history[4], w.history[3]);
        y = _mm_setr_ps(w.lowPass[0], w.lowPass[1], 0.0f, 0.0f);
    }

    // The tile at t.
    void front(int t)
    {
        rows.beforeTile(t);
        // Each line is read before it is written, and no line is another's,
        // so the tile's eight delayed rows can all be read first.
        V delayed[8];
        for (int k = 0; k < 8; ++k)
            delayed[k] = C::load(rows.base()[k] + t);
        C::flushAll(delayed);
        V high[2];
#pragma GCC unroll 2
        for (int side = 0; side < 2; ++side) {
            V x = C::load((side == 0 ? w.sumLeft : w.sumRight) + t);
#pragma GCC unroll 4
            for (int k = 4 * side; k < 4 * side + 4; ++k) {
                C::store(rows.base()[k] + t, C::add(C::mul(delayed[k], feedback[k]), x));
                x = C::sub(delayed[k], x);
            }
            x = C::mul(x, wet);
            if (gate)
                x = C::mul(x, C::load(w.gateGain + t));
            // h = x - c (3 x1 + 2 x2 + x3)
            const V x1 = C::template shifted<1>(previous[side], x);
            const V x2 = C::template shifted<2>(previous[side], x);
            const V x3 = C::template shifted<3>(previous[side], x);
            high[side] = C::sub(x, C::mul(c, C::add(C::add(C::mul(three, x1), C::mul(two, x2)), x3)));
            previous[side] = x;
        }
        C::interleave(C::mul(high[0], a0), C::mul(high[1], a0), pairs[(t / width) & 1]);
    }

    // The tile at t, whose front has run.
    //
    // Adding 1e-11 in the low-pass changes nothing once |h a0 - b1 y'| is at
    // least 2^-12, which it nearly always is: the sum rounds back to it. So
    // the tile first runs without the addition, a recurrence two operations
    // long instead of three, and then checks that adding it would have
    // changed no sample; by induction the results are then those of the full
    // step. Where it would have changed one, the tile runs again with the
    // full step, and so does the next tile if this one ends below 2^-12, as
    // in a fading tail or in silence. A sample that small in mid-tile is
    // mostly a zero crossing, which a noisy or busy signal makes every few
    // tiles and which says nothing about the next tile.
    void back(int t)
    {
        const float* weighted = pairs[(t / width) & 1];
        __m128 ys[width];
        V low[2];
        bool done = false;
        if (!quiet) {
            const __m128 last = lowPassTile<LowPass::Quick>(weighted, y, b1, ys);
            C::fromPairs(ys, low[0], low[1]);
            done = absorbsTinyAll<C>(low[0]) && absorbsTinyAll<C>(low[1]);
            if (done)
                y = last;
        }
        if (!done) {
            y = lowPassTile<LowPass::Full>(weighted, y, b1, ys);
            C::fromPairs(ys, low[0], low[1]);
            quiet = !endAbsorbsTiny(y);
        }
        outputs.tile(t, low);
    }

    // After the last tile: the running state back into the chain.
    void finish()
    {
        rows.finish();
        float lanes[width];
        for (int side = 0; side < 2; ++side) {
            C::store(lanes, previous[side]);
            w.history[3 * side] = lanes[width - 1];
            w.history[3 * side + 1] = lanes[width - 2];
            w.history[3 * side + 2] = lanes[width - 3];
        }
        outputs.finish(w);
        float pair[4];
        _mm_storeu_ps(pair, y);
        w.lowPass[0] = pair[0];
        w.lowPass[1] = pair[1];
    }

private:
    // Whether y + 1e-11 rounds back to y for the last y of a tile,
    // [left, right, ...].
    static bool endAbsorbsTiny(__m128 y)
    {
        return (_mm_movemask_ps(_mm_cmpeq_ps(_mm_add_ps(y, _mm_set1_ps(1e-11f)), y)) & 3) == 3;
    }

    WetChain& w;
    TileRows<width, 8> rows;
    const bool gate;
    const V wet, c, three, two, a0;
    const __m128 b1;
    WetOutputs<C> outputs;
    V feedback[8];
    V previous[2];
    __m128 y;
    bool quiet = false;  // the last tile's low-pass took the full step and ended below 2^-12
    alignas(64) float pairs[2][2 * width];  // h a0 as [left, right] pairs, by tile parity
};

template <class C>
void wetChainTiles(WetChain& w, int frames)
{
    constexpr int W = C::width;
    WetTiles<C> tiles(w, frames);
    tiles.front(0);
    for (int t = 0; t < frames; t += W) {
        if (t + W < frames)
            tiles.front(t + W);
        tiles.back(t);
    }
    tiles.finish();
}

// Everything after the low-pass for the one sample at t, from its low-pass
// outputs.
inline void writeOneOutput(WetChain& w, int t, float lowLeft, float lowRight)
{
    const float inL = w.inLeft[t];
    const float inR = w.inRight[t];
    const float outL = w.dryHalf * tameSample(inL) + lowLeft * w.gainLeft;
    const float outR = w.dryHalf * tameSample(inR) + lowRight * w.gainRight;
    w.peakLeft = raisePeak(outL, w.peakLeft);
    w.peakRight = raisePeak(outR, w.peakRight);
    if (w.muted && w.adding)
        return;
    const float toLeft = w.muted ? inL : outL;
    const float toRight = w.muted ? inR : outR;
    w.outLeft[t] = w.adding ? w.outLeft[t] + toLeft : toLeft;
    w.outRight[t] = w.adding ? w.outRight[t] + toRight : toRight;
}

// The high-pass history from the lanes of a twin row of the last samples
// before the low-pass input, [left | right] with `half` samples each.
inline void keepTwinHistory(WetChain& chain, const float* lanes, int half)
{
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k)
            chain.history[3 * side + k] = lanes[half * (side + 1) - 1 - k];
}

// Everything after the low-pass, from its outputs as twin rows of half a
// register, [left | right] (the row of the samples from t at rows + 2 t),
// as the tank kernels leave them. C provides fromTwinRows(), two such rows
// into the channel vectors of a register's width of samples.
template <class C>
void writeOutputsFromTwinRows(WetChain& chain, const float* rows, int frames)
{
    constexpr int half = C::width / 2;
    WetOutputs<C> outputs(chain);
    int t = 0;
    for (; t + C::width <= frames; t += C::width) {
        typename C::V low[2];
        C::fromTwinRows(C::load(rows + 2 * t), C::load(rows + 2 * t + C::width), low);
        outputs.tile(t, low);
    }
    outputs.finish(chain);
    for (; t < frames; ++t) {  // a last row of half a register
        const float* row = rows + 2 * (t - t % half);
        writeOneOutput(chain, t, row[t % half], row[half + t % half]);
    }
}

// Samples after the last whole tile, one at a time.
inline void wetChainTail(WetChain& w, int from)
{
    float* h = w.history;
    for (int t = from; t < w.frames; ++t) {
        float left = w.sumLeft[t];
        float right = w.sumRight[t];
        for (int k = 0; k < 4; ++k) {
            float& lineLeft = sampleAt(w.line[k], w.length[k], w.index[k], t);
            const float delayedLeft = flushSample(lineLeft);
            lineLeft = delayedLeft * w.feedback[k] + left;
            left = delayedLeft - left;
            float& lineRight = sampleAt(w.line[4 + k], w.length[4 + k], w.index[4 + k], t);
            const float delayedRight = flushSample(lineRight);
            lineRight = delayedRight * w.feedback[4 + k] + right;
            right = delayedRight - right;
        }
        left = left * w.wet;
        right = right * w.wet;
        if (w.gateGain) {
            left = left * w.gateGain[t];
            right = right * w.gateGain[t];
        }
        const float highLeft = left - w.highPass * (3.0f * h[0] + 2.0f * h[1] + h[2]);
        const float highRight = right - w.highPass * (3.0f * h[3] + 2.0f * h[4] + h[5]);
        h[2] = h[1];
        h[1] = h[0];
        h[0] = left;
        h[5] = h[4];
        h[4] = h[3];
        h[3] = right;
        w.lowPass[0] = highLeft * w.a0 - w.b1 * w.lowPass[0] + 1e-11f;
        w.lowPass[1] = highRight * w.a0 - w.b1 * w.lowPass[1] + 1e-11f;
        writeOneOutput(w, t, w.lowPass[0], w.lowPass[1]);
    }
}

// One stretch of the pre-delay line, read, then written: what it held goes
// to `delayed`, and it takes (left + right) * input gain / 2, input tamed.
template <class C>
void mixTankInput(float* line, float* delayed, const float* inLeft, const float* inRight, int frames,
                  float inputHalf)
{
    const typename C::V half = C::splat(inputHalf);
    int i = 0;
    for (; i + C::width <= frames; i += C::width) {
        C::store(delayed + i, C::load(line + i));
        C::store(line + i, C::mul(C::add(C::tameInput(C::load(inLeft + i)), C::tameInput(C::load(inRight + i))), half));
    }
    for (; i < frames; ++i) {
        delayed[i] = line[i];
        line[i] = (tameSample(inLeft[i]) + tameSample(inRight[i])) * inputHalf;
    }
}

template <class C>
void runWetChain(WetChain& w)
{
    const int tiled = w.frames - w.frames % C::width;
    if (tiled > 0)
        wetChainTiles<C>(w, tiled);
    wetChainTail(w, tiled);
}

}  // namespace
