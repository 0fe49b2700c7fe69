// The LV2 plug-ins against the VST 2 shared objects: the same effect with
// the same settings gives the same output bit for bit. lv2apply plays the
// LV2 host, plughost the VST 2 one; presets come as a host reads them.
#include "tests/lv2/lv2_world.h"
#include "tools/plughost/wav_file.h"

#include <doctest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// LV2_BUNDLES comes from the build. It is handed to lv2apply as LV2_PATH and to presetsOf as the
// place to search.
const std::string Bundles = LV2_BUNDLES;

struct Scratch {
    std::string folder;
    // mkdtemp fills in the XXXXXX in place, which is why the name is a writable array. Each
    // Scratch gets its own folder, and the destructor removes that folder with everything written
    // into it.
    Scratch()
    {
        char name[] = "/tmp/lv2-against-vst-XXXXXX";
        folder = mkdtemp(name);
    }
    ~Scratch() { std::system(("rm -rf '" + folder + "'").c_str()); }
    std::string path(const std::string& file) const { return folder + "/" + file; }
};

// Bursts of noise with silence between, so tails and gates both show.
std::string writeInput(const Scratch& scratch, int channels)
{
    WavAudio audio;
    audio.channels = channels;
    audio.sampleRate = 44100;
    // The input is 22050 frames, half a second at 44100 Hz. Bursts cover frames 0–1499, 8000–9499
    // and 16000–17499, and the rest is silence.
    const int frames = 22050;
    std::uint32_t seed = 12345;
    for (int i = 0; i < frames; ++i) {
        const bool burst = (i % 8000) < 1500;
        for (int c = 0; c < channels; ++c) {
            // The seed is fixed, so each run writes the same input for both hosts.
            seed = seed * 1664525u + 1013904223u;
            // seed >> 8 keeps 24 bits, and dividing by 2^24 gives [0, 1), which is then scaled to
            // [-1, 1). Samples are interleaved, and channel c peaks at 0.9 − 0.1c, so each channel
            // differs.
            const float noise = static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
            audio.samples.push_back(burst ? noise * (0.9f - 0.1f * c) : 0.0f);
        }
    }
    const std::string path = scratch.path("in" + std::to_string(channels) + ".wav");
    // The input is written as 32-bit float, so both hosts read exactly the samples generated here.
    const std::vector<unsigned char> bytes = encodeWav(audio, SampleFormat::Float32);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

void runCommand(const std::string& command)
{
    INFO(command);
    // The tools' own output is discarded. On a nonzero exit the INFO shows the full command and
    // REQUIRE ends the test.
    REQUIRE(std::system((command + " >/dev/null").c_str()) == 0);
}

std::string number(float value)
{
    char text[32];
    // Nine significant digits are enough to give back the same float when the text is parsed.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

WavAudio throughLv2(const Scratch& scratch, const std::string& uri, const std::string& input,
                    const std::map<std::string, float>& controls)
{
    const std::string output = scratch.path("lv2.wav");
    // LV2APPLY is a string literal from the build and joins the literals beside it. Paths are
    // single-quoted for the shell, and the same output file is overwritten on each call.
    std::string command = "LV2_PATH='" + Bundles + "' " LV2APPLY " -i '" + input + "' -o '" + output + "'";
    for (const auto& [symbol, value] : controls)
        command += " -c " + symbol + " " + number(value);
    runCommand(command + " " + uri);
    return readWavFile(output);
}

WavAudio throughVst(const Scratch& scratch, const std::string& plugin, const std::string& input,
                    const std::string& settings)
{
    const std::string output = scratch.path("vst.wav");
    // --tail 0 asks plughost for no extra tail after the input, and checkSame requires both
    // outputs to hold the same number of samples.
    runCommand(std::string(PLUGHOST) + " process '" + plugin + "' '" + input + "' '" + output + "' --tail 0 --quiet " +
               settings);
    return readWavFile(output);
}

void checkSame(const WavAudio& lv2, const WavAudio& vst)
{
    REQUIRE(lv2.channels == vst.channels);
    REQUIRE(lv2.samples.size() == vst.samples.size());
    std::size_t firstDifference = lv2.samples.size();
    // The loop stops at the first differing sample. memcmp compares bits, so -0.0 against 0.0, or
    // two different NaNs, count as a difference where == would not.
    for (std::size_t i = 0; i < lv2.samples.size() && firstDifference == lv2.samples.size(); ++i)
        if (std::memcmp(&lv2.samples[i], &vst.samples[i], sizeof(float)) != 0)
            firstDifference = i;
    // Samples are interleaved, so dividing the sample index by the channel count gives the frame.
    INFO("first difference at frame " << firstDifference / static_cast<std::size_t>(lv2.channels));
    CHECK(firstDifference == lv2.samples.size());
}

// Every preset against the program of the same number.
void checkEveryPreset(const std::string& name, const std::string& vstPlugin, int channels, std::size_t programs)
{
    Scratch scratch;
    const std::string input = writeInput(scratch, channels);
    const std::string uri = "urn:zov-audio:lv2:" + name;
    // presetsOf reads the bundle's presets as a host would. Their count must equal the VST program
    // count, since preset n is compared with program n.
    const std::vector<PresetValues> presets = presetsOf(Bundles, uri);
    REQUIRE(presets.size() == programs);
    for (std::size_t n = 0; n < presets.size(); ++n) {
        INFO(presets[n].label);
        checkSame(throughLv2(scratch, uri, input, presets[n].ports),
                  throughVst(scratch, vstPlugin, input, "--program " + std::to_string(n)));
    }
}

// An LV2 case names its controls by port symbol, while the VST settings name parameters by index
// in plughost's --param form.
struct SettingCase {
    const char* name;
    const char* vstPlugin;
    int channels;
    std::map<std::string, float> controls;
    const char* vstSettings;
};

} // namespace

TEST_CASE("lv2 against vst: every reverb preset gives its program's output, bit for bit")
{
    checkEveryPreset("MiralteaVerb", VST_MIRALTEAVERB, 2, 25);
}

TEST_CASE("lv2 against vst: every panner preset gives its program's output, bit for bit")
{
    checkEveryPreset("Corvelan", VST_CORVELAN, 4, 16);
}

TEST_CASE("lv2 against vst: settings away from the presets, bit for bit")
{
    const SettingCase cases[] = {
        {"ZOVaGain", VST_ZOVAGAIN, 2, {{"left_gain", 0.5f}, {"right_gain", 1.75f}}, "--param 0=0.5 --param 1=1.75"},
        {"ZOVaMono", VST_ZOVAMONO, 2, {{"gain", 0.3f}}, "--param 0=0.3"},
        {"MiralteaVerb", VST_MIRALTEAVERB, 2,
         {{"gate", 1.0f}, {"tail", 1.0f}, {"room_size", 200.0f}, {"damping", 100.0f}, {"pre_delay", 100.0f},
          {"gate_threshold", -20.0f}, {"gate_attack", 50.0f}, {"gate_release", 5.0f}, {"wet_level", 240.0f},
          {"dry_level", 1.0f}, {"low_pass", 100.0f}, {"quality", 6.0f}, {"panorama", 3.0f}},
         "--param 0=1 --param 1=1 --param 2=200 --param 3=100 --param 4=100 --param 7=20 --param 6=50 "
         "--param 9=5 --param 10=240 --param 11=1 --param 12=100 --param 13=6 --param 14=3"},
        {"Corvelan", VST_CORVELAN, 4,
         {{"pan1", 0.3f}, {"pan2", 1.0f}, {"pan3", 0.55f}, {"pan4", 0.05f}, {"main1", 0.5f}, {"main3", 0.0f}},
         "--param 0=0.3 --param 1=1 --param 2=0.55 --param 3=0.05 --param 4=0.5 --param 6=0"},
    };
    // One scratch folder serves every case, and each call rewrites the input for that case's
    // channel count.
    Scratch scratch;
    for (const SettingCase& c : cases) {
        INFO(std::string(c.name));
        const std::string input = writeInput(scratch, c.channels);
        checkSame(throughLv2(scratch, std::string("urn:zov-audio:lv2:") + c.name, input, c.controls),
                  throughVst(scratch, c.vstPlugin, input, c.vstSettings));
    }
}

TEST_CASE("lv2 against vst: preset names reach a host in UTF-8")
{
    const std::vector<PresetValues> reverb = presetsOf(Bundles, "urn:zov-audio:lv2:MiralteaVerb");
    REQUIRE(reverb.size() == 25);
    CHECK(reverb[0].label == "Inicial");
    // Labels are compared byte for byte, including the escaped bytes and the double spaces before
    // "(Insert)".
    CHECK(reverb[14].label == "Sala Peque\xC3\xB1" "a  (Insert)");
    CHECK(reverb[24].label == "Exterior  (Insert)");
    const std::vector<PresetValues> panner = presetsOf(Bundles, "urn:zov-audio:lv2:Corvelan");
    REQUIRE(panner.size() == 16);
    CHECK(panner[0].label == "Init 1");
    CHECK(panner[15].label == "Init 16");
}
