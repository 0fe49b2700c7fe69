// The panner's audio loop: one block of four inputs mixed into ten outputs.
// Each output sample is the sum over the inputs, in input order, of
// (input sample x input gain) x weight, every product and sum in float.
// Adding mixes that sum onto what the output holds; overwriting stores it.
#pragma once

#include "effects/panner/pan_law.h"
#include "effects/panner/panner_program.h"

#include <cstdint>

// The gains and weights one block is mixed with.
struct MixSettings {
    float gain[PannerInputs];
    float weight[PannerInputs][PannerOutputs];
};

// Blocks of zero frames or fewer write nothing. Buffers may share memory
// (outputs that are inputs, outputs that are one buffer): every sample then
// ends as the frame-by-frame order leaves it, each frame reading the four
// inputs and then writing outputs 0 to 9 in turn.
void mixOverwriting(const MixSettings& settings, float** inputs, float** outputs, std::int32_t frames);
void mixAdding(const MixSettings& settings, float** inputs, float** outputs, std::int32_t frames);
