/*
 * Prepares a plug-in's editor for the editor command and handles what happens around the window
 * each platform supplies. The EditorSession constructor checks the plug-in and the requested
 * program, resolves --param indexes, opens and powers the effect, and reads the editor size, so a
 * caller can size a window from width() and height() before creating it. OpenEditor then attaches
 * the editor to that window for as long as it lives. While it is open, the caller runs
 * editorOpened, keeps the window up for milliseconds() when timeLimited() is true, and may pass
 * captured pixels to writePicture.
 */
#include "tools/plughost/editor_session.h"

#include "tools/plughost/host_error.h"
#include "tools/plughost/output_file.h"
#include "tools/plughost/param_lookup.h"
#include "tools/plughost/png_encoder.h"

#include <filesystem>

namespace {

// Used by milliseconds() only when no --after is given.
constexpr std::int32_t PictureDelayMilliseconds = 500;

} // namespace

EditorSession::EditorSession(const EditorOptions& editorOptions)
    : options(editorOptions), plugin("'" + editorOptions.plugin + "'"), hosted(editorOptions.plugin)
{
    const EffectRecord& record = hosted.record();
    if ((record.flags & EditorFlag) == 0)
        throw HostError(plugin + " has no editor");
    // Programs are numbered from 0, so with 3 programs --program 3 is rejected here, before the
    // effect is opened.
    if (options.program && *options.program >= record.programCount)
        throw HostError("no program " + std::to_string(*options.program) + ": " + plugin + " has " +
                        std::to_string(record.programCount) + " program" + (record.programCount == 1 ? "" : "s"));
    // Names are resolved and checked before the effect opens, but the values are only set in
    // editorOpened, once the panel shows them.
    indexes = paramIndexes(hosted, options.params, plugin);
    hosted.open(44100.0f, 512);
    if (options.program)
        hosted.dispatch(OpSetProgram, 0, *options.program);
    hosted.setPower(true);

    EditorRect* rect = nullptr;
    // The plug-in fills rect with a pointer to its rectangle; null or empty means no usable size.
    // For example, left 0, right 400, top 0 and bottom 300 give a 400 x 300 editor.
    hosted.dispatch(OpEditorRect, 0, 0, &rect);
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top)
        throw HostError(plugin + " gives no editor size");
    editorWidth = rect->right - rect->left;
    editorHeight = rect->bottom - rect->top;
}

std::string EditorSession::windowTitle() const
{
    return "plughost: " + std::filesystem::path(options.plugin).filename().string();
}

void EditorSession::editorOpened(std::ostream& out)
{
    // indexes lines up with options.params one to one, because paramIndexes pushes one index per
    // setting, in order.
    for (std::size_t i = 0; i < indexes.size(); ++i)
        hosted.setParam(indexes[i], options.params[i].value);
    // Only an open-ended window, with no picture and no --after, needs a note on how to end it.
    if (!takesPicture() && !options.afterMilliseconds)
        out << "editor of " << plugin << " open; close its window to end\n" << std::flush;
}

bool EditorSession::timeLimited() const
{
    return takesPicture() || options.afterMilliseconds.has_value();
}

std::int32_t EditorSession::milliseconds() const
{
    return options.afterMilliseconds.value_or(PictureDelayMilliseconds);
}

void EditorSession::writePicture(const std::vector<std::uint8_t>& rgb, int width, int height, std::ostream& out) const
{
    const std::vector<unsigned char> png = encodePng(width, height, rgb);
    if (png.empty())
        throw HostError("cannot take a picture of the editor");
    writeOutputFile(options.screenshot, png);
    out << "wrote " << options.screenshot << ": " << width << " x " << height << " pixels\n";
}

OpenEditor::OpenEditor(EditorSession& session, void* parentWindow) : effect(session.effect())
{
    // A zero reply means the editor did not open; the throw leaves no OpenEditor, so no close is
    // sent.
    if (effect.dispatch(OpEditorOpen, 0, 0, parentWindow) == 0)
        throw HostError(session.pluginText() + "'s editor did not open");
}

OpenEditor::~OpenEditor()
{
    // Runs when the OpenEditor leaves scope, so the editor is closed even when an exception ends
    // that scope.
    effect.dispatch(OpEditorClose);
}
