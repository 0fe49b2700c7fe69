// ModuleSkin: what every reverb editor of the loaded shared object shares
// on X11: the module's own X connection, the 21 skin bitmaps as server
// pixmaps (decoded from the BMPs compiled into the module), the pixel
// values of the three bar colours, and the readout font. The first opening
// editor makes them, the last closing one frees them and the connection.
#pragma once

#include "effects/reverb/editor/panel_surface.h"
#include "effects/reverb/editor/skin_ids.h"
#include "effects/reverb/editor/x11/pixel_format.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

struct SkinPixmap {
    Pixmap pixmap = 0;
    int width = 0;
    int height = 0;
};

struct ModuleSkin {
    int useCount = 0;
    Display* display = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = 0;
    PixelFormat format;
    SkinPixmap pixmaps[SkinCount] = {};
    unsigned long barPixels[3] = {};
    XftFont* font = nullptr;
    // From the top of a text cell down to the baseline.
    int textAscent = 0;
    XftColor textColour = {};

    const SkinPixmap& bitmap(SkinId id) const { return pixmaps[skinSlot(id)]; }
    unsigned long barPixel(BarBrush which) const { return barPixels[static_cast<int>(which)]; }
};

// The one set of the loaded module.
ModuleSkin& moduleSkin();

// Counts an editor in; the first one opens the connection and makes the
// skin. False, with nothing held, when there is no usable display. A
// missing bitmap leaves its pixmap 0: the panel is drawn without it.
bool retainModuleSkin();
void releaseModuleSkin();
