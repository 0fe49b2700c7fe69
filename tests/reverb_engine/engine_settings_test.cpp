// The setters and what they leave in the engine and its twenty combs:
// construction, the room-size and damping maps, tail hold, clearing, the
// quality setting.
#include "effects/reverb/engine/reverb_engine.h"
#include "test_signals.h"

#include <doctest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Both sides of every pair are checked, including pairs the quality setting leaves idle, so a
// setter must reach all twenty combs. The comparisons are exact floats.
void checkEveryComb(const ReverbEngine& e, float feedback, float weight1, float weight2)
{
    for (int i = 0; i < ReverbEngine::pairCount; ++i)
        for (const CombFilter* comb : {&e.leftCombs[i], &e.rightCombs[i]}) {
            CHECK(comb->feedback.get() == feedback);
            CHECK(comb->dampingWeight1.get() == weight1);
            CHECK(comb->dampingWeight2.get() == weight2);
        }
}

// Compares bit patterns, so -0.0f counts as non-zero. A clear that left negative zeros fails here,
// where a == 0.0f test would pass.
bool lineIsZero(const float* line, int length)
{
    for (int i = 0; i < length; ++i)
        if (bitsOf(line[i]) != 0u)
            return false;
    return true;
}

}  // namespace

TEST_CASE("construction leaves the documented starting values")
{
    auto e = std::make_unique<ReverbEngine>();
    CHECK(e->wetGain.get() == 1.0f);
    CHECK(e->dryGain.get() == 0.0f);
    CHECK(e->roomSize.get() == doctest::Approx(0.9099097).epsilon(1e-7));
    CHECK(e->damping.get() == 0.275f);
    CHECK(e->tailHoldMode.get() == 0.0f);
    CHECK(e->inputGain.get() == 0.015f);
    CHECK(e->highPassAmount.get() == 0.5f);
    CHECK(e->lowPassAmount.get() == 0.5f);
    CHECK(e->peakLeft.get() == 0.0f);
    CHECK(e->peakRight.get() == 0.0f);
    CHECK_FALSE(e->muted.get());
    CHECK_FALSE(e->gateEnabled.get());
    CHECK(e->gateState == 0);
    CHECK(e->gateLevel == 0.0f);
    // Every comb starts with feedback equal to roomSize and damping weights 0.275 and 0.725.
    checkEveryComb(*e, e->roomSize.get(), 0.275f, 1.0f - 0.275f);
    // Of the left lengths, the first nine ascend and the tenth, 1046, is the shortest. Each right
    // line is 23 longer, e.g. 1116 gives 1139. The all-passes below follow the same rule, e.g. 225
    // gives 248.
    const std::int32_t left[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617, 1680, 1046};
    for (int i = 0; i < ReverbEngine::pairCount; ++i) {
        CHECK(e->leftCombs[i].length == left[i]);
        CHECK(e->rightCombs[i].length == left[i] + 23);
    }
    const std::int32_t allpass[] = {556, 441, 341, 225};
    for (int i = 0; i < ReverbEngine::allpassCount; ++i) {
        CHECK(e->leftAllpasses[i].length == allpass[i]);
        CHECK(e->rightAllpasses[i].length == allpass[i] + 23);
        CHECK(e->leftAllpasses[i].feedback == 0.5f);
    }
}

TEST_CASE("room size maps logarithmically onto the comb feedback")
{
    struct Case {
        float x;
        double feedback;
        double tolerance;  // 0: exact in float
    };
    // Inputs of 1 and 2 both give the top feedback 0.97999817, and 0 and −1 both give 0.65.
    // Out-of-range inputs are therefore clamped rather than extended. A tolerance of 0 selects an
    // exact float comparison.
    const Case cases[] = {
        {200.0f / 203.0f, 0.9785, 5e-5},  // RoomSize 200
        {3.0f / 203.0f, 0.6781, 5e-5},    // RoomSize 3
        {1.0f, 0.97999817f, 0.0},
        {0.0f, 0.65f, 0.0},
        {2.0f, 0.97999817f, 0.0},   // clamped to the top
        {-1.0f, 0.65f, 0.0},        // clamped to the bottom
    };
    for (const Case& c : cases) {
        CAPTURE(c.x);
        auto e = std::make_unique<ReverbEngine>();
        e->setRoomSize(c.x);
        const float feedback = e->roomSize.get();
        if (c.tolerance == 0.0)
            CHECK(feedback == static_cast<float>(c.feedback));
        else
            CHECK(std::fabs(feedback - c.feedback) < c.tolerance);
        // With the tail not held, the effective feedback is the room-size feedback itself.
        CHECK(e->effectiveFeedback.get() == feedback);
        checkEveryComb(*e, feedback, 0.275f, 1.0f - 0.275f);
    }
}

TEST_CASE("damping 1 gives weights 0.55 and 0.45 in all twenty combs")
{
    auto e = std::make_unique<ReverbEngine>();
    // The ends of the damping map: 1 gives weights 0.55 and 0.45, and 0 gives 0 and 1. Each pair
    // sums to 1.
    e->setDamping(1.0f);
    CHECK(e->damping.get() == 0.55f);
    CHECK(e->effectiveDamping.get() == 0.55f);
    checkEveryComb(*e, e->roomSize.get(), 0.55f, 0.45f);
    e->setDamping(0.0f);
    checkEveryComb(*e, e->roomSize.get(), 0.0f, 1.0f);
}

TEST_CASE("wet and dry gains are three and two times their settings")
{
    auto e = std::make_unique<ReverbEngine>();
    // 0.5 becomes wet 1.5 and 0.25 becomes dry 0.5.
    e->setWet(0.5f);
    e->setDry(0.25f);
    CHECK(e->wetGain.get() == 1.5f);
    CHECK(e->dryGain.get() == 0.5f);
}

TEST_CASE("holding the tail sets feedback 1, no damping, no input; releasing restores the settings")
{
    auto e = std::make_unique<ReverbEngine>();
    e->setRoomSize(0.5f);
    e->setDamping(0.4f);
    const float room = e->roomSize.get();
    const float damp = e->damping.get();
    // Both 0.5 and 1.0 hold the tail. isTailHeld answers with the float 1.0 or 0.0.
    for (const float mode : {0.5f, 1.0f}) {
        e->setTailHold(mode);
        CHECK(e->isTailHeld() == 1.0f);
        CHECK(e->effectiveFeedback.get() == 1.0f);
        CHECK(e->effectiveDamping.get() == 0.0f);
        CHECK(e->inputGain.get() == 0.0f);
        checkEveryComb(*e, 1.0f, 0.0f, 1.0f);
    }
    // Settings made while held are kept for the release.
    e->setRoomSize(1.0f);
    // Although roomSize has just been raised, the combs stay at feedback 1 while held.
    checkEveryComb(*e, 1.0f, 0.0f, 1.0f);
    e->setTailHold(0.0f);
    CHECK(e->isTailHeld() == 0.0f);
    CHECK(e->inputGain.get() == 0.015f);
    // On release the combs take the feedback set while held (0.97999817 from setRoomSize(1.0f))
    // and the damping saved before the hold. The next line shows this differs from the pre-hold
    // room size, so the check can tell the two apart.
    checkEveryComb(*e, 0.97999817f, damp, 1.0f - damp);
    CHECK(room != 0.97999817f);
}

TEST_CASE("clearing the tank is refused while the tail is held, and clears every line otherwise")
{
    auto e = std::make_unique<ReverbEngine>();
    // Only the first four pairs run, so the planted samples below are the only content in pairs 5
    // to 10. 20000 frames in blocks of 512 make 39 full blocks plus one of 32.
    e->combCount = 4;
    StereoBuffer noise(20000);
    TestNoise source(5u);
    for (std::size_t n = 0; n < noise.frames(); ++n)
        noise.left[n] = noise.right[n] = 0.5f * source.next();
    runBlocks(*e, noise, 512);
    // Pairs 5-10 have not run: put something in them too.
    for (int i = 4; i < ReverbEngine::pairCount; ++i)
        e->leftCombs[i].buffer[7] = e->rightCombs[i].buffer[9] = 0.25f;
    // Saved to show that clearTank zeroes the lines but keeps each comb's filter state and
    // position.
    const float store = e->leftCombs[0].filterStore;
    const std::int32_t index = e->leftCombs[0].index;
    REQUIRE_FALSE(lineIsZero(e->leftCombs[0].buffer, e->leftCombs[0].length));

    // While held, clearTank must leave every line as it was, including the planted sample in pair
    // 10.
    e->setTailHold(0.5f);
    e->clearTank();
    CHECK_FALSE(lineIsZero(e->leftCombs[0].buffer, e->leftCombs[0].length));
    CHECK_FALSE(lineIsZero(e->leftAllpasses[0].buffer, e->leftAllpasses[0].length));
    CHECK(e->leftCombs[9].buffer[7] == 0.25f);

    e->setTailHold(0.0f);
    e->clearTank();
    for (int i = 0; i < ReverbEngine::pairCount; ++i) {
        CAPTURE(i);
        CHECK(lineIsZero(e->leftCombs[i].buffer, e->leftCombs[i].length));
        CHECK(lineIsZero(e->rightCombs[i].buffer, e->rightCombs[i].length));
    }
    for (int i = 0; i < ReverbEngine::allpassCount; ++i) {
        CHECK(lineIsZero(e->leftAllpasses[i].buffer, e->leftAllpasses[i].length));
        CHECK(lineIsZero(e->rightAllpasses[i].buffer, e->rightAllpasses[i].length));
    }
    CHECK(e->leftCombs[0].filterStore == store);
    CHECK(e->leftCombs[0].index == index);
}

TEST_CASE("the quality setting runs the first pairs only; the others stand still")
{
    // 3000 frames in blocks of 300 make 10 blocks. A running comb's index ends at 3000 mod its
    // length: for left comb 0, 3000 − 2 × 1116 = 768. Idle combs keep index 0 and an all-zero
    // line.
    for (const int quality : {4, 6, 8, 10}) {
        CAPTURE(quality);
        auto e = std::make_unique<ReverbEngine>();
        e->combCount = static_cast<std::uint8_t>(quality);
        StereoBuffer noise(3000);
        TestNoise source(9u);
        for (std::size_t n = 0; n < noise.frames(); ++n)
            noise.left[n] = noise.right[n] = source.next();
        runBlocks(*e, noise, 300);
        for (int i = 0; i < ReverbEngine::pairCount; ++i) {
            CAPTURE(i);
            const bool runs = i < quality;
            CHECK(e->leftCombs[i].index == (runs ? 3000 % e->leftCombs[i].length : 0));
            CHECK(e->rightCombs[i].index == (runs ? 3000 % e->rightCombs[i].length : 0));
            CHECK(lineIsZero(e->leftCombs[i].buffer, e->leftCombs[i].length) == !runs);
        }
    }
}

TEST_CASE("a kernel is selected only where the processor has it")
{
    auto e = std::make_unique<ReverbEngine>();
    // Sse2 must always be selectable. A refused selection leaves the previous kernel in place,
    // which is why Sse2 is expected when Avx2 is absent.
    CHECK(e->selectKernel(SimdKernel::Sse2));
    CHECK(e->kernel() == SimdKernel::Sse2);
    CHECK(e->selectKernel(SimdKernel::Avx2) == cpuHasAvx2());
    CHECK(e->kernel() == (cpuHasAvx2() ? SimdKernel::Avx2 : SimdKernel::Sse2));
    CHECK(e->selectKernel(SimdKernel::Avx512) == cpuHasAvx512());
    if (cpuHasAvx512())
        CHECK(e->kernel() == SimdKernel::Avx512);
    // A new engine starts on the widest kernel the processor has.
    CHECK(std::make_unique<ReverbEngine>()->kernel() == widestSimdKernel());
}

TEST_CASE("the kernels a test build names are there to test")
{
    // A build whose emulator must run the wide kernels names them, so that
    // they cannot drop out of its tests unnoticed.
    const char* named = std::getenv("REVERB_TEST_KERNELS");
    // With the variable unset, the test checks nothing and passes.
    if (named == nullptr)
        return;
    std::istringstream names(named);
    std::string name;
    // Names are separated by whitespace. A name that matches no kernel keeps supported false and
    // fails, as does a matching kernel this processor cannot run.
    while (names >> name) {
        bool supported = false;
        for (const SimdKernel kernel : {SimdKernel::Sse2, SimdKernel::Avx2, SimdKernel::Avx512})
            if (name == simdKernelName(kernel))
                supported = simdKernelSupported(kernel);
        CHECK_MESSAGE(supported, name << " does not run here");
    }
}
