// X11Surface: the panel's drawing surface on an X drawable (the editor's
// window), drawing with the module's shared skin: pixmaps copied, bars
// filled, readouts in Xft. The surface owns its graphics context, its Xft
// draw and its clip region; the drawable and the skin are borrowed.
#pragma once

#include "effects/reverb/editor/panel_surface.h"
#include "effects/reverb/editor/x11/module_skin.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

class X11Surface : public PanelSurface {
public:
    X11Surface(Drawable target, const ModuleSkin& skin);
    ~X11Surface() override;
    X11Surface(const X11Surface&) = delete;
    X11Surface& operator=(const X11Surface&) = delete;

    void fillBar(const PanelRect& rect, BarBrush brush) override;
    void drawSkin(SkinId skin, int x, int y, int width, int height) override;
    void drawText(const PanelRect& rect, const char* text) override;
    void excludeClip(const PanelRect& rect) override;
    void resetClip() override;

private:
    const ModuleSkin& skin;
    Display* display;
    Drawable drawable;
    GC gc;
    XftDraw* textDraw;
    // Where drawing may reach while something is excluded; null: everywhere.
    Region clip = nullptr;
};
