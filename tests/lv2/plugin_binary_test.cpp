// The LV2 binaries as a host drives them, with the inputs hosts get wrong:
// control values out of range, not numbers or infinite, ports left
// unconnected, empty blocks, and the same buffer for input and output.
#include <lv2/core/lv2.h>

#include <doctest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// What a test needs to drive one binary: its port counts, where meters are control outputs that
// come after the control inputs.
struct Binary {
    const char* name;
    const char* path;
    int inputs;
    int outputs;
    int controls;
    int meters;
};

// Order matters: the reverb tests take Binaries[2].
const Binary Binaries[] = {
    {"ZOVaGain", LV2_ZOVAGAIN, 2, 2, 2, 0},
    {"ZOVaMono", LV2_ZOVAMONO, 2, 2, 1, 0},
    {"MiralteaVerb", LV2_MIRALTEAVERB, 2, 2, 16, 2},
    {"Corvelan", LV2_CORVELAN, 4, 10, 8, 0},
};

// Every buffer has this length, and each run uses it unless a test passes fewer frames.
constexpr std::uint32_t Frames = 512;

// One instance with a buffer for every port: audio ins, audio outs,
// control ins, control outs, in the order the bundles number them.
class Instance {
public:
    explicit Instance(const Binary& binary) : binary(binary)
    {
        module = dlopen(binary.path, RTLD_NOW | RTLD_LOCAL);
        REQUIRE(module != nullptr);
        void* symbol = dlsym(module, "lv2_descriptor");
        REQUIRE(symbol != nullptr);
        auto entry = reinterpret_cast<LV2_Descriptor_Function>(symbol);
        // A binary holds one plug-in, so index 0 must give it and index 1 must give null.
        descriptor = entry(0);
        REQUIRE(descriptor != nullptr);
        CHECK(entry(1) == static_cast<const LV2_Descriptor*>(nullptr));
        // Instantiated at 48 kHz with no host features, with the binary's own path given as the
        // bundle path.
        handle = descriptor->instantiate(descriptor, 48000.0, binary.path, nullptr);
        REQUIRE(handle != nullptr);
        audio.assign(static_cast<std::size_t>(binary.inputs + binary.outputs), std::vector<float>(Frames));
        // Meter slots also start as NaN, so a meter that a run never writes stays non-finite.
        controls.assign(static_cast<std::size_t>(binary.controls + binary.meters), NotWritten);
        for (std::uint32_t port = 0; port < audio.size(); ++port)
            descriptor->connect_port(handle, port, audio[port].data());
        for (std::uint32_t c = 0; c < controls.size(); ++c)
            descriptor->connect_port(handle, audioPorts() + c, &controls[c]);
        descriptor->connect_port(handle, 9999, &controls[0]); // no such port: ignored
        descriptor->activate(handle);
    }
    ~Instance()
    {
        // The module is closed last, because the descriptor's functions live in it.
        descriptor->deactivate(handle);
        descriptor->cleanup(handle);
        dlclose(module);
    }

    std::uint32_t audioPorts() const { return static_cast<std::uint32_t>(audio.size()); }
    void disconnect(std::uint32_t port) { descriptor->connect_port(handle, port, nullptr); }
    void connect(std::uint32_t port, float* data) { descriptor->connect_port(handle, port, data); }

    // Noise on every input, from the same seed each time.
    void fillInputs()
    {
        // The seed restarts at 99 on each call, so every block of every instance gets the same
        // noise and renders can be compared exactly. The seed carries on across channels, so the
        // channels differ from each other.
        std::uint32_t seed = 99;
        for (int c = 0; c < binary.inputs; ++c)
            for (float& sample : audio[static_cast<std::size_t>(c)]) {
                // A 32-bit linear congruential step that wraps mod 2^32; the top 24 bits divided
                // by 2^24 give [0, 1), which is shifted to [-0.5, 0.5).
                seed = seed * 1664525u + 1013904223u;
                sample = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            }
    }
    void run(std::uint32_t frames = Frames) { descriptor->run(handle, frames); }
    // Outputs follow inputs in audio, so ZOVaGain's output 0 is audio[2].
    std::vector<float>& output(int channel) { return audio[static_cast<std::size_t>(binary.inputs + channel)]; }

    bool outputsFinite()
    {
        for (int c = 0; c < binary.outputs; ++c)
            for (float sample : output(c))
                if (!std::isfinite(sample))
                    return false;
        return true;
    }

    // Until a test writes them, control inputs hold no number: the effect
    // keeps its own values (program 0).
    static constexpr float NotWritten = std::numeric_limits<float>::quiet_NaN();
    // Held by reference; every Binary used here is an element of the static Binaries table, which
    // outlives each instance.
    const Binary& binary;
    void* module = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;
    std::vector<std::vector<float>> audio;
    std::vector<float> controls; // control inputs, then outputs
};

// Four blocks of every output, with the given controls (by control
// number) written before each block and the others never written.
std::vector<std::vector<float>> render(const Binary& binary, const std::map<int, float>& settings, int blocks = 4)
{
    Instance instance(binary);
    std::vector<std::vector<float>> rendered;
    for (int block = 0; block < blocks; ++block) {
        instance.fillInputs();
        // Written again before every block, so each block runs with these values in its ports.
        for (const auto& [control, value] : settings)
            instance.controls[static_cast<std::size_t>(control)] = value;
        instance.run();
        for (int c = 0; c < binary.outputs; ++c)
            rendered.push_back(instance.output(c));
    }
    return rendered;
}

} // namespace

// For each binary and each value, every control input gets that value before each of three blocks.
// The meters are left to the effect and must come out finite too.
TEST_CASE("lv2 binaries: wild control values never give NaN or infinity out of finite input")
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Binary& binary : Binaries) {
        for (float wild : {nan, inf, -inf, 1e30f, -1e30f, 0.5f, -3.0f}) {
            INFO(binary.name << " with every control at " << wild);
            Instance instance(binary);
            for (int block = 0; block < 3; ++block) {
                instance.fillInputs();
                for (int c = 0; c < binary.controls; ++c)
                    instance.controls[static_cast<std::size_t>(c)] = wild;
                instance.run();
                CHECK(instance.outputsFinite());
            }
            for (int m = 0; m < binary.meters; ++m)
                CHECK(std::isfinite(instance.controls[static_cast<std::size_t>(binary.controls + m)]));
        }
    }
}

TEST_CASE("lv2 binaries: the same buffer in and out gives what separate buffers give")
{
    for (const Binary& binary : Binaries) {
        INFO(binary.name);
        // The reference: four blocks with separate buffers and no control written.
        const std::vector<std::vector<float>> separate = render(binary, {});
        Instance instance(binary);
        std::vector<std::vector<float>> shared;
        for (int block = 0; block < 4; ++block) {
            instance.fillInputs();
            // Output c writes over input c where there is one.
            for (int c = 0; c < binary.outputs; ++c)
                instance.connect(instance.binary.inputs + c,
                                 c < binary.inputs ? instance.audio[static_cast<std::size_t>(c)].data()
                                                   : instance.output(c).data());
            instance.run();
            // Where an output overwrote input c, the result is read from that input's buffer;
            // outputs beyond the inputs, such as Corvelan's last six, keep their own buffers.
            for (int c = 0; c < binary.outputs; ++c)
                shared.push_back(c < binary.inputs ? instance.audio[static_cast<std::size_t>(c)] : instance.output(c));
        }
        // Compared exactly, block by block and channel by channel, since both sides run on the
        // same noise.
        CHECK(shared == separate);
    }
}

TEST_CASE("lv2 binaries: unconnected ports and empty blocks")
{
    for (const Binary& binary : Binaries) {
        INFO(binary.name);
        Instance instance(binary);
        instance.fillInputs();
        // doctest runs the body once per subcase, so each subcase gets a fresh instance for each
        // binary.
        SUBCASE("a block of 0 frames touches no output")
        {
            // Filled with 7 so that any sample a zero-frame run writes shows up.
            for (int c = 0; c < binary.outputs; ++c)
                std::fill(instance.output(c).begin(), instance.output(c).end(), 7.0f);
            instance.run(0);
            for (int c = 0; c < binary.outputs; ++c)
                CHECK(instance.output(c) == std::vector<float>(Frames, 7.0f));
        }
        SUBCASE("unconnected meters, first input and last output")
        {
            for (int m = 0; m < binary.meters; ++m)
                instance.disconnect(instance.audioPorts() + static_cast<std::uint32_t>(binary.controls + m));
            // Port 0 is the first audio input.
            instance.disconnect(0);
            // The last audio port is the last output; for Corvelan that is port 13.
            instance.disconnect(static_cast<std::uint32_t>(binary.inputs + binary.outputs - 1));
            instance.run();
            // The disconnected last output is skipped; the other outputs must stay finite, and
            // REQUIRE stops at the first bad sample.
            for (int c = 0; c + 1 < binary.outputs; ++c)
                for (float sample : instance.output(c))
                    REQUIRE(std::isfinite(sample));
        }
    }
}

TEST_CASE("lv2 binaries: the reverb's control rules")
{
    const Binary& reverb = Binaries[2];
    // Control numbers: 2 room_size, 7 gate_threshold, 13 quality.
    const auto standard = render(reverb, {{2, 110.0f}});
    SUBCASE("a control that is not a number keeps the effect's value")
    {
        // The result equals the one with an explicit 110, so a NaN left the room size at the
        // effect's own value.
        CHECK(render(reverb, {{2, std::numeric_limits<float>::quiet_NaN()}}) == standard);
    }
    SUBCASE("out of range is clamped to the panel's range")
    {
        // Room size runs from 3 to 200 on the panel, so 1000 must act as 200 and -1000 as 3.
        CHECK(render(reverb, {{2, 1000.0f}}) == render(reverb, {{2, 200.0f}}));
        CHECK(render(reverb, {{2, -1000.0f}}) == render(reverb, {{2, 3.0f}}));
    }
    SUBCASE("a quality that is not 4, 6, 8 or 10 leaves the quality as it was")
    {
        // Room size is not written in these renders, so this equality also needs the effect's own
        // room size to be 110; the next check shows that a valid quality does change the output.
        CHECK(render(reverb, {{13, 7.0f}}) == standard);
        CHECK(render(reverb, {{13, 4.0f}}) != standard);
    }
    SUBCASE("the peak ports hold a block's peak for at least 50 ms, then let it go")
    {
        // At 48 kHz an interval of 50 ms is 2400 frames, 4.7 blocks.
        Instance instance(reverb);
        instance.fillInputs();
        instance.run();
        // With 16 control inputs, slots 16 and 17 are the two peak meters.
        const float peak = instance.controls[16];
        CHECK(peak > 0.0f);
        CHECK(instance.controls[17] > 0.0f);
        instance.controls[10] = 0.0f; // wet level: silence from here on
        std::vector<float> held;
        for (int block = 0; block < 10; ++block) {
            instance.run();
            held.push_back(instance.controls[16]);
        }
        // Held means exactly equal to the first block's peak; five of the ten later blocks span
        // 2560 frames, which is past the 2400 frames of 50 ms.
        CHECK(std::count(held.begin(), held.end(), peak) >= 5);
        CHECK(held.back() < 1e-6f); // what is left is the filters' anti-denormal offset
    }
}
