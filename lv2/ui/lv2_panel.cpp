// The LV2 UI of a bundle with a panel: the effect's X11 panel embedded in
// the window the host hands over (ui:parent), sized for the host through
// ui:resize where it offers it, and run by the host's idle calls
// (ui:idleInterface), as X11 gives a plug-in no events of its own.
#include "lv2/effect_face.h"
#include "lv2/ui/panel_ui.h"

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

const void* featureData(const LV2_Feature* const* features, const char* uri)
{
    for (; features != nullptr && *features != nullptr; ++features)
        if ((*features)->URI != nullptr && std::strcmp((*features)->URI, uri) == 0)
            return (*features)->data;
    return nullptr;
}

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* plugin, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    const Window parent = static_cast<Window>(reinterpret_cast<std::uintptr_t>(featureData(features, LV2_UI__parent)));
    if (parent == 0 || write == nullptr || widget == nullptr)
        return nullptr;
    if (plugin != nullptr && pluginUri(bundleFace()) != plugin)
        return nullptr;
    PanelUi* ui = PanelUi::open(parent, write, controller);
    if (ui == nullptr)
        return nullptr;
    const auto* resize = static_cast<const LV2UI_Resize*>(featureData(features, LV2_UI__resize));
    if (resize != nullptr && resize->ui_resize != nullptr)
        resize->ui_resize(resize->handle, ui->width(), ui->height());
    *widget = reinterpret_cast<LV2UI_Widget>(static_cast<std::uintptr_t>(ui->window()));
    return ui;
}

void cleanup(LV2UI_Handle handle)
{
    delete static_cast<PanelUi*>(handle);
}

void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    static_cast<PanelUi*>(handle)->portEvent(port, size, format, buffer);
}

int idle(LV2UI_Handle handle)
{
    return static_cast<PanelUi*>(handle)->idle() ? 0 : 1;
}

const void* extensionData(const char* uri)
{
    static const LV2UI_Idle_Interface idleInterface = {idle};
    return uri != nullptr && std::strcmp(uri, LV2_UI__idleInterface) == 0 ? &idleInterface : nullptr;
}

} // namespace

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    static const std::string uri = uiUri(bundleFace());
    static const LV2UI_Descriptor descriptor = {uri.c_str(), instantiate, cleanup, portEvent, extensionData};
    return index == 0 ? &descriptor : nullptr;
}
