/*
 * A spring-loaded button with two halves. While a button is held, the cursor in the left half sets
 * value to -1, in the right half to 1, and outside the rectangle back to the value at the press.
 * On release value returns to 0 and the listener is always told; the frame comes from
 * threeWayFrame(value).
 */
#include "toolkit/controls/three_way_button.h"

#include "toolkit/controls/filmstrip.h"
#include "toolkit/core/mouse_buttons.h"
#include "toolkit/core/painter.h"
#include "toolkit/core/skin_bitmap.h"

ThreeWayButton::ThreeWayButton(const PixelRect& rect, ControlListener* owner, std::int32_t controlTag,
                               std::int32_t height, SkinBitmap* strip, PixelPoint stripOffset)
    : Control(rect, owner, controlTag), frameHeight(height), filmstrip(strip), offset(stripOffset)
{
    if (filmstrip != nullptr)
        filmstrip->retain();
}

ThreeWayButton::~ThreeWayButton()
{
    if (filmstrip != nullptr)
        filmstrip->release();
}

void ThreeWayButton::draw(Painter& painter)
{
    drawFilmstripFrame(filmstrip, painter, rectangle, offset, frameHeight, threeWayFrame(value));
    lastDrawnValue = value;
}

void ThreeWayButton::onMouseDown(Painter& painter, PixelPoint& where)
{
    if (enabled == 0)
        return;
    const float atPress = value;
    // Example: left 100 and width 41 give middle 120; x 119 is in the left half, x 120 in the
    // right.
    const std::int32_t middle = rectangle.left + rectangle.width() / 2;
    PixelPoint cursor = where;
    std::int32_t buttons = painter.getMouseButtons();
    while (mouseButtonDown(buttons)) {
        if (rectangle.contains(cursor))
            value = cursor.x < middle ? -1.0f : 1.0f;
        else
            value = atPress;
        notifyIfChanged(painter);
        painter.getMousePosition(cursor);
        idle();
        buttons = painter.getMouseButtons();
    }
    value = 0.0f;
    if (listener != nullptr)
        listener->valueChanged(painter, this);
}
