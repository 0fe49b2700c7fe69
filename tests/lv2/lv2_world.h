// The bundles as an LV2 host sees them, through lilv: the plug-ins, their
// presets and the port values each preset holds.
#pragma once

#include <map>
#include <string>
#include <vector>

struct PresetValues {
    std::string uri;
    std::string label;
    std::map<std::string, float> ports; // by symbol
};

// Every preset of the plug-in, in the order of their URIs' numbers, read
// from the bundles in lv2Path alone.
std::vector<PresetValues> presetsOf(const std::string& lv2Path, const std::string& pluginUri);
