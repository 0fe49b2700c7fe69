// Where the reverb engine's time goes at full quality, stage by stage, and
// what this processor allows for the same work. Nanoseconds per stereo
// frame of the comb stage (all twenty combs, 512-frame blocks) and of the
// wet chain (all-passes to outputs, in the engine's chunks) for each kernel
// this CPU has, the kernels taking turns run by run; then two floors that
// no schedule of this engine gets under:
// - the comb lines' memory traffic alone: every line read and written back
//   over the block, with no arithmetic;
// - one step of a recurrence, a multiply feeding an add: every frame's
//   filter store waits for the last one's, and so does the wet chain's
//   low-pass, so each stage pays at least one step per frame.
// A kernel's stage figure against these floors says whether it is bound by
// memory, by its recurrences or by the instructions it issues. At this pair
// count the engine runs the AVX2 and the AVX-512 stages as one pass, the
// comb lanes carrying the wet chain along; that pass is timed too.
#include "bench_noise.h"
#include "effects/reverb/engine/comb_bank.h"
#include "effects/reverb/engine/tank_lengths.h"
#include "effects/reverb/engine/wet_chain.h"

#include <emmintrin.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int blockFrames = 512;
constexpr int blocksPerRun = 4;  // so that reading the clock costs next to nothing
constexpr int rounds = 20000;

using Clock = std::chrono::steady_clock;

double nsPerFrame(Clock::time_point start)
{
    const std::chrono::duration<double, std::nano> took = Clock::now() - start;
    return took.count() / (blocksPerRun * blockFrames);
}

// The twenty combs on lines laid out as the engine lays them, with the
// "Inicial" program's feedback and damping.
struct CombStage {
    static constexpr int storage = combChunkLength + tankStorage(tankCombLengths, tankPairCount, linePad);
    alignas(64) float lines[storage] = {};
    CombFilter left[tankPairCount];
    CombFilter right[tankPairCount];
    CombBank bank;
    std::vector<float> input = benchNoise(1u, blockFrames, 0.005f);
    std::vector<float> sumLeft = std::vector<float>(blockFrames);
    std::vector<float> sumRight = std::vector<float>(blockFrames);

    CombStage()
    {
        layOutTankLines(lines + combChunkLength, tankCombLengths, tankPairCount, linePad,
                        [this](int i, float* leftLine, std::int32_t leftLength, float* rightLine,
                               std::int32_t rightLength) {
                            left[i].attach(leftLine, leftLength);
                            right[i].attach(rightLine, rightLength);
                        });
        for (int i = 0; i < tankPairCount; ++i)
            for (CombFilter* comb : {&left[i], &right[i]}) {
                comb->setFeedback(0.918f);
                comb->setDamping(0.1265f);
            }
    }

    double run(SimdKernel kernel)
    {
        bank.selectKernel(kernel);  // a new lane width lays the combs out anew
        const auto start = Clock::now();
        for (int block = 0; block < blocksPerRun; ++block) {
            bank.beginBlock(left, right, tankPairCount, false, 1u);
            bank.processChunk(input.data(), sumLeft.data(), sumRight.data(), blockFrames);
            bank.endBlock();
        }
        return nsPerFrame(start);
    }
};

// The eight all-passes on their lines, with the "Inicial" program's wet
// settings, run in the engine's chunks.
struct WetStage {
    static constexpr int storage = wetChunkLength + tankStorage(tankAllpassLengths, tankAllpassCount, linePad);
    alignas(64) float lines[storage] = {};
    WetChain chain;
    std::vector<float> sumLeft = benchNoise(2u, blockFrames, 0.1f);
    std::vector<float> sumRight = benchNoise(3u, blockFrames, 0.1f);
    std::vector<float> in = benchNoise(4u, blockFrames, 0.3f);
    std::vector<float> outLeft = std::vector<float>(blockFrames);
    std::vector<float> outRight = std::vector<float>(blockFrames);

    WetStage()
    {
        layOutTankLines(lines + wetChunkLength, tankAllpassLengths, tankAllpassCount, linePad,
                        [this](int i, float* left, std::int32_t leftLength, float* right, std::int32_t rightLength) {
                            chain.line[i] = left;
                            chain.length[i] = leftLength;
                            chain.line[tankAllpassCount + i] = right;
                            chain.length[tankAllpassCount + i] = rightLength;
                        });
        std::fill(chain.feedback, chain.feedback + 8, 0.5f);
        chain.wet = 3.0f;
        chain.highPass = 25.0f / 600.0f;
        const float w = 0.005525f * 200.0f;
        chain.a0 = 2.0f / (w + 1.0f);
        chain.b1 = (1.0f - w) / (w + 1.0f);
        chain.gainLeft = 1.0f;
        chain.gainRight = 1.0f;
    }

    double run(SimdKernel kernel)
    {
        const WetChainKernel step = kernel == SimdKernel::Avx512 ? runWetChainX16
                                    : kernel == SimdKernel::Avx2 ? runWetChainX8
                                                                 : runWetChainX4;
        const auto start = Clock::now();
        for (int block = 0; block < blocksPerRun; ++block)
            runBlock(step);
        return nsPerFrame(start);
    }

    void runBlock(WetChainKernel step)
    {
        for (int done = 0; done < blockFrames;) {
            const int n = std::min(blockFrames - done, wetChunkLength);
            aim(done, n);
            step(chain);
            advanceAllpassPositions(chain, n);
            done += n;
        }
    }

    // Points the chain at the chunk of n frames from `done`.
    void aim(int done, int n)
    {
        chain.frames = n;
        chain.sumLeft = &sumLeft[done];
        chain.sumRight = &sumRight[done];
        chain.inLeft = &in[done];
        chain.inRight = &in[done];
        chain.outLeft = &outLeft[done];
        chain.outRight = &outRight[done];
    }
};

// Both stages in one pass, as the engine runs them where the comb lanes
// carry the wet chain along (tank_kernel.h).
double tankPass(CombStage& combs, WetStage& wet, SimdKernel kernel)
{
    combs.bank.selectKernel(kernel);
    const auto start = Clock::now();
    for (int block = 0; block < blocksPerRun; ++block) {
        combs.bank.beginBlock(combs.left, combs.right, tankPairCount, false, 1u);
        for (int done = 0; done < blockFrames;) {
            const int n = std::min(blockFrames - done, wetChunkLength);
            wet.aim(done, n);
            combs.bank.processChunkWithWetChain(&combs.input[done], &combs.sumLeft[done], &combs.sumRight[done],
                                                wet.chain);
            advanceAllpassPositions(wet.chain, n);
            done += n;
        }
        combs.bank.endBlock();
    }
    return nsPerFrame(start);
}

// A stretch of a line read and written back, eight floats at a time;
// adding a zero the compiler cannot see keeps the stores from being dropped.
[[gnu::noinline]] void touch(float* from, float* to, __m128 zero)
{
    for (float* p = from; p < to; p += 8) {
        _mm_storeu_ps(p, _mm_add_ps(_mm_loadu_ps(p), zero));
        _mm_storeu_ps(p + 4, _mm_add_ps(_mm_loadu_ps(p + 4), zero));
    }
}

// Each comb line's stretch of a block, before and after its wrap, as the
// comb kernels move it. `frame` is where the blocks have got to.
double lineTraffic(const CombStage& combs, std::int64_t& frame, __m128 zero)
{
    const auto start = Clock::now();
    for (int block = 0; block < blocksPerRun; ++block, frame += blockFrames)
        for (const CombFilter* side : {combs.left, combs.right})
            for (int i = 0; i < tankPairCount; ++i) {
                float* line = side[i].buffer;
                const int length = side[i].length;
                const int index = static_cast<int>(frame % length);
                const int untilWrap = std::min(blockFrames, length - index);
                touch(line + index, line + index + untilWrap, zero);
                touch(line, line + (blockFrames - untilWrap), zero);
            }
    return nsPerFrame(start);
}

// One dependent multiply and add per frame.
double recurrenceStep(__m128 weight, __m128 term)
{
    __m128 store = term;
    const auto start = Clock::now();
    for (int n = 0; n < blocksPerRun * blockFrames; ++n)
        store = _mm_add_ps(_mm_mul_ps(store, weight), term);
    const double ns = nsPerFrame(start);
    volatile float keep = _mm_cvtss_f32(store);
    (void)keep;
    return ns;
}

}  // namespace

int main(int argc, char**)
{
    std::vector<SimdKernel> kernels;
    for (const SimdKernel kernel : {SimdKernel::Sse2, SimdKernel::Avx2, SimdKernel::Avx512})
        if (simdKernelSupported(kernel))
            kernels.push_back(kernel);

    // Static: their lines are too large for a thread's stack on Windows.
    static CombStage combs;
    static WetStage wet;
    std::vector<double> bestCombs(kernels.size(), 1e30);
    std::vector<double> bestWet(kernels.size(), 1e30);
    std::vector<double> bestTank(kernels.size(), 1e30);  // where a kernel carries the wet chain
    double bestTraffic = 1e30;
    double bestStep = 1e30;
    std::int64_t trafficFrame = 0;
    const __m128 zero = _mm_set1_ps(static_cast<float>(argc - 1));  // 0.0f, unknown to the compiler
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < kernels.size(); ++k) {
            bestCombs[k] = std::min(bestCombs[k], combs.run(kernels[k]));
            bestWet[k] = std::min(bestWet[k], wet.run(kernels[k]));
        }
        for (std::size_t k = 0; k < kernels.size(); ++k)
            if (kernels[k] != SimdKernel::Sse2)
                bestTank[k] = std::min(bestTank[k], tankPass(combs, wet, kernels[k]));
        bestTraffic = std::min(bestTraffic, lineTraffic(combs, trafficFrame, zero));
        bestStep = std::min(bestStep, recurrenceStep(_mm_set1_ps(0.75f), _mm_add_ps(zero, _mm_set1_ps(0.25f))));
    }

    // The comb stage can go no faster than its memory traffic or one step
    // a frame, the wet chain no faster than one step a frame.
    const double combFloor = std::max(bestTraffic, bestStep);
    std::printf("reverb stages at full quality, ns per stereo frame in blocks of %d (best of %d runs)\n\n",
                blockFrames, rounds);
    std::printf("kernel       combs  wet chain     both   combs/floor  wet chain/floor\n");
    for (std::size_t k = 0; k < kernels.size(); ++k)
        std::printf("%-8s  %8.2f  %9.2f  %7.2f  %11.2fx  %15.2fx\n", simdKernelName(kernels[k]), bestCombs[k],
                    bestWet[k], bestCombs[k] + bestWet[k], bestCombs[k] / combFloor, bestWet[k] / bestStep);
    for (std::size_t k = 0; k < kernels.size(); ++k)
        if (kernels[k] != SimdKernel::Sse2)
            std::printf("%-6s in one pass, the comb lanes carrying the wet chain  %6.2f\n",
                        simdKernelName(kernels[k]), bestTank[k]);
    std::printf("\nfloors on this processor, ns per frame\n");
    std::printf("comb lines read and written back, no arithmetic  %6.2f\n", bestTraffic);
    std::printf("one multiply-then-add step of a recurrence       %6.2f\n", bestStep);
    return 0;
}
