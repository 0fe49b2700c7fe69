// What the LV2 adapter costs: each effect run through its VST 2 shared
// object and through its LV2 binary, side by side in one process, the two
// taking turns so that both see the same machine. Prints ns per frame for
// each and the ratio LV2 / VST 2 (best of several rounds).
//   bench_lv2 [--block FRAMES] VST2.so LV2.so [VST2.so LV2.so]...
#include "tests/support/plugin_library.h"

#include <lv2/core/lv2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each effect gets this many turns per side, and only the lowest ns-per-frame figure of each side
// is kept, so a turn slowed by another process drops out.
constexpr int Rounds = 7;
// The clock is read only after each batch of 64 blocks, so a turn can run somewhat past this
// length.
constexpr double SecondsPerTurn = 0.4;

// Audio buffers for one side: inputs filled with noise once.
struct Buffers {
    // Input channels come first, then outputs; inputs and outputs point into these vectors, so
    // channels must not be resized after construction.
    std::vector<std::vector<float>> channels;
    std::vector<float*> inputs;
    std::vector<float*> outputs;
    Buffers(int ins, int outs, int frames)
    {
        channels.assign(static_cast<std::size_t>(ins + outs), std::vector<float>(static_cast<std::size_t>(frames)));
        std::uint32_t seed = 7;
        for (int c = 0; c < ins; ++c)
            for (float& s : channels[static_cast<std::size_t>(c)]) {
                // A fixed linear congruential sequence from seed 7, so the VST 2 and LV2 sides get
                // identical input; seed >> 8 keeps 24 bits, and dividing by 2^24 and subtracting
                // 0.5 gives samples in [-0.5, 0.5).
                seed = seed * 1664525u + 1013904223u;
                s = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            }
        for (int c = 0; c < ins; ++c)
            inputs.push_back(channels[static_cast<std::size_t>(c)].data());
        for (int c = 0; c < outs; ++c)
            outputs.push_back(channels[static_cast<std::size_t>(ins + c)].data());
    }
};

class VstSide {
public:
    // Members initialise in declaration order, so library is loaded before open() is called on it.
    VstSide(const char* path, int block) : library(path), effect(library.open()), block(block)
    {
        effect->dispatch(effect, OpSetSampleRate, 0, 0, nullptr, 44100.0f);
        effect->dispatch(effect, OpSetBlockSize, 0, block, nullptr, 0.0f);
        effect->dispatch(effect, OpPower, 0, 1, nullptr, 0.0f);
        buffers = new Buffers(effect->inputCount, effect->outputCount, block);
    }
    // The effect is powered off before it is closed, and its buffers are freed only after that.
    ~VstSide()
    {
        effect->dispatch(effect, OpPower, 0, 0, nullptr, 0.0f);
        closeEffect(effect);
        delete buffers;
    }
    void runBlock() { effect->processOverwriting(effect, buffers->inputs.data(), buffers->outputs.data(), block); }

private:
    PluginLibrary library;
    EffectRecord* effect;
    int block;
    Buffers* buffers = nullptr;
};

// The LV2 side, as a host drives it: every control port rewritten with
// its value before every block.
class Lv2Side {
public:
    Lv2Side(const char* path, int inputs, int outputs, int block) : block(block), buffers(inputs, outputs, block)
    {
        module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        void* symbol = module != nullptr ? dlsym(module, "lv2_descriptor") : nullptr;
        if (symbol == nullptr) {
            std::fprintf(stderr, "cannot load %s\n", path);
            std::exit(2);
        }
        // Index 0 takes the first plugin the binary describes.
        descriptor = reinterpret_cast<LV2_Descriptor_Function>(symbol)(0);
        handle = descriptor->instantiate(descriptor, 44100.0, path, nullptr);
        // Audio ports are numbered inputs first, then outputs, using the channel counts read from
        // the VST 2 object.
        std::uint32_t port = 0;
        for (float* channel : buffers.inputs)
            descriptor->connect_port(handle, port++, channel);
        for (float* channel : buffers.outputs)
            descriptor->connect_port(handle, port++, channel);
        // Controls keep the effect's own values (NaN); meters land here too.
        controls.assign(64, std::nanf(""));
        for (std::uint32_t c = 0; c < controls.size(); ++c)
            descriptor->connect_port(handle, port + c, &controls[c]);
        descriptor->activate(handle);
    }
    ~Lv2Side()
    {
        descriptor->deactivate(handle);
        descriptor->cleanup(handle);
        dlclose(module);
    }
    void runBlock() { descriptor->run(handle, static_cast<std::uint32_t>(block)); }

private:
    int block;
    Buffers buffers;
    void* module = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;
    std::vector<float> controls;
};

// ns per frame of one turn of about SecondsPerTurn.
template <typename Side>
double timeTurn(Side& side, int block)
{
    long blocks = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point now = start;
    // Worked example: with 512-frame blocks, 100 batches give 6400 blocks, or 3,276,800 frames; at
    // 0.4 s that is about 122 ns per frame.
    while (std::chrono::duration<double>(now - start).count() < SecondsPerTurn) {
        for (int i = 0; i < 64; ++i)
            side.runBlock();
        blocks += 64;
        now = Clock::now();
    }
    return std::chrono::duration<double, std::nano>(now - start).count() / (static_cast<double>(blocks) * block);
}

// Opens a separate instance only to read one channel count and closes it again, so each call loads
// the library once more.
int channelsOf(const char* vstPath, bool inputs)
{
    PluginLibrary library(vstPath);
    EffectRecord* effect = library.open();
    const int count = inputs ? effect->inputCount : effect->outputCount;
    closeEffect(effect);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    int block = 512;
    int first = 1;
    // --block is recognised only as the first argument.
    if (argc > 2 && std::strcmp(argv[1], "--block") == 0) {
        block = std::atoi(argv[2]);
        first = 3;
    }
    // atoi gives 0 for text that is not a number, which the block <= 0 test rejects; paths must
    // come in VST 2 / LV2 pairs.
    if (block <= 0 || argc - first < 2 || (argc - first) % 2 != 0) {
        std::fprintf(stderr, "usage: bench_lv2 [--block FRAMES] VST2.so LV2.so [VST2.so LV2.so]...\n");
        return 2;
    }
    std::printf("blocks of %d frames, best of %d turns each, ns per frame\n", block, Rounds);
    std::printf("%-16s %10s %10s %12s\n", "effect", "VST 2", "LV2", "LV2 / VST 2");
    for (int a = first; a + 1 < argc; a += 2) {
        // The LV2 side is given the VST 2 object's channel counts, so both sides process the same
        // number of channels.
        const int inputs = channelsOf(argv[a], true);
        const int outputs = channelsOf(argv[a], false);
        // Both sides live until the end of this iteration and are destroyed in reverse order, LV2
        // first.
        VstSide vst(argv[a], block);
        Lv2Side lv2(argv[a + 1], inputs, outputs, block);
        double bestVst = 1e30;
        double bestLv2 = 1e30;
        // The sides alternate turn by turn, so a slow spell of the machine tends to hit both.
        for (int round = 0; round < Rounds; ++round) {
            bestVst = std::min(bestVst, timeTurn(vst, block));
            bestLv2 = std::min(bestLv2, timeTurn(lv2, block));
        }
        std::string name = argv[a + 1];
        // With no '/', rfind returns npos, and npos + 1 wraps to 0, so the whole path is kept.
        name = name.substr(name.rfind('/') + 1);
        // A ratio above 1 means the LV2 binary costs more per frame than the VST 2 object.
        std::printf("%-16s %10.2f %10.2f %12.3f\n", name.c_str(), bestVst, bestLv2, bestLv2 / bestVst);
    }
    return 0;
}
