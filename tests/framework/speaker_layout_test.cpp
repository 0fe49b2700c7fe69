// Speaker-layout records and the level-3 helpers that make and copy them.
#include "tests/framework/test_effect.h"

#include <doctest.h>

#include <cstdint>
#include <cstring>

#if FRAMEWORK_LEVEL >= 3

// allocLayout takes the address of the pointer so that it can replace it. It returns true with a
// non-null block whose header fields and every speaker record read zero.
TEST_CASE("a layout block is zeroed and sized for its channels")
{
    TestEffect effect(nullptr);
    SpeakerLayout* layout = nullptr;
    REQUIRE(effect.allocLayout(&layout, 3));
    REQUIRE(layout != nullptr);
    CHECK(layout->channelCount == 3);
    CHECK(layout->layoutType == 0);
    // speakers[2] is the last of the three records, so this reads the far end of the block.
    CHECK(layout->speakers[2].speakerType == 0);
    // Allocating again releases the old block first.
    REQUIRE(effect.allocLayout(&layout, 1));
    // The header now reports the new count of 1, not the earlier 3.
    CHECK(layout->channelCount == 1);
    // freeLayout releases the block and nulls the caller's pointer. When the pointer is already
    // null it still returns true and leaves the pointer null, so freeing twice is allowed.
    CHECK(effect.freeLayout(&layout));
    CHECK(layout == nullptr);
    CHECK(effect.freeLayout(&layout));
    CHECK(layout == nullptr);
}

TEST_CASE("matchLayout copies the type and every speaker record")
{
    TestEffect effect(nullptr);
    SpeakerLayout* from = nullptr;
    REQUIRE(effect.allocLayout(&from, 2));
    from->layoutType = 7;
    for (int i = 0; i < 2; ++i) {
        SpeakerInfo& s = from->speakers[i];
        s.azimuth = 0.5f * (i + 1);
        s.elevation = 0.25f;
        s.radius = 1.0f;
        // The reserved float and bytes are given non-zero values so that the memcmp below shows
        // they are copied too, rather than left zero by the allocation.
        s.reserved = 9.0f;
        std::strcpy(s.name, i == 0 ? "Left" : "Right");
        s.speakerType = i + 1;
        std::memset(s.reservedBytes, 0x5A, sizeof s.reservedBytes);
    }
    SpeakerLayout* copy = nullptr;
    // The target starts with five records. After matching it reports the source's count of two.
    REQUIRE(effect.allocLayout(&copy, 5));
    REQUIRE(effect.matchLayout(&copy, from));
    CHECK(copy->layoutType == 7);
    CHECK(copy->channelCount == 2);
    // This compares the raw bytes of both records, names and reserved bytes included.
    CHECK(std::memcmp(copy->speakers, from->speakers, 2 * sizeof(SpeakerInfo)) == 0);
    // A null source is refused with false, and so is a null on either side of cloneSpeaker.
    CHECK_FALSE(effect.matchLayout(&copy, nullptr));
    CHECK_FALSE(effect.cloneSpeaker(nullptr, &from->speakers[0]));
    CHECK_FALSE(effect.cloneSpeaker(&copy->speakers[0], nullptr));
    effect.freeLayout(&copy);
    effect.freeLayout(&from);
}

TEST_CASE("layout sizes: 112 bytes a channel and 8 more, or no size when it does not fit")
{
    // Answers are the byte count, or 0 for no size. 38,347,923 channels are
    // 4,294,967,384 bytes: past what 32 bits hold, where it used to wrap to 88.
    struct Case {
        std::int32_t channels;
        std::uint32_t bytes32;
        std::uint64_t bytes64;
    };
    // Each size is 112 × channels + 8. Three channels give 336 + 8 = 344, and zero channels give
    // the bare 8. 38,347,922 channels give 4,294,967,272, which still fits under the 32-bit limit
    // of 4,294,967,295. 2,147,483,647 channels give 240,518,168,472, which only the 64-bit form
    // holds. Negative counts have no size in either width.
    const Case cases[] = {
        {0, 8, 8},
        {1, 120, 120},
        {3, 344, 344},
        {38347922, 4294967272u, 4294967272ull},
        {38347923, 0, 4294967384ull},
        {2147483647, 0, 240518168472ull},
        {-1, 0, 0},
        {-2147483647 - 1, 0, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.channels);
        std::uint32_t bytes32 = 0;
        std::uint64_t bytes64 = 0;
        // speakerLayoutBytes is called once with a 32-bit and once with a 64-bit output. It must
        // return true exactly when a size exists, and leave the output at 0 when it does not.
        CHECK(speakerLayoutBytes(c.channels, bytes32) == (c.bytes32 != 0));
        CHECK(bytes32 == c.bytes32);
        CHECK(speakerLayoutBytes(c.channels, bytes64) == (c.bytes64 != 0));
        CHECK(bytes64 == c.bytes64);
    }
}

TEST_CASE("layout helpers: a count that has no size, and a layout matched onto itself")
{
    TestEffect effect(nullptr);
    SpeakerLayout* layout = nullptr;
    REQUIRE(effect.allocLayout(&layout, 2));
    layout->layoutType = 3;
    std::strcpy(layout->speakers[1].name, "Right");

    // Matching onto itself keeps the layout as it is.
    SpeakerLayout* const before = layout;
    // The source here is the target's own block, so it must not be released before it is read.
    // Both the pointer and the contents stay unchanged.
    CHECK(effect.matchLayout(&layout, layout));
    CHECK(layout == before);
    CHECK(layout->channelCount == 2);
    CHECK(layout->layoutType == 3);
    CHECK(std::strcmp(layout->speakers[1].name, "Right") == 0);

    // A negative count has no size: the old layout is released all the same.
    CHECK_FALSE(effect.allocLayout(&layout, -1));
    CHECK(layout == nullptr);
    // A null out-pointer is refused, since there is nowhere to put the block.
    CHECK_FALSE(effect.allocLayout(nullptr, 2));
    SpeakerLayout* source = nullptr;
    REQUIRE(effect.allocLayout(&source, 1));
    // A null target is refused even when the source is valid.
    CHECK_FALSE(effect.matchLayout(nullptr, source));
    effect.freeLayout(&source);
}

#endif
