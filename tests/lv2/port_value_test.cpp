/*
 * Tests the two-way mapping between what a host writes to a control port and the value the effect
 * takes. On the way in, the value is clamped to the port's range (infinities go to its ends),
 * rounded to the nearest whole number on integer ports, set to 1 or 0 on toggles by whether it is
 * above zero, and multiplied by the port's sign. NaN comes out as NaN. portValueForEffect applies
 * the sign the other way.
 */
#include "lv2/port_value.h"

#include <doctest.h>

#include <cmath>
#include <limits>

namespace {

PortDescription portFrom(float minimum, float maximum)
{
    PortDescription port;
    port.minimum = minimum;
    port.maximum = maximum;
    return port;
}

} // namespace

TEST_CASE("port value: what a host writes becomes a value the effect can take")
{
    const float inf = std::numeric_limits<float>::infinity();
    PortDescription integer = portFrom(3.0f, 200.0f);
    integer.integer = true;
    PortDescription toggle = portFrom(0.0f, 1.0f);
    toggle.toggle = true;
    PortDescription negated = portFrom(-70.0f, -1.0f);
    negated.integer = true;
    negated.sign = -1.0f;
    const PortDescription linear = portFrom(0.0f, 2.0f);

    struct Case {
        const char* what;
        // A reference, so each case reads the port set up above.
        const PortDescription& port;
        float written;
        float expected;
    };
    // Clamping comes before the sign: on the negated port, 0 is first clamped to -1 and then gives
    // 1.
    const Case cases[] = {
        {"a whole value in range", integer, 110.0f, 110.0f},
        {"the nearest whole value", integer, 110.5f, 111.0f},
        {"below the range", integer, 0.5f, 3.0f},
        {"above the range", integer, 1000.0f, 200.0f},
        {"plus infinity", integer, inf, 200.0f},
        {"minus infinity", integer, -inf, 3.0f},
        {"a toggle above zero is on", toggle, 0.25f, 1.0f},
        {"a toggle at zero is off", toggle, 0.0f, 0.0f},
        {"a toggle below zero is off", toggle, -5.0f, 0.0f},
        {"negative dB become dB below full scale", negated, -60.0f, 60.0f},
        {"negated and clamped", negated, 0.0f, 1.0f},
        {"a linear factor passes unchanged", linear, 0.3f, 0.3f},
        {"a linear factor is clamped", linear, 9.0f, 2.0f},
    };
    for (const Case& c : cases) {
        INFO(c.what);
        CHECK(effectValueForPort(c.port, c.written) == c.expected);
    }
    CHECK(std::isnan(effectValueForPort(integer, std::numeric_limits<float>::quiet_NaN())));
    CHECK(portValueForEffect(negated, 60.0f) == -60.0f);
    CHECK(portValueForEffect(integer, 110.0f) == 110.0f);
}
