/*
 * Times the process entries of one or more effects on generated noise, and prints ns per frame and
 * realtime factors. runBench loads every plug-in first, so a bad path fails before anything is
 * timed. It then opens and powers each one and lets measure fill each contender's per-entry list
 * from timedRun. Afterwards it powers them off and prints one table. The entry index e (0
 * overwriting, 1 adding) picks the same slot in Entries, Contender::offers and
 * Contender::nanoseconds, and spreadOf reduces each list to min, median and max.
 */
#include "tools/plughost/bench_command.h"

#include "tools/plughost/host_error.h"
#include "tools/plughost/hosted_effect.h"
#include "tools/plughost/text_table.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr float BenchSampleRate = 44100.0f;

// Noise at -6 dBFS from an integer generator: every run hears the same.
void fillNoise(std::vector<std::vector<float>>& channels, std::uint32_t& state)
{
    // A multiply-add step wrapping mod 2^32; read as a signed 32-bit value and divided by 2^32, it
    // lands in [-0.5, 0.5). All channels draw in turn from one state, so the samples depend on the
    // channel count.
    for (auto& channel : channels) {
        for (float& sample : channel) {
            state = state * 1664525u + 1013904223u;
            sample = static_cast<float>(static_cast<std::int32_t>(state)) / 4294967296.0f;
        }
    }
}

struct Entry {
    const char* name;
    bool adding;
};

// Indexed by e, as are Contender's arrays: 0 overwriting, 1 adding.
const Entry Entries[] = {{"overwriting", false}, {"adding", true}};

// One plug-in under test: its effect and, per entry it offers, the ns per
// frame of each run.
struct Contender {
    std::string path;
    std::unique_ptr<HostedEffect> effect;
    bool offers[2] = {false, false};
    std::vector<double> nanoseconds[2];
};

// Seconds one run of the given frames takes, in blocks, fresh noise each block.
double timedRun(HostedEffect& effect, bool adding, std::int32_t blockSize, std::size_t frames)
{
    const EffectRecord& record = effect.record();
    // Buffers hold a whole block, and a shorter last block uses only their start. The pointer
    // arrays get a null entry after the last channel.
    const std::vector<float> block(static_cast<std::size_t>(blockSize));
    std::vector<std::vector<float>> inputs(static_cast<std::size_t>(record.inputCount), block);
    std::vector<std::vector<float>> outputs(static_cast<std::size_t>(record.outputCount), block);
    std::vector<float*> in, out;
    for (auto& channel : inputs)
        in.push_back(channel.data());
    for (auto& channel : outputs)
        out.push_back(channel.data());
    in.push_back(nullptr);
    out.push_back(nullptr);
    // The same starting state every time gives each run and each contender the same noise, for the
    // same channel counts.
    std::uint32_t state = 1;
    fillNoise(inputs, state);

    using Clock = std::chrono::steady_clock;
    double seconds = 0.0;
    for (std::size_t done = 0; done < frames; done += static_cast<std::size_t>(blockSize)) {
        // The last block may be short: 88200 frames in blocks of 512 are 172 full blocks and one
        // of 136.
        const auto length = static_cast<std::int32_t>(std::min<std::size_t>(blockSize, frames - done));
        // New noise outside the timed part: the effect's cost alone counts.
        fillNoise(inputs, state);
        const Clock::time_point start = Clock::now();
        effect.process(in.data(), out.data(), length, adding);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds;
}

std::string fixed(double value, int decimals)
{
    char text[32];
    // Rounds to the given decimals, e.g. fixed(113.38, 1) is "113.4".
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

Contender load(const std::string& path)
{
    Contender contender;
    contender.path = path;
    contender.effect = std::make_unique<HostedEffect>(path);
    const EffectRecord& record = contender.effect->record();
    // Overwriting counts only when its pointer is set and the OverwriteFlag bit is on; adding
    // needs just its pointer.
    contender.offers[0] = record.processOverwriting != nullptr && (record.flags & OverwriteFlag) != 0;
    contender.offers[1] = record.processAdding != nullptr;
    if (!contender.offers[0] && !contender.offers[1])
        throw HostError("'" + path + "' offers no process entry to call");
    return contender;
}

// Every entry of every contender: a warm-up each, then the runs, the
// contenders taking turns run by run.
void measure(std::vector<Contender>& contenders, const BenchOptions& options, std::size_t frames)
{
    // Entries are timed one after the other, overwriting first; within an entry, every warm-up
    // comes before the measured runs.
    for (int e = 0; e < 2; ++e) {
        for (Contender& c : contenders)
            if (c.offers[e])
                timedRun(*c.effect, Entries[e].adding, options.blockSize, frames);
        for (std::int32_t run = 0; run < options.runs; ++run)
            for (Contender& c : contenders)
                if (c.offers[e]) {
                    const double seconds = timedRun(*c.effect, Entries[e].adding, options.blockSize, frames);
                    // Seconds become ns per frame: 0.01 s over 88200 frames is about 113.4. The
                    // 1e-9 s floor keeps a zero reading from giving 0 ns, which would make the
                    // realtime factor infinite.
                    c.nanoseconds[e].push_back(std::max(seconds, 1e-9) * 1e9 / static_cast<double>(frames));
                }
    }
}

// The cells of one row: ns per frame, then the realtime factor (audio
// seconds per second taken, 1e9 / rate ns per frame).
std::vector<std::string> figures(const Spread& spread)
{
    // About 22675.7 ns of audio per frame at 44100 Hz. Dividing it by the ns taken gives the
    // factor, so 113.4 ns is about 200x, and the smallest time gives the best factor.
    const double framePeriod = 1e9 / BenchSampleRate;
    return {fixed(spread.min, 1) + " / " + fixed(spread.median, 1) + " / " + fixed(spread.max, 1),
            fixed(framePeriod / spread.min, 1) + "x / " + fixed(framePeriod / spread.median, 1) + "x / " +
                fixed(framePeriod / spread.max, 1) + "x"};
}

std::string settingsText(const BenchOptions& options)
{
    // The text states the rate of BenchSampleRate; the two must change together.
    return "44100 Hz, blocks of " + std::to_string(options.blockSize) + ", " + fixed(options.seconds, 3) +
           " s of noise per run, " + std::to_string(options.runs) + " run" + (options.runs == 1 ? "" : "s") +
           " per entry";
}

std::string channelsText(const Contender& c)
{
    const EffectRecord& record = c.effect->record();
    return std::to_string(record.inputCount) + " in, " + std::to_string(record.outputCount) + " out";
}

void printOne(const Contender& c, const BenchOptions& options, std::ostream& out)
{
    out << "bench " << c.path << ": " << channelsText(c) << ", " << settingsText(options) << "\n";
    TextTable table;
    table.addRow({"entry", "ns per frame (min / median / max)", "realtime factor (best / median / worst)"});
    for (int e = 0; e < 2; ++e)
        if (c.offers[e]) {
            std::vector<std::string> row{Entries[e].name};
            for (std::string& cell : figures(spreadOf(c.nanoseconds[e])))
                row.push_back(std::move(cell));
            table.addRow(row);
        }
    table.print(out, "  ");
}

// Plug-ins by number, then a row per plug-in and entry with its time
// against plug-in 1's.
void printSeveral(const std::vector<Contender>& contenders, const BenchOptions& options, std::ostream& out)
{
    out << "bench " << contenders.size() << " plug-ins taking turns run by run, " << settingsText(options) << "\n";
    for (std::size_t i = 0; i < contenders.size(); ++i)
        out << "  " << i + 1 << ": " << contenders[i].path << ", " << channelsText(contenders[i]) << "\n";
    TextTable table;
    table.addRow({"plug-in", "entry", "ns per frame (min / median / max)", "realtime factor (best / median / worst)",
                  "time vs 1"});
    const Contender& first = contenders.front();
    for (int e = 0; e < 2; ++e) {
        // 0 when plug-in 1 lacks the entry, which ratioText shows as "-"; plug-in 1's own rows
        // come out as 1.00x.
        const double firstMedian = first.offers[e] ? spreadOf(first.nanoseconds[e]).median : 0.0;
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            const Contender& c = contenders[i];
            if (!c.offers[e])
                continue;
            const Spread spread = spreadOf(c.nanoseconds[e]);
            std::vector<std::string> row{std::to_string(i + 1), Entries[e].name};
            for (std::string& cell : figures(spread))
                row.push_back(std::move(cell));
            row.push_back(ratioText(spread.median, firstMedian));
            table.addRow(row);
        }
    }
    table.print(out, "  ");
}

} // namespace

Spread spreadOf(std::vector<double> values)
{
    // values is a copy, so sorting leaves the caller's list alone. {3, 1, 4, 2} sorts to 1, 2, 3,
    // 4, with median (2 + 3) / 2 = 2.5.
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0)
        return {0.0, 0.0, 0.0};
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {values.front(), median, values.back()};
}

std::string ratioText(double median, double firstMedian)
{
    // The negated comparison makes NaN as well as zero and below give "-". Otherwise 150 against
    // 120 gives "1.25x".
    if (!(firstMedian > 0.0))
        return "-";
    return fixed(median / firstMedian, 2) + "x";
}

void runBench(const BenchOptions& options, std::ostream& out)
{
    std::vector<Contender> contenders;
    for (const std::string& path : options.plugins)
        contenders.push_back(load(path));

    // Frames per run, rounded: 2.0 s gives 88200.
    const auto frames = static_cast<std::size_t>(std::llround(options.seconds * BenchSampleRate));
    for (Contender& c : contenders) {
        // Every plug-in is opened and powered before any timing, and powered off only after all
        // runs.
        c.effect->open(BenchSampleRate, options.blockSize);
        c.effect->setPower(true);
    }
    measure(contenders, options, frames);
    for (Contender& c : contenders)
        c.effect->setPower(false);

    // A single plug-in gets the table without the plug-in number and comparison columns.
    if (contenders.size() == 1)
        printOne(contenders.front(), options, out);
    else
        printSeveral(contenders, options, out);
}
