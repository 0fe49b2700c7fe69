// Bitmap faders: drawing, dragging, fine mode and reset, on the stub.
#include "tests/toolkit/toolkit_test_support.h"
#include "toolkit/controls/horizontal_fader.h"
#include "toolkit/controls/vertical_fader.h"
#include "toolkit/core/mouse_buttons.h"
#include "toolkit/core/skin_bitmap.h"

#include <doctest.h>

namespace {

// Stands for the screen surface; the tests compare copy targets and listener calls against it to
// tell the screen from the offscreen surface the fader creates.
const NativeSurface screen = reinterpret_cast<NativeSurface>(0x500);

// The panner's first pan fader: track 400 x 18 (129), handle 10 x 12 (130),
// at (12, 15), travel 13 .. 401, handle raised by 4 pixels.
struct PanFader : ToolkitFixture {
    // Panel 514 by 150, room for this fader's rect from x 12 to 412 and for the reversed fader one
    // test adds at y 60.
    Owned<PanelWindow> panel = makeBarePanel({0, 0, 514, 150});
    SkinBitmap* track;
    SkinBitmap* handle;
    RecordingListener listener;
    HorizontalFader* fader;

    PanFader()
    {
        // The stub must know both ids and sizes before the SkinBitmap objects below are made,
        // since the fader reads the handle's 10 by 12 when it is built.
        stub::defineBitmap(129, 400, 18);
        stub::defineBitmap(130, 10, 12);
        track = new SkinBitmap(129);
        handle = new SkinBitmap(130);
        // Rect left 12, top 15, right 412, bottom 33; tag 0; travel 13 to 401, so 388 pixels carry
        // the values 0 to 1.
        fader = new HorizontalFader({12, 15, 412, 33}, &listener, 0, 13, 401, handle, track, {0, 0}, faderStyleLeft);
        // The handle is drawn 4 rows up: its rect in control coordinates runs from y -4 to 8.
        fader->setHandleOffset({0, -4});
        panel->addWidget(fader);
        // The fader keeps references of its own; dropping the test's leaves counts of 1, which the
        // construction test checks.
        track->release();
        handle->release();
    }

    void drawAt(float value)
    {
        // The draw records the last drawn value, which drag reports are compared against, and puts
        // the handle where the following press expects it; the log is cleared so event counts and
        // mouse reads cover only what comes after.
        fader->setValue(value);
        Painter painter(panel.get(), screen, nullptr);
        fader->draw(painter);
        stub::log().clear();
    }

    void press(PixelPoint where, const std::vector<stub::MouseFrame>& later, std::int32_t buttons = MouseLeft)
    {
        // The script begins with the press frame itself, with the press buttons, followed by the
        // frames the drag loop reads in turn.
        std::vector<stub::MouseFrame> frames{{where, buttons}};
        frames.insert(frames.end(), later.begin(), later.end());
        stub::scriptMouse(frames);
        // Cleared here so reported() holds only this press's calls, even when a test presses more
        // than once.
        listener.calls.clear();
        panel->pressWith(screen, where);
    }

    std::vector<float> reported() const
    {
        std::vector<float> values;
        for (const ListenerCall& call : listener.calls)
            values.push_back(call.value);
        return values;
    }
};

} // namespace

TEST_CASE_FIXTURE(PanFader, "bitmap fader: construction reads the handle and computes the limits")
{
    // Limits are in control coordinates: 1 is the travel start 13 less the control left 12. The
    // handle position is in panel coordinates; 13 is where a value of 0 draws.
    CHECK(fader->getHandleLowerLimit() == 1);
    CHECK(fader->getHandleUpperLimit() == 399);
    CHECK(fader->getMinPos() == 13);
    CHECK(fader->getMaxPos() == 401);
    CHECK(track->referenceCount() == 1);
    CHECK(handle->referenceCount() == 1);
    CHECK(fader->getHandlePosition() == 13);
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: a draw composes track and handle offscreen and copies once")
{
    struct Case {
        float value;
        std::int32_t handleLeft; // control coordinates
    };
    // The handle's left edge goes at trunc(value * 388), never below the lower limit 1: 0.5 gives
    // 194, 0.75 gives 291, 1 gives 388 and 0 gives 1.
    const Case cases[] = {{0.5f, 194}, {0.0f, 1}, {1.0f, 388}, {0.75f, 291}};
    for (const Case& c : cases) {
        CAPTURE(c.value);
        stub::log().clear();
        fader->setValue(c.value);
        {
            Painter painter(panel.get(), screen, nullptr);
            fader->draw(painter);
        }
        // One offscreen surface the size of the track per draw: track and handle both go onto it,
        // then it is copied once to the fader's rect on the screen and destroyed.
        const auto made = stub::events("offscreen.create");
        REQUIRE(made.size() == 1);
        CHECK(made[0].rect == PixelRect{0, 0, 400, 18});
        const NativeSurface offscreen = made[0].surface;

        const auto tracks = stub::events("bitmap.draw");
        REQUIRE(tracks.size() == 1);
        CHECK(tracks[0].id == 129);
        CHECK(tracks[0].surface == offscreen);
        CHECK(tracks[0].rect == PixelRect{0, 0, 400, 18});

        const auto handles = stub::events("bitmap.drawTransparent");
        REQUIRE(handles.size() == 1);
        CHECK(handles[0].id == 130);
        CHECK(handles[0].surface == offscreen);
        CHECK(handles[0].rect == PixelRect{c.handleLeft, -4, c.handleLeft + 10, 8});
        CHECK(handles[0].point == PixelPoint{0, 0});

        const auto copies = stub::events("offscreen.copy");
        REQUIRE(copies.size() == 1);
        CHECK(copies[0].surface == screen);
        CHECK(copies[0].rect == PixelRect{12, 15, 412, 33});
        CHECK(stub::events("offscreen.destroy").size() == 1);

        // In panel coordinates: 12 plus the drawn left edge.
        CHECK(fader->getHandlePosition() == 12 + c.handleLeft);
        CHECK(fader->getLastDrawnValue() == c.value);
    }
    // Every offscreen surface the draws made has been destroyed.
    CHECK(stub::liveSurfaces() == 0);
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: an opaque handle and a fader without track")
{
    // With an opaque handle, track and handle both go through the plain draw: two plain draws and
    // no transparent one.
    fader->setTransparentHandle(false);
    drawAt(0.5f);
    fader->setValue(0.25f);
    {
        Painter painter(panel.get(), screen, nullptr);
        fader->draw(painter);
    }
    CHECK(stub::events("bitmap.drawTransparent").empty());
    CHECK(stub::events("bitmap.draw").size() == 2);

    stub::log().clear();
    SkinBitmap* knob = new SkinBitmap(130);
    // No track bitmap: only the handle is drawn, and at value 1 its left edge reaches the travel
    // end 40 of this 50 pixel control.
    Owned<HorizontalFader> bare(
        new HorizontalFader({0, 0, 50, 12}, &listener, 1, 0, 40, knob, nullptr, {0, 0}, faderStyleLeft));
    knob->release();
    bare->setValue(1.0f);
    {
        Painter painter(panel.get(), screen, nullptr);
        bare->draw(painter);
    }
    CHECK(stub::events("bitmap.draw").empty());
    REQUIRE(stub::events("bitmap.drawTransparent").size() == 1);
    CHECK(stub::events("bitmap.drawTransparent")[0].rect == PixelRect{40, 0, 50, 12});
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: a drag follows the cursor, reports each new value and redraws it")
{
    drawAt(0.5f); // handle at panel x 206 .. 216
    // The repeated 305 frame reports nothing new; 500 gives 500 - 2 - 13 = 485 pixels, past 388,
    // so the value clamps to 1; the last frame lets go.
    press({208, 20}, {{{305, 22}, MouseLeft}, {{305, 22}, MouseLeft}, {{500, 22}, MouseLeft}, {{500, 22}, 0}});
    // Gripped 2 pixels into the handle: 97 pixels on is 290 / 388.
    const std::vector<float> expected{290.0f / 388.0f, 1.0f};
    CHECK(reported() == expected);
    for (const ListenerCall& call : listener.calls)
        CHECK(call.surface == screen);
    CHECK(fader->getValue() == 1.0f);
    // The listener redraws each reported value, one screen copy per report.
    CHECK(stub::events("offscreen.copy").size() == 2);
    CHECK(stub::mousePositionReads() == 4);
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: a drag past either end gives exactly 0 or 1")
{
    struct Case {
        std::int32_t to;
        float value;
    };
    // Pressed on the handle's left edge, so the value is (x - 13) / 388 clamped to 0..1: x 0 gives
    // -13 / 388 and x 411 gives 398 / 388, both past an end.
    for (const Case c : {Case{-300, 0.0f}, Case{2000, 1.0f}, Case{0, 0.0f}, Case{411, 1.0f}}) {
        drawAt(0.5f);
        press({206, 20}, {{{c.to, 20}, MouseLeft}, {{c.to, 20}, 0}});
        CHECK(fader->getValue() == c.value);
        CHECK(listener.calls.back().value == c.value);
    }
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: Shift moves a tenth as fast")
{
    SUBCASE("held from the press: 97 pixels change the value by 0.025")
    {
        drawAt(0.5f);
        // Shift is held from the press: 303 would give 290 / 388 in a plain drag, and the value
        // moves only a tenth of the way there from 0.5.
        press({206, 20}, {{{303, 20}, MouseLeft | MouseShift}, {{400, 20}, MouseLeft | MouseShift}, {{400, 20}, 0}},
              MouseLeft | MouseShift);
        REQUIRE(listener.calls.size() == 2);
        CHECK(listener.calls[0].value == doctest::Approx(0.5f + (290.0f / 388.0f - 0.5f) / 10.0f));
        // The next 97 pixels are 97 / 388 = 0.25 of the travel, a tenth of which is 0.025.
        CHECK(listener.calls[1].value - listener.calls[0].value == doctest::Approx(0.025f).epsilon(1e-4));
    }
    SUBCASE("pressed mid-drag: continues finely from where the handle is")
    {
        drawAt(0.5f);
        // The plain move to 303 reports 290 / 388; the frame where Shift goes down without a move
        // reports nothing, and the fine steps count from there.
        press({206, 20},
              {{{303, 20}, MouseLeft}, {{303, 20}, MouseLeft | MouseShift}, {{400, 20}, MouseLeft | MouseShift},
               {{400, 20}, 0}});
        REQUIRE(listener.calls.size() == 2);
        const float atShift = 290.0f / 388.0f;
        CHECK(listener.calls[0].value == atShift);
        CHECK(listener.calls[1].value == doctest::Approx(atShift + 0.025f).epsilon(1e-5));
    }
    SUBCASE("pressed, let go and pressed again in one drag: each press continues finely from the handle")
    {
        drawAt(0.5f);
        // Shift goes down, up and down again: two fine steps and one plain one give four reports,
        // and frames that only change Shift report nothing.
        press({206, 20},
              {{{303, 20}, MouseLeft}, {{303, 20}, MouseLeft | MouseShift}, {{400, 20}, MouseLeft | MouseShift},
               {{400, 20}, MouseLeft}, {{400, 20}, MouseLeft | MouseShift}, {{303, 20}, MouseLeft | MouseShift},
               {{303, 20}, 0}});
        REQUIRE(listener.calls.size() == 4);
        CHECK(listener.calls[0].value == 290.0f / 388.0f);
        CHECK(listener.calls[1].value == doctest::Approx(290.0f / 388.0f + 0.025f).epsilon(1e-5));
        CHECK(listener.calls[2].value == 387.0f / 388.0f); // Shift let go: the cursor's own position
        CHECK(listener.calls[3].value == doctest::Approx(387.0f / 388.0f - 0.025f).epsilon(1e-5));
    }
    SUBCASE("let go mid-drag: the handle follows the cursor again")
    {
        drawAt(0.5f);
        press({206, 20}, {{{303, 20}, MouseLeft | MouseShift}, {{110, 20}, MouseLeft}, {{110, 20}, 0}},
              MouseLeft | MouseShift);
        // Once Shift is let go, 110 - 13 = 97 pixels set the value straight from the cursor,
        // whatever the fine step gave before.
        CHECK(fader->getValue() == 97.0f / 388.0f);
    }
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: which presses start a drag")
{
    struct Case {
        const char* name;
        PixelPoint where;
        std::int32_t buttons;
        bool enabled;
        std::size_t reports;
        float valueAfter;
    };
    // A valueAfter of -1 skips the value check, for the fine drag whose end value is not exact;
    // each drag moves to 600, which takes a plain drag to 1. With the handle drawn at panel x 206,
    // x 216 and y 27 still count as on it, y 28 does not.
    const Case cases[] = {
        {"left on the handle", {210, 20}, MouseLeft, true, 1, 1.0f},
        {"left and Shift on the handle", {210, 20}, MouseLeft | MouseShift, true, 1, -1.0f},
        {"left beside the handle", {150, 20}, MouseLeft, true, 0, 0.5f},
        {"left below the handle rows", {210, 28}, MouseLeft, true, 0, 0.5f},
        {"on the handle's right edge", {216, 27}, MouseLeft, true, 1, 1.0f},
        {"right button", {210, 20}, MouseRight, true, 0, 0.5f},
        {"left and Ctrl", {210, 20}, MouseLeft | MouseCtrl, true, 0, 0.5f},
        {"left, Alt and Shift (41)", {210, 20}, MouseLeft | MouseAlt | MouseShift, true, 0, 0.5f},
        {"disabled", {210, 20}, MouseLeft, false, 0, 0.5f},
        {"disabled, reset gesture", {210, 20}, MouseLeft | MouseAlt, false, 0, 0.5f},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Set in every case, since the fixture's one fader carries it over from the case before.
        fader->setEnabled(c.enabled);
        drawAt(0.5f);
        press(c.where, {{{600, 20}, c.buttons}, {{600, 20}, 0}}, c.buttons);
        CHECK(listener.calls.size() == c.reports);
        if (c.valueAfter >= 0.0f)
            CHECK(fader->getValue() == c.valueAfter);
    }
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: left plus Alt resets to the default, on the handle or not")
{
    struct Case {
        const char* name;
        float drawn;
        float fallback;
        PixelPoint where;
        std::size_t reports;
    };
    // Drawn at 0.2 the handle's left edge is trunc(77.6) = 77, panel x 89 to 99, so x 90 is on it
    // and 300 beside it; left plus Alt resets either way.
    const Case cases[] = {
        {"beside the handle", 0.2f, 0.75f, {300, 20}, 1},
        {"on the handle", 0.2f, 0.75f, {90, 20}, 1},
        {"plain default 0.5", 0.9f, 0.5f, {40, 20}, 1},
        {"already at the default: nothing to tell", 0.75f, 0.75f, {300, 20}, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        fader->setDefault(c.fallback);
        drawAt(c.drawn);
        // One move scripted after the press; no drag follows, so it is never read.
        press(c.where, {{{c.where.x + 50, 20}, MouseLeft | MouseAlt}}, MouseLeft | MouseAlt);
        CHECK(fader->getValue() == c.fallback);
        CHECK(listener.calls.size() == c.reports);
        CHECK(stub::mousePositionReads() == 0); // no drag follows
    }
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: reports go by the value last drawn, not the previous value")
{
    listener.redraw = false; // nobody draws: every pass differs from the drawn value
    drawAt(0.5f);
    // Pressed on the handle's left edge; each of the three held frames at 250 reads 237 / 388 and
    // reports again, since the last drawn value stays 0.5; the release frame reports nothing.
    press({206, 20}, {{{250, 20}, MouseLeft}, {{250, 20}, MouseLeft}, {{250, 20}, MouseLeft}, {{250, 20}, 0}});
    CHECK(listener.calls.size() == 3);
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: a press that does not move the handle leaves the value and tells nobody")
{
    // 0.3 is drawn at trunc(116.4) = 116 pixels into the control (panel x
    // 128); read back through the travel from 13, a press 2 pixels into the
    // handle would say 115 / 388 (0.2964). Three clicks in a row change nothing.
    struct Case {
        const char* name;
        std::int32_t buttons;
        std::vector<stub::MouseFrame> later;
        std::vector<float> reported;
    };
    // Positions read back as x - 2 - 13 pixels of 388: 131 gives 116, 140 gives 125 and 130 again
    // 115, so only a press that really moves reports.
    const Case cases[] = {
        {"clicked", MouseLeft, {{{130, 20}, 0}}, {}},
        {"held without moving", MouseLeft, {{{130, 20}, MouseLeft}, {{130, 20}, MouseLeft}, {{130, 20}, 0}}, {}},
        {"moved across the track only", MouseLeft, {{{130, 26}, MouseLeft}, {{130, 16}, MouseLeft}, {{130, 16}, 0}},
         {}},
        {"clicked with Shift", MouseLeft | MouseShift, {{{130, 20}, MouseLeft | MouseShift}, {{130, 20}, 0}}, {}},
        {"moved one pixel: the cursor's position, as in any drag", MouseLeft,
         {{{131, 20}, MouseLeft}, {{131, 20}, 0}}, {116.0f / 388.0f}},
        {"moved away and back: the press point's own position", MouseLeft,
         {{{140, 20}, MouseLeft}, {{130, 20}, MouseLeft}, {{130, 20}, 0}}, {125.0f / 388.0f, 115.0f / 388.0f}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        drawAt(0.3f);
        // trunc(0.3 * 388) = 116 into the control; every press lands 2 pixels into the handle at x
        // 130.
        REQUIRE(fader->getHandlePosition() == 12 + 116);
        // Three presses where no report is expected, so a value that crept from press to press
        // would show; one otherwise, since a second press would start from the new value.
        const int clicks = c.reported.empty() ? 3 : 1;
        for (int click = 0; click < clicks; ++click)
            press({130, 20}, c.later, c.buttons);
        CHECK(reported() == c.reported);
        CHECK(fader->getValue() == (c.reported.empty() ? 0.3f : c.reported.back()));
    }
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: mouse style right maps the right end to 0")
{
    SkinBitmap* knob = new SkinBitmap(130);
    HorizontalFader* reversed =
        new HorizontalFader({12, 60, 412, 78}, &listener, 5, 13, 401, knob, nullptr, {0, 0}, faderStyleRight);
    knob->release();
    panel->addWidget(reversed);
    reversed->setValue(0.25f); // drawn reversed: handle left at trunc(0.75 * 388) = 291
    {
        Painter painter(panel.get(), screen, nullptr);
        reversed->draw(painter);
    }
    CHECK(reversed->getHandlePosition() == 12 + 291);
    // Pressed on the handle's left edge; 110 - 13 = 97 pixels from the left end of the travel.
    press({303, 65}, {{{110, 65}, MouseLeft}, {{110, 65}, 0}});
    REQUIRE(listener.calls.size() == 1);
    CHECK(listener.calls[0].tag == 5);
    CHECK(listener.calls[0].value == 0.75f); // 97 / 388 from the left is 0.75 from the right
}

TEST_CASE_FIXTURE(PanFader, "bitmap fader: a drag gives the editor idle passes")
{
    // The fader sits in a panel made by an editor of a stub effect, so the drag has an editor to
    // give idle passes to; the fake host records them as HostIdle calls.
    Owned<QuietEffect> effect(new QuietEffect);
    CountingEditor* editor = new CountingEditor(effect.get());
    PanelWindow* editorPanel = editor->makePanel({0, 0, 514, 150});
    SkinBitmap* knob = new SkinBitmap(130);
    HorizontalFader* owned = new HorizontalFader({12, 15, 412, 33}, &listener, 0, 13, 401, knob, nullptr, {0, 0}, 8);
    knob->release();
    editorPanel->addWidget(owned);
    {
        Painter painter(editorPanel, screen, nullptr);
        owned->draw(painter);
    }
    stub::setTickCount(100);
    stub::scriptMouse({{{14, 20}, MouseLeft}, {{50, 20}, MouseLeft}, {{60, 20}, MouseLeft}, {{60, 20}, 0}});
    editorPanel->pressWith(screen, {14, 20});
    // Three passes of the loop at one instant: one idle pass gets through.
    std::size_t idles = 0;
    for (const HostCall& call : FakeHost::instance().calls)
        idles += call.opcode == HostIdle ? 1 : 0;
    CHECK(idles == 1);
    editor->dropPanel();
}

TEST_CASE_FIXTURE(ToolkitFixture, "bitmap fader: vertical faders work along y")
{
    stub::defineBitmap(140, 12, 10);
    Owned<PanelWindow> panel = makeBarePanel({0, 0, 100, 200});
    RecordingListener listener;
    SkinBitmap* knob = new SkinBitmap(140);
    // Control at y 20, travel 21 .. 121, handle 10 high.
    VerticalFader* top = new VerticalFader({30, 20, 42, 131}, &listener, 3, 21, 121, knob, nullptr, {0, 0},
                                           faderStyleTop);
    VerticalFader* bottom = new VerticalFader({60, 20, 72, 131}, &listener, 4, 21, 121, knob, nullptr, {0, 0},
                                              faderStyleBottom);
    knob->release();
    panel->addWidget(top);
    panel->addWidget(bottom);
    // Top style starts its handle position at 121, the far end of the travel, where the horizontal
    // fader started at its near end; the lower limit 1 is 21 - 20.
    CHECK(top->getHandlePosition() == 121);
    CHECK(top->getHandleLowerLimit() == 1);
    CHECK(top->getHandleUpperLimit() == 111);

    struct Case {
        VerticalFader* fader;
        float value;
        std::int32_t handleTop;
    };
    // Top style puts the handle at trunc(value * 100) and bottom at trunc((1 - value) * 100),
    // neither below 1: top 0.5 gives 50, bottom 0.25 gives 75, bottom 1 gives 1.
    const Case cases[] = {{top, 0.0f, 1}, {top, 0.5f, 50}, {top, 1.0f, 100}, {bottom, 0.0f, 100}, {bottom, 1.0f, 1},
                          {bottom, 0.25f, 75}};
    for (const Case& c : cases) {
        stub::log().clear();
        c.fader->setValue(c.value);
        Painter painter(panel.get(), screen, nullptr);
        c.fader->draw(painter);
        const auto handles = stub::events("bitmap.drawTransparent");
        REQUIRE(handles.size() == 1);
        CHECK(handles[0].rect == PixelRect{0, c.handleTop, 12, c.handleTop + 10});
        // In panel coordinates: 20 plus the drawn top edge.
        CHECK(c.fader->getHandlePosition() == 20 + c.handleTop);
    }

    // bottom's handle at y 95 for 0.25; dragging it up by 50 pixels adds 0.5.
    stub::scriptMouse({{{65, 97}, MouseLeft}, {{65, 47}, MouseLeft}, {{65, 47}, 0}});
    // Pressed 2 rows into the handle at y 95; the drag reads 47 - 2 - 21 = 24 rows from the travel
    // start, which bottom style gives as 1 - 0.24 = 0.76. A handle drawn at 95 reads back as 74
    // rows, 0.26, not the 0.25 drawn, so the check is against 0.76.
    panel->pressWith(screen, {65, 97});
    REQUIRE(listener.calls.size() == 1);
    CHECK(listener.calls[0].tag == 4);
    CHECK(listener.calls[0].value == doctest::Approx(0.76f).epsilon(1e-5));
}
