// The Linux panels' costs a host feels, under X (run it with a display,
// e.g. scripts/with-display.sh): how long an editor takes to open (the open
// call, then idle calls until it has painted), and what an idle call costs
// when nothing has changed. Each figure is the median of many runs, with a
// plain X round trip of the same connection beside it for scale.
//   bench_editors PLUGIN.so...
#include "tests/support/plugin_library.h"
#include "tests/x11_support/x11_test_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

PlugInt host(EffectRecord*, std::int32_t opcode, std::int32_t, PlugInt, void*, float)
{
    return opcode == HostVersion ? 2400 : 0;
}

PlugInt dispatch(EffectRecord* effect, std::int32_t opcode, void* ptr = nullptr)
{
    return effect->dispatch(effect, opcode, 0, 0, ptr, 0.0f);
}

// Idle until the panel's top-left pixel is no longer the host window's black.
bool painted(Window hostWindow)
{
    const Window panel = firstChild(hostWindow);
    return panel != 0 && X11Picture::capture(panel).pixel(0, 0) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (testDisplay() == nullptr) {
        std::fprintf(stderr, "bench_editors: no X display (run it under scripts/with-display.sh)\n");
        return 2;
    }
    constexpr int Openings = 30;
    constexpr int IdleCalls = 2000;
    for (int a = 1; a < argc; ++a) {
        const std::string path = argv[a];
        PluginLibrary library(path.c_str());
        EffectRecord* effect = library.open(host);
        EditorRect* rect = nullptr;
        dispatch(effect, OpEditorRect, &rect);
        if (rect == nullptr) {
            std::printf("%s: no editor\n", path.c_str());
            closeEffect(effect);
            continue;
        }
        X11HostWindow window(rect->right - rect->left, rect->bottom - rect->top);

        std::vector<double> openTimes;
        for (int n = 0; n < Openings; ++n) {
            const Clock::time_point start = Clock::now();
            dispatch(effect, OpEditorOpen, window.asEditorParent());
            idleUntil([&] { dispatch(effect, OpEditorIdle); }, [&] { return painted(window.handle()); }, 3000);
            openTimes.push_back(millisecondsSince(start));
            dispatch(effect, OpEditorClose);
        }

        dispatch(effect, OpEditorOpen, window.asEditorParent());
        idleUntil([&] { dispatch(effect, OpEditorIdle); }, [&] { return painted(window.handle()); }, 3000);
        std::vector<double> idleTimes;
        std::vector<double> roundTrips;
        for (int n = 0; n < IdleCalls; ++n) {
            Clock::time_point start = Clock::now();
            dispatch(effect, OpEditorIdle);
            idleTimes.push_back(millisecondsSince(start));
            start = Clock::now();
            XSync(testDisplay(), False);
            roundTrips.push_back(millisecondsSince(start));
        }
        dispatch(effect, OpEditorClose);
        closeEffect(effect);

        std::printf("%s: open and first paint %.1f ms (goal 150), idle with nothing changed %.4f ms (goal 0.2), "
                    "one X round trip %.4f ms\n",
                    path.c_str(), median(openTimes), median(idleTimes), median(roundTrips));
    }
    return 0;
}
