// The native edit box is not offered on X11: no panel of ours edits text,
// and a text field without an edit box keeps its text (as on a panel
// without a window).
#include "toolkit/core/toolkit_platform.h"

namespace platform {

NativeEditBox openEditBox(NativeWindow, const PixelRect&, const char*, std::int32_t, Widget*)
{
    return {};
}

void readEditBox(const NativeEditBox&, char*, std::int32_t) {}

void closeEditBox(const NativeEditBox&) {}

} // namespace platform
