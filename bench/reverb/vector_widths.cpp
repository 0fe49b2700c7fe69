// How many floats this processor multiplies and adds per nanosecond with
// 128-, 256- and 512-bit vectors, each width measured in the same run. The
// reverb's kernels can only gain from a wider register if the processor
// really does more work per instruction: some run a 512-bit operation as
// two 256-bit halves, and there AVX-512 cannot beat AVX2 on arithmetic.
#include "effects/reverb/engine/cpu_features.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr long rounds = 1 << 20;
constexpr int runs = 20;

// Eight independent registers, each taking one operation a round: the
// figure is throughput, not latency. Written out as instructions, so the
// compiler neither needs the instruction set nor can fold anything away.
#define EIGHT(op, r) \
    op " %%" r "0, %%" r "0, %%" r "1\n\t" op " %%" r "0, %%" r "0, %%" r "2\n\t" \
    op " %%" r "0, %%" r "0, %%" r "3\n\t" op " %%" r "0, %%" r "0, %%" r "4\n\t" \
    op " %%" r "0, %%" r "0, %%" r "5\n\t" op " %%" r "0, %%" r "0, %%" r "6\n\t" \
    op " %%" r "0, %%" r "0, %%" r "7\n\t" op " %%" r "0, %%" r "0, %%" r "8\n\t"

template <void (*Round)()>
double floatsPerNs(int floatsPerInstruction)
{
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < rounds; ++i)
            Round();
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return static_cast<double>(rounds) * 8 * floatsPerInstruction / best;
}

#define ROUND(name, op, r) \
    void name() { asm volatile(EIGHT(op, r) ::: "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8"); }

ROUND(mul4, "vmulps", "xmm")
ROUND(add4, "vaddps", "xmm")
ROUND(mul8, "vmulps", "ymm")
ROUND(add8, "vaddps", "ymm")
ROUND(mul16, "vmulps", "zmm")
ROUND(add16, "vaddps", "zmm")

void printRow(const char* name, double multiplies, double adds, double narrowMultiplies)
{
    std::printf("%-8s  %8.1f  %8.1f  %9.2fx\n", name, multiplies, adds, multiplies / narrowMultiplies);
}

}  // namespace

int main()
{
    std::printf("floats per ns, 8 independent registers, best of %d runs\n", runs);
    std::printf("width     multiply       add  multiply vs 128-bit\n");
    // The 128-bit row uses the VEX encoding where the CPU has AVX2, as the
    // wider rows do, so only the width differs.
    if (!cpuHasAvx2()) {
        std::printf("no AVX2 here: nothing wider than 128 bits to compare\n");
        return 0;
    }
    const double narrow = floatsPerNs<mul4>(4);
    printRow("128-bit", narrow, floatsPerNs<add4>(4), narrow);
    printRow("256-bit", floatsPerNs<mul8>(8), floatsPerNs<add8>(8), narrow);
    if (cpuHasAvx512())
        printRow("512-bit", floatsPerNs<mul16>(16), floatsPerNs<add16>(16), narrow);
    return 0;
}
