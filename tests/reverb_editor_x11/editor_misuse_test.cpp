// Hosts that misuse the reverb editor: a host window destroyed before or
// instead of the editor's closing, a window id that names no window, no X
// display at all. No X error reaches the host's handler, nothing crashes,
// and the module keeps nothing on the server afterwards.
// doctest before Xlib, whose None macro would rewrite doctest's names.
#include <doctest.h>

#include "tests/reverb_editor_x11/reverb_x11_host.h"

#include <cstdlib>
#include <string>

namespace {

void checkCounts(const ClientResources& now, const ClientResources& before)
{
    CAPTURE(describe(before));
    CAPTURE(describe(now));
    CHECK(now == before);
}

} // namespace

TEST_CASE("x11 editor misuse: the host destroys its window before closing the editor")
{
    REQUIRE_MESSAGE(testDisplay() != nullptr, "no X display: run under Xvfb");
    HostErrorHandler handler;
    const ClientResources before = countOtherClientsResources();
    EffectRecord* effect = newReverb();
    {
        X11HostWindow host(512, 256);
        REQUIRE(openEditor(effect, host));
        const Window editor = firstChild(host.handle());
        REQUIRE(idleUntil([&] { editorIdle(effect); }, [&] { return showsPanel(editor); }, 3000));
        host.destroy();
    }
    // Idles that would paint, refresh and tick the meters into the dead window.
    effect->setParam(effect, 2, 0.05f);
    idleUntil([&] { editorIdle(effect); }, [] { return false; }, 300);
    CHECK(dispatch(effect, OpEditorClose) == 0);
    closeReverb(effect);
    CHECK(handler.errors() == 0);
    checkCounts(countOtherClientsResources(), before);
}

TEST_CASE("x11 editor misuse: a host window destroyed without closing, then the editor opened in a new one")
{
    HostErrorHandler handler;
    const ClientResources before = countOtherClientsResources();
    EffectRecord* effect = newReverb();
    {
        X11HostWindow first(512, 256);
        REQUIRE(openEditor(effect, first));
        editorIdle(effect);
        first.destroy();
    }
    editorIdle(effect);

    X11HostWindow second(512, 256);
    REQUIRE(openEditor(effect, second));
    const Window editor = firstChild(second.handle());
    REQUIRE(editor != 0);
    // A fresh panel: it paints, answers the mouse and ticks its meters.
    CHECK(idleUntil([&] { editorIdle(effect); }, [&] { return showsPanel(editor); }, 3000));
    CHECK(colourText(X11Picture::capture(editor).pixel(25, 52)) == colourText(0x85FFFF));
    recordedAutomation().clear();
    pointerTo(editor, 18 + 8, 52 + 3);
    pressButton(1);
    releaseButton(1);
    editorIdle(effect);
    CHECK(effect->getParam(effect, 2) == 3.0f);
    CHECK(automationOf(effect).size() == 1);

    dispatch(effect, OpEditorClose);
    CHECK(firstChild(second.handle()) == 0);
    closeReverb(effect);
    CHECK(handler.errors() == 0);
    checkCounts(countOtherClientsResources(), before);
}

TEST_CASE("x11 editor misuse: a window id that names no window, or none, opens nothing")
{
    HostErrorHandler handler;
    const ClientResources before = countOtherClientsResources();
    EffectRecord* effect = newReverb();
    Window gone = 0;
    {
        X11HostWindow host(64, 64);
        gone = host.handle();
    }
    for (Window parent : {gone, Window{0}, Window{0x7FFFFFF0}}) {
        CAPTURE(parent);
        CHECK(dispatch(effect, OpEditorOpen, 0, 0, reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))) == 0);
        editorIdle(effect);
        dispatch(effect, OpEditorClose);
        checkCounts(countOtherClientsResources(), before);
    }
    // Nothing is held: the next opening works.
    X11HostWindow host(512, 256);
    REQUIRE(openEditor(effect, host));
    CHECK(idleUntil([&] { editorIdle(effect); }, [&] { return showsPanel(firstChild(host.handle())); }, 3000));
    closeReverb(effect);
    CHECK(handler.errors() == 0);
    checkCounts(countOtherClientsResources(), before);
}

TEST_CASE("x11 editor misuse: without an X display the editor answers 0 to opening")
{
    const char* display = std::getenv("DISPLAY");
    REQUIRE(display != nullptr);
    const std::string saved = display;
    X11HostWindow host(512, 256);
    EffectRecord* effect = newReverb();
    unsetenv("DISPLAY");
    CHECK(dispatch(effect, OpEditorOpen, 0, 0, host.asEditorParent()) == 0);
    editorIdle(effect);
    dispatch(effect, OpEditorClose);
    setenv("DISPLAY", saved.c_str(), 1);
    CHECK(firstChild(host.handle()) == 0);
    // The display back, the same effect's editor opens.
    CHECK(openEditor(effect, host));
    closeReverb(effect);
}
