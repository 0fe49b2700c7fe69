/*
 * Connects the toolkit's panel to the framework's editor. Window opens and parameter changes post
 * refreshes, and doIdle limits idle work to one pass per IdleIntervalMs. Each pass first hands
 * waiting window events to the panels, then runs the base idle, then lets the panel redraw, then
 * asks the host for idle time.
 */
#include "toolkit/core/toolkit_editor.h"

#include "framework/plug_effect.h"
#include "toolkit/core/panel_window.h"
#include "toolkit/core/toolkit_platform.h"

ToolkitEditor::ToolkitEditor(PlugEffect* owner) : PlugEditor(owner), lastIdleTime(platform::tickCount())
{
    // A null owner leaves the editor attached to no effect.
    if (owner != nullptr)
        owner->attachEditor(this);
}

std::int32_t ToolkitEditor::queryRect(EditorRect** rect)
{
    if (rect != nullptr)
        *rect = &rectangle;
    return 1;
}

std::int32_t ToolkitEditor::openWindow(void* parentWindow)
{
    postRefresh();
    PlugEditor::openWindow(parentWindow);
    return 0;
}

void ToolkitEditor::idleTick()
{
    platform::pumpPanelEvents();
    PlugEditor::idleTick();
    if (panel != nullptr)
        panel->idleRedraw();
}

void ToolkitEditor::parameterChanged(std::int32_t, float)
{
    postRefresh();
}

void ToolkitEditor::drawAll(const EditorRect*)
{
    if (panel != nullptr)
        panel->drawWidget(nullptr);
}

void ToolkitEditor::doIdle()
{
    // Unsigned arithmetic, as the tick counter wraps: just before the wrap
    // the sum wraps first and the next call runs at once.
    const std::uint32_t now = platform::tickCount();
    if (now < lastIdleTime + IdleIntervalMs)
        return;
    lastIdleTime = now;
    idleTick();
    if (effect != nullptr)
        effect->askHostIdle();
}
