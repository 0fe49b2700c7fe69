// Between an LV2 control port's value and the value the effect's setParam
// takes. Hosts may write anything into a control port: a value out of range
// is clamped to the port's range (infinities too), an integer or toggle
// port takes the nearest whole value, and a value that is not a number is
// no value at all (the effect keeps what it has).
#pragma once

#include "lv2/effect_face.h"

// The effect's value for a port's value, or NaN when there is none.
float effectValueForPort(const PortDescription& port, float portValue);

// The port's value for what the effect holds.
float portValueForEffect(const PortDescription& port, float effectValue);

// Hands a control input's value to the effect: to its parameter, or to
// the port's own apply. A value that is no number changes nothing.
void applyPortValue(const PortDescription& port, PlugEffect& effect, float portValue);
