// The shipped engine against the per-sample reference: ten seconds of mixed
// material, settings changing between blocks, every quality, block lengths
// around the chunk size, both entries, every kernel the CPU offers. Every
// output sample and every peak must match bit for bit.
#include "effects/reverb/engine/reverb_engine.h"
#include "reference_reverb.h"
#include "test_signals.h"

#include <doctest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sse2 is listed without a check as the baseline; Avx2 and Avx512 are added only when
// simdKernelSupported reports that this processor runs them. Each test loops over this list, so a
// machine without the wide kernels still compares Sse2 against the reference.
std::vector<SimdKernel> availableKernels()
{
    std::vector<SimdKernel> kernels{SimdKernel::Sse2};
    for (const SimdKernel wider : {SimdKernel::Avx2, SimdKernel::Avx512})
        if (simdKernelSupported(wider))
            kernels.push_back(wider);
    return kernels;
}

// Steps the quality through 4, 6, 8, 10 and back to the start: 4 gives 6, 8 gives 10, and 10 wraps
// to 4. Change 4 uses it, so the comb count always moves away from the quality the run began with.
int nextQuality(int quality) { return quality == 10 ? 4 : quality + 2; }

// Settings changes, applied to both engines at the first block boundary at
// or after their frame.
template <typename Engine>
void applyChange(Engine& e, int change, int startQuality)
{
    // Each case is written once for the template Engine, so the reference and the shipped engine
    // get the same setter calls in the same order. A mismatch therefore comes from processing, not
    // from the two being set up differently. Case 20 returns combCount to the starting quality,
    // and case 21 zeroes both peaks.
    switch (change) {
    case 0: applyInitialProgram(e, startQuality); break;
    case 1: e.setRoomSize(200.0f / 203.0f); e.setDamping(0.6f); break;
    case 2: e.setTailHold(0.5f); break;
    case 3: e.setTailHold(0.0f); break;
    case 4: e.combCount = static_cast<std::uint8_t>(nextQuality(startQuality)); e.clearTank(); break;
    case 5:
        e.gateEnabled = true;
        e.gateThreshold = gateThresholdFor(20);
        e.gateHoldLength = samplesFor(10);
        e.gateReleaseStep = stepFor(50);
        break;
    case 6: e.clearPreDelay(); e.preDelayLength = samplesFor(100); break;
    case 7: e.setDamping(0.0f); e.setRoomSize(178.0f / 203.0f); break;
    case 8: e.highPassAmount = 100.0f / 600.0f; e.lowPassAmount = 99.0f / 600.0f; break;
    case 9: e.panorama = 0; break;
    case 10: e.panorama = 40; e.setDry(1.58f); break;
    case 11: e.muted = true; break;
    case 12: e.muted = false; e.combCount = 10; e.clearTank(); break;
    case 13: e.gateThreshold = gateThresholdFor(60); e.clearPreDelay(); e.preDelayLength = 0; break;
    case 14: e.setTailHold(0.5f); e.clearTank(); break;  // refused while held
    case 15: e.setTailHold(0.0f); e.setDamping(1.0f); e.setRoomSize(1.0f); break;
    case 16: e.preDelayLength = 1; e.combCount = 4; e.clearTank(); e.gateEnabled = false; break;
    case 17: e.setWet(0.0f); e.setDry(1.0f); e.gateAttackStep = stepFor(50); break;
    case 18:
        e.setWet(2.0f);
        e.combCount = 8;
        e.clearTank();
        e.panorama = 12;
        e.gateEnabled = true;
        e.gateHoldLength = 0;
        break;
    case 19: e.setDamping(0.3f); e.lowPassAmount = 0.0f; e.highPassAmount = 0.0f; e.preDelayLength = 4410; break;
    case 20: e.combCount = static_cast<std::uint8_t>(startQuality); e.clearTank(); e.setRoomSize(0.0f); break;
    case 21: e.peakLeft = 0.0f; e.peakRight = 0.0f; break;
    default: break;
    }
}

// One entry of the schedule: `change` picks a case of applyChange, and `frame` is the earliest
// input frame at which it may be applied.
struct Change {
    std::size_t frame;
    int change;
};

// Frames must ascend, because runScenario walks this list with a single cursor; an entry placed
// before an earlier-framed one would be applied late. Changes 2, 3 and 21 appear twice, so they
// also act on a state left by later changes.
const Change schedule[] = {
    {0, 0},       {20000, 1},   {40000, 2},   {60000, 3},   {70000, 4},   {90000, 5},   {110000, 6},
    {125000, 21}, {130000, 7},  {150000, 8},  {170000, 9},  {180000, 10}, {200000, 11}, {210000, 12},
    {230000, 13}, {250000, 14}, {270000, 15}, {290000, 16}, {310000, 17}, {330000, 18}, {350000, 19},
    {365000, 21}, {380000, 20}, {400000, 2},  {420000, 3},
};

struct Run {
    StereoBuffer out;
    std::vector<float> peaks;  // left and right after every block
};

template <typename Engine>
Run runScenario(Engine& engine, const StereoBuffer& in, int block, int quality, bool adding)
{
    // In adding mode the output is prefilled with seeded noise before any block runs.
    // processAdding must therefore add onto what is already there; an entry that overwrote the
    // output would differ from the reference. The seed is fixed, so both engines start from the
    // same prefill.
    Run run{StereoBuffer(in.frames()), {}};
    TestNoise prefill(777u);
    if (adding)
        for (std::size_t n = 0; n < in.frames(); ++n) {
            run.out.left[n] = 0.25f * prefill.next();
            run.out.right[n] = 0.25f * prefill.next();
        }
    std::size_t nextChange = 0;
    // Changes land only on block starts. With block 4096, the change at frame 20000 waits for the
    // block starting at 20480 (5 × 4096). With block 1 it applies at exactly 20000. Both engines
    // see the same boundary, so they still agree.
    for (std::size_t at = 0; at < in.frames(); at += block) {
        while (nextChange < sizeof schedule / sizeof schedule[0] && schedule[nextChange].frame <= at)
            applyChange(engine, schedule[nextChange++].change, quality);
        // The last block takes whatever frames remain, so a block length that does not divide the
        // input ends with one short block.
        const int n = static_cast<int>(std::min<std::size_t>(in.frames() - at, block));
        // The process entries take non-const float pointers, hence the cast. Each row pointer is
        // offset to the block's first frame.
        float* inputs[2] = {const_cast<float*>(&in.left[at]), const_cast<float*>(&in.right[at])};
        float* outputs[2] = {&run.out.left[at], &run.out.right[at]};
        if (adding)
            engine.processAdding(inputs, outputs, n);
        else
            engine.processOverwriting(inputs, outputs, n);
        // Peaks are pushed after every block, left then right. A peak that drifts during the run
        // is caught even though change 21 later zeroes both.
        run.peaks.push_back(engine.peakLeft);
        run.peaks.push_back(engine.peakRight);
    }
    return run;
}

// The first `frames` frames of tenSecondsOfMaterial().
StereoBuffer openingOfMaterial(std::size_t frames)
{
    // The whole material is built and then truncated. `frames` must not exceed its length, because
    // the copies are not bounded.
    const StereoBuffer material = tenSecondsOfMaterial();
    StereoBuffer in(frames);
    std::copy(material.left.begin(), material.left.begin() + frames, in.left.begin());
    std::copy(material.right.begin(), material.right.begin() + frames, in.right.begin());
    return in;
}

// The "Inicial" program at `quality` in the reference and in `engine`, which
// runs on `kernel`.
void setUpInicial(ReferenceReverb& reference, ReverbEngine& engine, SimdKernel kernel, int quality)
{
    // REQUIRE ends the test case if the kernel cannot be selected. Without it, a failed switch
    // could pass by running whatever kernel was already active.
    REQUIRE(engine.selectKernel(kernel));
    applyInitialProgram(reference, quality);
    applyInitialProgram(engine, quality);
}

// Both over `in` in blocks of `block`: every output sample must match.
// Returns the engine's outputs.
StereoBuffer checkSameOutput(ReferenceReverb& reference, ReverbEngine& engine, const StereoBuffer& in, int block)
{
    // Reference and engine each run over the same input in the same block length. The two channels
    // are checked separately, so a mismatch on one still reports the other.
    const StereoBuffer expected = runBlocks(reference, in, block);
    StereoBuffer got = runBlocks(engine, in, block);
    CHECK(firstDifference(got.left, expected.left) == -1);
    CHECK(firstDifference(got.right, expected.right) == -1);
    return got;
}

// "Inicial" at `quality` in the reference and in `engine` on `kernel`, over
// `in` in blocks of 512: every output sample must match. Returns the
// engine's outputs.
StereoBuffer checkInicialAgainstReference(ReverbEngine& engine, SimdKernel kernel, int quality,
                                          const StereoBuffer& in)
{
    // make_unique keeps the reference object off the stack, as every test in this file does for
    // both engines.
    auto reference = std::make_unique<ReferenceReverb>();
    setUpInicial(*reference, engine, kernel, quality);
    return checkSameOutput(*reference, engine, in, 512);
}

}  // namespace

TEST_CASE("shipped engine equals the reference bit for bit on ten seconds of changing material")
{
    const StereoBuffer in = tenSecondsOfMaterial();
    // 1 and 7 are far below a chunk. 225 and 226 straddle the shortest left all-pass length. 4096
    // spans several chunks per call.
    const int blocks[] = {1, 7, 64, 225, 226, 512, 4096};
    for (const bool adding : {false, true})
        for (const int quality : {4, 6, 8, 10})
            for (const int block : blocks) {
                // The reference runs once per mode, quality and block length. Every available
                // kernel is then compared against that same expected Run, each in a fresh engine
                // so no state carries over between kernels.
                auto reference = std::make_unique<ReferenceReverb>();
                const Run expected = runScenario(*reference, in, block, quality, adding);
                for (const SimdKernel kernel : availableKernels()) {
                    CAPTURE(adding);
                    CAPTURE(quality);
                    CAPTURE(block);
                    // The kernel's name is held in a named local, which CAPTURE shows when a check
                    // in this iteration fails.
                    const std::string kernelText = simdKernelName(kernel);
                    CAPTURE(kernelText);
                    auto engine = std::make_unique<ReverbEngine>();
                    REQUIRE(engine->selectKernel(kernel));
                    const Run got = runScenario(*engine, in, block, quality, adding);
                    CHECK(firstDifference(got.out.left, expected.out.left) == -1);
                    CHECK(firstDifference(got.out.right, expected.out.right) == -1);
                    CHECK(firstDifference(got.peaks, expected.peaks) == -1);
                }
            }
}

TEST_CASE("impulse response of the tank equals the reference in every quality mode")
{
    // A unit impulse on both channels at frame 0, then silence. In blocks of 512, the 44100 frames
    // make 86 full blocks and a final block of 68.
    StereoBuffer impulse(44100);
    impulse.left[0] = 1.0f;
    impulse.right[0] = 1.0f;
    for (const int quality : {4, 6, 8, 10})
        for (const SimdKernel kernel : availableKernels()) {
            CAPTURE(quality);
            const std::string kernelText = simdKernelName(kernel);
            CAPTURE(kernelText);
            auto engine = std::make_unique<ReverbEngine>();
            const StereoBuffer got = checkInicialAgainstReference(*engine, kernel, quality, impulse);
            // The response is really there (the tank was not silent).
            float energy = 0.0f;
            // Sum of squares of the left output. The threshold rejects the case where both engines
            // match only because both stayed silent.
            for (float x : got.left)
                energy += x * x;
            CHECK(energy > 1e-4f);
        }
}

// The kernels step a tile without flushing only where every delayed sample
// is of a size that makes flushing pointless; loud enough input fills the
// comb lines with samples the quick test sends the careful way.
TEST_CASE("input far above full scale matches the reference in every quality mode")
{
    // The noise is scaled by each loudness. 22050 frames in blocks of 512 make 43 full blocks plus
    // one of 34.
    for (const float loudness : {100.0f, 1e8f, 1e19f})
        for (const int quality : {4, 6, 8, 10})
            for (const SimdKernel kernel : availableKernels()) {
                CAPTURE(loudness);
                CAPTURE(quality);
                const std::string kernelText = simdKernelName(kernel);
                CAPTURE(kernelText);
                StereoBuffer in(22050);
                TestNoise noise(99u);
                for (std::size_t n = 0; n < in.frames(); ++n) {
                    in.left[n] = loudness * noise.next();
                    in.right[n] = loudness * noise.next();
                }
                auto engine = std::make_unique<ReverbEngine>();
                checkInicialAgainstReference(*engine, kernel, quality, in);
                // The lines really hold samples of 2 and more.
                const CombFilter& comb = engine->leftCombs[0];
                // Starting from 0 means an all-zero line yields 0 and fails the check below.
                float largest = 0.0f;
                for (int n = 0; n < comb.length; ++n)
                    largest = std::max(largest, std::abs(comb.buffer[n]));
                CHECK(largest >= 2.0f);
            }
}

TEST_CASE("processing in place (outputs are the inputs) matches the reference")
{
    // 88200 frames in steps of 300 make exactly 294 blocks. The fixed count of 300 passed to each
    // call therefore never runs past the buffers.
    const StereoBuffer in = openingOfMaterial(88200);
    for (const bool muted : {false, true}) {
        CAPTURE(muted);
        auto reference = std::make_unique<ReferenceReverb>();
        auto engine = std::make_unique<ReverbEngine>();
        applyInitialProgram(*reference);
        applyInitialProgram(*engine);
        // With dry at 1 the input itself reaches the output, so in-place processing is only right
        // if each input sample is read before its slot is written. The muted pass checks the same
        // for a muted engine.
        reference->setDry(1.0f);
        engine->setDry(1.0f);
        reference->muted = muted;
        engine->muted = muted;
        StereoBuffer a = in;
        StereoBuffer b = in;
        // Each engine gets its own copy of the input (a for the reference, b for the engine) and
        // is handed the same rows as inputs and outputs. The two results are then compared with
        // each other directly.
        for (std::size_t at = 0; at < in.frames(); at += 300) {
            float* ra[2] = {&a.left[at], &a.right[at]};
            float* rb[2] = {&b.left[at], &b.right[at]};
            reference->processOverwriting(ra, ra, 300);
            engine->processOverwriting(rb, rb, 300);
        }
        CHECK(firstDifference(a.left, b.left) == -1);
        CHECK(firstDifference(a.right, b.right) == -1);
    }
}

TEST_CASE("pair counts the effect never sets (odd, none, too many) still match the reference")
{
    const StereoBuffer in = openingOfMaterial(30000);
    // setUpInicial passes these numbers through as the quality. 12 exceeds the ten pairs (indices
    // 0 to 9, as the loop in the next test shows), and 0 runs no pair at all. 30000 frames in
    // blocks of 300 make exactly 100 blocks.
    for (const int pairs : {0, 1, 3, 5, 7, 9, 12})
        for (const SimdKernel kernel : availableKernels()) {
            CAPTURE(pairs);
            const std::string kernelText = simdKernelName(kernel);
            CAPTURE(kernelText);
            auto reference = std::make_unique<ReferenceReverb>();
            auto engine = std::make_unique<ReverbEngine>();
            setUpInicial(*reference, *engine, kernel, pairs);
            checkSameOutput(*reference, *engine, in, 300);
        }
}

TEST_CASE("combs given weights of their own still match the reference")
{
    // The engine gives every comb the same feedback and damping, and the
    // kernels may lean on that; a comb whose fields are set apart (as a
    // setter running during a block can leave them) must still step with
    // its own.
    const StereoBuffer in = openingOfMaterial(30000);
    for (const int quality : {4, 10})
        for (const SimdKernel kernel : availableKernels()) {
            CAPTURE(quality);
            const std::string kernelText = simdKernelName(kernel);
            CAPTURE(kernelText);
            auto reference = std::make_unique<ReferenceReverb>();
            auto engine = std::make_unique<ReverbEngine>();
            setUpInicial(*reference, *engine, kernel, quality);
            // All ten pairs are set, even those quality 4 leaves idle, and this happens after
            // setUpInicial so the program cannot overwrite them. Feedback runs from 0.7 (left comb
            // 0) to 0.915 (right comb 9: 0.7 + 0.225 − 0.01). Damping runs from 0 to 0.47. Every
            // comb thus differs, so a kernel that shares one comb's weights with another diverges.
            for (int i = 0; i < 10; ++i)
                for (int side = 0; side < 2; ++side) {
                    const float feedback = 0.7f + 0.025f * static_cast<float>(i) - 0.01f * static_cast<float>(side);
                    const float damping = 0.05f * static_cast<float>(i) + 0.02f * static_cast<float>(side);
                    CombFilter& comb = (side == 0 ? engine->leftCombs : engine->rightCombs)[i];
                    ReferenceComb& twin = (side == 0 ? reference->leftCombs : reference->rightCombs)[i];
                    // The chained assignment gives the comb and its twin the identical float.
                    comb.feedback = twin.feedback = feedback;
                    comb.dampingWeight1 = twin.dampingWeight1 = damping;
                    comb.dampingWeight2 = twin.dampingWeight2 = 1.0f - damping;
                }
            checkSameOutput(*reference, *engine, in, 300);
        }
}
