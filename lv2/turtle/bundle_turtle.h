// The Turtle files of a bundle, written from its face: the manifest that
// names the binaries, the plug-in's description with every port, and the
// presets.
#pragma once

#include "lv2/effect_face.h"

#include <string>

struct BundleFiles {
    std::string binary;      // the plug-in's shared object, within the bundle
    std::string panelBinary; // the panel's, or empty for none
};

std::string manifestTurtle(const EffectFace& face, const BundleFiles& files);
std::string pluginTurtle(const EffectFace& face, const BundleFiles& files);
std::string presetsTurtle(const EffectFace& face);

// The file names the manifest points at.
std::string pluginFileName(const EffectFace& face);
constexpr const char* PresetsFileName = "presets.ttl";
