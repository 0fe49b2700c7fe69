// What the editor command does on every platform around the window that
// platform gives the editor: the checks and set-up before it opens, the
// host's parameter changes once it is open, and the picture at the end.
#pragma once

#include "tools/plughost/command_line.h"
#include "tools/plughost/hosted_effect.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class EditorSession {
public:
    // Loads the plug-in, checks it has an editor and the program asked for,
    // opens the effect (program set, powered) and reads the editor's size;
    // throws HostError.
    explicit EditorSession(const EditorOptions& options);

    HostedEffect& effect() { return hosted; }
    int width() const { return editorWidth; }
    int height() const { return editorHeight; }
    // "'PLUGIN'", for messages.
    const std::string& pluginText() const { return plugin; }
    std::string windowTitle() const;
    bool takesPicture() const { return !options.screenshot.empty(); }

    // Once the editor is open: the --param settings, as a host changes
    // parameters while the panel shows them, and the line telling a person
    // how to end.
    void editorOpened(std::ostream& out);
    // How long the window stays: the picture delay, --after, or no limit.
    bool timeLimited() const;
    std::int32_t milliseconds() const;
    // Writes the picture (rows top down, RGB bytes) as --screenshot says.
    void writePicture(const std::vector<std::uint8_t>& rgb, int width, int height, std::ostream& out) const;

private:
    const EditorOptions& options;
    std::string plugin;
    HostedEffect hosted;
    std::vector<std::int32_t> indexes;
    int editorWidth = 0;
    int editorHeight = 0;
};

// The editor open on the platform's window (a window handle, or an X11
// window id as an integer) for as long as this lives; throws HostError when
// it does not open.
class OpenEditor {
public:
    OpenEditor(EditorSession& session, void* parentWindow);
    ~OpenEditor();
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;

private:
    HostedEffect& effect;
};
