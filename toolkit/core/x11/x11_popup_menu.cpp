// The native pop-up menu is not offered on X11: no panel of ours has a
// choice menu, and a menu that cannot open closes without a choice.
#include "toolkit/core/toolkit_platform.h"

namespace platform {

NativeObject createPopupMenu(const char* const*, std::int32_t, std::int32_t)
{
    return nullptr;
}

std::int32_t trackPopupMenu(NativeObject, NativeWindow, PixelPoint)
{
    return -1;
}

void destroyPopupMenu(NativeObject) {}

} // namespace platform
