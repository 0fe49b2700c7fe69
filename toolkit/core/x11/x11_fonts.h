// The toolkit's fonts on X11, through Xft: the Windows faces map to
// metrically compatible free ones ("Arial" to "Liberation Sans"), sized in
// pixels as the Windows fonts are. Opened once per face, size and weight
// and kept until the module's last panel closes.
#pragma once

#include "toolkit/core/toolkit_font.h"

#include <X11/Xft/Xft.h>

// Null only when not even a fallback font can be had.
XftFont* toolkitFont(Display* display, const ToolkitFont& font);
void closeToolkitFonts(Display* display);
