// ZOVaGain as an LV2 plug-in: two linear gains, one per channel.
#include "effects/gain/gain_effect.h"
#include "lv2/faces/face_building.h"

namespace {

PlugEffect* makeGain(HostCallback host)
{
    return new GainEffect(host);
}

EffectFace buildFace()
{
    EffectFace face;
    face.name = "ZOVaGain";
    face.pluginClass = "AmplifierPlugin";
    face.makeEffect = makeGain;
    addAudioPorts(face, 2, 2);
    ScratchEffect effect(makeGain);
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
