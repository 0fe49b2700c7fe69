/*
 * Runs the host side of the X11 editor tests. It loads the reverb shared object once, opens
 * effects with a host callback that records every HostAutomate, and wraps the dispatch calls for
 * opening, idling and closing the editor. Skin bitmaps are decoded on first use from the files the
 * resource script names and cached by number, so tests can compare screen pixels with the skin.
 * OpenEditor bundles an effect, a 512 x 256 host window and its editor, and it closes the editor
 * before the effect.
 */
#include "tests/reverb_editor_x11/reverb_x11_host.h"

#include "framework/bmp_image.h"
#include "tests/support/plugin_library.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// Only HostVersion and HostAutomate get an answer other than 0. Automation keeps the effect, the
// index and opt, which carries the normalised value. Every effect shares this list, which is why
// automationOf filters by effect.
PlugInt recordingHost(EffectRecord* effect, std::int32_t opcode, std::int32_t index, PlugInt, void*, float opt)
{
    switch (opcode) {
    case HostVersion:
        return 2400;
    case HostAutomate:
        recordedAutomation().push_back({effect, index, opt});
        return 0;
    default:
        return 0;
    }
}

const PluginLibrary& reverbPlugin()
{
    // A function-local static loads the library on first use and keeps it for the whole process,
    // so every effect comes from the same loaded module.
    static PluginLibrary library(REVERB_PLUGIN_PATH);
    return library;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The skin bitmaps by resource number, from the files the resource script
// names on its "ID BITMAP "file.bmp"" lines.
const BmpImage& skinBitmap(int resourceId)
{
    // The entry is inserted before the script is read. An id that no line names therefore stays
    // cached as a default-constructed image and is never searched for again.
    static std::map<int, BmpImage> decoded;
    auto found = decoded.find(resourceId);
    if (found != decoded.end())
        return found->second;
    const std::string folder = REVERB_RESOURCE_DIR;
    std::ifstream script(folder + "/reverb_skin.rc");
    BmpImage& image = decoded[resourceId];
    for (std::string line; std::getline(script, line);) {
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        // atoi reads only the leading number. close <= open rejects lines with fewer than two
        // quotes, because find and rfind then return the same position. For example, 156 BITMAP
        // "a.bmp" loads a.bmp for id 156.
        if (std::atoi(line.c_str()) != resourceId || line.find(" BITMAP ") == std::string::npos || close <= open)
            continue;
        const std::string bytes = readFile(folder + "/" + line.substr(open + 1, close - open - 1));
        decodeBmp(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), image);
    }
    return image;
}

} // namespace

std::vector<Automation>& recordedAutomation()
{
    static std::vector<Automation> events;
    return events;
}

std::vector<Automation> automationOf(EffectRecord* effect)
{
    std::vector<Automation> mine;
    for (const Automation& event : recordedAutomation())
        if (event.effect == effect)
            mine.push_back(event);
    return mine;
}

EffectRecord* newReverb()
{
    return reverbPlugin().open(recordingHost);
}

void closeReverb(EffectRecord* effect)
{
    closeEffect(effect);
}

PlugInt dispatch(EffectRecord* effect, std::int32_t opcode, std::int32_t index, PlugInt value, void* ptr, float opt)
{
    return effect->dispatch(effect, opcode, index, value, ptr, opt);
}

bool openEditor(EffectRecord* effect, const X11HostWindow& host)
{
    return dispatch(effect, OpEditorOpen, 0, 0, host.asEditorParent()) == 1;
}

void editorIdle(EffectRecord* effect)
{
    dispatch(effect, OpEditorIdle);
}

std::uint32_t skinPixel(int resourceId, int x, int y)
{
    const BmpImage& image = skinBitmap(resourceId);
    // Coordinates outside the bitmap give 0xFFFFFFFF, which lies above every 0xRRGGBB colour, and
    // no read goes past the image.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return 0xFFFFFFFF;
    return image.at(x, y);
}

bool showsPanel(Window editor)
{
    const X11Picture picture = X11Picture::capture(editor);
    // The backdrop point (250, 230) also lies under the cover window used by the window tests.
    return picture.width() == 512 && picture.pixel(250, 230) == skinPixel(156, 250, 230);
}

// The constructor idles for up to 3000 ms until the panel shows. Failures are not thrown; they
// show up through isOpen and the callers' checks.
OpenEditor::OpenEditor(int left, int top)
{
    record = newReverb();
    hostWindow = std::make_unique<X11HostWindow>(512, 256, left, top);
    opened = openEditor(record, *hostWindow);
    if (opened)
        idleUntil([this] { idle(); }, [this] { return showsPanel(editor()); }, 3000);
}

OpenEditor::~OpenEditor()
{
    close();
    closeReverb(record);
}

// Clearing opened means a second call, such as the destructor's after an explicit close, does not
// send OpEditorClose again. The host window goes only after the editor has closed.
void OpenEditor::close()
{
    if (opened)
        dispatch(record, OpEditorClose);
    opened = false;
    if (hostWindow)
        hostWindow->destroy();
}

// The idle first paints any pending parameter or program change before the window is read.
X11Picture OpenEditor::picture() const
{
    idle();
    return X11Picture::capture(editor());
}
