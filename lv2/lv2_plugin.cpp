// The LV2 plug-in: one of our effects behind the LV2 descriptor. Control
// ports reach the effect through setParam only when their value changes, so
// a host that rewrites every port before every block costs nothing and, for
// the reverb, clears nothing. Audio runs through processOverwriting, as the
// VST 2 hosts drive it.
#include "lv2/effect_face.h"
#include "lv2/faces/face_building.h"
#include "lv2/port_value.h"
#include "framework/plug_effect.h"

#include <lv2/core/lv2.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Unconnected audio ports (a host may leave them so) read silence and write
// into a discard buffer, a slice of the block at a time.
constexpr std::uint32_t SpareFrames = 256;

// A control input and the value it last handed the effect.
struct ControlInput {
    std::uint32_t port;
    const PortDescription* described;
    bool applied;
    std::uint32_t appliedBits;
};

// Hosts read control outputs at their own pace (a panel's 30 Hz, say), not
// after every block: a peak output shows the highest peak of the current
// interval and of the one before, so every peak stays in view for at
// least one whole interval.
constexpr double PeakIntervalSeconds = 0.05;

struct ControlOutput {
    std::uint32_t port;
    float (*read)(PlugEffect& effect);
    bool holdsPeaks;
    float currentPeak;
    float previousPeak;
};

// Everything run() touches is worked out before it: which ports are
// controls, and whether every audio port is connected.
struct Plugin {
    const EffectFace* face;
    PlugEffect* effect;
    std::vector<float*> ports;
    std::vector<ControlInput> controlInputs;
    std::vector<ControlOutput> controlOutputs;
    std::vector<float*> inputs;
    std::vector<float*> outputs;
    std::vector<std::uint32_t> inputPorts;
    std::vector<std::uint32_t> outputPorts;
    bool allAudioConnected = false;
    std::uint32_t peakIntervalFrames = 1;
    std::uint32_t framesIntoPeakInterval = 0;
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
    plugin->effect = face.makeEffect(quietHost);
    if (plugin->effect == nullptr) {
        delete plugin;
        return nullptr;
    }
    plugin->ports.assign(face.ports.size(), nullptr);
    for (std::uint32_t i = 0; i < face.ports.size(); ++i) {
        const PortDescription& port = face.ports[i];
        if (port.kind == PortKind::AudioIn)
            plugin->inputPorts.push_back(i);
        else if (port.kind == PortKind::AudioOut)
            plugin->outputPorts.push_back(i);
        else if (port.kind == PortKind::ControlIn)
            plugin->controlInputs.push_back({i, &port, false, 0});
        else if (port.read != nullptr)
            plugin->controlOutputs.push_back({i, port.read, port.holdsPeaks, 0.0f, 0.0f});
    }
    plugin->peakIntervalFrames = rate > 1.0 ? static_cast<std::uint32_t>(rate * PeakIntervalSeconds) : 1;
    plugin->inputs.assign(plugin->inputPorts.size(), nullptr);
    plugin->outputs.assign(plugin->outputPorts.size(), nullptr);

    PlugEffect& effect = *plugin->effect;
    effect.dispatch(OpOpen, 0, 0, nullptr, 0.0f);
    effect.dispatch(OpSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    return plugin;
}

bool everyAudioPortConnected(const Plugin& plugin)
{
    for (std::uint32_t port : plugin.inputPorts)
        if (plugin.ports[port] == nullptr)
            return false;
    for (std::uint32_t port : plugin.outputPorts)
        if (plugin.ports[port] == nullptr)
            return false;
    return true;
}

void connectPort(LV2_Handle handle, uint32_t port, void* data)
{
    Plugin& plugin = *static_cast<Plugin*>(handle);
    if (port >= plugin.ports.size())
        return;
    plugin.ports[port] = static_cast<float*>(data);
    plugin.allAudioConnected = everyAudioPortConnected(plugin);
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
    for (ControlInput& control : plugin.controlInputs) {
        const float* port = plugin.ports[control.port];
        if (port == nullptr)
            continue;
        const float value = *port;
        const std::uint32_t bits = bitsOf(value);
        if (control.applied && control.appliedBits == bits)
            continue;
        control.applied = true;
        control.appliedBits = bits;
        applyPortValue(*control.described, *plugin.effect, value);
    }
}

void processAudio(Plugin& plugin, std::uint32_t frames)
{
    if (plugin.allAudioConnected) {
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

void writeControlOutputs(Plugin& plugin, std::uint32_t frames)
{
    plugin.framesIntoPeakInterval += frames;
    const bool intervalEnds = plugin.framesIntoPeakInterval >= plugin.peakIntervalFrames;
    if (intervalEnds)
        plugin.framesIntoPeakInterval = 0;
    for (ControlOutput& control : plugin.controlOutputs) {
        float value = control.read(*plugin.effect);
        if (control.holdsPeaks) {
            if (value > control.currentPeak)
                control.currentPeak = value;
            value = control.currentPeak > control.previousPeak ? control.currentPeak : control.previousPeak;
            if (intervalEnds) {
                control.previousPeak = control.currentPeak;
                control.currentPeak = 0.0f;
            }
        }
        if (float* port = plugin.ports[control.port])
            *port = value;
    }
}

void run(LV2_Handle handle, uint32_t frames)
{
    Plugin& plugin = *static_cast<Plugin*>(handle);
    applyControls(plugin);
    if (frames > 0)
        processAudio(plugin, frames);
    writeControlOutputs(plugin, frames);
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
