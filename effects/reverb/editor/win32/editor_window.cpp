/*
 * Routes the editor window's messages to the panel that the effect holds. Painting draws the skin
 * background and then the widgets, and left-button presses and drags go to the panel with signed
 * coordinates. Each meter timer tick becomes a posted message that draws the meters on a fresh
 * window context. Every lookup goes through the window's user data, so once that is cleared only
 * the background still paints.
 */
#include "effects/reverb/editor/win32/editor_window.h"

#include "effects/reverb/editor/reverb_panel.h"
#include "effects/reverb/editor/win32/gdi_surface.h"
#include "effects/reverb/reverb_effect.h"

namespace {

ReverbPanel* openPanel(HWND window)
{
    // The user data holds the effect pointer set when the editor opens and zeroed when it closes;
    // zero yields no panel.
    auto* effect = reinterpret_cast<ReverbEffect*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return effect != nullptr ? effect->editorWidgets : nullptr;
}

// Mouse coordinates are signed: a drag may leave the window on the left.
int signedLow(LPARAM lParam)
{
    return static_cast<short>(LOWORD(lParam));
}

int signedHigh(LPARAM lParam)
{
    return static_cast<short>(HIWORD(lParam));
}

void paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // The surface only borrows dc; EndPaint gives the context back.
    GdiSurface(dc, moduleSkin()).drawSkin(SkinPanel, 0, 0, 512, 256);
    // Widgets draw through the editor's own surface, whole, whatever the
    // update region.
    if (ReverbPanel* panel = openPanel(window))
        panel->paintWidgets();
    EndPaint(window, &ps);
}

void meterTick(HWND window)
{
    ReverbPanel* panel = openPanel(window);
    if (panel == nullptr)
        return;
    // The tick takes its own context and releases it afterwards, separate from the editor's
    // lasting surface.
    HDC dc = GetDC(window);
    GdiSurface surface(dc, moduleSkin());
    panel->meterTick(surface);
    ReleaseDC(window, dc);
}

} // namespace

LRESULT CALLBACK editorWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(window);
        return 0;
    case WM_LBUTTONDOWN:
        if (ReverbPanel* panel = openPanel(window))
            panel->pressAt(signedLow(lParam), signedHigh(lParam));
        return 0;
    case WM_MOUSEMOVE:
        // wParam must equal MK_LBUTTON exactly, so a move with another button, Shift or Control
        // held is not a drag.
        if (wParam == MK_LBUTTON)
            if (ReverbPanel* panel = openPanel(window))
                panel->dragAt(signedLow(lParam), signedHigh(lParam));
        return 0;
    case MeterTickMessage:
        meterTick(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void CALLBACK meterTimerProcedure(HWND window, UINT, UINT_PTR id, DWORD)
{
    // The timer posts instead of drawing, so the meters are drawn through the window procedure,
    // which looks the panel up again.
    if (id == MeterTimerId)
        PostMessageA(window, MeterTickMessage, 0, 0);
}
