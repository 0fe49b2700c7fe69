// The Linux Corvelan panel as a Linux host shows it: a child of the host's
// X11 window, idled by the host, driven with real input through XTEST.
// Gestures play one step each time the plug-in asks the host for idle time
// from inside its drag loop, as a user's hand moves while the button is held.
// doctest before Xlib, whose None macro would rewrite doctest's names.
#include <doctest.h>

#include "tests/support/plugin_library.h"
#include "tests/x11_support/x11_test_host.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Reference colours for the pixel checks; a Beige pixel at (300, 140) is also what the constructor
// of OpenPanel waits for as the sign that the first paint has happened.
const std::uint32_t Beige = 0xFEDDA9;
const std::uint32_t Dark = 0x26222C;
const std::uint32_t LightBlue = 0x93A7E5;
const std::uint32_t Orange = 0xF6A82C;
const std::uint32_t Pink = 0xFF99A8;
const std::uint32_t LightGrey = 0xD2D3D5;
const std::uint32_t CardGrey = 0xC4C5C9;
const std::uint32_t White = 0xFFFFFF;

// One HostAutomate callback as recordingHost saw it: the parameter index and the value the plug-in
// passed in the float argument.
struct Automation {
    std::int32_t index;
    float value;
};

// State shared by the plain-function host callback and the tests. recordingHost gets no pointer to
// any test object, so both sides reach this through hostLog().
struct HostLog {
    std::vector<Automation> automations;
    int idles = 0;
    std::deque<std::function<void()>> steps; // one per HostIdle
};

// A function-local static, so every callback and every test sees the same log; Fixture assigns a
// fresh HostLog at the start of each test so nothing carries over.
HostLog& hostLog()
{
    static HostLog log;
    return log;
}

// Answers a host version, logs each automation, and on each HostIdle runs and drops the front
// queued step. It returns 1 for an idle request and 0 for every opcode it does not handle.
PlugInt recordingHost(EffectRecord*, std::int32_t opcode, std::int32_t index, PlugInt, void*, float opt)
{
    HostLog& log = hostLog();
    switch (opcode) {
    case HostVersion:
        return 2400;
    case HostAutomate:
        log.automations.push_back({index, opt});
        return 0;
    case HostIdle:
        ++log.idles;
        if (!log.steps.empty()) {
            // The step is copied and popped before it runs. A HostIdle nested inside the step
            // would therefore take the next step rather than repeat this one, and press can treat
            // an empty queue as every step having run.
            const std::function<void()> step = log.steps.front();
            log.steps.pop_front();
            step();
        }
        return 1;
    default:
        return 0;
    }
}

// The plug-in library is loaded once, on first use, and kept for the whole run; every effect in
// these tests comes from that one loaded module.
PluginLibrary& corvelan()
{
    static PluginLibrary library(CORVELAN_PLUGIN);
    return library;
}

// Fills in zero defaults and an opt of 0.0f, which is all the editor opcodes used here need.
PlugInt dispatch(EffectRecord* effect, std::int32_t opcode, std::int32_t index = 0, PlugInt value = 0,
                 void* ptr = nullptr)
{
    return effect->dispatch(effect, opcode, index, value, ptr, 0.0f);
}

// An effect whose panel is open in a host window at (left, top).
class OpenPanel {
public:
    // Opens an effect on recordingHost, makes a 514 x 150 host window at (left, top) and opens the
    // editor into it. A failed open does not throw; it only leaves opened false, which is why
    // tests REQUIRE it.
    explicit OpenPanel(int left = 0, int top = 0)
        : effect(corvelan().open(recordingHost)), host(std::make_unique<X11HostWindow>(514, 150, left, top))
    {
        // The result of idleUntil is not checked here. If the first paint never comes, the later
        // pixel checks are what fail.
        opened = dispatch(effect, OpEditorOpen, 0, 0, host->asEditorParent()) != 0;
        // The first paint: idle redraws start after it.
        idleUntil([this] { idle(); }, [this] { return picture().pixel(300, 140) == Beige; }, 3000);
    }
    // The editor is closed before the effect, so the plug-in never outlives its effect with a
    // panel still open.
    ~OpenPanel()
    {
        close();
        closeEffect(effect);
    }

    void idle() const { dispatch(effect, OpEditorIdle); }
    void close()
    {
        // A null host doubles as the closed flag. A test that calls close() and then lets the
        // destructor run sends OpEditorClose only once.
        if (host == nullptr)
            return;
        dispatch(effect, OpEditorClose);
        // The editor is closed while its parent window still exists, and the host window goes only
        // afterwards.
        host.reset();
    }
    // Returns 0 once the host window is gone, so picture() after close() captures window 0.
    Window panel() const { return host != nullptr ? firstChild(host->handle()) : 0; }
    X11Picture picture() const { return X11Picture::capture(panel()); }
    // These go straight to the effect, not through the editor. A setParam shows on screen only
    // after the next idle().
    float param(std::int32_t index) const { return effect->getParam(effect, index); }
    void setParam(std::int32_t index, float value) const { effect->setParam(effect, index, value); }

    // A left press at (x, y) with keys held; each step runs on one HostIdle
    // of the drag loop, then the button goes up. Without steps the button
    // goes up on the first HostIdle (or after the press, if none comes).
    void press(int x, int y, const std::vector<std::function<void()>>& steps = {},
               const std::vector<unsigned long>& keys = {})
    {
        // The queue is built before any input, so the drag loop's first HostIdle already finds it.
        // With steps A and B the queue is A, B, an empty pass, then the release, so the button
        // goes up on the fourth HostIdle.
        HostLog& log = hostLog();
        // Leftovers from an earlier press are dropped.
        log.steps.clear();
        for (const auto& step : steps)
            log.steps.push_back(step);
        log.steps.push_back([] {}); // one more pass takes in where the pointer went
        log.steps.push_back([] { releaseButton(1); });
        // The pointer is placed first, so the press lands at (x, y) and not wherever the pointer
        // last was.
        pointerTo(panel(), x, y);
        // Modifiers go down before the button, so the plug-in sees them held at the press.
        for (unsigned long key : keys)
            pressKey(key);
        pressButton(1);
        // The queue drains only if the plug-in calls HostIdle often enough while the button is
        // held. Otherwise the wait ends after 2000.
        idleUntil([this] { idle(); }, [&log] { return log.steps.empty(); }, 2000);
        // If the queue never drained, for example a click that starts no drag, the rest is thrown
        // away and the button is released directly. This leaves the next press with a clean queue
        // and the button up.
        if (!log.steps.empty()) {
            log.steps.clear();
            releaseButton(1);
        }
        // Keys come up after the button, so the modifiers are still held when the button is
        // released.
        for (unsigned long key : keys)
            releaseKey(key);
        // One more idle lets the panel draw the result before any picture is taken.
        idle();
    }

    // Owned here and closed by the destructor. The unique_ptr member makes OpenPanel non-copyable,
    // so the effect cannot be closed twice through a copy.
    EffectRecord* effect;
    std::unique_ptr<X11HostWindow> host;
    bool opened = false;
};

// A pixel position in panel coordinates and the colour expected there.
struct Point {
    int x, y;
    std::uint32_t colour;
};

// The picture is captured once and every point is read from it. The width REQUIRE stops the test
// before any pixel reads if the capture failed or the window has another size.
void checkPixels(const OpenPanel& panel, const std::vector<Point>& points)
{
    const X11Picture picture = panel.picture();
    REQUIRE(picture.width() == 514);
    for (const Point& p : points) {
        CAPTURE(p.x);
        CAPTURE(p.y);
        // Colours are compared as text, so a failure shows both values alongside the captured x
        // and y.
        CHECK(colourText(picture.pixel(p.x, p.y)) == colourText(p.colour));
    }
}

// A pixel inside a pan handle whose left edge is at x, on rows 30 pixels apart; for example,
// panHandleAt(206, 1) checks (210, 48) for Orange.
Point panHandleAt(int x, int row)
{
    return {x + 4, 18 + 30 * row, Orange};
}

// Every test needs an X display and fails with a message without one, and each one starts with an
// empty HostLog.
struct Fixture {
    Fixture()
    {
        REQUIRE_MESSAGE(testDisplay() != nullptr, "no X display: run under Xvfb");
        hostLog() = HostLog{};
    }
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "corvelan x11: the panel's flags and 514 x 150 rectangle, before it opens")
{
    // The effect is opened without any host window, so the rectangle is read before the editor
    // exists.
    EffectRecord* effect = corvelan().open(recordingHost);
    CHECK(effect->flags == 21);
    EditorRect* rect = nullptr;
    REQUIRE(dispatch(effect, OpEditorRect, 0, 0, &rect) == 1);
    REQUIRE(rect != nullptr);
    CHECK(rect->top == 0);
    CHECK(rect->left == 0);
    CHECK(rect->bottom == 150);
    CHECK(rect->right == 514);
    closeEffect(effect);
}

TEST_CASE_FIXTURE(Fixture, "corvelan x11: a child of the host's window, painted as on Windows")
{
    OpenPanel panel;
    REQUIRE(panel.opened);
    REQUIRE(panel.panel() != 0);
    std::vector<Point> points = {{300, 140, Beige}, {0, 0, Dark}, {513, 149, Dark}, {52, 25, Dark},
                                 {100, 25, LightBlue}};
    for (int row = 0; row < 4; ++row) {
        points.push_back(panHandleAt(13, row));
        points.push_back({17, 25 + 30 * row, LightBlue});
        points.push_back({494, 21 + 30 * row, LightGrey});
        points.push_back({450, 20 + 30 * row, Pink});
    }
    checkPixels(panel, points);
}

TEST_CASE_FIXTURE(Fixture, "corvelan x11: dragging the second pan fader to the middle, with real input")
{
    OpenPanel panel;
    // Gripped one pixel inside the handle (13 .. 22): 194 pixels on is the middle.
    panel.press(14, 50, {[&] { pointerTo(panel.panel(), 120, 50); }, [&] { pointerTo(panel.panel(), 208, 50); }});
    // The first step moves the pointer 106 pixels from 14 to 120, which sends 106 / 388. The
    // second moves it 194 pixels in all, which is 194 / 388 = 0.5, so the handle's full travel is
    // 388 pixels.
    const HostLog& log = hostLog();
    REQUIRE(log.automations.size() == 2);
    CHECK(log.automations[0].index == 1);
    CHECK(log.automations[0].value == 106.0f / 388.0f);
    CHECK(log.automations[1].index == 1);
    CHECK(log.automations[1].value == 0.5f);
    CHECK(panel.param(1) == 0.5f);
    // The dragged handle is checked at its new place, and the first row's handle still at its
    // start, so only the second fader moved.
    checkPixels(panel, {panHandleAt(206, 1), {17, 48, LightBlue}, panHandleAt(13, 0)});
}

TEST_CASE_FIXTURE(Fixture, "corvelan x11: Shift drags a tenth as fast; Alt and a click reset")
{
    SUBCASE("Shift")
    {
        OpenPanel panel;
        // The pan is set to the middle and drawn before the press at 206 grips its handle, and
        // earlier automation is cleared so only the drag's values are counted.
        panel.setParam(0, 0.5f);
        panel.idle();
        hostLog().automations.clear();
        panel.press(206, 20, {[&] { pointerTo(panel.panel(), 303, 20); }, [&] { pointerTo(panel.panel(), 400, 20); }},
                    {XK_Shift_L});
        const HostLog& log = hostLog();
        REQUIRE(log.automations.size() == 2);
        CHECK(log.automations[0].value == doctest::Approx(0.5f + (290.0f / 388.0f - 0.5f) / 10.0f));
        // Each step moves the pointer 97 pixels, a quarter of the 388-pixel travel. With Shift
        // that becomes 0.25 / 10 = 0.025 per step.
        CHECK(log.automations[1].value - log.automations[0].value == doctest::Approx(0.025f).epsilon(1e-4));
    }
    SUBCASE("Alt")
    {
        struct Case {
            int x, y;
            std::int32_t index;
            float value;
        };
        // Each case gets a fresh panel and a cleared log, so exactly one automation, written by
        // the Alt click, must come from each press; none come from opening the panel.
        for (const Case& c : {Case{200, 20, 0, 0.75f}, Case{300, 110, 3, 0.5f}, Case{430, 50, 5, 0.5f}}) {
            CAPTURE(c.index);
            hostLog().automations.clear();
            OpenPanel panel;
            panel.press(c.x, c.y, {}, {XK_Alt_L});
            const HostLog& log = hostLog();
            REQUIRE(log.automations.size() == 1);
            CHECK(log.automations[0].index == c.index);
            CHECK(log.automations[0].value == c.value);
            CHECK(panel.param(c.index) == c.value);
        }
    }
}

TEST_CASE_FIXTURE(Fixture, "corvelan x11: clicks beside a handle or on it without moving change nothing")
{
    OpenPanel panel;
    // Parameter 5 is set to its top and drawn, so a click on that handle without moving would show
    // any change it made.
    panel.setParam(5, 1.0f);
    panel.idle();
    // A press beside a handle and a press on a handle, three times over. Neither moves the
    // pointer, so both end on an empty pass and then the release.
    for (int click = 0; click < 3; ++click) {
        panel.press(200, 50);
        panel.press(494, 51);
    }
    CHECK(hostLog().automations.empty());
    CHECK(panel.param(1) == 0.0f);
    CHECK(panel.param(5) == 1.0f);
}

TEST_CASE_FIXTURE(Fixture, "corvelan x11: the about box opens over the faders, blocks them, and closes")
{
    OpenPanel panel;
    // This click opens the about picture, seen by the CardGrey pixel at (110, 100), while the
    // faders around it keep their colours.
    panel.press(20, 140);
    checkPixels(panel, {{110, 100, CardGrey}, {12, 80, Pink}, {10, 20, Dark}, {300, 140, Beige}});

    panel.press(430, 20, {}, {XK_Alt_L}); // a gain fader beside the picture
    panel.setParam(7, 0.25f);
    panel.idle(); // not drawn over the picture
    CHECK(hostLog().automations.empty());
    // Parameter 4 keeps 1.0f, so the Alt click did not reach the gain fader while the picture was
    // open.
    CHECK(panel.param(4) == 1.0f);

    panel.press(110, 100); // on the picture
    // After the picture closes, the first pan handle and the gain fader area are drawn again, and
    // still no automation was sent.
    checkPixels(panel, {{110, 100, Beige}, panHandleAt(13, 0), {300, 140, Beige}, {16, 134, White},
                        {420 + 17 + 5, 111, LightGrey}});
    CHECK(hostLog().automations.empty());
}

TEST_CASE_FIXTURE(Fixture, "corvelan x11: a host change and a program change are drawn at the next idle")
{
    OpenPanel panel;
    panel.setParam(1, 0.5f);
    panel.idle();
    checkPixels(panel, {panHandleAt(206, 1)});
    // A program change through the dispatcher; the check after the next idle is only that the
    // panel still paints.
    dispatch(panel.effect, OpSetProgram, 0, 3);
    panel.idle();
    const X11Picture picture = panel.picture();
    CHECK(picture.pixel(300, 140) == Beige);
}

TEST_CASE_FIXTURE(Fixture, "corvelan x11: hostile hosts")
{
    // The host's own error handler: the plug-in's errors must never reach
    // it, and it must be the one in place afterwards.
    HostErrorHandler hostHandler;
    SUBCASE("the host destroys its window before closing the editor")
    {
        // Resetting host here means the destructor skips OpEditorClose and only closes the effect.
        OpenPanel panel;
        panel.host->destroy();
        panel.idle();
        dispatch(panel.effect, OpEditorClose);
        panel.host.reset();
    }
    SUBCASE("the host destroys its window without closing, then opens the editor again")
    {
        OpenPanel panel;
        panel.host->destroy();
        panel.idle();
        // A new window replaces the destroyed one, and the editor is opened into it with no close
        // in between; the destructor then closes it once.
        panel.host = std::make_unique<X11HostWindow>(514, 150);
        REQUIRE(dispatch(panel.effect, OpEditorOpen, 0, 0, panel.host->asEditorParent()) == 1);
        CHECK(idleUntil([&] { panel.idle(); }, [&] { return panel.picture().pixel(300, 140) == Beige; }, 3000));
    }
    SUBCASE("a window id that does not exist, and the editor opened twice")
    {
        EffectRecord* effect = corvelan().open(recordingHost);
        // An id the test takes as naming no window. The open must report failure, and the idle
        // after it must do no harm.
        void* bogus = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x3FFFFF0));
        CHECK(dispatch(effect, OpEditorOpen, 0, 0, bogus) == 0);
        dispatch(effect, OpEditorIdle);
        X11HostWindow host(514, 150);
        CHECK(dispatch(effect, OpEditorOpen, 0, 0, host.asEditorParent()) == 1);
        CHECK(dispatch(effect, OpEditorOpen, 0, 0, host.asEditorParent()) == 1);
        dispatch(effect, OpEditorIdle);
        // XQueryTree lists the host window's children, and Xlib allocates that list, so it is
        // freed with XFree.
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(testDisplay(), host.handle(), &root, &parent, &children, &count);
        CHECK(count == 1); // the second opening replaced the first panel
        if (children != nullptr)
            XFree(children);
        dispatch(effect, OpEditorClose);
        closeEffect(effect);
    }
    SUBCASE("no X display")
    {
        const std::string display = std::getenv("DISPLAY");
        // DISPLAY is pointed elsewhere only while this effect opens, then restored, so later tests
        // reach the real server.
        setenv("DISPLAY", ":9999", 1);
        EffectRecord* effect = corvelan().open(recordingHost);
        X11HostWindow host(514, 150);
        CHECK(dispatch(effect, OpEditorOpen, 0, 0, host.asEditorParent()) == 0);
        dispatch(effect, OpEditorIdle);
        dispatch(effect, OpEditorClose);
        closeEffect(effect);
        setenv("DISPLAY", display.c_str(), 1);
    }
    // The host's handler must be back in place and must have seen no X error from anything above.
    CHECK(hostHandler.restore());
    CHECK(hostHandler.errors() == 0);
}

TEST_CASE_FIXTURE(Fixture, "corvelan x11: 200 openings and two panels at once leave nothing on the server")
{
    {
        // One full open and close first, so whatever the server keeps after a first use is already
        // counted in before.
        OpenPanel warmUp;
    }
    const ClientResources before = countOtherClientsResources();
    EffectRecord* effect = corvelan().open(recordingHost);
    X11HostWindow host(514, 150);
    // 200 open, idle and close cycles on one effect in one host window.
    for (int round = 0; round < 200; ++round) {
        REQUIRE(dispatch(effect, OpEditorOpen, 0, 0, host.asEditorParent()) == 1);
        dispatch(effect, OpEditorIdle);
        dispatch(effect, OpEditorClose);
    }
    {
        OpenPanel first(0, 0);
        OpenPanel second(0, 200);
        REQUIRE(first.opened);
        REQUIRE(second.opened);
        // The two panels get different values for parameter 2, and the first still draws its own,
        // so each panel follows its own effect.
        first.setParam(2, 0.5f);
        second.setParam(2, 0.7f);
        first.idle();
        second.idle();
        checkPixels(first, {panHandleAt(206, 2)});
        first.close();
        // After the first panel closes, the second still takes parameter changes and draws them.
        second.setParam(3, 0.5f);
        second.idle();
        checkPixels(second, {panHandleAt(206, 3)});
    }
    closeEffect(effect);
    // By now both panels and the looped effect are closed, so any window, pixmap or other resource
    // left on the server would show here.
    const ClientResources after = countOtherClientsResources();
    CAPTURE(describe(before));
    CAPTURE(describe(after));
    CHECK(after == before);
}
