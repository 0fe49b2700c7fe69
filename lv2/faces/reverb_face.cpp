// MiralteaVerb as an LV2 plug-in: the panel's controls as ports, with the
// panel's Spanish names, ranges, units and readout texts, the MUTE button
// as a switch, the two peak meters as outputs and the 25 programs as
// presets.
#include "effects/reverb/editor/panel_layout.h"
#include "effects/reverb/editor/value_text.h"
#include "effects/reverb/reverb_effect.h"
#include "effects/reverb/reverb_value_access.h"
#include "lv2/faces/face_building.h"
#include "lv2/faces/reverb_mute.h"
#include "tools/plughost/windows_1252.h"

namespace {

// Port symbols are what sessions and presets store: fixed, plain ASCII.
const char* const Symbols[ReverbParamCount] = {
    "gate",      "tail",         "room_size", "damping",      "pre_delay", "high_pass",
    "gate_attack", "gate_threshold", "gate_hold", "gate_release", "wet_level", "dry_level",
    "low_pass",  "quality",      "panorama",  "reserved",
};

// Used both as face.makeEffect and for the scratch effect below, so every effect the ports act on
// is a ReverbEffect.
PlugEffect* makeReverb(HostCallback host)
{
    return new ReverbEffect(host);
}

// The cast holds only for effects made by makeReverb; every port callback in this file relies on
// that.
ReverbEffect& reverb(PlugEffect& effect)
{
    return static_cast<ReverbEffect&>(effect);
}

// Base control input: a whole-number port over the parameter's native range, symbol taken from
// Symbols by index; the other builders start here and override the range, unit or flags.
PortDescription parameterPort(ReverbParam param, const std::string& name)
{
    PortDescription port;
    port.param = param;
    port.symbol = Symbols[param];
    port.name = name;
    port.integer = true;
    const NativeRange range = nativeRange(param);
    port.minimum = static_cast<float>(range.lowest);
    port.maximum = static_cast<float>(range.highest);
    return port;
}

// As a toggle rather than an integer, effectValueForPort turns any clamped value above zero into 1
// and the rest into 0.
PortDescription switchPort(ReverbParam param, const std::string& name)
{
    PortDescription port = parameterPort(param, name);
    port.integer = false;
    port.toggle = true;
    return port;
}

// Only the three readout texts "%", "ms" and "dB" (after trimming) get a unit; any other text
// gives None, and then no units:unit line is written.
PortUnit unitOf(const char* readoutUnit)
{
    const std::string unit = trimmed(readoutUnit);
    return unit == "%" ? PortUnit::Percent : unit == "ms" ? PortUnit::Milliseconds : unit == "dB" ? PortUnit::Decibels
                                                                                                  : PortUnit::None;
}

// The slider's own minimum and maximum replace the native range, so the port shows panel values,
// not raw parameter steps.
PortDescription sliderPort(const SliderSpec& slider)
{
    PortDescription port = parameterPort(slider.param, utf8FromWindows1252(slider.label));
    port.minimum = slider.minimum;
    port.maximum = slider.maximum;
    // The threshold is held as dB below full scale and shown negative.
    port.sign = slider.minimum < 0.0f ? -1.0f : 1.0f;
    port.unit = unitOf(slider.unit);
    // Pan sliders get three labelled marks, at the minimum, the midpoint and the maximum, each
    // worded by panText as the panel would show it.
    if (slider.panText)
        for (float value : {slider.minimum, (slider.minimum + slider.maximum) / 2.0f, slider.maximum})
            port.scalePoints.push_back({value, panText(slider.format, value)});
    return port;
}

// The faders move in steps of 0.2 dB; their marks read as the panel's
// readout does, every 6 dB.
PortDescription faderPort(const FaderSpec& fader)
{
    PortDescription port = parameterPort(fader.param, utf8FromWindows1252(fader.label));
    // Marks fall every 30 native steps from 0, labelled by faderText; a maximum that is not a
    // multiple of 30 leaves the top value without a mark.
    for (int step = 0; step <= port.maximum; step += 30)
        port.scalePoints.push_back({static_cast<float>(step), trimmed(faderText(static_cast<float>(step)))});
    return port;
}

PortDescription qualityPort()
{
    // As an enumeration, the host offers only these four scale points, each labelled with its own
    // number.
    PortDescription port = parameterPort(Quality, "Calidad");
    port.enumeration = true;
    for (int combs : {4, 6, 8, 10})
        port.scalePoints.push_back({static_cast<float>(combs), std::to_string(combs)});
    return port;
}

PortDescription mutePort()
{
    // The button is not a parameter, so the port reaches the effect through apply; panelIndex ties
    // it to the index the panel effect reports the button under.
    PortDescription port;
    port.symbol = "mute";
    port.name = MuteButtonSpec.label;
    port.toggle = true;
    port.panelIndex = ReverbMuteIndex;
    // By now the value is 0 or 1, since the port is a toggle.
    port.apply = [](PlugEffect& effect, float on) { reverb(effect).setMuted(on != 0.0f); };
    return port;
}

PortDescription meterPort(const char* symbol, const char* name, float (*read)(PlugEffect&),
                          void (*show)(PlugEffect&, float))
{
    // A control output: read supplies the value run samples after each block, and holdsPeaks makes
    // the plug-in keep the highest reading over two peak intervals.
    PortDescription port;
    port.kind = PortKind::ControlOut;
    port.symbol = symbol;
    port.name = name;
    port.read = read;
    port.show = show;
    port.holdsPeaks = true;
    return port;
}

// A peak the panel has not drawn yet stays until its meter tick.
void showPeak(RelaxedValue<float>& meter, float peak)
{
    // The meter only rises here; a lower peak leaves it, and only startNextPeakInterval sets it
    // back to zero.
    if (peak > meter.get())
        meter = peak;
}

// Runs as afterBlock, after run has read the meters, so each block's peaks are sampled before both
// the meters and the engine's peaks go back to zero.
void startNextPeakInterval(PlugEffect& effect)
{
    ReverbEffect& r = reverb(effect);
    r.meterLeft = 0.0f;
    r.meterRight = 0.0f;
    r.engine.peakLeft = 0.0f;
    r.engine.peakRight = 0.0f;
}

EffectFace buildFace()
{
    EffectFace face;
    face.name = "MiralteaVerb";
    face.pluginClass = "ReverbPlugin";
    face.makeEffect = makeReverb;
    face.afterBlock = startNextPeakInterval;
    // Two audio inputs and two outputs.
    addAudioPorts(face, 2, 2);

    // Control inputs in parameter order; the reserved parameter has none.
    for (int param = 0; param < Reserved15; ++param) {
        // The three parameters with builders of their own, then any slider or fader layout entry
        // for the same parameter; a parameter with none of these gets no port.
        if (param == GateOn)
            face.ports.push_back(switchPort(GateOn, "Puerta"));
        else if (param == TailHold)
            face.ports.push_back(switchPort(TailHold, TailButtonSpec.label));
        else if (param == Quality)
            face.ports.push_back(qualityPort());
        for (const SliderSpec& slider : SliderLayout)
            if (slider.param == param)
                face.ports.push_back(sliderPort(slider));
        for (const FaderSpec& fader : FaderLayout)
            if (fader.param == param)
                face.ports.push_back(faderPort(fader));
    }
    // Mute and the two meters come after every parameter port, so the parameter ports keep their
    // order.
    face.ports.push_back(mutePort());
    face.ports.push_back(meterPort(
        "peak_left", "Pico L", [](PlugEffect& e) { return reverb(e).meterLeft.get(); },
        [](PlugEffect& e, float peak) { showPeak(reverb(e).meterLeft, peak); }));
    face.ports.push_back(meterPort(
        "peak_right", "Pico R", [](PlugEffect& e) { return reverb(e).meterRight.get(); },
        [](PlugEffect& e, float peak) { showPeak(reverb(e).meterRight, peak); }));

    // A scratch effect from the same factory is what takeDefaults and takePrograms read.
    ScratchEffect effect(makeReverb);
    takeDefaults(face, *effect);
    takePrograms(face, *effect);
    return face;
}

} // namespace

// Built once, on first call, and shared by the plug-in, the panel and the Turtle writer.
const EffectFace& bundleFace()
{
    static const EffectFace face = buildFace();
    return face;
}
