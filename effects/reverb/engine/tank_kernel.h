// The combs and the whole wet chain of one chunk in a single pass, for the
// AVX2 lanes when their last group runs two pairs (ten pairs, or six): the
// low-pass then rides in lanes of that group no comb uses. See
// tank_kernel_x8.cpp.
#pragma once

#include "effects/reverb/engine/comb_lanes.h"
#include "effects/reverb/engine/wet_chain.h"

// Whether the lanes are laid out so that runTankX8 can take them.
bool tankKernelFits(const CombLanes& lanes);

// Steps the combs over chain.frames samples of `input` (at most
// wetChunkLength) and runs the wet chain of the same samples, as the damped
// comb kernel followed by the wet chain kernel would. The sums are written
// only for the samples after the last whole tile. Leaves the all-pass
// positions where the chunk started, as the wet chain kernels do. Only
// called once the processor is known to have AVX2.
void runTankX8(CombLanes& lanes, WetChain& chain, const float* input, float* sumLeft, float* sumRight);
