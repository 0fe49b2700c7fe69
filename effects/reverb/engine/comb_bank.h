// The comb stage of the engine: the running pairs are laid into SIMD lanes
// (anew only when the pair count or the lane width changes); each chunk then
// steps them all at once. A chunk is at most `maxChunk` samples, shorter
// than every comb line, so nothing a chunk writes is read again within it.
// The combs' storage must allow maxChunk floats in front of every line and
// linePad after it (tile_rows.h).
#pragma once

#include "effects/reverb/engine/comb_filter.h"
#include "effects/reverb/engine/comb_lanes.h"
#include "effects/reverb/engine/cpu_features.h"
#include "effects/reverb/engine/tank_kernel.h"

class CombBank {
public:
    static constexpr int maxChunk = combChunkLength;

    CombBank();
    // Returns false (and keeps the current kernel) when the CPU lacks it.
    bool selectKernel(SimdKernel kernel);
    SimdKernel kernel() const { return current; }

    // Feedback and damping weights are taken from the combs when `settings`
    // (a count the owner raises after every change of them) differs from the
    // last block's, or when the lanes are laid out anew; filter stores and
    // positions only when the lanes are laid out anew. Between blocks the
    // lanes keep their own: reading twenty combs every block costs small host
    // blocks dearly, as the lines streamed through the cache since have
    // pushed the combs out of it.
    // With `undamped` the low-pass of every comb is skipped.
    void beginBlock(CombFilter* left, CombFilter* right, int pairs, bool undamped, std::uint32_t settings);
    void processChunk(const float* input, float* sumLeft, float* sumRight, int frames);
    // Whether this block's lanes can carry the wet chain along
    // (tank_kernel.h); then each chunk of the wet chain's length takes
    // processChunkWithWetChain in place of processChunk and the wet chain.
    bool carriesWetChain() const { return tank != nullptr; }
    void processChunkWithWetChain(const float* input, float* sumLeft, float* sumRight, WetChain& chain);
    // Hands the filter stores and positions back to the combs.
    void endBlock();

private:
    SimdKernel current = SimdKernel::Sse2;
    CombKernel running = dampedCombsX4;
    TankKernel tank = nullptr;  // this block's, where its lanes can carry the wet chain

    void layOut(CombFilter* left, CombFilter* right, int pairs);
    void advancePositions(int frames);
    // What the lanes were last laid out for.
    struct Layout {
        int pairs = -1;
        int width = 0;
        const CombFilter* left = nullptr;
        const CombFilter* right = nullptr;
    } laidOut;
    // The lanes of running combs, so that block and chunk set-up touch
    // only those.
    struct RunningLane {
        int lane;
        CombFilter* comb;
    };
    RunningLane runningLanes[CombLanes::maxLanes] = {};
    int runningCount = 0;
    std::int32_t moving[CombLanes::maxLanes] = {};  // all bits set for the lanes of running combs
    std::uint32_t weightsTaken = 0;  // the `settings` count the lanes' weights come from
    CombLanes lanes;
    float silence[maxChunk] = {};  // the line of unused lanes: never wraps, never written
};
