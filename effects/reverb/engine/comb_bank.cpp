#include "effects/reverb/engine/comb_bank.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>

CombBank::CombBank()
{
    selectKernel(widestSimdKernel());
}

bool CombBank::selectKernel(SimdKernel kernel)
{
    if (!simdKernelSupported(kernel))
        return false;
    current = kernel;
    return true;
}

namespace {

struct Shape {
    int width;
    CombKernel damped;
    CombKernel undamped;
};

// The lanes and kernels for a pair count. The AVX-512 kernels would leave
// half of their sixteen lanes idle for four pairs or fewer, which the AVX2
// kernels fill with eight.
Shape shapeFor(SimdKernel kernel, int pairs)
{
    switch (kernel) {
    case SimdKernel::Avx512:
        if (pairs > 4)
            return {16, dampedCombsX16, undampedCombsX16};
        return {8, dampedCombsX8, undampedCombsX8};
    case SimdKernel::Avx2:
        return {8, dampedCombsX8, undampedCombsX8};
    default:
        return {4, dampedCombsX4, undampedCombsX4};
    }
}

// Whether every lane's damping weights are plain: the first in [0, 1], the
// second in [1/4, 1] (a NaN is not). Unused lanes carry 0 and 1, which pass.
bool plainWeights(const CombLanes& lanes)
{
    __m128 plain = _mm_castsi128_ps(_mm_set1_epi32(-1));
    for (int lane = 0; lane < lanes.laneCount(); lane += 4) {
        const __m128 w1 = _mm_loadu_ps(lanes.weight1 + lane);
        const __m128 w2 = _mm_loadu_ps(lanes.weight2 + lane);
        const __m128 first = _mm_and_ps(_mm_cmpge_ps(w1, _mm_setzero_ps()), _mm_cmple_ps(w1, _mm_set1_ps(1.0f)));
        const __m128 second = _mm_and_ps(_mm_cmpge_ps(w2, _mm_set1_ps(0.25f)), _mm_cmple_ps(w2, _mm_set1_ps(1.0f)));
        plain = _mm_and_ps(plain, _mm_and_ps(first, second));
    }
    return _mm_movemask_ps(plain) == 0xf;
}

// Whether every running lane's weights and feedback have lane 0's bits.
bool sameWeights(const CombLanes& lanes)
{
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int lane = 1; lane < lanes.laneCount(); ++lane)
        if (lanes.running(lane) && !(same(lanes.weight1[lane], lanes.weight1[0]) &&
                                     same(lanes.weight2[lane], lanes.weight2[0]) &&
                                     same(lanes.feedback[lane], lanes.feedback[0])))
            return false;
    return true;
}

}  // namespace

// The lanes a tank kernel takes: those whose last group leaves two lanes idle
// in each half.
TankKernel tankKernelFor(const CombLanes& lanes, CombKernel damped)
{
    const int* pairs = lanes.pairsInGroup;
    if (damped == dampedCombsX8 && ((lanes.groupCount == 3 && pairs[0] == 4 && pairs[1] == 4 && pairs[2] == 2) ||
                                    (lanes.groupCount == 2 && pairs[0] == 4 && pairs[1] == 2)))
        return runTankX8;
    if (damped == dampedCombsX16 && lanes.groupCount == 2 && pairs[0] == 8 && pairs[1] == 2)
        return runTankX16;
    return nullptr;
}

void CombBank::beginBlock(CombFilter* left, CombFilter* right, int pairs, bool undamped, std::uint32_t settings)
{
    const Shape shape = shapeFor(current, pairs);
    running = undamped ? shape.undamped : shape.damped;
    const bool relaid =
        pairs != laidOut.pairs || shape.width != laidOut.width || left != laidOut.left || right != laidOut.right;
    if (relaid) {
        lanes.width = shape.width;
        layOut(left, right, pairs);
    }
    tank = undamped ? nullptr : tankKernelFor(lanes, running);
    if (!relaid && settings == weightsTaken)
        return;
    weightsTaken = settings;
    for (int i = 0; i < runningCount; ++i) {
        const int lane = runningLanes[i].lane;
        const CombFilter* comb = runningLanes[i].comb;
        lanes.weight1[lane] = comb->dampingWeight1.get();
        lanes.weight2[lane] = comb->dampingWeight2.get();
        lanes.feedback[lane] = comb->feedback.get();
    }
    lanes.plainWeights = plainWeights(lanes);
    lanes.sameWeights = sameWeights(lanes);
}

// Which comb each lane steps. Kept from block to block while the pair count
// and the lane width stay: unused lanes keep their silence, and each block only
// takes the running combs' weights, filter stores and positions.
void CombBank::layOut(CombFilter* left, CombFilter* right, int pairs)
{
    laidOut = {pairs, lanes.width, left, right};
    const int width = lanes.width;
    const int half = width / 2;
    lanes.groupCount = (pairs + half - 1) / half;
    runningCount = 0;
    for (int g = 0; g < lanes.groupCount; ++g) {
        lanes.pairsInGroup[g] = std::min(half, pairs - g * half);
        for (int k = 0; k < width; ++k) {
            const int lane = g * width + k;
            const int pair = g * half + k % half;
            CombFilter* comb = pair < pairs ? (k < half ? &left[pair] : &right[pair]) : nullptr;
            if (comb)
                runningLanes[runningCount++] = {lane, comb};
            moving[lane] = comb ? -1 : 0;
            // Unused lanes step silence with weights that keep them at +0.0.
            lanes.filterStore[lane] = comb ? comb->filterStore : 0.0f;
            lanes.weight1[lane] = 0.0f;
            lanes.weight2[lane] = 1.0f;
            lanes.feedback[lane] = 0.0f;
            lanes.line[lane] = comb ? comb->buffer : silence;
            lanes.length[lane] = comb ? comb->length : maxChunk;
            lanes.index[lane] = comb ? comb->index : 0;
        }
    }
}

void CombBank::processChunk(const float* input, float* sumLeft, float* sumRight, int frames)
{
    if (runningCount == 0) {
        std::fill(sumLeft, sumLeft + frames, 0.0f);
        std::fill(sumRight, sumRight + frames, 0.0f);
        return;
    }
    running(lanes, input, sumLeft, sumRight, frames);
    advancePositions(frames);
}

void CombBank::processChunkWithWetChain(const float* input, float* sumLeft, float* sumRight, WetChain& chain)
{
    tank(lanes, chain, input, sumLeft, sumRight);
    advancePositions(chain.frames);
}

// The lanes hold the running combs' positions until the block ends. Every
// lane in one branch-free pass, which compiles to vector steps: the next
// chunk's tile set-up reads these positions four or eight at a time. Unused
// lanes take a step of 0, so their silent line never wraps.
void CombBank::advancePositions(int frames)
{
    const int count = lanes.laneCount();
    for (int lane = 0; lane < count; ++lane) {
        const std::int32_t index = lanes.index[lane] + (frames & moving[lane]);
        lanes.index[lane] = index >= lanes.length[lane] ? index - lanes.length[lane] : index;
    }
}

void CombBank::endBlock()
{
    for (int i = 0; i < runningCount; ++i) {
        CombFilter* comb = runningLanes[i].comb;
        comb->filterStore = lanes.filterStore[runningLanes[i].lane];
        comb->index = lanes.index[runningLanes[i].lane];
    }
}
