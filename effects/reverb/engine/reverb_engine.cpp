/*
 * Runs a stereo reverb block by block: process cuts the block into comb chunks, beginBlock copies
 * every setting and running value into a Block, the wet chain and the comb bank, runChunk drives
 * the stages over each chunk, and endBlock writes the running values back. The setters derive
 * gains and comb weights from their arguments; applyTankSettings pushes feedback and damping to
 * every comb and then raises tankSettings, which the next beginBlock reads with acquire.
 * beginBlock must precede the chunks of a block and endBlock must follow them, since the chunks
 * work only on the copies.
 */
#include "effects/reverb/engine/reverb_engine.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <new>

static_assert(tankCombLengths[tankPairCount - 1] > combChunkLength && tankCombLengths[0] > combChunkLength,
              "a comb chunk must be shorter than every comb line");
static_assert(tankAllpassLengths[tankAllpassCount - 1] > wetChunkLength,
              "a wet chunk must be shorter than every all-pass line");

// The widest tile of a wet chain pass; wet chunks are cut in whole ones.
constexpr int widestWetTile = 16;
// runChunk rounds each wet sub-chunk up to a multiple of 16; because a wet chunk is itself such a
// multiple, an even share never rounds past it.
static_assert(wetChunkLength % widestWetTile == 0, "a wet chunk is whole tiles of every wet chain pass");

// Everything the audio thread takes from the settings at block start, and
// the running values it hands back at block end.
struct ReverbEngine::Block {
    // The settings of the block; the fields from preDelayIndex on are running values that the
    // chunks update and endBlock stores back.
    int preDelayLength = 1;
    bool gateOn = false;
    float gateThreshold = 0.0f;
    float gateAttack = 0.0f;
    float gateRelease = 0.0f;
    std::uint16_t gateHold = 0;
    int pairs = 0;
    bool undamped = false;
    float inputHalf = 0.0f;

    int preDelayIndex = 0;
    float gateLevel = 0.0f;
    std::uint8_t gateState = 0;
};

// The combs are attached before the setters run, because applyTankSettings writes every comb.
// setTailHold(0) must come before clearTank, which returns early while the tail is held.
ReverbEngine::ReverbEngine()
{
    // Filter stores, indices, the gate's counter and state, the mute and the
    // gate switch start at zero through their initialisers.
    preDelay = new (std::nothrow) float[preDelayCapacity];
    preDelaySize = preDelayCapacity;
    // With a size of 1, beginBlock clamps every pre-delay length to 1, so the lines still get
    // their input one sample late.
    if (!preDelay) {
        // Run without pre-delay rather than without reverb.
        preDelay = preDelayFallback;
        preDelaySize = 1;
    }
    highPassAmount = 0.5f;
    lowPassAmount = 0.5f;
    preDelayIndex = 0;
    gateLevel = 0.0f;
    std::fill(highPassHistory, highPassHistory + 6, 0.0f);
    lowPassState[0] = lowPassState[1] = 0.0f;
    clearPreDelay();

    // Each line array keeps its first chunk's length of floats free, so the layout begins after
    // it.
    layOutTankLines(combLines + combChunkLength, tankCombLengths, pairCount, linePad,
                    [this](int i, float* left, std::int32_t leftLength, float* right, std::int32_t rightLength) {
                        leftCombs[i].attach(left, leftLength);
                        rightCombs[i].attach(right, rightLength);
                    });
    layOutTankLines(allpassLines + wetChunkLength, tankAllpassLengths, allpassCount, linePad,
                    [this](int i, float* left, std::int32_t leftLength, float* right, std::int32_t rightLength) {
                        leftAllpasses[i].attach(left, leftLength);
                        rightAllpasses[i].attach(right, rightLength);
                        leftAllpasses[i].feedback = 0.5f;
                        rightAllpasses[i].feedback = 0.5f;
                    });

    setWet(1.0f / 3.0f);
    setRoomSize(0.5f);
    setDry(0.0f);
    setDamping(0.5f);
    setTailHold(0.0f);
    clearTank();
    peakLeft = 0.0f;
    peakRight = 0.0f;
    selectKernel(widestSimdKernel());
}

// The bank decides whether the CPU has the kernel; on false the wet and mix kernels stay as they
// were, so all three always come from the same family.
bool ReverbEngine::selectKernel(SimdKernel kernel)
{
    if (!bank.selectKernel(kernel))
        return false;
    switch (kernel) {
    case SimdKernel::Avx512:
        wetKernel = runWetChainX16;
        mixKernel = mixTankInputX16;
        break;
    case SimdKernel::Avx2:
        wetKernel = runWetChainX8;
        mixKernel = mixTankInputX8;
        break;
    default:
        wetKernel = runWetChainX4;
        mixKernel = mixTankInputX4;
        break;
    }
    return true;
}

ReverbEngine::~ReverbEngine()
{
    if (preDelay != preDelayFallback)
        delete[] preDelay;
}

// Example: 1.5 gives 1, -0.2 gives 0, and NaN fails the comparison and gives 0.
static float clampUnit(float x)
{
    if (!(x >= 0.0f))  // also NaN
        return 0.0f;
    return x > 1.0f ? 1.0f : x;
}

// Example: x = 0.5 gives log10(11) * 0.2496 + 0.65, about 0.91.
void ReverbEngine::setRoomSize(float x)
{
    // 0.7563 is 1 / log10(21): x = 0 gives 0.65, x = 1 gives 0.98.
    const double feedback = std::log10(20.0 * clampUnit(x) + 1.0) * 0.33 * 0.7563 + 0.65;
    roomSize = static_cast<float>(feedback);
    applyTankSettings();
}

void ReverbEngine::setDamping(float x)
{
    // Example: x = 1 gives 0.55, the largest damping the engine sets.
    damping = 0.55f * clampUnit(x);
    applyTankSettings();
}

// The argument is not clamped; the default 1/3 gives a wet gain of 1.
void ReverbEngine::setWet(float x) { wetGain = 3.0f * x; }

void ReverbEngine::setDry(float x) { dryGain = 2.0f * x; }

void ReverbEngine::setTailHold(float mode)
{
    tailHoldMode = mode;
    applyTankSettings();
}

float ReverbEngine::isTailHeld() const { return tailHoldMode.get() >= 0.5f ? 1.0f : 0.0f; }

// roomSize and damping keep their own values while the tail is held, so releasing the hold
// restores them on the next call. The zero input gain stops new signal from entering the held
// tail.
void ReverbEngine::applyTankSettings()
{
    const bool held = isTailHeld() >= 0.5f;
    const float feedback = held ? 1.0f : roomSize.get();
    const float damp = held ? 0.0f : damping.get();
    effectiveFeedback = feedback;
    effectiveDamping = damp;
    inputGain = held ? 0.0f : 0.015f;
    // All twenty, whatever the quality: a later quality change finds them set.
    for (int i = 0; i < pairCount; ++i) {
        leftCombs[i].setFeedback(feedback);
        leftCombs[i].setDamping(damp);
        rightCombs[i].setFeedback(feedback);
        rightCombs[i].setDamping(damp);
    }
    // The count is raised only after all the weights are written, so a block that acquires the new
    // count also sees those weights.
    tankSettings.fetch_add(1, std::memory_order_release);
}

// A held tail would be lost if its lines were zeroed, so nothing is cleared while it is held. The
// fills also cover the free room in front of the lines and each line's pad.
void ReverbEngine::clearTank()
{
    if (isTailHeld() >= 0.5f)
        return;
    // Filter stores and indices stay as they are.
    std::fill(combLines, combLines + combStorage, 0.0f);
    std::fill(allpassLines, allpassLines + allpassStorage, 0.0f);
}

void ReverbEngine::clearPreDelay() { std::fill(preDelay, preDelay + preDelaySize, 0.0f); }

void ReverbEngine::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    process(inputs, outputs, frames, false);
}

void ReverbEngine::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    process(inputs, outputs, frames, true);
}

// wet.adding must be set before the chunks run, since the wet kernels read it from the chain.
void ReverbEngine::process(float** inputs, float** outputs, std::int32_t frames, bool adding)
{
    if (frames <= 0)
        return;
    Block block;
    wet.adding = adding;
    beginBlock(block);
    for (std::int32_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<std::int32_t>(frames - done, chunkLength));
        runChunk(block, inputs[0] + done, inputs[1] + done, outputs[0] + done, outputs[1] + done, n);
        done += n;
    }
    endBlock(block);
}

// Multiplies the wet gain when fewer pairs run; for example, 6 pairs multiply it by 1.4. Any count
// other than 4, 6 or 8 leaves the gain unchanged.
static float qualityMakeUp(int pairs)
{
    switch (pairs) {
    case 8: return 1.1f;
    case 6: return 1.4f;
    case 4: return 1.7f;
    default: return 1.0f;
    }
}

void ReverbEngine::beginBlock(Block& block)
{
    // Example: a length of 0 becomes 1, and 5000 becomes 4410, or 1 when the buffer could not be
    // allocated.
    block.preDelayLength = std::min<int>(std::max<int>(preDelayLength.get(), 1), preDelaySize);
    block.preDelayIndex = preDelayIndex;
    block.gateOn = gateEnabled;
    block.gateThreshold = gateThreshold;
    block.gateAttack = gateAttackStep;
    block.gateRelease = gateReleaseStep;
    block.gateHold = gateHoldLength;
    block.gateLevel = gateLevel;
    block.gateState = gateState;
    block.pairs = std::min<int>(combCount.get(), pairCount);
    // The comparison is exact: damping is 0 only while the tail is held or after setDamping(0).
    block.undamped = effectiveDamping.get() == 0.0f;
    block.inputHalf = inputGain.get() * 0.5f;

    const float wetGainNow = wetGain;
    wet.wet = block.pairs == pairCount ? wetGainNow : wetGainNow * qualityMakeUp(block.pairs);
    wet.muted = muted;
    wet.dryHalf = dryGain.get() * 0.5f;
    wet.highPass = highPassAmount;
    // Example: an amount of 0.5 gives w = 101.105, a0 of about 0.0196 and b1 of about -0.980.
    const float w = (lowPassAmount.get() + 0.005525f) * 200.0f;
    wet.a0 = 2.0f / (w + 1.0f);
    wet.b1 = (1.0f - w) / (w + 1.0f);
    const int balance = panorama.get();
    // Example: a balance of 20 gives 1 on both sides; 0 gives left 2 and right 0; 40 gives left 0
    // and right 2.
    wet.gainLeft = static_cast<float>(40 - balance) / 20.0f;
    wet.gainRight = static_cast<float>(balance) / 20.0f;
    for (int k = 0; k < allpassCount; ++k) {
        wet.feedback[k] = leftAllpasses[k].feedback;
        wet.feedback[allpassCount + k] = rightAllpasses[k].feedback;
        wet.line[k] = leftAllpasses[k].buffer;
        wet.line[allpassCount + k] = rightAllpasses[k].buffer;
        wet.length[k] = leftAllpasses[k].length;
        wet.length[allpassCount + k] = rightAllpasses[k].length;
    }
    // The positions go in as whole vectors, as advanceAllpassPositions
    // writes them: the chunk's tile set-up reads them four at a time, and a
    // vector read of several smaller writes still in flight waits for them
    // all to reach the cache.
    static_assert(allpassCount == 4, "one vector of positions per side");
    for (int side = 0; side < 2; ++side) {
        const AllpassFilter* s = side == 0 ? leftAllpasses : rightAllpasses;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wet.index + 4 * side),
                         _mm_setr_epi32(s[0].index, s[1].index, s[2].index, s[3].index));
    }
    std::copy(highPassHistory, highPassHistory + 6, wet.history);
    wet.lowPass[0] = lowPassState[0];
    wet.lowPass[1] = lowPassState[1];
    wet.peakLeft = peakLeft;
    wet.peakRight = peakRight;

    bank.beginBlock(leftCombs, rightCombs, block.pairs, block.undamped, tankSettings.load(std::memory_order_acquire));
}

// Mirrors beginBlock: the bank hands back the comb stores and positions, and the running values
// return to the engine's fields for the next block.
void ReverbEngine::endBlock(const Block& block)
{
    bank.endBlock();
    for (int k = 0; k < allpassCount; ++k) {
        leftAllpasses[k].index = wet.index[k];
        rightAllpasses[k].index = wet.index[allpassCount + k];
    }
    // The index stays below the pre-delay length, which is at most 4410, so it fits the 16-bit
    // field.
    preDelayIndex = static_cast<std::uint16_t>(block.preDelayIndex);
    gateLevel = block.gateLevel;
    gateState = block.gateState;
    std::copy(wet.history, wet.history + 6, highPassHistory);
    lowPassState[0] = wet.lowPass[0];
    lowPassState[1] = wet.lowPass[1];
    peakLeft = wet.peakLeft;
    peakRight = wet.peakRight;
}

// The pre-delay fills tankInput and the gate turns it into gateGain. Unless the bank carries the
// wet chain, the combs fill the sum arrays for the whole chunk before the wet chain walks them in
// sub-chunks.
void ReverbEngine::runChunk(Block& block, const float* inLeft, const float* inRight, float* outLeft,
                            float* outRight, int frames)
{
    runPreDelay(block, inLeft, inRight, frames);
    if (block.gateOn)
        runGate(block, frames);
    const bool carried = bank.carriesWetChain();
    if (!carried)
        bank.processChunk(tankInput, combSumLeft, combSumRight, frames);
    for (int done = 0; done < frames;) {
        // Chunks of nearly equal length, in whole widest tiles: a wrap costs
        // the tank passes copies of about half a chunk, so 128 + 128 frames
        // copy less than 224 + 32.
        const int left = frames - done;
        // Example: when one frame more than a wet chunk is left, chunksLeft is 2, even is half the
        // frames rounded up, and n is that rounded up to a multiple of 16, never past left.
        const int chunksLeft = (left + wetChunkLength - 1) / wetChunkLength;
        const int even = (left + chunksLeft - 1) / chunksLeft;
        const int n = std::min(left, (even + widestWetTile - 1) / widestWetTile * widestWetTile);
        // The gate gains cover the whole chunk, so the pointer moves with done; nullptr tells the
        // chain that no gate runs.
        wet.gateGain = block.gateOn ? gateGain + done : nullptr;
        aimWetChain(done, inLeft + done, inRight + done, outLeft + done, outRight + done, n);
        if (carried)
            bank.processChunkWithWetChain(tankInput + done, combSumLeft + done, combSumRight + done, wet);
        else
            wetKernel(wet);
        // The chain holds the all-pass positions until the block ends.
        advanceAllpassPositions(wet, n);
        done += n;
    }
}

// Each position is read, then written: runs end where the index wraps. A
// run's tank input is what its stretch of the line held; the stretch then
// takes the run's input mix.
void ReverbEngine::runPreDelay(Block& block, const float* inLeft, const float* inRight, int frames)
{
    // If the length has shrunk below the stored index, that position is run alone and the index
    // then wraps to 0. Example: length 100 and index 150 run one sample at 150, then continue from
    // 0.
    const int length = block.preDelayLength;
    int index = block.preDelayIndex;
    for (int i = 0; i < frames;) {
        const int run = index < length ? std::min(frames - i, length - index) : 1;
        mixKernel(preDelay + index, tankInput + i, inLeft + i, inRight + i, run, block.inputHalf);
        index += run;
        if (index >= length)
            index = 0;
        i += run;
    }
    block.preDelayIndex = index;
}

// The gate follows the pre-delay output: opening, holding, closing.
void ReverbEngine::runGate(Block& block, int frames)
{
    // The level and state come from the block copy, but the hold counter lives in the engine field
    // across blocks.
    float level = block.gateLevel;
    std::uint8_t state = block.gateState;
    std::uint16_t counter = gateHoldCounter;
    for (int i = 0; i < frames; ++i) {
        const float s = tankInput[i];
        const float magnitude = s <= 0.0f ? -s : s;
        // A loud sample in any state returns to opening, and the attack continues from the current
        // level.
        if (magnitude > block.gateThreshold)
            state = 0;  // a loud sample restarts the attack, or the hold
        switch (state) {
        case 0:
            if (level < 1.0f) {
                level += block.gateAttack;
            } else {
                level = 1.0f;
                state = 1;
                counter = block.gateHold;
            }
            break;
        case 1: {
            // Example: a hold of 2 spends three samples holding (counter values 2, 1, 0) before
            // closing; the counter wrapping below 0 is unused, because opening sets it afresh.
            const std::uint16_t left = counter;
            counter = static_cast<std::uint16_t>(left - 1);
            if (left == 0)
                state = 2;
            break;
        }
        case 2:
            if (level <= 0.0f)
                level = 0.0f;
            else
                level -= block.gateRelease;
            break;
        default:
            break;
        }
        gateGain[i] = level;
    }
    block.gateLevel = level;
    block.gateState = state;
    gateHoldCounter = counter;
}

// The comb sums cover the whole chunk, so they are offset into it, while the callers have already
// offset the input and output pointers.
void ReverbEngine::aimWetChain(int offset, const float* inLeft, const float* inRight, float* outLeft,
                               float* outRight, int frames)
{
    wet.frames = frames;
    wet.sumLeft = combSumLeft + offset;
    wet.sumRight = combSumRight + offset;
    wet.inLeft = inLeft;
    wet.inRight = inRight;
    wet.outLeft = outLeft;
    wet.outRight = outRight;
}
