// Speaker-layout helpers of the level-3 framework. Layout blocks come from
// the C heap, zeroed, sized for their channel count.
#include "framework/plug_effect2.h"

#if FRAMEWORK_LEVEL >= 3

#include <cstdlib>
#include <cstring>

// Replaces whatever *layout held with a zeroed block for channels records, with only channelCount
// set. Fails for a null handle, a count that speakerLayoutBytes rejects, or a failed allocation.
// An old block is freed first, so after a failure *layout is null.
bool PlugEffect2::allocLayout(SpeakerLayout** layout, std::int32_t channels)
{
    if (layout == nullptr)
        return false;
    if (*layout != nullptr)
        freeLayout(layout);
    std::size_t bytes = 0;
    if (!speakerLayoutBytes(channels, bytes))
        return false;
    // calloc zeroes the block, so layoutType and every record start at zero.
    auto* block = static_cast<SpeakerLayout*>(std::calloc(1, bytes));
    if (block == nullptr)
        return false;
    block->channelCount = channels;
    *layout = block;
    return true;
}

// A null handle counts as success. Clearing *layout means a later allocLayout does not free the
// same block again.
bool PlugEffect2::freeLayout(SpeakerLayout** layout)
{
    if (layout == nullptr)
        return true;
    std::free(*layout);
    *layout = nullptr;
    return true;
}

bool PlugEffect2::cloneSpeaker(SpeakerInfo* to, const SpeakerInfo* from)
{
    if (to == nullptr || from == nullptr)
        return false;
    // Copied field by field, reserved parts included.
    std::memcpy(to->name, from->name, sizeof to->name);
    to->speakerType = from->speakerType;
    to->azimuth = from->azimuth;
    to->elevation = from->elevation;
    to->radius = from->radius;
    to->reserved = from->reserved;
    std::memcpy(to->reservedBytes, from->reservedBytes, sizeof to->reservedBytes);
    return true;
}

bool PlugEffect2::matchLayout(SpeakerLayout** layout, const SpeakerLayout* from)
{
    if (from == nullptr)
        return false;
    // A layout matched onto itself already matches; freeing it first would
    // leave nothing to copy from.
    if (layout != nullptr && *layout == from)
        return true;
    // For a null layout, freeLayout succeeds and allocLayout then fails, so the result is false.
    freeLayout(layout);
    if (!allocLayout(layout, from->channelCount))
        return false;
    (*layout)->layoutType = from->layoutType;
    // Stops at the first failed copy and returns false; any later records are left zeroed.
    for (std::int32_t channel = 0; channel < from->channelCount; ++channel)
        if (!cloneSpeaker(&(*layout)->speakers[channel], &from->speakers[channel]))
            return false;
    return true;
}

#endif
