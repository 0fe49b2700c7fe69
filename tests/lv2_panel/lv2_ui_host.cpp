// The face before Xlib, whose None macro would rewrite its names.
#include "lv2/effect_face.h"
#include "tests/lv2_panel/lv2_ui_host.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Loads the panel binary once, on first use, through a function-local static, and the library is
// never closed, so descriptors stay valid for the whole run. A load failure prints dlerror and
// exits with status 2, which ends the whole test program rather than one test.
LV2UI_DescriptorFunction descriptorFunction()
{
    static LV2UI_DescriptorFunction function = [] {
        void* library = dlopen(PANEL_BINARY, RTLD_NOW | RTLD_LOCAL);
        void* entry = library != nullptr ? dlsym(library, "lv2ui_descriptor") : nullptr;
        if (entry == nullptr) {
            std::fprintf(stderr, "cannot load %s: %s\n", PANEL_BINARY, dlerror());
            std::exit(2);
        }
        return reinterpret_cast<LV2UI_DescriptorFunction>(entry);
    }();
    return function;
}

} // namespace

const LV2UI_Descriptor* panelDescriptor(std::uint32_t index)
{
    return descriptorFunction()(index);
}

// Gives the index within the linked face's ports, audio ports included; an unknown symbol exits
// with status 2.
std::uint32_t portIndex(const char* symbol)
{
    const EffectFace& face = bundleFace();
    for (std::size_t i = 0; i < face.ports.size(); ++i)
        if (face.ports[i].symbol == symbol)
            return static_cast<std::uint32_t>(i);
    std::fprintf(stderr, "no port %s in %s\n", symbol, face.name.c_str());
    std::exit(2);
}

HostedPanel::HostedPanel(int width, int height, const UiRequest& request)
    : hostWindow(std::make_unique<X11HostWindow>(width, height))
{
    const std::uintptr_t parent = request.parent != 0 ? request.parent : hostWindow->handle();
    LV2UI_Resize resize = {this, recordResize};
    const LV2_Feature parentFeature = {LV2_UI__parent, reinterpret_cast<void*>(parent)};
    const LV2_Feature resizeFeature = {LV2_UI__resize, &resize};
    const LV2_Feature idleFeature = {LV2_UI__idleInterface, nullptr};
    // The idle interface is always offered, parent and resize only on request, and the list ends
    // with the null entry that LV2 requires.
    std::vector<const LV2_Feature*> features = {&idleFeature};
    if (request.offerParent)
        features.push_back(&parentFeature);
    if (request.offerResize)
        features.push_back(&resizeFeature);
    features.push_back(nullptr);

    const std::string plugin = request.pluginUri.empty() ? pluginUri(bundleFace()) : request.pluginUri;
    const LV2UI_Descriptor* descriptor = panelDescriptor(0);
    LV2UI_Widget widget = nullptr;
    // The panel gets this object as its controller, so its writes land in recordWrite.
    handle = descriptor->instantiate(descriptor, plugin.c_str(), "/nowhere/", recordWrite, this, &widget,
                                     features.data());
    // A refused instantiation leaves handle null, so isOpen is false and the destructor skips
    // cleanup.
    if (handle == nullptr)
        return;
    // The widget pointer carries the X window id.
    widgetWindow = static_cast<Window>(reinterpret_cast<std::uintptr_t>(widget));
    // Painted: no longer the host window's black anywhere we look.
    idleUntil([this] { idle(); },
              [this] {
                  // Black is pixel 0, so both sampled points, bottom middle and left middle, must
                  // differ from it, and the capture must have a width.
                  const X11Picture shown = X11Picture::capture(widgetWindow);
                  return shown.width() > 0 && shown.pixel(shown.width() / 2, shown.height() - 8) != 0 &&
                         shown.pixel(20, shown.height() / 2) != 0;
              },
              3000);
}

HostedPanel::~HostedPanel()
{
    // Cleanup runs while the host window still exists, before reset destroys it.
    if (handle != nullptr)
        panelDescriptor(0)->cleanup(handle);
    hostWindow.reset();
}

int HostedPanel::idle() const
{
    // Looked up once, on the first idle, and used for every panel afterwards.
    static const auto* interface =
        static_cast<const LV2UI_Idle_Interface*>(panelDescriptor(0)->extension_data(LV2_UI__idleInterface));
    return interface->idle(handle);
}

void HostedPanel::portEvent(std::uint32_t port, float value) const
{
    // Format 0 is a plain float control value, so the size is that of a float.
    portEvent(port, sizeof value, 0, &value);
}

void HostedPanel::portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer) const
{
    panelDescriptor(0)->port_event(handle, port, size, format, buffer);
}

X11Picture HostedPanel::picture() const
{
    // Idles first so that changes the panel has queued are painted before the capture.
    idle();
    return X11Picture::capture(widgetWindow);
}

void HostedPanel::recordWrite(LV2UI_Controller controller, std::uint32_t port, std::uint32_t size,
                              std::uint32_t protocol, const void* buffer)
{
    float value = 0.0f;
    // Writes of any other size are recorded with value 0.
    if (size == sizeof value)
        std::memcpy(&value, buffer, sizeof value);
    static_cast<HostedPanel*>(controller)->written.push_back({port, size, protocol, value});
}

int HostedPanel::recordResize(LV2UI_Feature_Handle handle, int width, int height)
{
    static_cast<HostedPanel*>(handle)->resized.emplace_back(width, height);
    // Returning 0 tells the UI that the resize was accepted.
    return 0;
}
