/*
 * Checks the Corvelan face: the audio port counts and output symbols, eight controls ranging 0 to
 * 1 (pans defaulting to 0, main levels to 1), and a bank of sixteen presets with their names and
 * the tenth preset's values.
 */
#include "tests/lv2/face_checks.h"

TEST_CASE("panner face: 4 inputs, 10 outputs, four pans and four gains, sixteen programs")
{
    const EffectFace& face = bundleFace();
    CHECK(face.name == "Corvelan");
    CHECK(portSymbols(face, PortKind::AudioIn).size() == 4);
    CHECK(portSymbols(face, PortKind::AudioOut) ==
          std::vector<std::string>{"out_1", "out_2", "out_3", "out_4", "out_5", "out_6", "out_7", "out_8", "out_9",
                                   "out_10"});
    REQUIRE(face.ports.size() == 22);
    const ControlRow rows[] = {
        {"pan1", "pan1", 0, 1, 0, 0},   {"pan2", "pan2", 0, 1, 0, 1},   {"pan3", "pan3", 0, 1, 0, 2},
        {"pan4", "pan4", 0, 1, 0, 3},   {"main1", "Main1", 0, 1, 1, 4}, {"main2", "Main2", 0, 1, 1, 5},
        {"main3", "Main3", 0, 1, 1, 6}, {"main4", "Main4", 0, 1, 1, 7},
    };
    // Controls follow the 4 inputs and 10 outputs, so row i is port 14 + i.
    for (std::size_t i = 0; i < std::size(rows); ++i)
        checkControl(face.ports[14 + i], rows[i]);
    REQUIRE(face.presets.size() == 16);
    CHECK(face.presets[0].name == "Init 1");
    CHECK(face.presets[9].name == "Init 10");
    CHECK(face.presets[9].values == std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1});
}
