// lv2_bundle_turtle: writes a bundle's Turtle from the face it is linked
// with. Run at build time, so the files always describe the binary built
// beside them.
//   lv2_bundle_turtle BUNDLE_DIR [--panel]
#include "lv2/turtle/bundle_turtle.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

// Writes beside the target and renames, so no half file is ever left.
bool writeFile(const std::string& path, const std::string& text)
{
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        out << text;
        if (!out.flush()) {
            std::remove(partial.c_str());
            return false;
        }
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--panel") != 0)) {
        std::cerr << "usage: lv2_bundle_turtle BUNDLE_DIR [--panel]\n";
        return 2;
    }
    const EffectFace& face = bundleFace();
    const std::string folder = std::string(argv[1]) + "/";
    BundleFiles files;
    files.binary = face.name + ".so";
    if (argc == 3)
        files.panelBinary = face.name + "_panel.so";

    bool written = writeFile(folder + "manifest.ttl", manifestTurtle(face, files)) &&
                   writeFile(folder + pluginFileName(face), pluginTurtle(face, files));
    if (written && !face.presets.empty())
        written = writeFile(folder + PresetsFileName, presetsTurtle(face));
    if (!written) {
        std::cerr << "lv2_bundle_turtle: cannot write the Turtle files into " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
