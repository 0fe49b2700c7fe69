// Opening and closing the reverb editor many times, twice in a row, two at
// once, and the effect going away with its editor open: the server keeps
// nothing of the module's after its last editor closes, and nothing more
// while another editor keeps the module's connection open.
// doctest before Xlib, whose None macro would rewrite doctest's names.
#include <doctest.h>

#include "tests/reverb_editor_x11/reverb_x11_host.h"

namespace {

void checkCounts(const ClientResources& now, const ClientResources& before)
{
    CAPTURE(describe(before));
    CAPTURE(describe(now));
    CHECK(now == before);
}

// One opening and closing in host, with idles that paint, as a host and
// its user would.
void openAndClose(EffectRecord* effect, const X11HostWindow& host)
{
    REQUIRE(openEditor(effect, host));
    const Window editor = firstChild(host.handle());
    REQUIRE(editor != 0);
    REQUIRE(idleUntil([&] { editorIdle(effect); }, [&] { return showsPanel(editor); }, 3000));
    dispatch(effect, OpEditorClose);
    // The editor took its window with it.
    REQUIRE(firstChild(host.handle()) == 0);
}

} // namespace

TEST_CASE("x11 editor lifetime: 200 openings and closings leave no server resource behind")
{
    REQUIRE_MESSAGE(testDisplay() != nullptr, "no X display: run under Xvfb");
    const ClientResources before = countOtherClientsResources();
    EffectRecord* effect = newReverb();
    X11HostWindow host(512, 256);

    SUBCASE("each closing is the module's last")
    {
        for (int round = 0; round < 200; ++round)
            openAndClose(effect, host);
        checkCounts(countOtherClientsResources(), before);
    }
    SUBCASE("another editor keeps the module's connection open meanwhile")
    {
        OpenEditor other(0, 300);
        REQUIRE(other.isOpen());
        openAndClose(effect, host);
        const ClientResources warm = countOtherClientsResources();
        CHECK(warm.clients == before.clients + 1);
        for (int round = 0; round < 200; ++round)
            openAndClose(effect, host);
        checkCounts(countOtherClientsResources(), warm);
        other.close();
        checkCounts(countOtherClientsResources(), before);
    }
    closeReverb(effect);
}

TEST_CASE("x11 editor lifetime: an editor opened twice keeps its one window")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    const Window first = open.editor();
    CHECK(openEditor(open.effect(), open.host()) == true);
    Window* children = nullptr;
    unsigned count = 0;
    Window root = 0;
    Window parent = 0;
    REQUIRE(XQueryTree(testDisplay(), open.host().handle(), &root, &parent, &children, &count) != 0);
    if (children != nullptr)
        XFree(children);
    CHECK(count == 1);
    CHECK(open.editor() == first);
}

TEST_CASE("x11 editor lifetime: two editors of two effects share the module; each answers for itself")
{
    const ClientResources before = countOtherClientsResources();
    {
        OpenEditor first(0, 0);
        OpenEditor second(0, 300);
        REQUIRE(first.isOpen());
        REQUIRE(second.isOpen());
        CHECK(first.editor() != second.editor());
        CHECK(countOtherClientsResources().clients == before.clients + 1);

        // A press on the second reaches only the second.
        pointerTo(second.editor(), 18 + 8, 52 + 3);
        pressButton(1);
        releaseButton(1);
        first.idle();
        second.idle();
        CHECK(second.effect()->getParam(second.effect(), 2) == 3.0f);
        CHECK(first.effect()->getParam(first.effect(), 2) == 110.0f);

        // The first closes; the second still draws and answers the mouse.
        first.close();
        second.effect()->setParam(second.effect(), 2, 0.05f);
        CHECK(colourText(second.picture().pixel(48, 55)) == colourText(0x85FFFF));
        pointerTo(second.editor(), 18 + 114, 52 + 3); // the plus mark
        pressButton(1);
        releaseButton(1);
        second.idle();
        CHECK(second.effect()->getParam(second.effect(), 2) == 51.0f);
    }
    checkCounts(countOtherClientsResources(), before);
}

TEST_CASE("x11 editor lifetime: an effect closed with its editor open closes the editor first")
{
    const ClientResources before = countOtherClientsResources();
    EffectRecord* effect = newReverb();
    X11HostWindow host(512, 256);
    REQUIRE(openEditor(effect, host));
    REQUIRE(firstChild(host.handle()) != 0);
    closeReverb(effect);
    CHECK(firstChild(host.handle()) == 0);
    checkCounts(countOtherClientsResources(), before);
}
