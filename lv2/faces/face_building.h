// What the four faces share: their audio ports, a fresh effect to read
// defaults, texts and programs from, and the reading itself.
#pragma once

#include "lv2/effect_face.h"

#include <string>

// An effect made for reading and destroyed with this holder.
class ScratchEffect {
public:
    explicit ScratchEffect(PlugEffect* (*make)(HostCallback host));
    ~ScratchEffect();
    ScratchEffect(const ScratchEffect&) = delete;
    ScratchEffect& operator=(const ScratchEffect&) = delete;
    PlugEffect& operator*() const { return *effect; }
    PlugEffect* operator->() const { return effect; }

private:
    PlugEffect* effect;
};

// A host callback that answers the version question and nothing else.
PlugInt quietHost(EffectRecord* record, std::int32_t opcode, std::int32_t index, PlugInt value, void* ptr,
                  float opt);

// "In L", "In R" or "In 1" .. "In n" (and the same for outputs).
void addAudioPorts(EffectFace& face, int inputs, int outputs);

// Every control input that drives a parameter takes the effect's value as
// its default; the faces call this with a fresh effect (program 0).
void takeDefaults(EffectFace& face, PlugEffect& effect);

// Every program of the effect as a preset: its name and every control
// input's value as the effect holds it once selected. Inputs that are not
// parameters keep their defaults.
void takePrograms(EffectFace& face, PlugEffect& effect);

// A text the effect writes into a host's buffer (Windows-1252), as UTF-8.
std::string effectText(void (PlugEffect::*copy)(char*), PlugEffect& effect);
std::string effectText(void (PlugEffect::*copy)(std::int32_t, char*), PlugEffect& effect, std::int32_t index);

// Without leading and trailing spaces.
std::string trimmed(const std::string& text);

// A port symbol for an ASCII title: lower case, spaces as underscores.
std::string symbolFor(const std::string& title);

// The face of a utility effect (ZOVaGain, ZOVaMono): stereo audio and one
// port per parameter, each a gain held as a linear factor, 0 (silence) to
// 2 (+6 dB), named after the effect's title, with marks labelled in dB by
// the effect's own value text.
EffectFace utilityFace(const char* name, const char* pluginClass, PlugEffect* (*make)(HostCallback host));
