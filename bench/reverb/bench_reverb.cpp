// Nanoseconds per stereo frame of the per-sample reference and of the
// engine with each kernel this CPU has, at each quality, in host blocks of
// 32, 64, 128 and 512 frames. Each figure is the best of many short runs
// over noise: a run that another process interrupted is simply not the best
// one. Within a quality every engine and block length takes its turn run by
// run, so a slow spell of the machine falls on each alike and the ratios
// stay fair; one engine per row runs every block length, so the rows of a
// table together stay within the processor's second-level cache. The last
// line is the one to compare between builds.
#include "bench_noise.h"
#include "effects/reverb/engine/reverb_engine.h"
#include "reference_reverb.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int blockLengths[] = {32, 64, 128, 512};
constexpr int blockCount = sizeof blockLengths / sizeof blockLengths[0];
constexpr int smallBlock = 1;              // 64 frames, against...
constexpr int longBlock = blockCount - 1;  // ...512, the column of the last line
constexpr int runFrames = 16384;
constexpr int runs = 80;

// The "Inicial" program at the given quality.
template <typename Engine>
void setUp(Engine& e, int quality)
{
    e.setRoomSize(110.0f / 203.0f);
    e.setDamping(0.23f);
    e.preDelayLength = 793;
    e.highPassAmount = 25.0f / 600.0f;
    e.lowPassAmount = 0.0f;
    e.setWet(1.0f);
    e.setDry(0.0f);
    e.panorama = 20;
    e.combCount = static_cast<std::uint8_t>(quality);
    e.clearTank();
}

struct Buffers {
    std::vector<float> left = benchNoise(1u, runFrames, 0.3f);
    std::vector<float> right = benchNoise(2u, runFrames, 0.3f);
    std::vector<float> outLeft = std::vector<float>(runFrames);
    std::vector<float> outRight = std::vector<float>(runFrames);
};

// Nanoseconds per frame of one run of runFrames frames in blocks.
template <typename Engine>
double timeOneRun(Engine& engine, Buffers& b, int block)
{
    const auto start = std::chrono::steady_clock::now();
    for (int at = 0; at < runFrames; at += block) {
        const int n = std::min(runFrames - at, block);
        float* inputs[2] = {&b.left[at], &b.right[at]};
        float* outputs[2] = {&b.outLeft[at], &b.outRight[at]};
        engine.processOverwriting(inputs, outputs, n);
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / runFrames;
}

// One row of a table: the reference, or the engine with one kernel.
struct Row {
    const char* name;
    std::unique_ptr<ReferenceReverb> reference;
    std::unique_ptr<ReverbEngine> engine;
    double best[blockCount];

    double timeOneRun(Buffers& buffers, int block)
    {
        return reference ? ::timeOneRun(*reference, buffers, block) : ::timeOneRun(*engine, buffers, block);
    }
};

std::vector<Row> rowsFor(int quality, const std::vector<SimdKernel>& kernels)
{
    std::vector<Row> rows(1 + kernels.size());
    rows[0].name = "reference";
    rows[0].reference = std::make_unique<ReferenceReverb>();
    setUp(*rows[0].reference, quality);
    for (std::size_t k = 0; k < kernels.size(); ++k) {
        Row& row = rows[1 + k];
        row.name = simdKernelName(kernels[k]);
        row.engine = std::make_unique<ReverbEngine>();
        setUp(*row.engine, quality);
        row.engine->selectKernel(kernels[k]);
    }
    return rows;
}

void measure(std::vector<Row>& rows, Buffers& buffers)
{
    for (Row& row : rows)
        std::fill(row.best, row.best + blockCount, 1e30);
    for (int run = 0; run < runs; ++run)
        for (int b = 0; b < blockCount; ++b)
            for (Row& row : rows)
                row.best[b] = std::min(row.best[b], row.timeOneRun(buffers, blockLengths[b]));
}

// Per row: ns per frame at each block length, the cost of blocks of 64
// against blocks of 512, and the speed against the reference at 512.
void printTable(int quality, const std::vector<Row>& rows)
{
    std::printf("\nq%-9d", quality);
    for (const int block : blockLengths)
        std::printf("  %7d", block);
    std::printf("  64/512  vs reference\n");
    for (const Row& row : rows) {
        std::printf("%-10s", row.name);
        for (int b = 0; b < blockCount; ++b)
            std::printf("  %7.2f", row.best[b]);
        const double reference = rows[0].best[longBlock];
        std::printf("  %5.2fx  %5.2fx\n", row.best[smallBlock] / row.best[longBlock], reference / row.best[longBlock]);
    }
}

}  // namespace

int main()
{
    Buffers buffers;

    std::vector<SimdKernel> kernels;
    for (const SimdKernel kernel : {SimdKernel::Sse2, SimdKernel::Avx2, SimdKernel::Avx512})
        if (simdKernelSupported(kernel))
            kernels.push_back(kernel);
    const SimdKernel shipped = widestSimdKernel();

    std::printf("reverb engine, ns per stereo frame by host block length (best of %d runs of %d frames)\n", runs,
                runFrames);
    std::printf("the shipped engine picks the %s kernels on this CPU\n", simdKernelName(shipped));
    double reference10 = 0.0;
    double shipped10 = 0.0;
    for (const int quality : {4, 6, 8, 10}) {
        std::vector<Row> rows = rowsFor(quality, kernels);
        measure(rows, buffers);
        printTable(quality, rows);
        if (quality == 10) {
            reference10 = rows[0].best[longBlock];
            for (std::size_t k = 0; k < kernels.size(); ++k)
                if (kernels[k] == shipped)
                    shipped10 = rows[1 + k].best[longBlock];
        }
    }
    std::printf("\nspeedup q10 %.2fx shipped %.2f ns/frame reference %.2f ns/frame\n", reference10 / shipped10,
                shipped10, reference10);
    return 0;
}
