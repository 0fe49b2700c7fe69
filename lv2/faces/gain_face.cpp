// ZOVaGain as an LV2 plug-in: two linear gains, one per channel.
#include "effects/gain/gain_effect.h"
#include "lv2/faces/face_building.h"

namespace {

PlugEffect* makeGain(HostCallback host)
{
    return new GainEffect(host);
}

} // namespace

const EffectFace& bundleFace()
{
    static const EffectFace face = utilityFace("ZOVaGain", "AmplifierPlugin", makeGain);
    return face;
}
