// What the X11 tests of the reverb editor share: the MiralteaVerb shared
// object loaded as a Linux host loads it, a host callback that records
// every HostAutomate, the skin's own pixels, and an effect whose editor is
// open in a host window of the panel's size, idled as a host idles it.
#pragma once

#include "framework/plug_interface.h"
#include "tests/x11_support/x11_test_host.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Automation {
    EffectRecord* effect;
    std::int32_t index;
    float value;
};

std::vector<Automation>& recordedAutomation();
std::vector<Automation> automationOf(EffectRecord* effect);

// A new effect of the shared object, opened, with the recording host.
EffectRecord* newReverb();
void closeReverb(EffectRecord* effect);

PlugInt dispatch(EffectRecord* effect, std::int32_t opcode, std::int32_t index = 0, PlugInt value = 0,
                 void* ptr = nullptr, float opt = 0.0f);
bool openEditor(EffectRecord* effect, const X11HostWindow& host);
void editorIdle(EffectRecord* effect);

// A pixel (0x00RRGGBB) of a skin bitmap, decoded from the BMP file that the
// resource script names for that number.
std::uint32_t skinPixel(int resourceId, int x, int y);

// Whether the module's editor window inside host shows the panel's
// background at a spot no widget covers.
bool showsPanel(Window editor);

class OpenEditor {
public:
    // A new effect whose editor opens in a new host window at (left, top),
    // idled until its first paint.
    explicit OpenEditor(int left = 0, int top = 0);
    ~OpenEditor();
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;

    EffectRecord* effect() const { return record; }
    X11HostWindow& host() const { return *hostWindow; }
    Window editor() const { return firstChild(hostWindow->handle()); }
    bool isOpen() const { return opened; }
    void idle() const { editorIdle(record); }
    // Closes the editor (opcode 15), then the host destroys its window.
    void close();
    // One idle, then what the screen shows of the editor.
    X11Picture picture() const;

private:
    EffectRecord* record = nullptr;
    std::unique_ptr<X11HostWindow> hostWindow;
    bool opened = false;
};
