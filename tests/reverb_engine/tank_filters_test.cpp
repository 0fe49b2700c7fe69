// The tank's two building blocks, one sample at a time: the comb and the
// all-pass steps, and the flush of denormals and -0.0 where they read.
#include "effects/reverb/engine/allpass_filter.h"
#include "effects/reverb/engine/comb_filter.h"
#include "effects/reverb/engine/reverb_engine.h"
#include "reference_reverb.h"
#include "test_signals.h"

#include <doctest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

TEST_CASE("a comb reads denormals and -0.0 from its line as +0.0")
{
    const float denormal = std::numeric_limits<float>::denorm_min() * 7136.0f;  // about 1e-41
    const float cases[] = {1e-40f, -1e-40f, denormal, -0.0f};
    for (const float stored : cases) {
        CAPTURE(stored);
        std::vector<float> line(4, 0.0f);
        CombFilter comb;
        comb.attach(line.data(), 4);
        comb.setFeedback(0.5f);
        comb.setDamping(0.25f);
        line[0] = stored;
        const float out = comb.process(0.0f);
        CHECK(bitsOf(out) == 0u);
        CHECK(bitsOf(comb.filterStore) == 0u);
    }
}

TEST_CASE("comb step: the output is the delayed sample, the line takes input plus store times feedback")
{
    std::vector<float> line(3, 0.0f);
    CombFilter comb;
    comb.attach(line.data(), 3);
    comb.setFeedback(0.5f);
    comb.setDamping(0.25f);  // weights 0.25 (store) and 0.75 (line)
    // Impulse in; it comes out three samples later, then its filtered echo.
    const float expected[] = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.375f};
    for (int n = 0; n < 7; ++n) {
        CAPTURE(n);
        CHECK(comb.process(n == 0 ? 1.0f : 0.0f) == expected[n]);
    }
    // 0.375 * 0.75 + 0.046875 * 0.25: the echo, plus what is left of the first store.
    CHECK(comb.filterStore == 0.29296875f);
    CHECK(comb.index == 1);
}

TEST_CASE("one all-pass section answers an impulse with -1, then 1, 0.5, 0.25 every length")
{
    const int length = 5;
    std::vector<float> line(length, 0.0f);
    AllpassFilter section;
    section.attach(line.data(), length);
    std::vector<float> out;
    for (int n = 0; n < 4 * length + 1; ++n)
        out.push_back(section.process(n == 0 ? 1.0f : 0.0f));
    for (int n = 0; n < static_cast<int>(out.size()); ++n) {
        CAPTURE(n);
        float expected = 0.0f;
        if (n == 0)
            expected = -1.0f;
        else if (n % length == 0)
            expected = 1.0f / static_cast<float>(1 << (n / length - 1));
        CHECK(out[n] == expected);
    }
}

TEST_CASE("an all-pass reads denormals and -0.0 from its line as +0.0")
{
    for (const float stored : {1e-40f, -1e-40f, -0.0f}) {
        CAPTURE(stored);
        std::vector<float> line(2, 0.0f);
        AllpassFilter section;
        section.attach(line.data(), 2);
        line[0] = stored;
        CHECK(bitsOf(section.process(0.0f)) == 0u);  // b - s = +0 - +0
        CHECK(bitsOf(line[0]) == 0u);
    }
}

TEST_CASE("block processing flushes a filter store that decays into the denormals")
{
    // A store of 1e-38 times a damping weight of at most 0.55 is a denormal
    // at the next sample, so it must become +0.0 there, in every kernel.
    for (const SimdKernel kernel : {SimdKernel::Sse2, SimdKernel::Avx2, SimdKernel::Avx512}) {
        if (!simdKernelSupported(kernel))
            continue;
        for (const int quality : {4, 10}) {
            for (const int block : {1, 8, 64}) {
                CAPTURE(quality);
                CAPTURE(block);
                auto engine = std::make_unique<ReverbEngine>();
                auto reference = std::make_unique<ReferenceReverb>();
                REQUIRE(engine->selectKernel(kernel));
                applyInitialProgram(*engine, quality);
                applyInitialProgram(*reference, quality);
                for (int i = 0; i < quality; ++i) {
                    engine->leftCombs[i].filterStore = 1e-38f;
                    engine->rightCombs[i].filterStore = -1e-38f;
                    reference->leftCombs[i].filterStore = 1e-38f;
                    reference->rightCombs[i].filterStore = -1e-38f;
                }
                const StereoBuffer silence(block);
                const StereoBuffer got = runBlocks(*engine, silence, block);
                const StereoBuffer expected = runBlocks(*reference, silence, block);
                CHECK(firstDifference(got.left, expected.left) == -1);
                for (int i = 0; i < quality; ++i) {
                    CHECK(bitsOf(engine->leftCombs[i].filterStore) == 0u);
                    CHECK(bitsOf(engine->rightCombs[i].filterStore) == 0u);
                }
            }
        }
    }
}

TEST_CASE("lines of tiny normal samples still lead to flushed filter stores")
{
    // Damping 1 weighs the delayed sample by 0.45: from 1.5 * 2^-126 that is
    // a denormal store, which must become +0.0. The kernels skip the flushes
    // only when every delayed sample is at least 2^-98; the values around
    // that bound check both sides of it.
    const float smallestNormal = std::numeric_limits<float>::min();
    for (const float stored : {1.5f * smallestNormal, std::ldexp(1.0f, -110), std::ldexp(0.99f, -98),
                               std::ldexp(1.0f, -98), std::ldexp(1.0f, -90)}) {
        for (const SimdKernel kernel : {SimdKernel::Sse2, SimdKernel::Avx2, SimdKernel::Avx512}) {
            if (!simdKernelSupported(kernel))
                continue;
            CAPTURE(stored);
            CAPTURE(static_cast<int>(kernel));
            auto engine = std::make_unique<ReverbEngine>();
            auto reference = std::make_unique<ReferenceReverb>();
            REQUIRE(engine->selectKernel(kernel));
            applyInitialProgram(*engine, 10);
            applyInitialProgram(*reference, 10);
            engine->setDamping(1.0f);
            reference->setDamping(1.0f);
            for (int i = 0; i < 10; ++i) {
                for (int n = 0; n < engine->leftCombs[i].length; ++n) {
                    const float sign = n % 2 == 0 ? 1.0f : -1.0f;
                    engine->leftCombs[i].buffer[n] = reference->leftCombs[i].buffer[n] = sign * stored;
                    engine->rightCombs[i].buffer[n] = reference->rightCombs[i].buffer[n] = -sign * stored;
                }
            }
            const StereoBuffer silence(512);
            const StereoBuffer got = runBlocks(*engine, silence, 512);
            const StereoBuffer expected = runBlocks(*reference, silence, 512);
            CHECK(firstDifference(got.left, expected.left) == -1);
            CHECK(firstDifference(got.right, expected.right) == -1);
            for (int i = 0; i < 10; ++i) {
                CHECK(bitsOf(engine->leftCombs[i].filterStore) == bitsOf(reference->leftCombs[i].filterStore));
                CHECK(bitsOf(engine->rightCombs[i].filterStore) == bitsOf(reference->rightCombs[i].filterStore));
            }
        }
    }
}

TEST_CASE("the last pairs flush their decaying stores while the first pairs keep the output loud")
{
    // The last two running pairs hold denormal samples and filter stores
    // that decay into the denormals some samples into the block, so their
    // lanes take the flushing step there; the pairs before them ring with
    // large samples, so the wet signal and everything after it stay loud
    // meanwhile.
    for (const SimdKernel kernel : {SimdKernel::Sse2, SimdKernel::Avx2, SimdKernel::Avx512}) {
        if (!simdKernelSupported(kernel))
            continue;
        for (const int quality : {6, 10}) {
            CAPTURE(static_cast<int>(kernel));
            CAPTURE(quality);
            auto engine = std::make_unique<ReverbEngine>();
            auto reference = std::make_unique<ReferenceReverb>();
            REQUIRE(engine->selectKernel(kernel));
            applyInitialProgram(*engine, quality);
            applyInitialProgram(*reference, quality);
            // The slowest low-pass: its output stays loud for a while even
            // where a sample's input went astray.
            engine->lowPassAmount = reference->lowPassAmount = 99.0f / 600.0f;
            TestNoise noise(31u);
            for (int i = 0; i < quality; ++i) {
                const bool quiet = i >= quality - 2;
                for (int n = 0; n < engine->leftCombs[i].length; ++n) {
                    const float left = quiet ? (n % 2 == 0 ? 1e-40f : -1e-40f) : 0.5f * noise.next();
                    engine->leftCombs[i].buffer[n] = reference->leftCombs[i].buffer[n] = left;
                }
                for (int n = 0; n < engine->rightCombs[i].length; ++n) {
                    const float right = quiet ? (n % 2 == 0 ? -1e-40f : 1e-40f) : 0.5f * noise.next();
                    engine->rightCombs[i].buffer[n] = reference->rightCombs[i].buffer[n] = right;
                }
                const float store = quiet ? 1e-20f : 0.0f;
                engine->leftCombs[i].filterStore = reference->leftCombs[i].filterStore = store;
                engine->rightCombs[i].filterStore = reference->rightCombs[i].filterStore = -store;
            }
            const StereoBuffer silence(512);
            const StereoBuffer got = runBlocks(*engine, silence, 64);
            const StereoBuffer expected = runBlocks(*reference, silence, 64);
            CHECK(firstDifference(got.left, expected.left) == -1);
            CHECK(firstDifference(got.right, expected.right) == -1);
            for (int i = 0; i < quality; ++i) {
                CHECK(bitsOf(engine->leftCombs[i].filterStore) == bitsOf(reference->leftCombs[i].filterStore));
                CHECK(bitsOf(engine->rightCombs[i].filterStore) == bitsOf(reference->rightCombs[i].filterStore));
            }
        }
    }
}

TEST_CASE("damping weights outside the usual range still flush every store the plain step flushes")
{
    // The kernels skip flushes only for weights the setters make (the
    // first in [0, 1], the second at least 1/4). Weights set on the combs
    // directly, beyond that, must take the flushing step, even where every
    // delayed sample is large: a second weight of 1e-37 makes denormal
    // stores out of samples of 1e-3, and one of 1/16 out of samples near the
    // smallest normal, which a first weight above 1 keeps growing.
    const float smallestNormal = std::numeric_limits<float>::min();
    const struct {
        float weight1;
        float weight2;
        float sample;
    } cases[] = {{0.5f, 1e-37f, 1e-3f}, {1.0625f, 0.0625f, 3.0f * smallestNormal}};
    for (const auto& c : cases)
        for (const SimdKernel kernel : {SimdKernel::Sse2, SimdKernel::Avx2, SimdKernel::Avx512}) {
            if (!simdKernelSupported(kernel))
                continue;
            for (const int quality : {4, 10}) {
                CAPTURE(c.weight2);
                CAPTURE(static_cast<int>(kernel));
                CAPTURE(quality);
                auto engine = std::make_unique<ReverbEngine>();
                auto reference = std::make_unique<ReferenceReverb>();
                REQUIRE(engine->selectKernel(kernel));
                applyInitialProgram(*engine, quality);
                applyInitialProgram(*reference, quality);
                for (int i = 0; i < 10; ++i) {
                    for (CombFilter* comb : {&engine->leftCombs[i], &engine->rightCombs[i]}) {
                        comb->dampingWeight1 = c.weight1;
                        comb->dampingWeight2 = c.weight2;
                    }
                    for (ReferenceComb* comb : {&reference->leftCombs[i], &reference->rightCombs[i]}) {
                        comb->dampingWeight1 = c.weight1;
                        comb->dampingWeight2 = c.weight2;
                    }
                    for (int n = 0; n < engine->leftCombs[i].length; ++n) {
                        const float sign = n % 3 == 0 ? -1.0f : 1.0f;
                        engine->leftCombs[i].buffer[n] = reference->leftCombs[i].buffer[n] = sign * c.sample;
                        engine->rightCombs[i].buffer[n] = reference->rightCombs[i].buffer[n] = -sign * c.sample;
                    }
                }
                const StereoBuffer silence(512);
                const StereoBuffer got = runBlocks(*engine, silence, 64);
                const StereoBuffer expected = runBlocks(*reference, silence, 64);
                CHECK(firstDifference(got.left, expected.left) == -1);
                CHECK(firstDifference(got.right, expected.right) == -1);
                for (int i = 0; i < 10; ++i) {
                    CHECK(bitsOf(engine->leftCombs[i].filterStore) == bitsOf(reference->leftCombs[i].filterStore));
                    CHECK(bitsOf(engine->rightCombs[i].filterStore) == bitsOf(reference->rightCombs[i].filterStore));
                }
            }
        }
}

TEST_CASE("all-pass lines of large samples with a few denormals and -0.0 among them read those as +0.0")
{
    // The kernels skip the all-pass flushes only when every delayed sample
    // of a tile is normal. A single small one among large ones must still
    // be flushed: with silence in, the first section writes back half of
    // what it read, so an unflushed denormal would show in its line.
    const float denormal = std::numeric_limits<float>::denorm_min() * 7136.0f;
    for (const float odd : {denormal, -denormal, 1e-40f, -0.0f}) {
        for (const SimdKernel kernel : {SimdKernel::Sse2, SimdKernel::Avx2, SimdKernel::Avx512}) {
            if (!simdKernelSupported(kernel))
                continue;
            for (const int block : {7, 64, 512}) {
                CAPTURE(odd);
                CAPTURE(static_cast<int>(kernel));
                CAPTURE(block);
                auto engine = std::make_unique<ReverbEngine>();
                auto reference = std::make_unique<ReferenceReverb>();
                REQUIRE(engine->selectKernel(kernel));
                applyInitialProgram(*engine, 10);
                applyInitialProgram(*reference, 10);
                for (int i = 0; i < 4; ++i) {
                    AllpassFilter* sections[] = {&engine->leftAllpasses[i], &engine->rightAllpasses[i]};
                    ReferenceAllpass* twins[] = {&reference->leftAllpasses[i], &reference->rightAllpasses[i]};
                    for (int side = 0; side < 2; ++side)
                        for (int n = 0; n < sections[side]->length; ++n) {
                            const float large = (n % 2 == 0 ? 0.25f : -0.125f) * static_cast<float>(1 + i);
                            const float sample = n % 37 == 5 + i ? odd : large;
                            sections[side]->buffer[n] = twins[side]->buffer[n] = sample;
                        }
                }
                const StereoBuffer silence(512);
                const StereoBuffer got = runBlocks(*engine, silence, block);
                const StereoBuffer expected = runBlocks(*reference, silence, block);
                CHECK(firstDifference(got.left, expected.left) == -1);
                CHECK(firstDifference(got.right, expected.right) == -1);
                for (int i = 0; i < 4; ++i)
                    for (int n = 0; n < engine->leftAllpasses[i].length; ++n) {
                        CAPTURE(i);
                        CAPTURE(n);
                        REQUIRE(bitsOf(engine->leftAllpasses[i].buffer[n]) ==
                                bitsOf(reference->leftAllpasses[i].buffer[n]));
                        REQUIRE(bitsOf(engine->rightAllpasses[i].buffer[n]) ==
                                bitsOf(reference->rightAllpasses[i].buffer[n]));
                    }
            }
        }
    }
}
