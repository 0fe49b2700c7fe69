#include "effects/reverb/editor/x11/reverb_editor.h"

#include "effects/reverb/editor/editor_attachment.h"
#include "effects/reverb/editor/panel_layout.h"
#include "effects/reverb/editor/reverb_panel.h"
#include "effects/reverb/editor/x11/editor_events.h"
#include "effects/reverb/editor/x11/module_skin.h"
#include "effects/reverb/editor/x11/x11_surface.h"
#include "effects/reverb/reverb_effect.h"
#include "framework/x11/x11_display.h"

#include <cstdint>
#include <memory>
#include <new>

namespace {

EditorRect panelRect = {0, 0, PanelHeight, PanelWidth};

constexpr std::chrono::milliseconds MeterPeriod{125};

// The panel's window, mapped inside the host's at its origin; 0 when the
// host's window does not exist (or goes while we make ours).
Window createEditorWindow(const ModuleSkin& skin, Window host)
{
    Display* display = skin.display;
    if (!windowExists(display, host))
        return 0;
    X11ErrorTrap trap(display);
    XSetWindowAttributes attributes = {};
    // No background of the server's: the first Expose paints the panel.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.colormap = skin.colormap;
    attributes.event_mask = EditorEventMask;
    const Window window = XCreateWindow(display, host, 0, 0, PanelWidth, PanelHeight, 0, skin.depth, InputOutput,
                                        skin.visual, CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask,
                                        &attributes);
    XStoreName(display, window, "MiralteaVerb");
    XMapWindow(display, window);
    if (trap.failed()) {
        XDestroyWindow(display, window);
        return 0;
    }
    return window;
}

} // namespace

void attachReverbEditor(ReverbEffect& effect)
{
    // Without memory for the editor the effect works without one.
    new (std::nothrow) ReverbEditor(&effect);
}

ReverbEditor::ReverbEditor(ReverbEffect* owner) : PlugEditor(owner)
{
    owner->attachEditor(this);
}

ReverbEffect& ReverbEditor::reverb() const
{
    return *static_cast<ReverbEffect*>(effect);
}

Window ReverbEditor::window() const
{
    return static_cast<Window>(reinterpret_cast<std::uintptr_t>(derivedWindow));
}

std::int32_t ReverbEditor::queryRect(EditorRect** rect)
{
    if (rect != nullptr)
        *rect = &panelRect;
    return 1;
}

bool ReverbEditor::windowIsAlive() const
{
    return window() != 0 && windowExists(moduleSkin().display, window());
}

std::int32_t ReverbEditor::openWindow(void* parentWindow)
{
    if (windowIsAlive())
        return 1;
    // A window the host destroyed along with its own counts as closed: what
    // belonged to it goes, and the panel opens afresh.
    closeWindow();
    parent = parentWindow;
    const Window host = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parentWindow));
    if (host == 0 || !retainModuleSkin())
        return 0;
    const ModuleSkin& skin = moduleSkin();
    const Window created = createEditorWindow(skin, host);
    if (created == 0) {
        releaseModuleSkin();
        return 0;
    }

    ReverbEffect& owner = reverb();
    derivedWindow = reinterpret_cast<void*>(static_cast<std::uintptr_t>(created));
    owner.editorWindow = derivedWindow;
    X11ErrorTrap trap(skin.display);
    std::unique_ptr<PanelSurface> surface(new (std::nothrow) X11Surface(created, skin));
    if (surface != nullptr)
        owner.editorWidgets = new (std::nothrow) ReverbPanel(owner, std::move(surface));
    refresh();
    nextMeterTick = std::chrono::steady_clock::now() + MeterPeriod;
    return 1;
}

void ReverbEditor::closeWindow()
{
    const Window own = window();
    if (own == 0)
        return;
    ReverbEffect& owner = reverb();
    Display* display = moduleSkin().display;
    {
        // The host may have destroyed our window with its own already.
        X11ErrorTrap trap(display);
        delete owner.editorWidgets;
        owner.editorWidgets = nullptr;
        XDestroyWindow(display, own);
        XSync(display, False);
        // Events still queued for the window would otherwise stay forever.
        handleEditorEvents(display, own, nullptr);
    }
    owner.editorWindow = nullptr;
    derivedWindow = nullptr;
    releaseModuleSkin();
}

void ReverbEditor::idleTick()
{
    const Window own = window();
    if (own == 0) {
        PlugEditor::idleTick();
        return;
    }
    X11ErrorTrap trap(moduleSkin().display);
    handleEditorEvents(moduleSkin().display, own, reverb().editorWidgets);
    PlugEditor::idleTick();
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextMeterTick) {
        nextMeterTick = now + MeterPeriod;
        if (ReverbPanel* panel = reverb().editorWidgets) {
            panel->meterTick(panel->drawingSurface());
            // The meters' exclusions end with their tick, as the device
            // context a Windows tick fetches does.
            panel->drawingSurface().resetClip();
        }
    }
}

void ReverbEditor::refresh()
{
    if (ReverbPanel* panel = reverb().editorWidgets)
        panel->refresh();
}
