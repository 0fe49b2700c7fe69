// Corvelan as an LV2 plug-in: four pans and four linear input gains, as the
// effect names them, and its sixteen programs as presets.
#include "effects/panner/panner_effect.h"
#include "lv2/faces/face_building.h"

namespace {

PlugEffect* makePanner(HostCallback host)
{
    return new PannerEffect(host);
}

EffectFace buildFace()
{
    EffectFace face;
    face.name = "Corvelan";
    face.pluginClass = "SpatialPlugin";
    face.makeEffect = makePanner;
    addAudioPorts(face, PannerInputs, PannerOutputs);

    ScratchEffect effect(makePanner);
    for (std::int32_t param = 0; param < effect->paramCount(); ++param) {
        PortDescription port;
        port.param = param;
        port.name = trimmed(effectText(&PlugEffect::copyParamTitle, *effect, param));
        port.symbol = symbolFor(port.name);
        face.ports.push_back(port);
    }
    takeDefaults(face, *effect);
    takePrograms(face, *effect);
    return face;
}

} // namespace

const EffectFace& bundleFace()
{
    static const EffectFace face = buildFace();
    return face;
}
