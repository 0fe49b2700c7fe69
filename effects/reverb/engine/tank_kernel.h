// The combs and the whole wet chain of one chunk in a single pass, where the
// comb lanes leave lanes idle that can carry the low-pass: the AVX2 lanes at
// ten and six pairs (tank_kernel_x8.cpp), the AVX-512 lanes at ten pairs
// (tank_kernel_x16.cpp).
#pragma once

#include "effects/reverb/engine/comb_lanes.h"
#include "effects/reverb/engine/wet_chain.h"

// Steps the combs over chain.frames samples of `input` (at most
// wetChunkLength) and runs the wet chain of the same samples, as the damped
// comb kernel followed by the wet chain kernel would. The sums are written
// only for the samples after the last whole tile. Leaves the all-pass
// positions where the chunk started, as the wet chain kernels do.
using TankKernel = void (*)(CombLanes& lanes, WetChain& chain, const float* input, float* sumLeft, float* sumRight);

// The tank kernel for lanes that `damped` steps, or null where there is none.
TankKernel tankKernelFor(const CombLanes& lanes, CombKernel damped);

// Only called once the processor is known to have AVX2, or AVX-512.
void runTankX8(CombLanes& lanes, WetChain& chain, const float* input, float* sumLeft, float* sumRight);
void runTankX16(CombLanes& lanes, WetChain& chain, const float* input, float* sumLeft, float* sumRight);
