/*
 * Shows a button from a two-frame filmstrip that is on only while held. A press polls the mouse
 * until no button is down. While the cursor is inside the rectangle, value is the opposite of its
 * value at the press; outside, it goes back to the press value, so sliding off cancels. On release
 * value returns to 0.
 */
#include "toolkit/controls/momentary_button.h"

#include "toolkit/controls/filmstrip.h"
#include "toolkit/core/mouse_buttons.h"
#include "toolkit/core/painter.h"
#include "toolkit/core/skin_bitmap.h"

MomentaryButton::MomentaryButton(const PixelRect& rect, ControlListener* owner, std::int32_t controlTag,
                                 std::int32_t height, SkinBitmap* strip, PixelPoint stripOffset)
    : Control(rect, owner, controlTag), frameHeight(height), filmstrip(strip), offset(stripOffset)
{
    if (filmstrip != nullptr)
        filmstrip->retain();
}

MomentaryButton::~MomentaryButton()
{
    if (filmstrip != nullptr)
        filmstrip->release();
}

void MomentaryButton::draw(Painter& painter)
{
    const bool on = value > 0.0f; // held within 0 .. 1, any value above 0 is on
    drawFilmstripFrame(filmstrip, painter, rectangle, offset, frameHeight, on ? 1 : 0);
    lastDrawnValue = value;
}

void MomentaryButton::onMouseDown(Painter& painter, PixelPoint& where)
{
    if (enabled == 0)
        return;
    const float atPress = value;
    // Any nonzero value at the press counts as on: 0 flips to 1, anything else to 0.
    const float opposite = atPress != 0.0f ? 0.0f : 1.0f;
    PixelPoint cursor = where;
    std::int32_t buttons = painter.getMouseButtons();
    while (mouseButtonDown(buttons)) {
        value = rectangle.contains(cursor) ? opposite : atPress;
        notifyIfChanged(painter);
        painter.getMousePosition(cursor);
        idle();
        buttons = painter.getMouseButtons();
    }
    // Reported even when value was already 0, so the listener always hears the release.
    value = 0.0f;
    if (listener != nullptr)
        listener->valueChanged(painter, this);
}
