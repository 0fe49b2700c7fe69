/*
 * Checks the mono bundle's face: its name, five ports, the one gain control at index 4 and that
 * control's third dB mark.
 */
#include "tests/lv2/face_checks.h"

TEST_CASE("mono face: one linear gain, its title without the trailing space")
{
    const EffectFace& face = bundleFace();
    CHECK(face.name == "ZOVaMono");
    REQUIRE(face.ports.size() == 5);
    checkControl(face.ports[4], {"gain", "Gain", 0.0f, 2.0f, 1.0f, 0});
    CHECK(markLabels(face.ports[4]).at(2) == "-6.02059 dB");
}
