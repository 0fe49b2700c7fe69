/*
 * Builds the parts of an LV2 face by querying a live effect, a ScratchEffect made with quietHost.
 * Audio ports are named by channel. Control ports take their defaults, presets and scale labels
 * from the effect. Texts the effect writes into 256-byte buffers are converted from Windows-1252
 * to UTF-8. utilityFace adds the audio ports, then one gain port per parameter, and only then
 * takes defaults, because takeDefaults sees only ports that already exist.
 */
#include "lv2/faces/face_building.h"

#include "framework/plug_effect.h"
#include "lv2/port_value.h"
#include "tools/plughost/windows_1252.h"

ScratchEffect::ScratchEffect(PlugEffect* (*make)(HostCallback host)) : effect(make(quietHost)) {}

ScratchEffect::~ScratchEffect()
{
    // The holder owns the effect and releases it once through destroy, which is why copying is
    // deleted.
    effect->destroy();
}

PlugInt quietHost(EffectRecord*, std::int32_t opcode, std::int32_t, PlugInt, void*, float)
{
    // Reports a host version and answers every other opcode with 0.
    return opcode == HostVersion ? 2400 : 0;
}

namespace {

PortDescription audioPort(PortKind kind, const std::string& direction, int channel, int channels)
{
    PortDescription port;
    port.kind = kind;
    // Stereo ports get L and R; any other count is numbered from 1, so the second of three inputs
    // is "In 2" with symbol in_2.
    const std::string which = channels == 2 ? (channel == 0 ? "L" : "R") : std::to_string(channel + 1);
    port.symbol = direction + "_" + (channels == 2 ? std::string(channel == 0 ? "left" : "right") : which);
    port.name = (direction == "in" ? "In " : "Out ") + which;
    return port;
}

} // namespace

void addAudioPorts(EffectFace& face, int inputs, int outputs)
{
    for (int c = 0; c < inputs; ++c)
        face.ports.push_back(audioPort(PortKind::AudioIn, "in", c, inputs));
    for (int c = 0; c < outputs; ++c)
        face.ports.push_back(audioPort(PortKind::AudioOut, "out", c, outputs));
}

void takeDefaults(EffectFace& face, PlugEffect& effect)
{
    // Inputs with param -1 keep the default they were declared with.
    for (PortDescription& port : face.ports)
        if (port.kind == PortKind::ControlIn && port.param >= 0)
            port.defaultValue = portValueForEffect(port, effect.getParam(port.param));
}

namespace {

PresetDescription currentProgramAsPreset(const EffectFace& face, PlugEffect& effect)
{
    PresetDescription preset;
    preset.name = effectText(&PlugEffect::copyProgramName, effect);
    for (const PortDescription& port : face.ports)
        if (port.kind == PortKind::ControlIn)
            preset.values.push_back(port.param >= 0 ? portValueForEffect(port, effect.getParam(port.param))
                                                    : port.defaultValue);
    return preset;
}

} // namespace

void takePrograms(EffectFace& face, PlugEffect& effect)
{
    for (std::int32_t number = 0; number < effect.programCount(); ++number) {
        // Each selection changes the effect's current program, and the effect is left on the last
        // one.
        effect.selectProgram(number);
        face.presets.push_back(currentProgramAsPreset(face, effect));
    }
}

std::string effectText(void (PlugEffect::*copy)(char*), PlugEffect& effect)
{
    // Zero-filled so the text is terminated even if the effect writes nothing.
    char text[256] = {};
    (effect.*copy)(text);
    return utf8FromWindows1252(text);
}

std::string effectText(void (PlugEffect::*copy)(std::int32_t, char*), PlugEffect& effect, std::int32_t index)
{
    char text[256] = {};
    (effect.*copy)(index, text);
    return utf8FromWindows1252(text);
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    // Once first is found, find_last_not_of must find a character too. For "  ab " first is 2 and
    // last is 3, which gives "ab".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string symbolFor(const std::string& title)
{
    std::string symbol;
    for (char c : trimmed(title))
        symbol += c == ' ' ? '_' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return symbol;
}

namespace {

PortDescription linearGainPort(PlugEffect& effect, std::int32_t param)
{
    PortDescription port;
    port.param = param;
    port.name = trimmed(effectText(&PlugEffect::copyParamTitle, effect, param));
    port.symbol = symbolFor(port.name);
    port.minimum = 0.0f;
    port.maximum = 2.0f;
    // The current value is kept and restored after probing, so building the labels leaves the
    // effect as it was.
    const float held = effect.getParam(param);
    const std::string unit = effectText(&PlugEffect::copyParamUnit, effect, param);
    for (float factor : {0.0f, 0.25f, 0.5f, 1.0f, 2.0f}) {
        effect.setParam(param, factor);
        // Each mark's label is the effect's own value text for that factor, followed by its unit.
        port.scalePoints.push_back({factor, effectText(&PlugEffect::copyParamValueText, effect, param) + unit});
    }
    effect.setParam(param, held);
    return port;
}

} // namespace

EffectFace utilityFace(const char* name, const char* pluginClass, PlugEffect* (*make)(HostCallback host))
{
    EffectFace face;
    face.name = name;
    face.pluginClass = pluginClass;
    face.makeEffect = make;
    addAudioPorts(face, 2, 2);
    ScratchEffect effect(make);
    // One port per parameter, placed after the four audio ports.
    for (std::int32_t param = 0; param < effect->paramCount(); ++param)
        face.ports.push_back(linearGainPort(*effect, param));
    takeDefaults(face, *effect);
    return face;
}
