/*
 * Implements the emulated heap as a bump allocator over base to base + size with one free list per
 * size class. Each request is rounded up to a power of two of at least 16 bytes, reused from its
 * class's list or cut from top, and recorded in live so that release and sizeOf can find it.
 */
#include "tests/emulation/emulated_heap.h"

namespace {

constexpr int SmallestClass = 4; // 16 bytes
constexpr int LargestClass = 28; // 256 MB

} // namespace

EmulatedHeap::EmulatedHeap(std::uint32_t base, std::uint32_t size)
    : top(base), end(base + size), freeLists(LargestClass + 1)
{
}

int EmulatedHeap::sizeClass(std::uint32_t size)
{
    int c = SmallestClass;
    while (c < LargestClass && (std::uint32_t{1} << c) < size)
        ++c;
    // Example: 100 bytes rises to class 7, a 128-byte block; anything above the largest class
    // yields -1.
    return (std::uint32_t{1} << c) < size ? -1 : c;
}

std::uint32_t EmulatedHeap::allocate(std::uint32_t size)
{
    // A zero-byte request still gets a 16-byte block.
    const int c = sizeClass(size == 0 ? 1 : size);
    if (c < 0)
        return 0;
    std::uint32_t address = 0;
    if (!freeLists[c].empty()) {
        address = freeLists[c].back();
        freeLists[c].pop_back();
    } else {
        const std::uint32_t bytes = std::uint32_t{1} << c;
        // Comparing the room left, rather than computing top + bytes, cannot overflow 32 bits at
        // the end of the area.
        if (end - top < bytes)
            return 0;
        address = top;
        top += bytes;
    }
    live[address] = Block{size, c};
    return address;
}

bool EmulatedHeap::release(std::uint32_t address)
{
    const auto found = live.find(address);
    if (found == live.end())
        return false;
    freeLists[found->second.sizeClass].push_back(address);
    live.erase(found);
    return true;
}

std::uint32_t EmulatedHeap::sizeOf(std::uint32_t address) const
{
    const auto found = live.find(address);
    return found == live.end() ? 0 : found->second.size;
}
