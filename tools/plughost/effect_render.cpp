/*
 * Runs a plug-in over WAV input and lists a plug-in's program names. renderWithEffect loads the
 * effect and checks the requested program and --param names before opening it. It then sets the
 * program and parameters, powers the effect on, and hands the audio to renderThroughEffect with a
 * plan of block size, process entry, tail rule and an optional progress callback. Afterwards it
 * powers the effect off and returns the output, the tail frames added, the recorded automation and
 * the time taken. programNames opens an effect at a fixed rate and reads each program's name by
 * switching to it.
 */
#include "tools/plughost/effect_render.h"

#include "tools/plughost/block_renderer.h"
#include "tools/plughost/host_error.h"
#include "tools/plughost/hosted_effect.h"
#include "tools/plughost/param_lookup.h"

#include <chrono>
#include <cstdio>

namespace {

std::string countText(std::int32_t count, const char* noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

void checkProgram(const RenderRequest& request, const EffectRecord& record)
{
    const std::string plugin = "'" + request.plugin + "'";
    // A plug-in with no outputs would leave nothing to write, so it is rejected before anything is
    // opened.
    if (record.outputCount == 0)
        throw HostError(plugin + " has no outputs to write");
    if (request.program && *request.program >= record.programCount)
        throw HostError("no program " + std::to_string(*request.program) + ": " + plugin + " has " +
                        countText(record.programCount, "program"));
}

std::string secondsText(double seconds)
{
    char text[32];
    // One decimal place: 12.04 gives "12.0 s". snprintf truncates instead of writing past the 32
    // bytes.
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

} // namespace

RenderResult renderWithEffect(const RenderRequest& request, const WavAudio& input, ProgressBar* bar)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Timed from the start of the call, so loading and opening the plug-in count toward
    // secondsTaken and the bar's timing.
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

    RenderResult result;
    HostedEffect effect(request.plugin);
    checkProgram(request, effect.record());
    const std::vector<std::int32_t> indexes = paramIndexes(effect, request.params, "'" + request.plugin + "'");
    effect.open(static_cast<float>(input.sampleRate), request.blockSize);
    if (request.program)
        effect.dispatch(OpSetProgram, 0, *request.program);
    for (std::size_t i = 0; i < indexes.size(); ++i)
        effect.setParam(indexes[i], request.params[i].value);
    effect.setPower(true);

    RenderPlan plan;
    plan.blockSize = request.blockSize;
    plan.choice = request.adding ? ProcessEntryChoice::Adding : ProcessEntryChoice::Overwriting;
    plan.tail = request.tailSeconds ? TailRule::fixed(*request.tailSeconds, input.sampleRate)
                                    : TailRule::untilQuiet(input.sampleRate);
    const std::size_t inputFrames = input.frames();
    // Keeps the divisions below off a zero sample rate.
    const double rate = input.sampleRate > 0 ? input.sampleRate : 1.0;
    if (bar != nullptr) {
        plan.progress = [&](std::size_t inputDone, std::size_t tailDone) {
            // Checked first so that the fraction and text are only built when the bar will draw.
            if (!bar->wouldDraw(elapsed()))
                return;
            // A fixed tail has a known end; a tail until quiet does not.
            const double tailFrames = request.tailSeconds ? *request.tailSeconds * rate : 0.0;
            const double total = static_cast<double>(inputFrames) + tailFrames;
            const double done = static_cast<double>(inputDone + tailDone);
            // With 44100 input frames, a fixed 1 s tail at 44100 Hz and 22050 tail frames done,
            // the fraction is 66150 / 88200 = 0.75. With an until-quiet tail it becomes -1 once
            // the tail starts, because the tail's end is unknown.
            const bool known = tailDone == 0 || request.tailSeconds.has_value();
            bar->update(known && total > 0.0 ? done / total : -1.0,
                        tailDone > 0 ? "tail " + secondsText(tailDone / rate) : secondsText(inputDone / rate),
                        elapsed());
        };
    }
    result.output = renderThroughEffect(effect, input, plan);
    // Output length minus input length: the frames the tail rule added after the input ran out.
    result.tailFrames = result.output.frames() - inputFrames;
    effect.setPower(false);
    result.automation = effect.context().automation;
    result.secondsTaken = elapsed();
    if (bar != nullptr)
        bar->finish();
    return result;
}

std::vector<std::string> programNames(const std::string& plugin)
{
    HostedEffect effect(plugin);
    // A fixed 44100 Hz and 512-frame block, since no input file gives a rate here.
    effect.open(44100.0f, 512);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < effect.record().programCount; ++i) {
        // Each name is read by making its program current, so the effect ends on the last program
        // before it is discarded.
        effect.dispatch(OpSetProgram, 0, i);
        names.push_back(effect.text(OpGetProgramName).text);
    }
    return names;
}
