// The Linux panels against the Windows ones: each panel in each compared
// state, captured from its X11 window, against the committed picture of
// the Windows DLL in the same state. Outside the text boxes every pixel is
// the same; inside them each platform's font rasterizer draws the same
// texts in the same places, and the pixels that differ are counted and held
// to the figure measured when the panels were made.
#include <doctest.h>

#include "tests/x11_support/panel_picture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <string>
#include <vector>

namespace {

// Of the 7,488 pixels of the reverb's twelve readouts, measured with Xft's
// Liberation Sans against Wine's GDI: 1,013 differ in the default state,
// 966 on program 3 and 1,926 after the host change (wider texts). A change
// of the readout font, size or placement shows here first.
constexpr int ReverbTextPixelsThatMayDiffer = 2000;

struct Reference {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

Reference loadReference(const std::string& path)
{
    Reference reference;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &reference.width, &reference.height, &channels, 3);
    if (data == nullptr)
        return reference;
    for (int i = 0; i < reference.width * reference.height; ++i)
        reference.pixels.push_back(static_cast<std::uint32_t>(data[3 * i]) << 16 |
                                   static_cast<std::uint32_t>(data[3 * i + 1]) << 8 | data[3 * i + 2]);
    stbi_image_free(data);
    return reference;
}

bool insideAny(const std::vector<TextBox>& boxes, int x, int y)
{
    for (const TextBox& box : boxes)
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
            return true;
    return false;
}

struct Panel {
    const char* name;
    const char* plugin;
    std::vector<TextBox> textBoxes;
    int textPixelsThatMayDiffer; // per state, measured
};

} // namespace

TEST_CASE("panel parity: the Linux panels draw what the Windows panels draw")
{
    REQUIRE_MESSAGE(testDisplay() != nullptr, "no X display: run under Xvfb");
    const Panel panels[] = {
        {"Corvelan", PANNER_PLUGIN, {}, 0},
        {"MiralteaVerb", REVERB_PLUGIN, std::vector<TextBox>(std::begin(ReverbTextBoxes), std::end(ReverbTextBoxes)),
         ReverbTextPixelsThatMayDiffer},
    };
    for (const Panel& panel : panels) {
        for (const PanelState& state : PanelStates) {
            CAPTURE(panel.name);
            const std::string stateName = state.name;
            CAPTURE(stateName);
            const Reference reference =
                loadReference(std::string(REFERENCE_FOLDER) + "/" + panel.name + "-" + state.name + ".png");
            REQUIRE(reference.width > 0);
            const X11Picture picture = pictureOfPanel(panel.plugin, state);
            REQUIRE(picture.width() == reference.width);
            REQUIRE(picture.height() == reference.height);
            int outside = 0;
            int inside = 0;
            int firstX = -1, firstY = -1;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.pixel(x, y) == reference.pixels[static_cast<std::size_t>(y) * reference.width + x])
                        continue;
                    if (insideAny(panel.textBoxes, x, y)) {
                        ++inside;
                    } else if (outside++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            CAPTURE(firstX);
            CAPTURE(firstY);
            CHECK(outside == 0);
            MESSAGE("text pixels that differ: " << inside);
            CHECK(inside <= panel.textPixelsThatMayDiffer);
            if (outside != 0 || inside > panel.textPixelsThatMayDiffer)
                picture.savePng(std::string(panel.name) + "-" + state.name + "-linux.png");
        }
    }
}
