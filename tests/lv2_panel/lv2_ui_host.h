// A small LV2 host for the panel binaries, as a host embeds an X11 UI: the
// binary loaded with dlopen, its lv2ui_descriptor, the UI instantiated into
// a host window through ui:parent, with ui:resize and ui:idleInterface
// offered, every port write recorded, and idle called by hand. Port indices
// come from the face of the bundle the test program links.
#pragma once

#include "tests/x11_support/x11_test_host.h"

#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The descriptor the panel binary (PANEL_BINARY) hands out at index.
const LV2UI_Descriptor* panelDescriptor(std::uint32_t index);

// The index of the port with this symbol in the linked face.
std::uint32_t portIndex(const char* symbol);

struct PortWrite {
    std::uint32_t port;
    std::uint32_t size;
    std::uint32_t protocol;
    float value;
};

// What the host hands instantiate, apart from the usual.
struct UiRequest {
    bool offerParent = true;
    bool offerResize = true;
    // 0: the host window's id.
    std::uintptr_t parent = 0;
    // Empty: the linked face's plug-in.
    std::string pluginUri;
};

class HostedPanel {
public:
    // A host window of width x height at the screen's origin with the UI
    // instantiated in it, idled until the panel has painted.
    HostedPanel(int width, int height, const UiRequest& request = {});
    // Cleans the UI up, then destroys the host window if it is still there.
    ~HostedPanel();
    HostedPanel(const HostedPanel&) = delete;
    HostedPanel& operator=(const HostedPanel&) = delete;

    bool isOpen() const { return handle != nullptr; }
    // The widget the UI gave back: its X window.
    Window widget() const { return widgetWindow; }
    X11HostWindow& host() const { return *hostWindow; }
    const std::vector<PortWrite>& writes() const { return written; }
    void clearWrites() { written.clear(); }
    // The sizes the UI asked for through ui:resize.
    const std::vector<std::pair<int, int>>& resizes() const { return resized; }

    // The UI's idle: 0 while open.
    int idle() const;
    void portEvent(std::uint32_t port, float value) const;
    void portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer) const;
    void portEvent(const char* symbol, float value) const { portEvent(portIndex(symbol), value); }
    // One idle, then what the screen shows of the widget.
    X11Picture picture() const;

private:
    static void recordWrite(LV2UI_Controller controller, std::uint32_t port, std::uint32_t size,
                            std::uint32_t protocol, const void* buffer);
    static int recordResize(LV2UI_Feature_Handle handle, int width, int height);

    std::unique_ptr<X11HostWindow> hostWindow;
    LV2UI_Handle handle = nullptr;
    Window widgetWindow = 0;
    std::vector<PortWrite> written;
    std::vector<std::pair<int, int>> resized;
};
