// The emulated DLL's C heap: blocks in a fixed area of emulated memory,
// handed out in power-of-two sizes and reused from one free list per size,
// with the bookkeeping on the host side so a stray write in the DLL cannot
// corrupt it. Freeing an address that is not a live block is misuse the
// tests must see, so it answers false.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class EmulatedHeap {
public:
    EmulatedHeap(std::uint32_t base, std::uint32_t size);

    // The address of a block of at least size bytes, aligned to 16, or 0
    // when the area is full.
    std::uint32_t allocate(std::uint32_t size);
    bool release(std::uint32_t address);
    // The size asked for when the live block at address was allocated, or 0.
    std::uint32_t sizeOf(std::uint32_t address) const;
    std::size_t liveBlocks() const { return live.size(); }

private:
    static int sizeClass(std::uint32_t size);

    std::uint32_t top;
    std::uint32_t end;
    struct Block {
        std::uint32_t size;
        int sizeClass;
    };
    std::map<std::uint32_t, Block> live;
    std::vector<std::vector<std::uint32_t>> freeLists;
};
