// The Corvelan panel as an LV2 host embeds it. Its faders follow the mouse
// from inside the press, as on Windows, so the host's idle call that takes
// the press returns only once the button is up: the hand that moves and
// lets go works on its own connection, from another thread.
// doctest before Xlib, whose None macro would rewrite doctest's names.
#include <doctest.h>

#include "lv2/effect_face.h"
#include "tests/lv2_panel/lv2_ui_host.h"

#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t Beige = 0xFEDDA9;
constexpr std::uint32_t Orange = 0xF6A82C;

struct Fixture {
    Fixture() { REQUIRE_MESSAGE(testDisplay() != nullptr, "no X display: run under Xvfb"); }
};

struct ScreenPoint {
    int x;
    int y;
};

ScreenPoint onScreen(Window window, int x, int y)
{
    ScreenPoint point{};
    Window child = 0;
    XTranslateCoordinates(testDisplay(), window, DefaultRootWindow(testDisplay()), x, y, &point.x, &point.y, &child);
    return point;
}

// Presses at (x0, y), then lets the panel's idle take the press while a
// hand moves through the other points and lets go.
void dragAlong(const HostedPanel& panel, int y, int x0, const std::vector<int>& xs)
{
    std::vector<ScreenPoint> path;
    for (int x : xs)
        path.push_back(onScreen(panel.widget(), x, y));
    pointerTo(panel.widget(), x0, y);
    pressButton(1);
    std::thread hand([path] {
        Display* display = XOpenDisplay(nullptr);
        for (const ScreenPoint& point : path) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            XTestFakeMotionEvent(display, DefaultScreen(display), point.x, point.y, CurrentTime);
            XSync(display, False);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        XCloseDisplay(display);
    });
    panel.idle();
    hand.join();
    panel.idle();
}

std::uint32_t panHandlePixel(const X11Picture& picture, int handleLeft, int row)
{
    return picture.pixel(handleLeft + 4, 18 + 30 * row);
}

} // namespace

TEST_CASE_FIXTURE(Fixture, "corvelan lv2 panel: opens in the host's window and asks for 514 x 150")
{
    HostedPanel panel(514, 150);
    REQUIRE(panel.isOpen());
    CHECK(panel.widget() == firstChild(panel.host().handle()));
    REQUIRE(panel.resizes().size() == 1);
    CHECK(panel.resizes()[0] == std::make_pair(514, 150));
    CHECK(colourText(panel.picture().pixel(300, 140)) == colourText(Beige));
    CHECK(panel.writes().empty());
}

TEST_CASE_FIXTURE(Fixture, "corvelan lv2 panel: dragging the first pan fader writes pan1")
{
    HostedPanel panel(514, 150);
    REQUIRE(panel.isOpen());
    // Gripped one pixel inside the handle (13 .. 22): 194 pixels on is the middle.
    dragAlong(panel, 20, 14, {120, 208});
    const std::vector<PortWrite>& writes = panel.writes();
    REQUIRE(!writes.empty());
    for (const PortWrite& write : writes) {
        CHECK(write.port == portIndex("pan1"));
        CHECK(write.protocol == 0);
        CHECK(write.value >= 0.0f);
        CHECK(write.value <= 1.0f);
    }
    CHECK(writes.back().value == 0.5f);
    CHECK(colourText(panHandlePixel(panel.picture(), 206, 0)) == colourText(Orange));
}

TEST_CASE_FIXTURE(Fixture, "corvelan lv2 panel: a host's pan2 moves its fader at the next idle, not written back")
{
    HostedPanel panel(514, 150);
    REQUIRE(panel.isOpen());
    CHECK(colourText(panHandlePixel(panel.picture(), 13, 1)) == colourText(Orange));
    panel.portEvent("pan2", 0.5f);
    const X11Picture moved = panel.picture();
    CHECK(colourText(panHandlePixel(moved, 206, 1)) == colourText(Orange));
    CHECK(colourText(panHandlePixel(moved, 13, 1)) != colourText(Orange));
    CHECK(panel.writes().empty());
}

TEST_CASE_FIXTURE(Fixture, "corvelan lv2 panel: the host destroys its window under the open panel")
{
    HostedPanel panel(514, 150);
    REQUIRE(panel.isOpen());
    panel.host().destroy();
    CHECK(panel.idle() != 0);
    panel.portEvent("pan1", 0.25f);
    CHECK(panel.writes().empty());
}
