// The gain effect as a host sees it: identity, parameters, texts, audio.
#include "effects/gain/gain_effect.h"
#include "tests/support/effect_probe.h"

#include <doctest.h>

#include <string>
#include <vector>

// A fresh effect with no host callback: the record's fixed fields and the dispatcher's answers to
// the identity opcodes.
TEST_CASE("gain: identity and record")
{
    GainEffect effect(nullptr);
    EffectRecord* r = effect.record();
    // Both checks pin the same id, one through fourCharCode and one as a plain number.
    CHECK(r->effectId == fourCharCode("QZ02"));
    CHECK(r->effectId == 0x515A3032);
    CHECK(r->flags == 24);
    CHECK(r->inputCount == 2);
    CHECK(r->outputCount == 2);
    CHECK(r->programCount == 1);
    CHECK(r->paramCount == 2);
    CHECK(r->version == 1);
    CHECK(ask(r, OpCategory) == 1);
    CHECK(ask(r, OpVendorVersion) == 1000);
    CHECK(ask(r, OpInterfaceVersion) == 2300);
    CHECK(ask(r, OpGetMeter) == 0);
    CHECK(askText(r, OpVendorText) == "ZOV Audio Effects");
    CHECK(askText(r, OpProductText) == "ZOV Audio Product Gain");
    CHECK(askText(r, OpEffectName) == "ZOV Gain");
    char text[64];
    // Given a buffer directly, each of the three text opcodes answers 1.
    CHECK(ask(r, OpVendorText, 0, 0, text) == 1);
    CHECK(ask(r, OpProductText, 0, 0, text) == 1);
    CHECK(ask(r, OpEffectName, 0, 0, text) == 1);
    char name[] = "bypass";
    // The effect claims no support for this capability, and OpGetChunk answers 0, meaning it has
    // no chunk to give.
    CHECK(ask(r, OpSupports, 0, 0, name) == 0);
    void* chunk = nullptr;
    CHECK(ask(r, OpGetChunk, 0, 0, &chunk) == 0);
}

TEST_CASE("gain: parameter titles, units and value texts")
{
    GainEffect effect(nullptr);
    EffectRecord* r = effect.record();
    struct Case {
        std::int32_t index;
        float value;
        const char* title;
        const char* text;
        float reads;
    };
    // Gains read back as set and show in dB: 1 shows 0, 0.5 about -6.02, 0.1 -20, 2 about +6.02,
    // and 0 shows -oo. Indexes 2 and -1 read 0 and show question marks.
    const Case cases[] = {
        {0, 1.0f, "Left Gain", "0.000000", 1.0f},  {1, 1.0f, "Right Gain", "0.000000", 1.0f},
        {0, 0.0f, "Left Gain", "-oo", 0.0f},       {1, 0.5f, "Right Gain", "-6.02059", 0.5f},
        {0, 0.1f, "Left Gain", "-20.0000", 0.1f},  {1, 2.0f, "Right Gain", "6.020599", 2.0f},
        {2, 0.7f, "???? Gain", "????", 0.0f},      {-1, 0.7f, "???? Gain", "????", 0.0f},
    };
    // The cases run on one effect, so each gain ends at its last valid setting: left 0.1 and right
    // 2.0, which the checks after the loop rely on.
    for (const Case& c : cases) {
        CAPTURE(c.index);
        CAPTURE(c.value);
        r->setParam(r, c.index, c.value);
        CHECK(r->getParam(r, c.index) == c.reads);
        CHECK(askText(r, OpGetParamTitle, c.index) == c.title);
        CHECK(askText(r, OpGetParamUnit, c.index) == " dB");
        CHECK(askText(r, OpGetParamText, c.index) == c.text);
    }
    // Index 2 changed neither gain.
    CHECK(r->getParam(r, 0) == 0.1f);
    CHECK(r->getParam(r, 1) == 2.0f);
}

TEST_CASE("gain: the one program keeps its name and not the gains")
{
    GainEffect effect(nullptr);
    EffectRecord* r = effect.record();
    // The default name ends in a space, and the check pins it exactly.
    CHECK(askText(r, OpGetProgramName) == "Default ");
    r->setParam(r, 0, 0.5f);
    char name[] = "Quiet";
    ask(r, OpSetProgramName, 0, 0, name);
    CHECK(askText(r, OpGetProgramName) == "Quiet");
    // OpSetProgram does not reload the gains, so the 0.5 set earlier survives it.
    ask(r, OpSetProgram, 0, 0);
    CHECK(r->getParam(r, 0) == 0.5f);
}

namespace {

// The gain effect with its stored program name in view.
struct NamedGain : GainEffect {
    NamedGain() : GainEffect(nullptr) {}
    // Exposes the stored programName, so storage can be compared with what OpGetProgramName reads
    // back.
    std::string stored() const { return programName; }
};

} // namespace

TEST_CASE("gain (its program name is the mono effect's too): the name stored is the name read back, at most 24 characters")
{
    struct Case {
        std::string given;
        std::string readBack;
    };
    // Longer names are cut to their first 24 characters; a 24-character name and an empty one pass
    // through unchanged.
    const Case cases[] = {
        {"Quiet", "Quiet"},
        {"Twenty-four characters.!", "Twenty-four characters.!"},
        {"Late night, quiet neighbours", "Late night, quiet neighb"}, // 28 characters
        {std::string(40, 'x'), std::string(24, 'x')},
        {"", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.given);
        NamedGain effect;
        EffectRecord* r = effect.record();
        // The copy gives the dispatcher a writable buffer, because ask takes a non-const pointer.
        std::string given = c.given;
        ask(r, OpSetProgramName, 0, 0, given.data());
        CHECK(askText(r, OpGetProgramName) == c.readBack);
        CHECK(effect.stored() == c.readBack);
    }
}

TEST_CASE("gain: each channel gets its own factor, adding or overwriting")
{
    GainEffect effect(nullptr);
    EffectRecord* r = effect.record();
    std::vector<float> inL = {0.5f, -1.0f, 0.25f}, inR = {0.5f, 1.0f, -0.75f};
    std::vector<float> outL(3, 0.25f), outR(3, 0.25f);
    float* in[] = {inL.data(), inR.data()};
    float* out[] = {outL.data(), outR.data()};

    // At the default unity gain, adding one frame gives 0.25 + 0.5 × 1 = 0.75 on both channels and
    // leaves the later frames as they were.
    r->processAdding(r, in, out, 1);
    CHECK(outL[0] == 0.75f);
    CHECK(outR[0] == 0.75f);
    CHECK(outL[1] == 0.25f); // only one frame was asked for

    r->setParam(r, 0, 0.0f);
    r->setParam(r, 1, 0.5f);
    // With left gain 0 and right gain 0.5, overwriting gives left samples of zero (the -1 sample
    // gives -0, which equals 0) and right samples of 0.5 × {0.5, 1, -0.75} = {0.25, 0.5, -0.375}.
    r->processOverwriting(r, in, out, 3);
    CHECK(outL == std::vector<float>{0.0f, -0.0f, 0.0f});
    CHECK(outR == std::vector<float>{0.25f, 0.5f, -0.375f});

    outL.assign(3, 9.0f);
    // Zero and negative frame counts must leave the outputs untouched, which the 9.0 fill makes
    // visible.
    r->processOverwriting(r, in, out, 0);
    r->processOverwriting(r, in, out, -4);
    CHECK(outL == std::vector<float>(3, 9.0f));
}
