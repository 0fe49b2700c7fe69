// The tracking loops of the knob, step switch, three-way and filmstrip
// buttons end when the mouse button is let go, even with a modifier key
// still held: the button word carries Shift, Ctrl and Alt too.
#include "tests/toolkit/toolkit_test_support.h"
#include "toolkit/controls/filmstrip_button.h"
#include "toolkit/controls/momentary_button.h"
#include "toolkit/controls/rotary_knob.h"
#include "toolkit/controls/three_way_button.h"
#include "toolkit/controls/vertical_step_switch.h"
#include "toolkit/core/mouse_buttons.h"
#include "toolkit/core/skin_bitmap.h"

#include <doctest.h>

namespace {

// The one surface value handed to every paint and press call in this test.
const NativeSurface screen = reinterpret_cast<NativeSurface>(0x600);

struct TrackingControls : ToolkitFixture {
    RecordingListener listener;
    Owned<PanelWindow> panel = makeBarePanel();
    Control* knob;
    Control* stepSwitch;
    Control* threeWay;
    Control* toggle;
    Control* momentary;

    TrackingControls()
    {
        stub::defineBitmap(331, 8, 8);
        stub::defineBitmap(340, 20, 90);
        stub::defineBitmap(360, 40, 60);
        SkinBitmap* handle = new SkinBitmap(331);
        SkinBitmap* tall = new SkinBitmap(340);
        SkinBitmap* strip = new SkinBitmap(360);
        // Knob: centre (34, 34), radius 20. Switch: three 10-pixel bands.
        knob = new RotaryKnob({10, 10, 58, 58}, &listener, 1, nullptr, handle, {0, 0});
        stepSwitch = new VerticalStepSwitch({70, 10, 90, 40}, &listener, 2, 3, 30, 3, tall, {0, 0});
        threeWay = new ThreeWayButton({100, 10, 140, 30}, &listener, 3, 20, strip, {0, 0});
        toggle = new FilmstripButton({150, 10, 190, 30}, &listener, 4, 20, strip, {0, 0});
        momentary = new MomentaryButton({10, 60, 50, 80}, &listener, 5, 20, strip, {0, 0});
        handle->release();
        tall->release();
        strip->release();
        for (Control* control : {knob, stepSwitch, threeWay, toggle, momentary})
            panel->addWidget(control);
        // Painted once so that every control has drawn before the first press.
        panel->paintWith(screen);
    }
};

} // namespace

TEST_CASE_FIXTURE(TrackingControls, "tracking controls: letting the button go ends the drag even with a modifier held")
{
    // Pressed at `press`, dragged to `held` where the modifier goes down, let
    // go at `released` with the modifier still down, which then moves on.
    struct Case {
        const char* name;
        Control* control;
        PixelPoint press;
        PixelPoint held;
        PixelPoint released;
        std::vector<float> reported;
        float after;
    };
    // Each case presses inside the control and holds somewhere else. For the knob, the press is at
    // the top of its circle, the hold at the right edge and the release at the left edge. For the
    // switch, the press is in the bottom band, the hold in the top band and the release in the
    // middle band, yet only 1 and 0 are reported. The filmstrip and momentary holds lie outside
    // their rectangles.
    const Case cases[] = {
        {"rotary knob", knob, {34, 14}, {54, 34}, {14, 34}, {0.5f, 5.0f / 6.0f}, 5.0f / 6.0f},
        {"step switch", stepSwitch, {75, 35}, {75, 12}, {75, 25}, {1.0f, 0.0f}, 0.0f},
        {"three-way button", threeWay, {105, 20}, {135, 20}, {105, 20}, {-1.0f, 1.0f, 0.0f}, 0.0f},
        {"filmstrip button", toggle, {160, 20}, {195, 50}, {160, 20}, {1.0f, 0.0f}, 0.0f},
        {"momentary button", momentary, {20, 70}, {100, 90}, {20, 70}, {1.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        // Ctrl together with Shift checks that a word holding more than one modifier bit still
        // ends the drag.
        for (std::int32_t modifier : {std::int32_t{MouseShift}, std::int32_t{MouseCtrl}, std::int32_t{MouseAlt},
                                      std::int32_t{MouseCtrl | MouseShift}}) {
            CAPTURE(c.name);
            CAPTURE(modifier);
            // Reset and repainted before every run, so a value left by the previous modifier
            // cannot change what this run reports.
            c.control->setValue(0.0f);
            panel->paintWith(screen);
            listener.calls.clear();
            // The third entry drops MouseLeft but keeps the modifier. The re-press and second
            // release after it would add reports if the loop ran past the release.
            stub::scriptMouse({{c.press, MouseLeft},
                               {c.held, MouseLeft | modifier},
                               {c.released, modifier},
                               {c.press, modifier},
                               {c.released, modifier}});
            panel->pressWith(screen, c.press);

            std::vector<float> reported;
            for (const ListenerCall& call : listener.calls)
                reported.push_back(call.value);
            CHECK(reported == c.reported);
            CHECK(c.control->getValue() == doctest::Approx(c.after));
            // Exactly two position reads means the loop stopped at the release entry and never
            // read the entries after it.
            CHECK(stub::mousePositionReads() == 2);
        }
    }
}
