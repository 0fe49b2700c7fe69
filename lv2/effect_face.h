// EffectFace: how one of our effects shows itself to an LV2 host. The
// ports, their names, ranges and units, and the presets are read from the
// effect's own tables and from a fresh instance of it, so the Turtle the
// bundle generator writes and the binary the host loads cannot disagree.
// Each bundle links exactly one face: bundleFace().
#pragma once

#include "framework/plug_interface.h"

#include <string>
#include <vector>

class PlugEffect;

enum class PortKind { AudioIn, AudioOut, ControlIn, ControlOut };
enum class PortUnit { None, Percent, Milliseconds, Decibels };

struct ScalePoint {
    float value;
    std::string label; // UTF-8
};

struct PortDescription {
    PortKind kind = PortKind::ControlIn;
    std::string symbol;
    std::string name; // UTF-8
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
    PortUnit unit = PortUnit::None;
    bool integer = false;
    bool toggle = false;
    bool enumeration = false;
    std::vector<ScalePoint> scalePoints;

    // A control input either drives parameter `param` (the port shows the
    // effect's value times `sign`: the reverb's threshold is stored as dB
    // below full scale and shown, as on its panel, as negative dB), or,
    // with param -1, is handed to `apply`. A control output reads `read`.
    int param = -1;
    float sign = 1.0f;
    void (*apply)(PlugEffect& effect, float value) = nullptr;
    float (*read)(PlugEffect& effect) = nullptr;
    // A control output that reads one block's peak: the port holds each
    // peak long enough for a host that reads it only now and then.
    bool holdsPeaks = false;

    // In a panel: a control input that is not a parameter is reported by
    // the panel's effect as a HostAutomate call with this index and the
    // value in opt; a control output's value is shown through `show`.
    int panelIndex = -1;
    void (*show)(PlugEffect& effect, float value) = nullptr;
};

struct PresetDescription {
    std::string name; // UTF-8
    // One value per control input, in port order.
    std::vector<float> values;
};

struct EffectFace {
    // The deliverable's name: the bundle, the binaries and the URI end in it.
    std::string name;
    // An LV2 class name in the lv2: namespace, such as "ReverbPlugin".
    std::string pluginClass;
    std::vector<PortDescription> ports;
    std::vector<PresetDescription> presets;

    // The effect the plug-in runs (without a panel).
    PlugEffect* (*makeEffect)(HostCallback host) = nullptr;
    // Called after every block once the outputs have been read (the
    // reverb starts its next peak interval here); may be null.
    void (*afterBlock)(PlugEffect& effect) = nullptr;
};

// The face of the effect this bundle carries.
const EffectFace& bundleFace();

// The copy of the effect a panel draws in the UI's own process (a host may
// run it apart from the plug-in), with its panel attached. Only bundles
// with a panel link one.
PlugEffect* makePanelEffect(HostCallback host);

// Every URI starts with this.
constexpr const char* UriBase = "urn:zov-audio:lv2:";
std::string pluginUri(const EffectFace& face);
std::string uiUri(const EffectFace& face);
std::string presetUri(const EffectFace& face, std::size_t number);
