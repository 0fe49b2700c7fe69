// The reverb editor under real input (XTEST): drags set the effect and
// tell the host in thousandths, Shift held makes a drag do nothing, MUTE
// stays between the panel and the engine.
// doctest before Xlib, whose None macro would rewrite doctest's names.
#include <doctest.h>

#include "tests/reverb_editor_x11/reverb_x11_host.h"

#include <X11/keysym.h>

namespace {

struct Point {
    int x;
    int y;
};

// Press at from, move in steps to to (the host idling after each), release.
void dragLeft(const OpenEditor& open, Point from, Point to, int steps)
{
    pointerTo(open.editor(), from.x, from.y);
    pressButton(1);
    open.idle();
    for (int i = 1; i <= steps; ++i) {
        pointerTo(open.editor(), from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        open.idle();
    }
    releaseButton(1);
    open.idle();
}

void click(const OpenEditor& open, Point at)
{
    pointerTo(open.editor(), at.x, at.y);
    pressButton(1);
    releaseButton(1);
    open.idle();
}

} // namespace

TEST_CASE("x11 editor mouse: a drag along the Tamano bar sets RoomSize and sends HostAutomate in thousandths")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    EffectRecord* effect = open.effect();
    recordedAutomation().clear();
    // From the bar's left part to x 18 + 80: 3 + 197 * 72 / 97 = 149.2.
    dragLeft(open, {18 + 20, 52 + 3}, {18 + 80, 52 + 3}, 6);
    CHECK(effect->getParam(effect, 2) == 149.0f);
    const std::vector<Automation> sent = automationOf(effect);
    REQUIRE(sent.size() >= 2);
    CHECK(sent.back().index == 2);
    CHECK(sent.back().value == 0.149f);
    for (const Automation& event : sent)
        CHECK(event.index == 2);
    // After the idle the slider settles on the stored whole number:
    // (149 - 3) * 97 / 197 = 71.9 -> 71 + 8.
    const X11Picture picture = open.picture();
    CHECK(colourText(picture.pixel(18 + 78, 55)) == colourText(0x85FFFF));
    CHECK(colourText(picture.pixel(18 + 79, 55)) == colourText(0x024F69));
}

TEST_CASE("x11 editor mouse: a drag up the Seco fader past its top reads 24 dB and tells the host")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    EffectRecord* effect = open.effect();
    recordedAutomation().clear();
    dragLeft(open, {369 + 18, 44 + 100}, {369 + 18, 44 - 15}, 5);
    CHECK(effect->getParam(effect, 11) == 240.0f);
    const std::vector<Automation> sent = automationOf(effect);
    REQUIRE(!sent.empty());
    CHECK(sent.back().index == 11);
    CHECK(sent.back().value == 0.24f);
}

TEST_CASE("x11 editor mouse: with Shift or Control held, or another button, moving over the bars changes nothing")
{
    struct Held {
        const char* what;
        unsigned long key;
        unsigned button;
    };
    for (const Held& held : {Held{"Shift", XK_Shift_L, 0}, Held{"Control", XK_Control_L, 0}, Held{"right", 0, 3}}) {
        CAPTURE(held.what);
        OpenEditor open;
        REQUIRE(open.isOpen());
        EffectRecord* effect = open.effect();
        recordedAutomation().clear();
        if (held.key != 0)
            pressKey(held.key);
        if (held.button != 0)
            pressButton(held.button);
        // Down across the Amortiguacion .. Panorama bars.
        dragLeft(open, {150, 48}, {150, 200}, 8);
        if (held.button != 0)
            releaseButton(held.button);
        if (held.key != 0)
            releaseKey(held.key);
        CHECK(automationOf(effect).empty());
        CHECK(effect->getParam(effect, 3) == 23.0f);
    }
}

TEST_CASE("x11 editor mouse: clicks on MUTE tell nobody but the engine; clicks on Calidad set the quality")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    EffectRecord* effect = open.effect();
    recordedAutomation().clear();
    click(open, {10 + 20, 223 + 10});
    CHECK(automationOf(effect).empty());
    CHECK(colourText(open.picture().pixel(10 + 21, 223 + 3)) == colourText(skinPixel(142, 21, 3)));

    click(open, {249 + 39, 165 + 9});
    CHECK(effect->getParam(effect, 13) == 6.0f);
    const std::vector<Automation> sent = automationOf(effect);
    REQUIRE(sent.size() == 1);
    CHECK(sent[0].index == 13);
    CHECK(sent[0].value == 0.006f);
}

TEST_CASE("x11 editor mouse: the middle and right buttons press nothing")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    EffectRecord* effect = open.effect();
    recordedAutomation().clear();
    for (unsigned button : {2u, 3u}) {
        pointerTo(open.editor(), 18 + 8, 52 + 3); // the Tamano bar's left end
        pressButton(button);
        releaseButton(button);
        open.idle();
    }
    CHECK(automationOf(effect).empty());
    CHECK(effect->getParam(effect, 2) == 110.0f);
}
