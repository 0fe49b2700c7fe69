/*
 * Opens an effect's own editor as an LV2 UI inside the host's X11 window and links it to the
 * host's ports. open() retains the module's display connection and builds a panel effect whose
 * host callback is answerPanel. It then opens the editor into the parent and finds the child
 * window the editor added by comparing the parent's children before and after. Parameter reports
 * from the panel pass through answerPanel to panelChanged, which writes them to ports. Host port
 * events go the other way through portEvent, and idle() drives the editor while watching for its
 * window to disappear.
 */
#include "lv2/ui/panel_ui.h"

#include "framework/plug_editor.h"
#include "framework/plug_effect.h"
#include "framework/x11/x11_display.h"
#include "lv2/faces/face_building.h"
#include "lv2/port_value.h"
#include "lv2/ui/child_windows.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

PanelUi::PanelUi(Display* connection, LV2UI_Write_Function write, LV2UI_Controller owner)
    : face(bundleFace()), display(connection), writePort(write), controller(owner)
{
}

PanelUi* PanelUi::open(Window parent, LV2UI_Write_Function write, LV2UI_Controller controller)
{
    // Held for as long as the UI lives: the editor opens and closes the
    // connection with its window, but the UI looks at that window apart.
    Display* display = retainModuleDisplay();
    if (display == nullptr)
        return nullptr;
    // The nothrow new turns a failed allocation into null; no destructor runs in that case, so the
    // display retained above is released here by hand.
    PanelUi* ui = new (std::nothrow) PanelUi(display, write, controller);
    if (ui == nullptr) {
        releaseModuleDisplay();
        return nullptr;
    }
    ui->effect = makePanelEffect(answerPanel);
    PlugEditor* editor = ui->effect != nullptr ? ui->effect->attachedEditor() : nullptr;
    // From here on every failure deletes ui, and the destructor undoes whatever was done: it
    // checks effect before touching it and releases the display in every case.
    if (editor == nullptr) {
        delete ui;
        return nullptr;
    }
    ui->effect->dispatch(OpOpen, 0, 0, nullptr, 0.0f);
    // The parent's children are recorded before the editor opens, so addedChild can pick out the
    // one window the editor creates.
    const std::vector<Window> before = childWindows(display, parent);
    // The X11 window id travels through the editor's void* parameter, widened via uintptr_t.
    if (editor->openWindow(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))) == 0) {
        delete ui;
        return nullptr;
    }
    ui->panelWindow = addedChild(display, parent, before);
    EditorRect* rect = nullptr;
    // A panel whose window cannot be found, or whose size is unknown, cannot be embedded, so it is
    // abandoned.
    if (ui->panelWindow == 0 || editor->queryRect(&rect) == 0 || rect == nullptr) {
        delete ui;
        return nullptr;
    }
    // For example, a rect with left 0, right 400, top 0 and bottom 300 gives a 400 by 300 panel.
    ui->panelWidth = rect->right - rect->left;
    ui->panelHeight = rect->bottom - rect->top;
    // From here on the panel's reports are the user's doing.
    ui->effect->record()->user = ui;
    return ui;
}

PanelUi::~PanelUi()
{
    // Clearing user first stops any report the editor makes while closing from reaching this
    // object through answerPanel.
    if (effect != nullptr) {
        effect->record()->user = nullptr;
        if (PlugEditor* editor = effect->attachedEditor())
            editor->closeWindow();
        effect->dispatch(OpClose, 0, 0, nullptr, 0.0f);
        effect->destroy();
    }
    releaseModuleDisplay();
}

PlugInt PanelUi::answerPanel(EffectRecord* record, std::int32_t opcode, std::int32_t index, PlugInt value,
                             void* ptr, float opt)
{
    // The record's user field is the only route from this static callback back to its PanelUi. It
    // is set only at the end of open and is cleared first in the destructor.
    PanelUi* ui = record != nullptr ? static_cast<PanelUi*>(record->user) : nullptr;
    if (opcode == HostAutomate && ui != nullptr)
        ui->panelChanged(index, opt);
    // Every opcode, including automation that was handled above, is still answered by quietHost.
    return quietHost(record, opcode, index, value, ptr, opt);
}

void PanelUi::write(std::uint32_t port, float value) const
{
    writePort(controller, port, sizeof value, 0, &value);
}

void PanelUi::panelChanged(std::int32_t index, float opt)
{
    if (applyingHostValue || index < 0)
        return;
    // Ports are searched in order, and the first control input that matches wins; its position in
    // face.ports is the LV2 port number written.
    for (std::size_t i = 0; i < face.ports.size(); ++i) {
        const PortDescription& port = face.ports[i];
        if (port.kind != PortKind::ControlIn)
            continue;
        // The effect's reading rather than opt: the framework sends a
        // level-1 effect's values in thousandths.
        if (port.param == index) {
            write(static_cast<std::uint32_t>(i), portValueForEffect(port, effect->getParam(index)));
            return;
        }
        // Panel-only controls have no effect parameter (param below zero), so they are matched by
        // panelIndex and carry their value in opt.
        if (port.param < 0 && port.panelIndex == index) {
            write(static_cast<std::uint32_t>(i), opt);
            return;
        }
    }
}

void PanelUi::portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer)
{
    // Only a 4-byte float with format 0, on a port that exists in face.ports, is accepted;
    // anything else is dropped silently.
    if (format != 0 || size != sizeof(float) || buffer == nullptr || port >= face.ports.size())
        return;
    float value;
    // memcpy reads the float without relying on the buffer's alignment.
    std::memcpy(&value, buffer, sizeof value);
    if (std::isnan(value))
        return;
    const PortDescription& described = face.ports[port];
    // Panels may draw at once; a host's window may be gone already.
    X11ErrorTrap trap(display, false);
    // The flag spans the whole apply, so any report the panel makes synchronously is ignored by
    // panelChanged.
    applyingHostValue = true;
    if (described.kind == PortKind::ControlIn)
        applyPortValue(described, *effect, value);
    else if (described.kind == PortKind::ControlOut && described.show != nullptr)
        described.show(*effect, value);
    applyingHostValue = false;
}

bool PanelUi::idle()
{
    // Once the window is gone, the editor is never ticked again and the answer stays false.
    if (windowGone)
        return false;
    // open succeeds only with an attached editor, so it is not checked again here.
    effect->attachedEditor()->idleTick();
    // The host may destroy its window, and ours with it, without a word.
    windowGone = !windowExists(display, panelWindow);
    return !windowGone;
}
