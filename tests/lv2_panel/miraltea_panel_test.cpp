// The MiralteaVerb panel as an LV2 host embeds it: controls moved with real
// input (XTEST) reach their ports through the host's write function, and
// the host's port events are drawn at the next idle without coming back.
// doctest before Xlib, whose None macro would rewrite doctest's names.
#include <doctest.h>

#include "lv2/effect_face.h"
#include "tests/lv2_panel/lv2_ui_host.h"

#include <chrono>
#include <thread>

namespace {

constexpr std::uint32_t BarFill = 0x85FFFF;
constexpr std::uint32_t BarRemainder = 0x024F69;
// Column 8 of the two meters, and the row showing a meter's given height.
constexpr int LeftMeterX = 449 + 8;
constexpr int RightMeterX = 480 + 8;
constexpr int meterRow(int height)
{
    return 34 + 169 - height;
}

struct Fixture {
    Fixture() { REQUIRE_MESSAGE(testDisplay() != nullptr, "no X display: run under Xvfb"); }
};

// Press at (x0, y), move in steps to (x1, y) with the host idling after
// each, release.
void dragAlong(const HostedPanel& panel, int y, int x0, int x1, int steps)
{
    pointerTo(panel.widget(), x0, y);
    pressButton(1);
    panel.idle();
    for (int i = 1; i <= steps; ++i) {
        pointerTo(panel.widget(), x0 + (x1 - x0) * i / steps, y);
        panel.idle();
    }
    releaseButton(1);
    panel.idle();
}

void click(const HostedPanel& panel, int x, int y)
{
    pointerTo(panel.widget(), x, y);
    pressButton(1);
    releaseButton(1);
    panel.idle();
}

} // namespace

TEST_CASE_FIXTURE(Fixture, "miraltea lv2 panel: the one UI opens as the host window's child and asks for 512 x 256")
{
    const LV2UI_Descriptor* descriptor = panelDescriptor(0);
    REQUIRE(descriptor != nullptr);
    CHECK(std::string(descriptor->URI) == uiUri(bundleFace()));
    CHECK(panelDescriptor(1) == nullptr);
    CHECK(descriptor->extension_data(LV2_UI__idleInterface) != nullptr);
    CHECK(descriptor->extension_data(LV2_UI__showInterface) == nullptr);

    HostedPanel panel(512, 256);
    REQUIRE(panel.isOpen());
    CHECK(panel.widget() == firstChild(panel.host().handle()));
    REQUIRE(panel.resizes().size() == 1);
    CHECK(panel.resizes()[0] == std::make_pair(512, 256));
    CHECK(panel.idle() == 0);
    CHECK(panel.writes().empty());
}

TEST_CASE_FIXTURE(Fixture, "miraltea lv2 panel: a drag on the Tamano bar writes 149 to room_size and nothing else")
{
    HostedPanel panel(512, 256);
    REQUIRE(panel.isOpen());
    // From the bar's left part to x 18 + 80: 3 + 197 * 72 / 97 = 149.2.
    dragAlong(panel, 52 + 3, 18 + 20, 18 + 80, 6);
    const std::vector<PortWrite>& writes = panel.writes();
    REQUIRE(!writes.empty());
    for (const PortWrite& write : writes) {
        CHECK(write.port == portIndex("room_size"));
        CHECK(write.size == sizeof(float));
        CHECK(write.protocol == 0);
    }
    CHECK(writes.back().value == 149.0f);
}

TEST_CASE_FIXTURE(Fixture, "miraltea lv2 panel: a host's port values are drawn at the next idle and not written back")
{
    struct Case {
        const char* symbol;
        float value;
        int x;
        int y;
        bool remainderThere;
    };
    // The threshold's port is negative dB, as its slider reads: -70 is
    // the slider's left end.
    const Case cases[] = {
        {"room_size", 3.0f, 18 + 20, 52 + 3, true},
        {"room_size", 200.0f, 18 + 100, 52 + 3, false},
        {"gate_threshold", -70.0f, 196 + 20, 52 + 3, true},
        {"gate_threshold", -1.0f, 196 + 100, 52 + 3, false},
    };
    HostedPanel panel(512, 256);
    REQUIRE(panel.isOpen());
    for (const Case& c : cases) {
        CAPTURE(c.symbol);
        CAPTURE(c.value);
        panel.portEvent(c.symbol, c.value);
        panel.idle();
        const std::uint32_t shown = X11Picture::capture(panel.widget()).pixel(c.x, c.y);
        if (c.remainderThere)
            CHECK(colourText(shown) == colourText(BarRemainder));
        else
            CHECK(colourText(shown) != colourText(BarRemainder));
    }
    CHECK(colourText(panel.picture().pixel(18 + 100, 52 + 3)) == colourText(BarFill));
    CHECK(panel.writes().empty());
}

TEST_CASE_FIXTURE(Fixture, "miraltea lv2 panel: MUTE follows the host without echo, and a press writes its port")
{
    HostedPanel panel(512, 256);
    REQUIRE(panel.isOpen());
    const std::uint32_t mute = portIndex("mute");
    const std::uint32_t off = panel.picture().pixel(10 + 21, 223 + 3);

    panel.portEvent(mute, 1.0f);
    CHECK(panel.picture().pixel(10 + 21, 223 + 3) != off);
    CHECK(panel.writes().empty());

    // The button is on, so a press turns it off, then on again.
    click(panel, 10 + 20, 223 + 10);
    CHECK(panel.picture().pixel(10 + 21, 223 + 3) == off);
    click(panel, 10 + 20, 223 + 10);
    const std::vector<PortWrite>& writes = panel.writes();
    REQUIRE(writes.size() == 2);
    CHECK(writes[0].port == mute);
    CHECK(writes[0].value == 0.0f);
    CHECK(writes[1].port == mute);
    CHECK(writes[1].value == 1.0f);
}

TEST_CASE_FIXTURE(Fixture, "miraltea lv2 panel: a peak on peak_left lifts the left meter at the next tick")
{
    HostedPanel panel(512, 256);
    REQUIRE(panel.isOpen());
    // The meters start full and halve every 125 ms tick: after 1.5 s both
    // are empty, and equal.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < settled) {
        panel.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const X11Picture before = panel.picture();
    CHECK(before.pixel(LeftMeterX, meterRow(145)) == before.pixel(RightMeterX, meterRow(145)));

    // Full scale shows as 150 of the meter's 169 pixels.
    panel.portEvent("peak_left", 1.0f);
    const auto risen = [&] {
        const X11Picture shown = X11Picture::capture(panel.widget());
        return shown.pixel(LeftMeterX, meterRow(145)) != shown.pixel(RightMeterX, meterRow(145)) &&
               shown.pixel(LeftMeterX, meterRow(160)) == shown.pixel(RightMeterX, meterRow(160));
    };
    CHECK(idleUntil([&] { panel.idle(); }, risen, 1000));
    CHECK(panel.writes().empty());
}
