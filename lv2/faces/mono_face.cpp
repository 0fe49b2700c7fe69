// ZOVaMono as an LV2 plug-in: the stereo fold and its one linear gain.
#include "effects/mono/mono_effect.h"
#include "lv2/faces/face_building.h"

namespace {

PlugEffect* makeMono(HostCallback host)
{
    return new MonoEffect(host);
}

EffectFace buildFace()
{
    EffectFace face;
    face.name = "ZOVaMono";
    face.pluginClass = "MixerPlugin";
    face.makeEffect = makeMono;
    addAudioPorts(face, 2, 2);
    ScratchEffect effect(makeMono);
    for (std::int32_t param = 0; param < effect->paramCount(); ++param)
        face.ports.push_back(linearGainPort(*effect, param));
    takeDefaults(face, *effect);
    return face;
}

} // namespace

const EffectFace& bundleFace()
{
    static const EffectFace face = buildFace();
    return face;
}
