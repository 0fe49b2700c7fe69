/*
 * Checks the face the gain bundle presents to hosts: its plug-in name, the stereo audio symbols,
 * the two gain controls, dB labels on the left gain's marks, and that it has no presets.
 */
#include "tests/lv2/face_checks.h"

TEST_CASE("gain face: two linear gains named as the effect names them, marked in dB by its texts")
{
    const EffectFace& face = bundleFace();
    CHECK(face.name == "ZOVaGain");
    CHECK(portSymbols(face, PortKind::AudioIn) == std::vector<std::string>{"in_left", "in_right"});
    CHECK(portSymbols(face, PortKind::AudioOut) == std::vector<std::string>{"out_left", "out_right"});
    // Four audio ports come first, so the controls sit at 4 and 5.
    REQUIRE(face.ports.size() == 6);
    checkControl(face.ports[4], {"left_gain", "Left Gain", 0.0f, 2.0f, 1.0f, 0});
    checkControl(face.ports[5], {"right_gain", "Right Gain", 0.0f, 2.0f, 1.0f, 1});
    CHECK(markLabels(face.ports[4]) ==
          std::vector<std::string>{"-oo dB", "-12.0411 dB", "-6.02059 dB", "0.000000 dB", "6.020599 dB"});
    CHECK(face.presets.empty());
}
