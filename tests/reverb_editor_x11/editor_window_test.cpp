// The reverb editor's X11 window, opened from the real shared object in a
// host window: the rectangle and EditorFlag, its place as the host's child,
// what it paints, and host changes shown at the next idle.
// doctest before Xlib, whose None macro would rewrite doctest's names.
#include <doctest.h>

#include "tests/reverb_editor_x11/reverb_x11_host.h"

#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

// Expected bar colours as 0xRRGGBB: the lit part of a bar up to its value, the part past its
// value, and the lit part of a slider whose control is switched off.
constexpr std::uint32_t BarFill = 0x85FFFF;      // (133, 255, 255)
constexpr std::uint32_t BarRemainder = 0x024F69; // (2, 79, 105)
constexpr std::uint32_t BarDisabled = 0x42647A;  // (66, 100, 122)

// One expected colour at a pixel, in the editor window's own coordinates.
struct Spot {
    int x;
    int y;
    std::uint32_t colour;
};

// Requires the capture's width first, so a window of the wrong size stops the test instead of
// producing a check at every spot. CAPTURE of x and y tells which spot failed, and both sides go
// through colourText so a mismatch prints readable colours.
void checkSpots(const X11Picture& picture, const std::vector<Spot>& spots)
{
    REQUIRE(picture.width() == 512);
    for (const Spot& spot : spots) {
        CAPTURE(spot.x);
        CAPTURE(spot.y);
        CHECK(colourText(picture.pixel(spot.x, spot.y)) == colourText(spot.colour));
    }
}

} // namespace

// The rectangle is asked for without opening the editor, so the host knows the size before any
// editor window exists. OpEditorRect answers 1 and writes a pointer to the effect's rectangle into
// rect.
TEST_CASE("x11 editor window: the rectangle is there before opening; EditorFlag is in the record")
{
    REQUIRE_MESSAGE(testDisplay() != nullptr, "no X display: run under Xvfb");
    EffectRecord* effect = newReverb();
    CHECK(effect->flags == 29); // editor, meter, mono, overwrite
    EditorRect* rect = nullptr;
    CHECK(dispatch(effect, OpEditorRect, 0, 0, &rect) == 1);
    REQUIRE(rect != nullptr);
    CHECK(rect->top == 0);
    CHECK(rect->left == 0);
    CHECK(rect->bottom == 256);
    CHECK(rect->right == 512);
    closeReverb(effect);
}

// XQueryTree and XFetchName allocate what they return, so children and name are released with
// XFree. IsViewable needs the editor and all its ancestors mapped, which also checks that the host
// window is shown.
TEST_CASE("x11 editor window: a 512 x 256 mapped child of the host's window at its origin")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    Display* display = testDisplay();
    const Window editor = open.editor();
    REQUIRE(editor != 0);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    REQUIRE(XQueryTree(display, editor, &root, &parent, &children, &count) != 0);
    if (children != nullptr)
        XFree(children);
    CHECK(parent == open.host().handle());
    XWindowAttributes attributes = {};
    REQUIRE(XGetWindowAttributes(display, editor, &attributes) != 0);
    CHECK(attributes.x == 0);
    CHECK(attributes.y == 0);
    CHECK(attributes.width == 512);
    CHECK(attributes.height == 256);
    CHECK(attributes.map_state == IsViewable);
    char* name = nullptr;
    REQUIRE(XFetchName(display, editor, &name) != 0);
    CHECK(std::string(name) == "MiralteaVerb");
    XFree(name);
}

// doctest reruns the whole test case for each SUBCASE, so each one gets a fresh OpenEditor and its
// own capture. open.picture() runs one idle before it captures.
TEST_CASE("x11 editor window: the panel shows its background, the bars at their values and the buttons' states")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    const X11Picture picture = open.picture();

    SUBCASE("background where no widget lies")
    {
        std::vector<Spot> spots;
        // Each point's colour is overwritten with bitmap 156 at the same absolute x and y, the
        // panel's backdrop; (0, 0) and (511, 255) are its corners.
        for (const Spot& p : {Spot{250, 230, 0}, Spot{100, 20, 0}, Spot{185, 100, 0}, Spot{470, 245, 0},
                              Spot{5, 250, 0}, Spot{0, 0, 0}, Spot{511, 255, 0}})
            spots.push_back({p.x, p.y, skinPixel(156, p.x, p.y)});
        checkSpots(picture, spots);
    }
    SUBCASE("Tamano at 110 fills its bar to x 18 + 60")
    {
        // Rows 52 and 58 both lie in the bar: x 77 is the last filled pixel and x 78 the first
        // unfilled one, matching a fill up to 18 + 60.
        checkSpots(picture, {{25, 52, BarFill}, {77, 58, BarFill}, {78, 52, BarRemainder}, {122, 58, BarRemainder}});
    }
    SUBCASE("the gate is off: its sliders use the dark fill and the dark readout")
    {
        // Umbral at -60: position 22.
        checkSpots(picture, {{203, 55, BarDisabled},
                             {217, 55, BarDisabled},
                             {218, 55, BarRemainder},
                             {311 + 20, 39 + 10, skinPixel(155, 20, 10)}});
    }
    SUBCASE("buttons off, the gate key's area outside its bitmap shows the panel")
    {
        // Button bitmaps are read at local offsets from each button's origin. The two gate-key
        // points outside its bitmap are read from the backdrop at absolute coordinates instead.
        checkSpots(picture, {{10 + 21, 223 + 3, skinPixel(143, 21, 3)},
                             {62 + 21, 223 + 3, skinPixel(145, 21, 3)},
                             {328 + 12, 14 + 2, skinPixel(147, 12, 2)},
                             {328 + 30, 14 + 8, skinPixel(156, 328 + 30, 14 + 8)},
                             {328 + 10, 14 + 20, skinPixel(156, 328 + 10, 14 + 20)}});
    }
    SUBCASE("all four quality segments lit, faders at their programmed places")
    {
        std::vector<Spot> spots;
        // The four segments sit 26 pixels apart from x 249, and each is compared with its own
        // bitmap, 148 + k, at local (4, 9).
        for (int k = 0; k < 4; ++k)
            spots.push_back({249 + k * 26 + 4, 165 + 9, skinPixel(148 + k, 4, 9)});
        // The wet fader at 0 dB: its cap from y 44 + 77 - 16.
        spots.push_back({416 + 10, 44 + 77 - 16 + 16, skinPixel(137, 10, 16)});
        checkSpots(picture, spots);
    }
}

// setParam takes 0..1 and getParam reports the stored value, so 0.05 reads back as 50. The first
// capture shows that the panel has not changed yet, since x 60 is still filled from 110. After one
// idle the fill ends at 48.
TEST_CASE("x11 editor window: a host-side parameter change shows after the next idle, not before")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    EffectRecord* effect = open.effect();
    effect->setParam(effect, 2, 0.05f); // RoomSize 50: position 31
    const X11Picture before = X11Picture::capture(open.editor());
    CHECK(colourText(before.pixel(60, 55)) == colourText(BarFill));
    open.idle();
    checkSpots(X11Picture::capture(open.editor()), {{48, 55, BarFill}, {49, 55, BarRemainder}, {60, 55, BarRemainder}});
    CHECK(effect->getParam(effect, 2) == 50.0f);
}

// The check follows the next idle because open.picture() idles before capturing. The gate key
// switches from bitmap 147 to 146, and the readout switches from 155 to 132.
TEST_CASE("x11 editor window: a program change reaches every widget at the next idle")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    dispatch(open.effect(), OpSetProgram, 0, 1); // "Snare !": gate on, threshold 20
    // Umbral at -20: (50 * 97 / 69) + 8 = 78, in the bright fill now.
    checkSpots(open.picture(), {{196 + 77, 55, BarFill},
                                {196 + 78, 55, BarRemainder},
                                {328 + 12, 14 + 2, skinPixel(146, 12, 2)},
                                {311 + 20, 39 + 3, skinPixel(132, 20, 3)}});
}

// The cover is 300 x 150 at (100, 120), over the backdrop point that showsPanel tests, so the
// panel reads as hidden. Leaving the scope destroys the cover, and the idles must repaint the
// uncovered area, including the quality strip under it.
TEST_CASE("x11 editor window: covered and uncovered, the panel paints itself again")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    {
        X11HostWindow cover(300, 150, 100, 120);
        CHECK_FALSE(showsPanel(open.editor()));
    }
    CHECK(idleUntil([&] { open.idle(); }, [&] { return showsPanel(open.editor()); }, 2000));
    // The widgets under the cover are back too: the quality strip, lit.
    checkSpots(X11Picture::capture(open.editor()),
               {{185, 130, skinPixel(156, 185, 130)}, {249 + 4, 165 + 9, skinPixel(148, 4, 9)}});
}
