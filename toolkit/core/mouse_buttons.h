// The bit flags of Painter::getMouseButtons: buttons and modifier keys held
// at the moment of asking. 0 means nothing is held.
#pragma once

#include <cstdint>

enum : std::int32_t {
    MouseLeft = 1,
    MouseMiddle = 2,
    MouseRight = 4,
    MouseShift = 8,
    MouseCtrl = 16,
    MouseAlt = 32,
};

// Tracking loops run while a mouse button is down; a modifier key still held
// after the release must not keep them going.
inline bool mouseButtonDown(std::int32_t state)
{
    return (state & (MouseLeft | MouseMiddle | MouseRight)) != 0;
}
