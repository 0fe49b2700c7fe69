// Gives a reverb effect its panel where the build has one (win32/, and x11/
// for the Linux shared object); elsewhere (stub/) the effect runs without
// an editor.
#pragma once

class ReverbEffect;

void attachReverbEditor(ReverbEffect& effect);
