// The wet chain with AVX2: eight samples of a channel per register.
#include "effects/reverb/engine/channel_x8.h"

void runWetChainX8(WetChain& chain) { runWetChain<ChannelX8>(chain); }

void mixTankInputX8(float* line, float* delayed, const float* inLeft, const float* inRight, int frames,
                    float inputHalf)
{
    mixTankInput<ChannelX8>(line, delayed, inLeft, inRight, frames, inputHalf);
}
