// An emulated i386 CPU with the little a Windows DLL expects around it: flat
// 32-bit code, data and stack segments, an fs segment over a thread block,
// a stack, a heap, and a page of stubs where calls into stand-ins land. The
// host side calls emulated functions cdecl or stdcall and checks that every
// call leaves the stack pointer where the convention says.
#pragma once

#include "tests/emulation/emulated_heap.h"

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct uc_struct;

// An emulation fault, a stand-in that reports misuse, or a broken calling
// convention, with what was being called and where it happened.
class EmulationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class I386Machine {
public:
    // Addresses of the fixed areas.
    static constexpr std::uint32_t DescriptorTable = 0x00001000;
    static constexpr std::uint32_t ThreadBlock = 0x00002000;
    static constexpr std::uint32_t ProcessBlock = 0x00003000;
    static constexpr std::uint32_t StubPage = 0x00010000;
    static constexpr std::uint32_t StubPageSize = 0x00010000;
    static constexpr std::uint32_t StackBase = 0x00100000;
    static constexpr std::uint32_t StackSize = 0x00400000;
    static constexpr std::uint32_t HeapBase = 0x10000000;
    static constexpr std::uint32_t HeapSize = 0x10000000;

    // A native stand-in: reads its arguments from the stack above the return
    // address and answers what goes into eax.
    using StandIn = std::function<std::uint32_t(I386Machine&)>;

    I386Machine();
    ~I386Machine();
    I386Machine(const I386Machine&) = delete;
    I386Machine& operator=(const I386Machine&) = delete;

    // Maps zeroed memory the host can also reach by pointer.
    void map(std::uint32_t base, std::uint32_t size);

    // Memory access; each throws EmulationError outside mapped memory.
    void write(std::uint32_t address, const void* data, std::size_t size);
    void read(std::uint32_t address, void* data, std::size_t size) const;
    std::uint32_t read32(std::uint32_t address) const;
    void write32(std::uint32_t address, std::uint32_t value);
    float readFloat(std::uint32_t address) const;
    void writeFloat(std::uint32_t address, float value);
    // A zero-terminated text of at most limit bytes (without the zero).
    std::string readText(std::uint32_t address, std::size_t limit = 4096) const;
    // The host's view of [address, address + size), or null when the range
    // is not wholly inside one mapped area.
    void* hostPointer(std::uint32_t address, std::uint32_t size) const;

    // Code placed in the stub page: native stand-ins (cdecl, or stdcall
    // popping argumentBytes), raw machine code, and plain data.
    std::uint32_t addStandIn(const std::string& name, StandIn standIn, std::uint16_t argumentBytes);
    std::uint32_t addCode(const std::string& name, const std::vector<std::uint8_t>& code);
    std::uint32_t addData(const std::string& name, std::uint32_t size);

    // The n-th 32-bit argument of the stand-in running now (0 is the first).
    std::uint32_t argument(int n) const;
    double doubleArgument(int n) const; // a double taking arguments n and n + 1

    // Calls code at address with 32-bit arguments pushed right to left.
    // cdecl: the caller pops; stdcall: the callee must pop them all.
    std::uint32_t callCdecl(std::uint32_t address, const std::vector<std::uint32_t>& arguments,
                            const std::string& what);
    std::uint32_t callStdcall(std::uint32_t address, const std::vector<std::uint32_t>& arguments,
                              const std::string& what);
    // A cdecl call whose float answer comes back in the x87 register ST0.
    float callCdeclFloat(std::uint32_t address, const std::vector<std::uint32_t>& arguments,
                         const std::string& what);

    // Ends the running call with an error (stand-ins that meet misuse).
    [[noreturn]] void fail(const std::string& why);

    EmulatedHeap& heap() { return emulatedHeap; }

    // Names near addresses, for fault reports: the image's exports and the
    // stand-ins, each by the address it starts at.
    void nameAddress(std::uint32_t address, const std::string& name);
    std::string nearestName(std::uint32_t address) const;

    static std::uint32_t floatBits(float value);

private:
    struct Region {
        std::uint32_t base;
        std::uint32_t size;
        std::uint8_t* host;
    };
    struct Stub {
        std::string name;
        StandIn standIn;
    };

    std::uint32_t run(std::uint32_t address, const std::vector<std::uint32_t>& arguments, std::uint32_t returnTo,
                      std::uint32_t until, const std::string& what, std::uint32_t expectedPop);
    std::uint32_t placeInStubPage(const std::vector<std::uint8_t>& bytes);
    void setUpSegments();
    static void onInterrupt(uc_struct* uc, std::uint32_t number, void* self);
    static bool onBadMemory(uc_struct* uc, int type, std::uint64_t address, int size, std::int64_t value,
                            void* self);

    uc_struct* uc = nullptr;
    std::vector<Region> regions;
    std::vector<Stub> stubs;
    std::map<std::uint32_t, std::size_t> stubAddresses; // stand-in address to its index in stubs
    mutable std::vector<std::pair<std::uint32_t, std::string>> names; // sorted by address when asked
    mutable bool namesSorted = true;
    std::uint32_t stubTop = StubPage;
    std::uint32_t haltAddress = 0;
    std::uint32_t storeFloatAddress = 0;
    std::uint32_t storeFloatEnd = 0;
    std::uint32_t floatResultAddress = 0;
    bool running = false;
    std::string failure;
    std::string badAccess;
    EmulatedHeap emulatedHeap;
};
