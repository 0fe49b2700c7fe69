// What a host may get wrong with the MiralteaVerb panel: instantiating it
// without a window or for another plug-in, sending port events it cannot
// read, destroying its window under the open panel.
// doctest before Xlib, whose None macro would rewrite doctest's names.
#include <doctest.h>

#include "tests/lv2_panel/lv2_ui_host.h"

#include <cmath>
#include <limits>

namespace {

// The host's own error handler, in place for the whole case: the panel's
// errors must never reach it, and it must be the one in place afterwards.
struct HostErrorHandling {
    HostErrorHandling() { REQUIRE_MESSAGE(testDisplay() != nullptr, "no X display: run under Xvfb"); }
    ~HostErrorHandling()
    {
        CHECK(handler.restore());
        CHECK(handler.errors() == 0);
    }
    HostErrorHandler handler;
};

} // namespace

TEST_CASE_FIXTURE(HostErrorHandling, "lv2 panel misuse: no window, no such window, another plug-in: no UI, nothing left")
{
    struct Case {
        const char* what;
        UiRequest request;
    };
    Case cases[] = {
        {"no ui:parent", {}},
        {"a parent that does not exist", {}},
        {"another plug-in", {}},
    };
    cases[0].request.offerParent = false;
    cases[1].request.parent = 0x3FFFFF0;
    cases[2].request.pluginUri = "urn:zov-audio:lv2:Corvelan";
    for (const Case& c : cases) {
        CAPTURE(c.what);
        HostedPanel panel(512, 256, c.request);
        CHECK(!panel.isOpen());
        CHECK(firstChild(panel.host().handle()) == 0);
    }
}

TEST_CASE_FIXTURE(HostErrorHandling, "lv2 panel misuse: port events it cannot read change nothing and write nothing")
{
    HostedPanel panel(512, 256);
    REQUIRE(panel.isOpen());
    const std::uint32_t roomSize = portIndex("room_size");
    const X11Picture before = panel.picture();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double wide = 3.0;
    const float three = 3.0f;
    panel.portEvent(roomSize, nan);
    panel.portEvent(roomSize, sizeof three, 1, &three); // another protocol
    panel.portEvent(roomSize, sizeof wide, 0, &wide);   // not one float
    panel.portEvent(roomSize, sizeof three, 0, nullptr);
    panel.portEvent(100000, three);
    panel.portEvent(portIndex("mute"), nan);
    // Everything left of the meters, which fall on their own meanwhile.
    const X11Picture after = panel.picture();
    int changed = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 440; ++x)
            changed += after.pixel(x, y) != before.pixel(x, y);
    CHECK(changed == 0);
    CHECK(panel.writes().empty());
}

TEST_CASE_FIXTURE(HostErrorHandling, "lv2 panel misuse: the host destroys its window under the open panel")
{
    HostedPanel panel(512, 256);
    REQUIRE(panel.isOpen());
    panel.host().destroy();
    CHECK(panel.idle() != 0);
    CHECK(panel.idle() != 0);
    panel.portEvent("room_size", 50.0f);
    panel.portEvent("peak_left", 1.0f);
    CHECK(panel.writes().empty());
}
