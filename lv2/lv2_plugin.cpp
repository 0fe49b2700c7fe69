// The LV2 plug-in: one of our effects behind the LV2 descriptor. Control
// ports reach the effect through setParam only when their value changes, so
// a host that rewrites every port before every block costs nothing and, for
// the reverb, clears nothing. Audio runs through processOverwriting, as the
// VST 2 hosts drive it.
#include "lv2/effect_face.h"
#include "lv2/port_value.h"
#include "framework/plug_effect.h"

#include <lv2/core/lv2.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

PlugInt answerHost(EffectRecord*, std::int32_t opcode, std::int32_t, PlugInt, void*, float)
{
    // The only question our effects ask a plug-in host that matters here.
    return opcode == HostVersion ? 2400 : 0;
}

// Unconnected audio ports (a host may leave them so) read silence and write
// into a discard buffer, a slice of the block at a time.
constexpr std::uint32_t SpareFrames = 256;

struct Plugin {
    const EffectFace* face;
    PlugEffect* effect;
    std::vector<float*> ports;
    std::vector<std::uint32_t> appliedBits;
    std::vector<bool> applied;
    std::vector<float*> inputs;
    std::vector<float*> outputs;
    std::vector<int> inputPorts;
    std::vector<int> outputPorts;
    float silence[SpareFrames] = {};
    float discard[SpareFrames] = {};
};

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

LV2_Handle instantiate(const LV2_Descriptor*, double rate, const char*, const LV2_Feature* const*)
{
    const EffectFace& face = bundleFace();
    Plugin* plugin = new (std::nothrow) Plugin;
    if (plugin == nullptr)
        return nullptr;
    plugin->face = &face;
    plugin->effect = face.makeEffect(answerHost);
    if (plugin->effect == nullptr) {
        delete plugin;
        return nullptr;
    }
    const std::size_t count = face.ports.size();
    plugin->ports.assign(count, nullptr);
    plugin->appliedBits.assign(count, 0);
    plugin->applied.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (face.ports[i].kind == PortKind::AudioIn)
            plugin->inputPorts.push_back(static_cast<int>(i));
        else if (face.ports[i].kind == PortKind::AudioOut)
            plugin->outputPorts.push_back(static_cast<int>(i));
    }
    plugin->inputs.assign(plugin->inputPorts.size(), nullptr);
    plugin->outputs.assign(plugin->outputPorts.size(), nullptr);

    PlugEffect& effect = *plugin->effect;
    effect.dispatch(OpOpen, 0, 0, nullptr, 0.0f);
    effect.dispatch(OpSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    return plugin;
}

void connectPort(LV2_Handle handle, uint32_t port, void* data)
{
    Plugin* plugin = static_cast<Plugin*>(handle);
    if (port < plugin->ports.size())
        plugin->ports[port] = static_cast<float*>(data);
}

void activate(LV2_Handle handle)
{
    static_cast<Plugin*>(handle)->effect->dispatch(OpPower, 0, 1, nullptr, 0.0f);
}

void deactivate(LV2_Handle handle)
{
    static_cast<Plugin*>(handle)->effect->dispatch(OpPower, 0, 0, nullptr, 0.0f);
}

void applyControls(Plugin& plugin)
{
    const std::vector<PortSpec>& specs = plugin.face->ports;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const PortSpec& spec = specs[i];
        if (spec.kind != PortKind::ControlIn || plugin.ports[i] == nullptr)
            continue;
        const float value = *plugin.ports[i];
        const std::uint32_t bits = bitsOf(value);
        if (plugin.applied[i] && plugin.appliedBits[i] == bits)
            continue;
        plugin.applied[i] = true;
        plugin.appliedBits[i] = bits;
        const float effectValue = effectValueForPort(spec, value);
        if (effectValue != effectValue)
            continue;
        if (spec.param >= 0)
            plugin.effect->setParam(spec.param, effectValue);
        else if (spec.apply != nullptr)
            spec.apply(*plugin.effect, effectValue);
    }
}

bool allAudioConnected(const Plugin& plugin)
{
    for (int port : plugin.inputPorts)
        if (plugin.ports[port] == nullptr)
            return false;
    for (int port : plugin.outputPorts)
        if (plugin.ports[port] == nullptr)
            return false;
    return true;
}

void processAudio(Plugin& plugin, std::uint32_t frames)
{
    if (allAudioConnected(plugin)) {
        for (std::size_t c = 0; c < plugin.inputPorts.size(); ++c)
            plugin.inputs[c] = plugin.ports[plugin.inputPorts[c]];
        for (std::size_t c = 0; c < plugin.outputPorts.size(); ++c)
            plugin.outputs[c] = plugin.ports[plugin.outputPorts[c]];
        plugin.effect->processOverwriting(plugin.inputs.data(), plugin.outputs.data(),
                                          static_cast<std::int32_t>(frames));
        return;
    }
    for (std::uint32_t done = 0; done < frames; done += SpareFrames) {
        const std::uint32_t slice = frames - done < SpareFrames ? frames - done : SpareFrames;
        for (std::size_t c = 0; c < plugin.inputPorts.size(); ++c) {
            float* port = plugin.ports[plugin.inputPorts[c]];
            plugin.inputs[c] = port != nullptr ? port + done : plugin.silence;
        }
        for (std::size_t c = 0; c < plugin.outputPorts.size(); ++c) {
            float* port = plugin.ports[plugin.outputPorts[c]];
            plugin.outputs[c] = port != nullptr ? port + done : plugin.discard;
        }
        plugin.effect->processOverwriting(plugin.inputs.data(), plugin.outputs.data(),
                                          static_cast<std::int32_t>(slice));
    }
}

void run(LV2_Handle handle, uint32_t frames)
{
    Plugin& plugin = *static_cast<Plugin*>(handle);
    applyControls(plugin);
    if (frames > 0)
        processAudio(plugin, frames);
    const std::vector<PortSpec>& specs = plugin.face->ports;
    for (std::size_t i = 0; i < specs.size(); ++i)
        if (specs[i].kind == PortKind::ControlOut && plugin.ports[i] != nullptr && specs[i].read != nullptr)
            *plugin.ports[i] = specs[i].read(*plugin.effect);
    if (plugin.face->afterBlock != nullptr)
        plugin.face->afterBlock(*plugin.effect);
}

void cleanup(LV2_Handle handle)
{
    Plugin* plugin = static_cast<Plugin*>(handle);
    plugin->effect->dispatch(OpClose, 0, 0, nullptr, 0.0f);
    plugin->effect->destroy();
    delete plugin;
}

const void* extensionData(const char*)
{
    return nullptr;
}

} // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    static const std::string uri = pluginUri(bundleFace());
    static const LV2_Descriptor descriptor = {uri.c_str(), instantiate, connectPort, activate,
                                              run,         deactivate,  cleanup,     extensionData};
    return index == 0 ? &descriptor : nullptr;
}
