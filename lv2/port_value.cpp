/*
 * Converts between a control port's value and the effect's: clamp to the port's range, snap
 * toggles and integers, then multiply by the port's sign; going back only multiplies by the sign.
 */
#include "lv2/port_value.h"

#include "framework/plug_effect.h"

#include <cmath>

float effectValueForPort(const PortDescription& port, float portValue)
{
    if (std::isnan(portValue))
        return portValue;
    float value = portValue < port.minimum ? port.minimum : portValue > port.maximum ? port.maximum : portValue;
    if (port.toggle)
        value = value > 0.0f ? 1.0f : 0.0f; // LV2 reads anything above zero as on
    else if (port.integer)
        value = std::floor(value + 0.5f);
    // For example, a threshold port given -30.4 with sign -1: clamped, floor(-30.4 + 0.5) is -30,
    // and the effect gets 30.
    return value * port.sign;
}

float portValueForEffect(const PortDescription& port, float effectValue)
{
    return effectValue * port.sign;
}

void applyPortValue(const PortDescription& port, PlugEffect& effect, float portValue)
{
    const float effectValue = effectValueForPort(port, portValue);
    if (std::isnan(effectValue))
        return;
    if (port.param >= 0)
        effect.setParam(port.param, effectValue);
    else if (port.apply != nullptr)
        port.apply(effect, effectValue);
}
