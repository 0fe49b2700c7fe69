// ZOVaMono as an LV2 plug-in: the stereo fold and its one linear gain.
#include "effects/mono/mono_effect.h"
#include "lv2/faces/face_building.h"

namespace {

PlugEffect* makeMono(HostCallback host)
{
    return new MonoEffect(host);
}

} // namespace

const EffectFace& bundleFace()
{
    static const EffectFace face = utilityFace("ZOVaMono", "MixerPlugin", makeMono);
    return face;
}
