// The output meters, ticked by the host's idle calls every 125 ms: a rise
// for a loud block and the fall after it, read back from the screen.
// doctest before Xlib, whose None macro would rewrite doctest's names.
#include <doctest.h>

#include "tests/reverb_editor_x11/reverb_x11_host.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int LeftX = 449 + 8;
constexpr int RightX = 480 + 8;

// Whether the meter at x shows its lit colour at the given height. Every
// third row of the LED bitmaps is a dark gap in both states: test the row
// below it.
bool lit(Window editor, int x, int height)
{
    if ((169 - height) % 3 == 2)
        --height;
    const X11Picture picture = X11Picture::capture(editor);
    const int column = x - 449 < 17 ? x - 449 : x - 480;
    return picture.pixel(x, 34 + 169 - height) == skinPixel(133, column, 169 - height);
}

void playLoudBlock(EffectRecord* effect)
{
    const int frames = 256;
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f), outLeft(frames), outRight(frames);
    // Impulses at full scale; the dry path at +4 dB keeps them loud at the output.
    for (int i = 0; i < frames; i += 32) {
        left[i] = 1.0f;
        right[i] = 1.0f;
    }
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    effect->processOverwriting(effect, inputs, outputs, frames);
}

} // namespace

TEST_CASE("x11 editor meters: from full they fall to nothing in silence; a loud block lifts them; they fall again")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    EffectRecord* effect = open.effect();
    dispatch(effect, OpSetProgram, 0, 12); // "Inicial  (Insert)": dry at +4 dB
    dispatch(effect, OpSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch(effect, OpPower, 0, 1);
    const Window editor = open.editor();
    const auto idle = [&] { open.idle(); };

    // A new effect's meters start full and fall at the tick's pace.
    CHECK(idleUntil(idle, [&] { return lit(editor, LeftX, 100); }, 5000));
    CHECK(idleUntil(idle, [&] { return !lit(editor, LeftX, 1) && !lit(editor, RightX, 1); }, 5000));

    playLoudBlock(effect);
    CHECK(idleUntil(idle, [&] { return lit(editor, LeftX, 120) && lit(editor, RightX, 120); }, 5000));
    CHECK(idleUntil(idle, [&] { return !lit(editor, LeftX, 1) && !lit(editor, RightX, 1); }, 5000));
}

TEST_CASE("x11 editor meters: idle calls closer together than 125 ms do not tick")
{
    OpenEditor open;
    REQUIRE(open.isOpen());
    EffectRecord* effect = open.effect();
    dispatch(effect, OpSetProgram, 0, 12);
    const Window editor = open.editor();
    // Silence empties the meters; then one loud block and one tick.
    CHECK(idleUntil([&] { open.idle(); }, [&] { return !lit(editor, LeftX, 1); }, 5000));
    playLoudBlock(effect);
    CHECK(idleUntil([&] { open.idle(); }, [&] { return lit(editor, LeftX, 120); }, 1000));
    // Straight after a tick, idle calls for 40 ms leave the bar where it is.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(40)) {
        open.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    CHECK(lit(editor, LeftX, 120));
    // The next tick halves it.
    CHECK(idleUntil([&] { open.idle(); }, [&] { return !lit(editor, LeftX, 120); }, 1000));
    CHECK(lit(editor, LeftX, 40));
}
