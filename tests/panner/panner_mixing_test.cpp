/*
 * Tests the panner effect's two process entries against a mix written out by hand, where each
 * output sample is the sum over the four inputs of input times gain parameter times the effect's
 * weight for that input and output. Channels holds buffers the way a host hands them over, and
 * testSample fills them with values that differ per input and frame. referenceSample and
 * referenceBlock recompute every expected sample in float. The cases cover adding against
 * overwriting, in-place buffers, per-input gains, empty and negative blocks, a fresh instance, and
 * buffers that share or overlap memory in one pool.
 */
#include "effects/panner/panner_effect.h"
#include "tests/panner/panner_test_support.h"

#include <doctest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// Every buffer holds this many samples; blocks shorter than this leave a tail that the tests
// expect to find untouched.
constexpr int MaxFrames = 512;

// Four input and ten output channels, as a host hands them over.
struct Channels {
    // in and out own the samples, while inputs and outputs are the pointer arrays handed to the
    // effect; a test may repoint inputs at output buffers to process in place.
    std::vector<float> in[PannerInputs];
    std::vector<float> out[PannerOutputs];
    float* inputs[PannerInputs];
    float* outputs[PannerOutputs];

    Channels()
    {
        for (int j = 0; j < PannerInputs; ++j) {
            in[j].assign(MaxFrames, 0.0f);
            inputs[j] = in[j].data();
        }
        for (int n = 0; n < PannerOutputs; ++n) {
            out[n].assign(MaxFrames, 0.0f);
            outputs[n] = out[n].data();
        }
    }

    // Sets every sample of input j to values[j], so each frame sees the same four inputs.
    void fillInputs(float (&values)[PannerInputs])
    {
        for (int j = 0; j < PannerInputs; ++j)
            in[j].assign(MaxFrames, values[j]);
    }

    void fillOutputs(float value)
    {
        for (auto& channel : out)
            channel.assign(MaxFrames, value);
    }
};

// Samples that differ per input and per frame, never 0.
float testSample(int input, int frame)
{
    // Three xorshift steps scramble a seed built from input and frame, so neighbouring inputs and
    // frames get unrelated values.
    std::uint32_t x = static_cast<std::uint32_t>(input * 7919 + frame * 104729 + 17);
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The remainder 0 .. 20000 becomes a step of 1e-4 from -0.9999 up to about 1.0001.
    return static_cast<float>(x % 20001u) / 10000.0f - 1.0f + 1e-4f;
}

// The mix written out in full: all forty products in input order, in float.
float referenceSample(PannerEffect& effect, const float (&a)[PannerInputs], int output)
{
    // The tests compare with ==, so this sum must be built in the same order and float rounding as
    // the mix it checks: gain first, then weight, inputs 1 to 4.
    float sum = 0.0f;
    for (int j = 0; j < PannerInputs; ++j) {
        // Parameter PannerInputs + j is input j's gain, as setAll sets it.
        const float scaled = a[j] * effect.getParam(PannerInputs + j);
        sum = sum + scaled * effect.weight(j, output);
    }
    return sum;
}

// Pans go to parameters 0 .. 3 and gains to 4 .. 7.
void setAll(PannerEffect& effect, const float (&pan)[PannerInputs], const float (&gain)[PannerInputs])
{
    for (int j = 0; j < PannerInputs; ++j) {
        effect.setParam(j, pan[j]);
        effect.setParam(PannerInputs + j, gain[j]);
    }
}

struct Settings {
    float pan[PannerInputs];
    float gain[PannerInputs];
};

const Settings MixCases[] = {
    {{0.5f, 0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f}},   // all on output 5
    {{0.15f, 0.42f, 0.77f, 1.0f}, {1.0f, 0.5f, 2.0f, 0.8f}},  // no output shared
    {{0.95f, 0.62f, 0.35f, 0.12f}, {0.9f, 1.0f, 1.1f, 0.4f}}, // each on two outputs of its own
    {{0.05f, 0.1f, 0.95f, 0.35f}, {0.3f, 0.0f, 1.0f, 1.5f}},
    {{0.0f, 1.2f, -0.05f, 0.6f}, {1.0f, 1.0f, 1.0f, 1.0f}}, // outside the line
    {{0.25f, 0.25f, 0.3f, 0.35f}, {1.0f, 0.9f, 0.7f, 0.5f}},  // four inputs on three outputs
};

} // namespace

TEST_CASE("both process entries give the written-out mix, also in place")
{
    for (const Settings& s : MixCases) {
        for (int frames : {1, 3, 37, MaxFrames}) {
            for (bool adding : {false, true}) {
                for (bool inPlace : {false, true}) {
                    CAPTURE(s.pan[1]);
                    CAPTURE(frames);
                    CAPTURE(adding);
                    CAPTURE(inPlace);
                    // Each combination gets a fresh effect, so no parameter or state carries over
                    // between runs.
                    auto effect = makeEffect();
                    setAll(*effect, s.pan, s.gain);
                    Channels ch;
                    for (int j = 0; j < PannerInputs; ++j)
                        for (int i = 0; i < MaxFrames; ++i)
                            ch.in[j][i] = testSample(j, i);
                    // Outputs start at quarter-scale test samples, so the adding case has a base
                    // to add to and frames past the block can be told apart from written ones.
                    for (int n = 0; n < PannerOutputs; ++n)
                        for (int i = 0; i < MaxFrames; ++i)
                            ch.out[n][i] = testSample(n + 4, i) * 0.25f;
                    // In place, a host's outputs 3 to 6 are also its four inputs.
                    std::vector<float> original[PannerInputs];
                    // The inputs are copied first, because in place the effect overwrites them and
                    // the expected mix must use the values it read.
                    for (int j = 0; j < PannerInputs; ++j)
                        original[j] = ch.in[j];
                    if (inPlace)
                        for (int j = 0; j < PannerInputs; ++j) {
                            // In place, outputs 3 to 6 hold copies of the inputs, and the input
                            // pointers are aimed at those same buffers.
                            ch.out[2 + j] = ch.in[j];
                            ch.inputs[j] = ch.outputs[2 + j];
                        }
                    // Taken after the in-place setup, so it matches what the effect finds in each
                    // output.
                    std::vector<float> before[PannerOutputs];
                    for (int n = 0; n < PannerOutputs; ++n)
                        before[n] = ch.out[n];

                    if (adding)
                        effect->processAdding(ch.inputs, ch.outputs, frames);
                    else
                        effect->processOverwriting(ch.inputs, ch.outputs, frames);

                    for (int i = 0; i < MaxFrames; ++i) {
                        const float a[PannerInputs] = {original[0][i], original[1][i], original[2][i],
                                                       original[3][i]};
                        for (int n = 0; n < PannerOutputs; ++n) {
                            float expected = before[n][i];
                            // Frames at or past frames must keep their earlier values; only the
                            // first frames samples are mixed.
                            if (i < frames)
                                expected = adding ? before[n][i] + referenceSample(*effect, a, n)
                                                  : referenceSample(*effect, a, n);
                            // CHECK runs only on a mismatch, so a 512-frame block does not add
                            // thousands of passing assertions.
                            if (ch.out[n][i] != expected) {
                                CAPTURE(i);
                                CAPTURE(n);
                                CHECK(ch.out[n][i] == expected);
                            }
                        }
                    }
                }
            }
        }
    }
}

namespace {

struct GainCase {
    const char* what;
    float pan[PannerInputs];
    float gain[PannerInputs];
    float input[PannerInputs];
    float output[PannerOutputs];
};

// Each expected row is input times gain at the output its pan picks; for example "gain 2 doubles
// an input" puts 0.5 times 2 = 1.0 on output 5.
const GainCase GainCases[] = {
    {"unity gain at 0.5 is output 5 alone",
     {0.5f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.7f, 0.7f, 0.7f},
     {0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0}},
    {"gain 0 silences an input",
     {0.5f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.7f, 0.7f, 0.7f},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"gain 2 doubles an input",
     {0.5f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.7f, 0.7f, 0.7f},
     {0, 0, 0, 0, 1.0f, 0, 0, 0, 0, 0}},
    {"each input has its own gain",
     {1.0f, 0.25f, 0.5f, 0.75f}, {0.5f, 0.5f, 0.25f, 4.0f}, {1.0f, 1.0f, 1.0f, 0.125f},
     {0, 0.25f, 0.25f, 0, 0.25f, 0, 0.25f, 0.25f, 0, 0.5f}},
    {"inputs on one output add up",
     {0.5f, 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.25f, 0.7f, 0.7f},
     {0, 0, 0, 0, 0.75f, 0, 0, 0, 0, 0}},
    {"pan 0 mutes whatever the gain",
     {0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 4.0f, 5.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

} // namespace

TEST_CASE("gains scale each input before it is spread")
{
    for (const GainCase& c : GainCases) {
        CAPTURE(c.what);
        auto effect = makeEffect();
        setAll(*effect, c.pan, c.gain);
        Channels ch;
        float input[PannerInputs] = {c.input[0], c.input[1], c.input[2], c.input[3]};
        ch.fillInputs(input);
        // The 9.0 fill sits past the 16-frame block, so frame 16 must still read 9.0 while frames
        // 0 and 15 show the mix.
        ch.fillOutputs(9.0f);
        effect->processOverwriting(ch.inputs, ch.outputs, 16);
        for (int n = 0; n < PannerOutputs; ++n) {
            CAPTURE(n);
            CHECK(ch.out[n][0] == c.output[n]);
            CHECK(ch.out[n][15] == c.output[n]);
            CHECK(ch.out[n][16] == 9.0f);
        }
    }
}

TEST_CASE("processAdding adds to what the outputs hold, processOverwriting replaces it")
{
    auto effect = makeEffect();
    // Only the first pan is set; the expected values take input 1 through at its starting gain, so
    // 0.5 lands on output 5 unchanged.
    effect->setParam(0, 0.5f);
    Channels ch;
    float input[PannerInputs] = {0.5f, 0.0f, 0.0f, 0.0f};
    ch.fillInputs(input);

    // Adding: output 5 gets 0.25 + 0.5 = 0.75 and the other nine keep 0.25.
    ch.fillOutputs(0.25f);
    effect->processAdding(ch.inputs, ch.outputs, MaxFrames);
    for (int n = 0; n < PannerOutputs; ++n) {
        CAPTURE(n);
        CHECK(ch.out[n][0] == (n == 4 ? 0.75f : 0.25f));
        CHECK(ch.out[n][MaxFrames - 1] == (n == 4 ? 0.75f : 0.25f));
    }

    // Overwriting the same 0.25 fill: output 5 becomes 0.5 and the rest are cleared to 0.
    ch.fillOutputs(0.25f);
    effect->processOverwriting(ch.inputs, ch.outputs, MaxFrames);
    for (int n = 0; n < PannerOutputs; ++n) {
        CAPTURE(n);
        CHECK(ch.out[n][0] == (n == 4 ? 0.5f : 0.0f));
        CHECK(ch.out[n][MaxFrames - 1] == (n == 4 ? 0.5f : 0.0f));
    }
}

TEST_CASE("a block of no frames writes nothing")
{
    auto effect = makeEffect();
    effect->setParam(0, 0.5f);
    Channels ch;
    float input[PannerInputs] = {0.5f, 0.5f, 0.5f, 0.5f};
    ch.fillInputs(input);
    // Zero and negative frame counts must both leave every sample of every output at its 0.25
    // fill.
    for (int frames : {0, -1, -512}) {
        for (bool adding : {false, true}) {
            CAPTURE(frames);
            CAPTURE(adding);
            ch.fillOutputs(0.25f);
            if (adding)
                effect->processAdding(ch.inputs, ch.outputs, frames);
            else
                effect->processOverwriting(ch.inputs, ch.outputs, frames);
            for (int n = 0; n < PannerOutputs; ++n)
                for (int i = 0; i < MaxFrames; ++i)
                    if (ch.out[n][i] != 0.25f)
                        CHECK(ch.out[n][i] == 0.25f);
        }
    }
}

TEST_CASE("a fresh instance is silent")
{
    auto effect = makeEffect();
    Channels ch;
    float input[PannerInputs] = {1.0f, -1.0f, 0.5f, 0.25f};
    ch.fillInputs(input);
    ch.fillOutputs(0.25f);
    // With no parameter set, overwriting must replace the 0.25 fill with 0 on every output, even
    // though all four inputs are nonzero.
    effect->processOverwriting(ch.inputs, ch.outputs, MaxFrames);
    for (int n = 0; n < PannerOutputs; ++n)
        for (int i = 0; i < MaxFrames; ++i)
            if (ch.out[n][i] != 0.0f)
                CHECK(ch.out[n][i] == 0.0f);
}

namespace {

// Where a host's fourteen buffers start in one pool of samples, in blocks of
// MaxFrames (a half block is a buffer that overlaps its neighbour).
struct Aliasing {
    const char* what;
    // Positions count in blocks of MaxFrames, so 4.5 starts half a block, 256 samples, into block
    // 4.
    float in[PannerInputs];
    float out[PannerOutputs];
};

const Aliasing AliasingCases[] = {
    {"outputs 2 and 5 one buffer", {0, 1, 2, 3}, {4, 5, 6, 7, 5, 8, 9, 10, 11, 12}},
    {"outputs 6 and 7 one buffer", {0, 1, 2, 3}, {4, 5, 6, 7, 8, 9, 9, 10, 11, 12}},
    {"all ten outputs one spare buffer", {0, 1, 2, 3}, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
    {"unused outputs one spare buffer, used ones apart", {0, 1, 2, 3}, {4, 5, 4, 4, 6, 7, 4, 8, 4, 9}},
    {"in place, and output 10 shares output 1's buffer", {0, 1, 2, 3}, {0, 4, 5, 1, 6, 2, 7, 3, 8, 0}},
    {"in place with two inputs on one buffer", {0, 0, 1, 2}, {0, 3, 4, 1, 5, 6, 2, 7, 8, 9}},
    {"outputs overlapping their neighbours", {0, 1, 2, 3}, {4, 4.5f, 5, 5.5f, 6, 6.5f, 7, 7.5f, 8, 8.5f}},
    {"outputs starting inside inputs", {0, 1, 2, 3}, {0.5f, 4, 1.5f, 5, 2.5f, 6, 3.5f, 7, 8, 9}},
};

const Settings AliasingSettings[] = {
    {{0.2f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},      // input 1 on output 2 alone
    {{0.45f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},     // input 1 between outputs 4 and 5
    {{0.65f, 0.15f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f, 1.0f}},    // inputs 1 and 2 each between two
    {{0.5f, 0.2f, 1.0f, 0.65f}, {1.0f, 0.9f, 0.7f, 1.2f}},     // input 4 lower in order than input 3
    {{0.15f, 0.42f, 0.77f, 1.0f}, {1.0f, 0.5f, 2.0f, 0.8f}},
    {{0.25f, 0.25f, 0.3f, 0.35f}, {1.0f, 0.9f, 0.7f, 0.5f}},
};

// The block as the defining order runs it on the same pool: each frame reads
// the four inputs, then writes outputs 1 to 10 in turn.
void referenceBlock(PannerEffect& effect, std::vector<float>& pool, const Aliasing& layout, int frames, bool adding)
{
    // Inputs are read from the pool on every frame, so an output written on an earlier frame that
    // lands on a later input sample changes what that later frame reads.
    for (int i = 0; i < frames; ++i) {
        float a[PannerInputs];
        for (int j = 0; j < PannerInputs; ++j)
            a[j] = pool[static_cast<std::size_t>(layout.in[j] * MaxFrames) + i];
        for (int n = 0; n < PannerOutputs; ++n) {
            float& sample = pool[static_cast<std::size_t>(layout.out[n] * MaxFrames) + i];
            // When two outputs share a buffer, overwriting leaves the higher-numbered output's mix
            // and adding stacks both onto the sample.
            sample = adding ? sample + referenceSample(effect, a, n) : referenceSample(effect, a, n);
        }
    }
}

} // namespace

TEST_CASE("buffers that share memory end as the frame-by-frame order leaves them")
{
    // The highest block index in the layouts is 12, so 14 blocks hold every buffer with room to
    // spare.
    constexpr int PoolBlocks = 14;
    for (const Aliasing& layout : AliasingCases) {
        for (const Settings& s : AliasingSettings) {
            for (int frames : {1, 37, 200, MaxFrames}) {
                for (bool adding : {false, true}) {
                    CAPTURE(layout.what);
                    CAPTURE(s.pan[0]);
                    CAPTURE(frames);
                    CAPTURE(adding);
                    auto effect = makeEffect();
                    setAll(*effect, s.pan, s.gain);
                    std::vector<float> pool(PoolBlocks * MaxFrames);
                    // The whole pool is filled and later compared in full, so a write outside any
                    // buffer's frames is caught as well.
                    for (std::size_t k = 0; k < pool.size(); ++k)
                        pool[k] = testSample(static_cast<int>(k % 7), static_cast<int>(k));
                    // The expected pool starts from the same contents and is run through the
                    // frame-by-frame order before the effect touches the real pool.
                    std::vector<float> expected = pool;
                    referenceBlock(*effect, expected, layout, frames, adding);

                    float* inputs[PannerInputs];
                    float* outputs[PannerOutputs];
                    for (int j = 0; j < PannerInputs; ++j)
                        inputs[j] = pool.data() + static_cast<std::size_t>(layout.in[j] * MaxFrames);
                    for (int n = 0; n < PannerOutputs; ++n)
                        outputs[n] = pool.data() + static_cast<std::size_t>(layout.out[n] * MaxFrames);
                    if (adding)
                        effect->processAdding(inputs, outputs, frames);
                    else
                        effect->processOverwriting(inputs, outputs, frames);

                    int wrong = 0;
                    std::size_t firstWrong = 0;
                    // Counts every sample that differs and keeps the first one's index, so a
                    // failure shows where the effect first left that order.
                    for (std::size_t k = 0; k < pool.size(); ++k)
                        if (pool[k] != expected[k] && wrong++ == 0)
                            firstWrong = k;
                    CAPTURE(firstWrong);
                    CHECK(wrong == 0);
                }
            }
        }
    }
}
