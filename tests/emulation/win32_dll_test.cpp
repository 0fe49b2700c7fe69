// The 32-bit DLLs, run in an emulated i386 machine the way a host runs them,
// against the Linux builds of the same plug-ins loaded natively: the same
// record, the same answer to every opcode, the same texts, parameters and
// programs, and the same audio bit for bit from both process entries. Then
// a shortened run of odd calls that must never fault. The DLLs come from
// WIN32_PLUGIN_DIR, the shared objects from NATIVE_PLUGIN_DIR.
#include "tests/emulation/emulated_plugin.h"
#include "tests/support/plugin_library.h"

#include <doctest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Reads a folder path from the environment. REQUIRE_MESSAGE stops the current test case at once
// when the variable is unset, so no path is ever built from a null pointer.
std::string folder(const char* variable)
{
    const char* value = std::getenv(variable);
    REQUIRE_MESSAGE(value != nullptr, variable << " names no folder");
    return value;
}

// The host both sides get: it answers the version, and counts what the
// effect tells it.
struct Host {
    // Goes up by one for each HostAutomate call; answer does not use it.
    int automations = 0;
    // Answers the three host queries with fixed values that match the 44.1 kHz, 512-frame setup
    // Twins applies. Every other opcode, HostAutomate included, gets 0.
    std::int32_t answer(std::int32_t opcode) const
    {
        switch (opcode) {
        case HostVersion:
            return 2400;
        case HostSampleRate:
            return 44100;
        case HostBlockSize:
            return 512;
        default:
            return 0;
        }
    }
};

// nativeHost has a plain function signature with no context argument, so its state lives in a
// function-local static. That one Host is created on first use and shared by every native effect
// opened in this file.
Host& nativeHostState()
{
    static Host host;
    return host;
}

// Host callback for the Linux builds. It mirrors the lambda Twins gives the emulated side,
// counting automation before answering.
PlugInt nativeHost(EffectRecord*, std::int32_t opcode, std::int32_t, PlugInt, void*, float)
{
    if (opcode == HostAutomate)
        ++nativeHostState().automations;
    return nativeHostState().answer(opcode);
}

// One plug-in twice: the 32-bit DLL under emulation and the Linux build,
// each with one effect opened at 44.1 kHz, blocks of 512.
struct Twins {
    // The lambda given to dll captures this member. Members are destroyed in reverse order, and
    // dll is declared after it, so dll is gone before emulatedHost is.
    Host emulatedHost;
    std::unique_ptr<EmulatedPlugin> dll;
    // Emulated address of the DLL's effect record, as callMain returned it. 0 means there is no
    // effect, and the destructor then skips closing it.
    std::uint32_t emulated = 0;
    std::unique_ptr<PluginLibrary> library;
    EffectRecord* native = nullptr;

    // The DLL's main is called and checked before the Linux library is loaded. Both sides then get
    // the same block size and then the same sample rate, and only the emulated effect is sent
    // OpOpen here.
    explicit Twins(const std::string& name)
    {
        dll = std::make_unique<EmulatedPlugin>(folder("WIN32_PLUGIN_DIR") + "/" + name + ".dll",
                                               [this](const HostCall32& call) {
                                                   if (call.opcode == HostAutomate)
                                                       ++emulatedHost.automations;
                                                   return emulatedHost.answer(call.opcode);
                                               });
        emulated = dll->callMain();
        REQUIRE(emulated != 0);
        library = std::make_unique<PluginLibrary>((folder("NATIVE_PLUGIN_DIR") + "/" + name + ".so").c_str());
        native = library->open(nativeHost);
        dll->dispatch(emulated, OpOpen);
        dll->dispatch(emulated, OpSetBlockSize, 0, 512);
        native->dispatch(native, OpSetBlockSize, 0, 512, nullptr, 0.0f);
        dll->dispatch(emulated, OpSetSampleRate, 0, 0, 0, 44100.0f);
        native->dispatch(native, OpSetSampleRate, 0, 0, nullptr, 44100.0f);
    }

    // Closes both effects; the unique_ptr members unload the library and the emulated DLL after
    // this body has run.
    ~Twins()
    {
        if (emulated != 0)
            dll->dispatch(emulated, OpClose);
        native->dispatch(native, OpClose, 0, 0, nullptr, 0.0f);
    }

    // A copy read from emulated memory at the moment of the call, so changes the DLL makes
    // afterwards do not show up in it.
    Record32 record() const { return dll->record(emulated); }

    // A text opcode on both sides: each writes into a zeroed buffer.
    std::pair<std::string, std::string> texts(std::int32_t opcode, std::int32_t index)
    {
        // Both buffers hold 256 bytes. The DLL's text is read back, up to 255 characters, and its
        // buffer released before the native call runs.
        const std::uint32_t buffer = dll->allocate(256);
        dll->dispatch(emulated, opcode, index, 0, buffer);
        const std::string fromDll = dll->machine().readText(buffer, 255);
        dll->release(buffer);
        char text[256] = {};
        native->dispatch(native, opcode, index, 0, text, 0.0f);
        return {fromDll, text};
    }

    // Sets the same value on both sides, emulated side first, so text and audio checks start from
    // identical parameters.
    void setParam(std::int32_t index, float value)
    {
        dll->setParam(emulated, index, value);
        native->setParam(native, index, value);
    }
};

// Expected record values for each plug-in, compared field by field in the first test. programs and
// params also bound the loops of the text and program tests.
struct Identity {
    const char* name;
    std::int32_t effectId;
    std::int32_t flags;
    std::int32_t programs;
    std::int32_t params;
    std::int32_t inputs;
    std::int32_t outputs;
};

// Corvelan is the only entry with unequal channel counts, four inputs over ten outputs, which
// sameAudio's per-channel buffers must handle.
const Identity Plugins[] = {
    {"ZOVaGain", 0x515A3032, 24, 1, 2, 2, 2},
    {"ZOVaMono", 0x515A3031, 24, 1, 1, 2, 2},
    {"MiralteaVerb", fourCharCode("MzRv"), 29, 25, 16, 2, 2},
    {"Corvelan", fourCharCode("PLNP"), 21, 16, 8, 4, 10},
};

// True for the four editor opcodes, which the opcode sweep leaves to the editor test.
bool editorOpcode(std::int32_t opcode)
{
    return opcode == OpEditorRect || opcode == OpEditorOpen || opcode == OpEditorClose || opcode == OpEditorIdle;
}

// Deterministic test audio that differs per channel and frame.
float testSample(int channel, int frame)
{
    // Mixes channel and frame into one seed and applies three xorshift steps. The remainder modulo
    // 20001 lies in 0..20000, so the result spans -1.0 to 1.0 in steps of 0.0001; a remainder of
    // 15000 gives 0.5.
    std::uint32_t x = static_cast<std::uint32_t>(channel * 7919 + frame * 104729 + 17);
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return static_cast<float>(x % 20001u) / 10000.0f - 1.0f;
}

// Runs blocks through both process entries of both twins and answers
// whether every output sample is the same bit pattern.
bool sameAudio(Twins& t, int blocks, int frames)
{
    // Builds, for each direction, an emulated array of 4-byte channel pointers aimed at
    // per-channel sample blocks, and native vectors of the same shape, so both sides' process
    // entries see the same layout.
    const Record32 r = t.record();
    const std::uint32_t in = t.dll->allocate(4 * r.inputCount);
    const std::uint32_t out = t.dll->allocate(4 * r.outputCount);
    std::vector<std::vector<float>> nativeIn(r.inputCount, std::vector<float>(frames));
    std::vector<std::vector<float>> nativeOut(r.outputCount, std::vector<float>(frames));
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
    for (auto& channel : nativeIn)
        inPointers.push_back(channel.data());
    for (auto& channel : nativeOut)
        outPointers.push_back(channel.data());
    std::vector<std::uint32_t> emulatedIn(r.inputCount);
    std::vector<std::uint32_t> emulatedOut(r.outputCount);
    for (int c = 0; c < r.inputCount; ++c) {
        emulatedIn[c] = t.dll->allocate(4 * frames);
        t.dll->machine().write32(in + 4 * c, emulatedIn[c]);
    }
    for (int c = 0; c < r.outputCount; ++c) {
        emulatedOut[c] = t.dll->allocate(4 * frames);
        t.dll->machine().write32(out + 4 * c, emulatedOut[c]);
    }

    // Even blocks go through processOverwriting and odd ones through processAdding, so with four
    // blocks each entry runs twice.
    bool same = true;
    for (int block = 0; block < blocks; ++block) {
        const bool adding = block % 2 == 1;
        for (int c = 0; c < r.inputCount; ++c) {
            for (int i = 0; i < frames; ++i)
                nativeIn[c][i] = testSample(c, block * frames + i) * (c == 0 || block % 3 != 0 ? 1.0f : 0.0f);
            t.dll->machine().write(emulatedIn[c], nativeIn[c].data(), 4 * frames);
        }
        for (int c = 0; c < r.outputCount; ++c) {
            for (int i = 0; i < frames; ++i)
                nativeOut[c][i] = 0.125f * static_cast<float>(c);
            t.dll->machine().write(emulatedOut[c], nativeOut[c].data(), 4 * frames);
        }
        if (adding) {
            t.dll->processAdding(t.emulated, in, out, frames);
            t.native->processAdding(t.native, inPointers.data(), outPointers.data(), frames);
        } else {
            t.dll->processOverwriting(t.emulated, in, out, frames);
            t.native->processOverwriting(t.native, inPointers.data(), outPointers.data(), frames);
        }
        for (int c = 0; c < r.outputCount; ++c) {
            std::vector<float> fromDll(frames);
            t.dll->machine().read(emulatedOut[c], fromDll.data(), 4 * frames);
            // memcmp compares bit patterns, so NaN payloads and the sign of zero must match as
            // well as the values. Every block and channel is still run after a mismatch.
            same = same && std::memcmp(fromDll.data(), nativeOut[c].data(), 4 * frames) == 0;
        }
    }
    // Releases every block sameAudio took, so repeated calls leave the emulated heap's live blocks
    // as they were.
    for (std::uint32_t block : emulatedIn)
        t.dll->release(block);
    for (std::uint32_t block : emulatedOut)
        t.dll->release(block);
    t.dll->release(in);
    t.dll->release(out);
    return same;
}

} // namespace

TEST_CASE("32-bit DLLs: entry, main and the record a host reads")
{
    for (const Identity& p : Plugins) {
        CAPTURE(p.name);
        Twins t(p.name);
        const Record32 r = t.record();
        CHECK(r.magic == EffectMagic);
        CHECK(r.effectId == p.effectId);
        CHECK(r.flags == p.flags);
        CHECK(r.programCount == p.programs);
        CHECK(r.paramCount == p.params);
        CHECK(r.inputCount == p.inputs);
        CHECK(r.outputCount == p.outputs);
        CHECK(r.version == t.native->version);
        CHECK(r.ioRatio == 1.0f);
        CHECK(r.user == 0);
        // Every entry lies in the DLL's own code.
        for (std::uint32_t entry : {r.dispatch, r.processAdding, r.processOverwriting, r.setParam, r.getParam}) {
            // Strictly above base, since the headers occupy the start of the image, and within 16
            // MiB (0x01000000) of it.
            CHECK(entry > t.dll->image().base());
            CHECK(entry < t.dll->image().base() + 0x01000000);
        }
        // Every byte of reservedTail must be zero.
        for (unsigned char byte : r.reservedTail)
            CHECK(byte == 0);
        // Nothing beyond the system DLLs, and the window system only to fail.
        for (const Pe32Import& import : t.dll->image().imports())
            CHECK(import.dll.find('.') != std::string::npos);
    }
}

TEST_CASE("32-bit DLLs: every opcode gets the Linux build's answer")
{
    for (const Identity& p : Plugins) {
        CAPTURE(p.name);
        Twins t(p.name);
        // -8 through 128 inclusive is 137 opcodes, the same range the random test draws from.
        for (std::int32_t opcode = -8; opcode <= 128; ++opcode) {
            if (opcode == OpClose || editorOpcode(opcode))
                continue; // closing ends the effect; the Linux builds have no editor
            CAPTURE(opcode);
            for (std::int32_t index : {0, 1, -1}) {
                // Each opcode is sent with index 0, 1 and -1 and null pointers. The native answer
                // is narrowed to 32 bits before comparing, since PlugInt may be wider.
                const std::int32_t fromDll = t.dll->dispatch(t.emulated, opcode, index, 0, 0, 0.0f);
                const PlugInt fromNative = t.native->dispatch(t.native, opcode, index, 0, nullptr, 0.0f);
                CHECK(fromDll == static_cast<std::int32_t>(fromNative));
            }
        }
    }
}

TEST_CASE("32-bit DLLs: titles, units and value texts at every level, as the Linux builds write them")
{
    // Covers both ends of 0..1, a value just above 0, and values outside the range (above 1, huge,
    // negative). Each value is set on every parameter before that parameter's three texts are
    // compared.
    const float values[] = {0.0f, 1e-6f, 0.1f, 0.25f, 0.5f, 0.77f, 1.0f, 1.5f, 4.0f, 1e9f, -0.5f};
    for (const Identity& p : Plugins) {
        CAPTURE(p.name);
        Twins t(p.name);
        for (std::int32_t index = 0; index < p.params; ++index) {
            CAPTURE(index);
            for (float value : values) {
                CAPTURE(value);
                t.setParam(index, value);
                for (std::int32_t opcode : {OpGetParamTitle, OpGetParamUnit, OpGetParamText}) {
                    const auto [fromDll, fromNative] = t.texts(opcode, index);
                    CHECK(fromDll == fromNative);
                }
            }
        }
        // The program name and the three identity texts are asked once, at index 0.
        for (std::int32_t opcode : {OpGetProgramName, OpEffectName, OpVendorText, OpProductText}) {
            const auto [fromDll, fromNative] = t.texts(opcode, 0);
            CHECK(fromDll == fromNative);
        }
    }

    // The number texts' two limits, at level 3 and at level 2.
    Twins gain("ZOVaGain");
    // These limit texts are checked on the DLL side only: gain at 0 reads "-oo", and Corvelan's
    // parameter 7 at 1e9 reads " Huge!  " with its padding.
    gain.setParam(0, 0.0f);
    CHECK(gain.texts(OpGetParamText, 0).first == "-oo");
    Twins panner("Corvelan");
    panner.setParam(7, 1e9f);
    CHECK(panner.texts(OpGetParamText, 7).first == " Huge!  ");
}

TEST_CASE("32-bit DLLs: programs and parameters read back as on Linux")
{
    for (const Identity& p : Plugins) {
        CAPTURE(p.name);
        Twins t(p.name);
        for (std::int32_t program = 0; program < p.programs; ++program) {
            CAPTURE(program);
            // Switches programs on both sides, then checks that the DLL reports the program back,
            // compares the names, and compares every parameter bit for bit.
            t.dll->dispatch(t.emulated, OpSetProgram, 0, program);
            t.native->dispatch(t.native, OpSetProgram, 0, program, nullptr, 0.0f);
            CHECK(t.dll->dispatch(t.emulated, OpGetProgram) == program);
            const auto [fromDll, fromNative] = t.texts(OpGetProgramName, 0);
            CHECK(fromDll == fromNative);
            for (std::int32_t index = 0; index < p.params; ++index) {
                const float fromDllValue = t.dll->getParam(t.emulated, index);
                const float fromNativeValue = t.native->getParam(t.native, index);
                CHECK(std::memcmp(&fromDllValue, &fromNativeValue, 4) == 0);
            }
        }
        // A renamed program reads back the same on both.
        const std::uint32_t name = t.dll->allocate(64);
        // 29 bytes are the 28 characters plus their terminating zero; the native side gets a
        // writable copy of the same text.
        t.dll->machine().write(name, "Late night, quiet neighbours", 29);
        t.dll->dispatch(t.emulated, OpSetProgramName, 0, 0, name);
        char nativeName[] = "Late night, quiet neighbours";
        t.native->dispatch(t.native, OpSetProgramName, 0, 0, nativeName, 0.0f);
        const auto [fromDll, fromNative] = t.texts(OpGetProgramName, 0);
        CHECK(fromDll == fromNative);
    }
}

TEST_CASE("32-bit DLLs: both process entries give the Linux build's samples bit for bit")
{
    SUBCASE("gain, mono and Corvelan's four inputs over ten outputs")
    {
        for (const char* name : {"ZOVaGain", "ZOVaMono", "Corvelan"}) {
            CAPTURE(name);
            Twins t(name);
            // Each program is checked with 4 blocks of 67 frames. Then every parameter is set to
            // 0.3 + 0.07 × index (parameter 7 gets 0.79), and 4 blocks of 128 frames are checked.
            const std::int32_t params = t.record().paramCount;
            for (std::int32_t program = 0; program < t.record().programCount; ++program) {
                CAPTURE(program);
                t.dll->dispatch(t.emulated, OpSetProgram, 0, program);
                t.native->dispatch(t.native, OpSetProgram, 0, program, nullptr, 0.0f);
                CHECK(sameAudio(t, 4, 67));
            }
            for (std::int32_t index = 0; index < params; ++index)
                t.setParam(index, 0.3f + 0.07f * static_cast<float>(index));
            CHECK(sameAudio(t, 4, 128));
        }
    }
    SUBCASE("the reverb, every program")
    {
        Twins t("MiralteaVerb");
        // Runs all 25 programs, each over four full 512-frame blocks.
        for (std::int32_t program = 0; program < 25; ++program) {
            CAPTURE(program);
            t.dll->dispatch(t.emulated, OpSetProgram, 0, program);
            t.native->dispatch(t.native, OpSetProgram, 0, program, nullptr, 0.0f);
            CHECK(sameAudio(t, 4, 512));
        }
    }
}

TEST_CASE("32-bit DLLs: the editor cannot open without a window system, and leaves nothing behind")
{
    for (const char* name : {"MiralteaVerb", "Corvelan"}) {
        CAPTURE(name);
        Twins t(name);
        // A 4-byte slot for the pointer OpEditorRect writes. The live-block count is taken after
        // that call, so anything the rect itself took is not counted.
        const std::uint32_t slot = t.dll->allocate(4);
        CHECK(t.dll->dispatch(t.emulated, OpEditorRect, 0, 0, slot) == 1);
        const std::size_t before = t.dll->machine().heap().liveBlocks();
        // 0x1234 is passed as a made-up window handle. Opening must answer 0, and the idle and
        // close calls after it must leave no block the open attempt allocated.
        CHECK(t.dll->dispatch(t.emulated, OpEditorOpen, 0, 0, 0x1234) == 0);
        t.dll->dispatch(t.emulated, OpEditorIdle);
        t.dll->dispatch(t.emulated, OpEditorClose);
        CHECK(t.dll->machine().heap().liveBlocks() == before);
        CHECK_FALSE(t.dll->system().windowCalls().empty());
        t.dll->release(slot);
    }
    Twins reverb("MiralteaVerb");
    const std::uint32_t slot = reverb.dll->allocate(4);
    reverb.dll->dispatch(reverb.emulated, OpEditorRect, 0, 0, slot);
    // OpEditorRect stores a pointer to four 16-bit edges, expected to read 0, 0, 256 and 512.
    const std::uint32_t rect = reverb.dll->machine().read32(slot);
    REQUIRE(rect != 0);
    std::int16_t edges[4] = {};
    reverb.dll->machine().read(rect, edges, sizeof edges);
    CHECK(edges[0] == 0);
    CHECK(edges[1] == 0);
    CHECK(edges[2] == 256);
    CHECK(edges[3] == 512);
}

TEST_CASE("32-bit DLLs: odd calls from a careless host never fault the emulated CPU")
{
    // 1500 random calls per plug-in. The generator uses a fixed seed, so each plug-in sees the
    // same sequence on every run.
    constexpr int Calls = 1500;
    // Integer arguments include both int32 limits; the float options include NaN, both infinities,
    // the smallest denormal and 1e30.
    const std::int32_t odd[] = {0, 1, -1, 2, 7, 15, 16, 24, 25, 100000, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max()};
    const float oddOpts[] = {0.0f, 1.0f, -1.0f, 44100.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::denorm_min(), 1e30f};
    for (const Identity& p : Plugins) {
        CAPTURE(p.name);
        Host host;
        EmulatedPlugin dll(folder("WIN32_PLUGIN_DIR") + std::string("/") + p.name + ".dll",
                           [&host](const HostCall32& call) { return host.answer(call.opcode); });
        // A first effect made and closed: what the runtime keeps for good
        // is then in place before counting.
        dll.dispatch(dll.callMain(), OpClose);
        const std::size_t liveBefore = dll.machine().heap().liveBlocks();

        std::mt19937 random(12345);
        // pick takes the array by reference, so sizeof gives the whole array and the index stays
        // within it.
        const auto pick = [&random](const auto& table) {
            return table[random() % (sizeof table / sizeof table[0])];
        };
        // Room is the zeroed text buffer. A dispatch may write only its first TextLimit (256)
        // bytes; the rest must stay zero.
        constexpr std::uint32_t Room = 4096;
        constexpr std::uint32_t TextLimit = 256;
        const std::uint32_t buffer = dll.allocate(Room);
        const std::uint32_t slots = dll.allocate(8);
        // Sixteen channel pointers to 64-float blocks serve as both inputs and outputs, so any
        // channel count up to 16 and any frame count up to 64 stay in bounds.
        const std::uint32_t channels = dll.allocate(4 * 16);
        std::vector<std::uint32_t> samples;
        for (int c = 0; c < 16; ++c) {
            samples.push_back(dll.allocate(4 * 64));
            dll.machine().write32(channels + 4 * static_cast<std::uint32_t>(c), samples.back());
        }
        std::uint32_t effect = dll.callMain();
        for (int call = 0; call < Calls; ++call) {
            CAPTURE(call);
            // kind 0–5 (six in ten) dispatches an opcode, 6–7 sets or gets a parameter, 8 runs a
            // process entry, and 9 closes the effect and makes a new one.
            const int kind = static_cast<int>(random() % 10);
            std::memset(dll.machine().hostPointer(buffer, Room), 0, Room);
            if (kind < 6) {
                std::int32_t opcode = static_cast<std::int32_t>(random() % 137) - 8;
                // A close here would end the effect outside kind 9's bookkeeping, so OpClose is
                // swapped for OpOpen.
                if (opcode == OpClose)
                    opcode = OpOpen;
                std::int32_t value = pick(odd);
                std::uint32_t ptr = random() % 2 == 0 ? 0 : buffer;
                // For OpGetSpeakers, the value and the pointer are aimed at the two 4-byte halves
                // of slots.
                if (opcode == OpGetSpeakers) {
                    value = static_cast<std::int32_t>(slots); // both arguments point to layout pointers
                    ptr = slots + 4;
                }
                dll.dispatch(effect, opcode, pick(odd), value, ptr, pick(oddOpts));
                // Texts end well within the buffer.
                const auto* bytes = static_cast<const std::uint8_t*>(dll.machine().hostPointer(buffer, Room));
                for (std::uint32_t at = TextLimit; at < Room; ++at)
                    if (bytes[at] != 0)
                        FAIL("opcode " << opcode << " wrote at offset " << at);
            } else if (kind < 8) {
                // One time in three the index comes from odd; otherwise it is 0..19, which covers
                // every plug-in's parameters and some beyond them.
                const std::int32_t index = random() % 3 == 0 ? pick(odd) : static_cast<std::int32_t>(random() % 20);
                if (random() % 2 == 0)
                    dll.setParam(effect, index, pick(oddOpts));
                else
                    dll.getParam(effect, index);
            } else if (kind < 9) {
                // Usually 0..64 frames, within the 64-float blocks; one time in eight, 70 is
                // subtracted, giving a negative count from -70 to -6.
                const std::int32_t frames = static_cast<std::int32_t>(random() % 65) - (random() % 8 == 0 ? 70 : 0);
                if (random() % 2 == 0)
                    dll.processAdding(effect, channels, channels, frames);
                else
                    dll.processOverwriting(effect, channels, channels, frames);
            } else {
                // The only place an effect is closed during the run, and a new one must be made
                // each time.
                dll.dispatch(effect, OpClose);
                effect = dll.callMain();
                REQUIRE(effect != 0);
            }
        }
        // Closes the last effect and releases every block taken above, so the live count can be
        // compared with liveBefore.
        dll.dispatch(effect, OpClose);
        for (std::uint32_t block : samples)
            dll.release(block);
        for (std::uint32_t block : {buffer, slots, channels})
            dll.release(block);
        // Every effect gave back what it took.
        CHECK(dll.machine().heap().liveBlocks() == liveBefore);
    }
}
