// The reverb's LV2 ports and presets against the effect's own tables: the
// panel's names and ranges, the native ranges setParam clamps to, and the
// program bank.
#include "effects/reverb/reverb_effect.h"
#include "effects/reverb/reverb_value_access.h"
#include "lv2/effect_face.h"
#include "lv2/faces/face_building.h"
#include "lv2/port_value.h"

#include <doctest.h>

namespace {

// Searches the face's ports by symbol, one by one; with no match, FAIL ends the test case, and the
// return after it only keeps the function well formed.
const PortDescription& portNamed(const char* symbol)
{
    for (const PortDescription& port : bundleFace().ports)
        if (port.symbol == symbol)
            return port;
    FAIL("no port " << symbol);
    return bundleFace().ports.front();
}

} // namespace

TEST_CASE("reverb face: the ports carry the panel's names, ranges and units")
{
    // Bit flags, combined with | in the rows and tested one at a time below.
    enum Flag { Plain = 0, Integer = 1, Toggle = 2, Enumeration = 4 };
    struct Row {
        const char* symbol;
        const char* name;
        float minimum;
        float maximum;
        float defaultValue;
        PortUnit unit;
        int flags;
        int param;
    };
    // One row per control input, in port order from index 4; a param of -1 marks mute, which has
    // no effect parameter.
    const Row rows[] = {
        {"gate", "Puerta", 0, 1, 0, PortUnit::None, Toggle, GateOn},
        {"tail", "COLA", 0, 1, 0, PortUnit::None, Toggle, TailHold},
        {"room_size", "Tama\xC3\xB1o", 3, 200, 110, PortUnit::None, Integer, RoomSize},
        {"damping", "Amortiguaci\xC3\xB3n", 0, 100, 23, PortUnit::Percent, Integer, Damping},
        {"pre_delay", "Retardo", 0, 100, 18, PortUnit::Milliseconds, Integer, PreDelay},
        {"high_pass", "Filtro PasaAltos", 0, 100, 25, PortUnit::Percent, Integer, HighPass},
        {"gate_attack", "Ataque", 1, 50, 1, PortUnit::Milliseconds, Integer, GateAttack},
        {"gate_threshold", "Umbral", -70, -1, -60, PortUnit::Decibels, Integer, GateThreshold},
        {"gate_hold", "Duraci\xC3\xB3n", 5, 500, 200, PortUnit::Milliseconds, Integer, GateHold},
        {"gate_release", "Decaimiento", 5, 500, 200, PortUnit::Milliseconds, Integer, GateRelease},
        {"wet_level", "Reverb", 0, 240, 120, PortUnit::None, Integer, WetLevel},
        {"dry_level", "Seco", 0, 240, 0, PortUnit::None, Integer, DryLevel},
        {"low_pass", "Filtro PasaBajos", 0, 100, 0, PortUnit::Percent, Integer, LowPass},
        {"quality", "Calidad", 4, 10, 10, PortUnit::None, Integer | Enumeration, Quality},
        {"panorama", "Panorama", 0, 40, 20, PortUnit::None, Integer, Panorama},
        {"mute", "MUTE", 0, 1, 0, PortUnit::None, Toggle, -1},
    };
    const std::vector<PortDescription>& ports = bundleFace().ports;
    // Four audio ports, sixteen controls and the two peak outputs.
    REQUIRE(ports.size() == 4 + std::size(rows) + 2);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const PortDescription& port = ports[4 + i];
        INFO(row.symbol);
        CHECK(port.kind == PortKind::ControlIn);
        CHECK(port.symbol == row.symbol);
        CHECK(port.name == row.name);
        CHECK(port.minimum == row.minimum);
        CHECK(port.maximum == row.maximum);
        CHECK(port.defaultValue == row.defaultValue);
        CHECK(port.unit == row.unit);
        CHECK(port.integer == ((row.flags & Integer) != 0));
        CHECK(port.toggle == ((row.flags & Toggle) != 0));
        CHECK(port.enumeration == ((row.flags & Enumeration) != 0));
        CHECK(port.param == row.param);
        // Only ports tied to an effect parameter have a native range to compare.
        if (row.param >= 0) {
            // The port's range is the one setParam clamps to.
            const NativeRange range = nativeRange(row.param);
            // Both ends are mapped and then ordered, because a negated port reverses them:
            // gate_threshold's -70 and -1 become 70 and 1, so its native lowest value comes from
            // the port's maximum.
            const float ends[] = {effectValueForPort(port, port.minimum), effectValueForPort(port, port.maximum)};
            CHECK(std::min(ends[0], ends[1]) == static_cast<float>(range.lowest));
            CHECK(std::max(ends[0], ends[1]) == static_cast<float>(range.highest));
        }
    }
    // The outputs follow the controls, at 20 and 21.
    CHECK(ports[20].kind == PortKind::ControlOut);
    CHECK(ports[20].symbol == "peak_left");
    CHECK(ports[21].symbol == "peak_right");
}

TEST_CASE("reverb face: marks read as the panel's readouts")
{
    // Each mark is written as its value cut to an int, then '=', then its label.
    auto labels = [](const PortDescription& port) {
        std::vector<std::string> texts;
        for (const ScalePoint& point : port.scalePoints)
            texts.push_back(std::to_string(static_cast<int>(point.value)) + "=" + point.label);
        return texts;
    };
    CHECK(labels(portNamed("wet_level")) == std::vector<std::string>{"0=mute", "30=-18 dB", "60=-12 dB", "90=-6 dB",
                                                                      "120=0 dB", "150=6 dB", "180=12 dB",
                                                                      "210=18 dB", "240=24 dB"});
    CHECK(labels(portNamed("panorama")) == std::vector<std::string>{"0=L 64", "20=C", "40=R 64"});
    CHECK(labels(portNamed("quality")) == std::vector<std::string>{"4=4", "6=6", "8=8", "10=10"});
}

TEST_CASE("reverb face: the presets are the program bank")
{
    const EffectFace& face = bundleFace();
    // The face's makeEffect builds a ReverbEffect, which the static_cast below assumes, so that
    // its program bank can be read.
    ScratchEffect scratch(face.makeEffect);
    auto& reverb = static_cast<ReverbEffect&>(*scratch);
    REQUIRE(face.presets.size() == ReverbProgramCount);
    for (int n = 0; n < ReverbProgramCount; ++n) {
        const ReverbProgram& program = reverb.program(n);
        const PresetDescription& preset = face.presets[static_cast<std::size_t>(n)];
        INFO(preset.name);
        // Walks preset.values in control-input order, skipping audio and meter ports, so each
        // preset holds one value per control input.
        std::size_t value = 0;
        for (const PortDescription& port : face.ports) {
            if (port.kind != PortKind::ControlIn)
                continue;
            // A port value is the program's native value times the sign, so a native threshold of
            // 60 is stored as -60; mute, which has no parameter, is always 0.
            const float expected = port.param >= 0 ? port.sign * static_cast<float>(valueOf(program.values, port.param))
                                                   : 0.0f;
            CHECK(preset.values[value++] == expected);
        }
    }
    // The literal is split because a hex escape takes every hex digit after it, so "a" would
    // otherwise join the \xB1 escape.
    CHECK(face.presets[2].name == "Sala Peque\xC3\xB1" "a");
    CHECK(face.presets[21].name == "Hall 2  (Insert)");
}
