// The reverb panel's MUTE button is not a parameter, but in an LV2 host it
// is a port like the others. The panel's effect reports it as a HostAutomate
// call under the first index past the parameters, with 1 or 0 in opt.
#pragma once

#include "effects/reverb/reverb_values.h"

constexpr int ReverbMuteIndex = ReverbParamCount;
