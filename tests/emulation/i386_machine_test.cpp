// The emulation host itself, on small pieces of hand-assembled i386 code:
// calling conventions and their stack check, a float answer in ST0, the
// thread block through fs, stand-ins that call back into emulated code, and
// what a fault or an unknown import reports.
#include "tests/emulation/i386_machine.h"
#include "tests/emulation/win32_stand_ins.h"

#include <doctest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EmulationError& error) {
        return error.what();
    }
    return "(no failure)";
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST_CASE("i386 machine: cdecl and stdcall calls, and the stack check after each")
{
    I386Machine m;
    const std::uint32_t popsOne = m.addCode("popsOne", {0x8B, 0x44, 0x24, 0x04, 0xC2, 0x04, 0x00}); // eax = arg; ret 4
    const std::uint32_t popsNone = m.addCode("popsNone", {0x8B, 0x44, 0x24, 0x08, 0xC3});          // eax = arg 2; ret
    CHECK(m.callStdcall(popsOne, {41}, "stdcall") == 41);
    CHECK(m.callCdecl(popsNone, {1, 42}, "cdecl") == 42);

    const std::string wrong = failureOf([&] { m.callCdecl(popsOne, {7}, "a cdecl call of popsOne"); });
    CHECK(contains(wrong, "a cdecl call of popsOne left the stack pointer"));
    CHECK(contains(wrong, "(4 bytes off)"));
    CHECK(contains(failureOf([&] { m.callStdcall(popsNone, {1, 2}, "stdcall"); }), "(-8 bytes off)"));
}

TEST_CASE("i386 machine: a float answer is read from ST0 and popped")
{
    I386Machine m;
    Win32StandIns system(m);
    const std::uint32_t one = m.addCode("one", {0xD9, 0xE8, 0xC3}); // fld1; ret
    CHECK(m.callCdeclFloat(one, {}, "fld1") == 1.0f);
    // log10 of 1000.0 passed as a double: the runtime's x87 sequence.
    const std::uint32_t log10 = system.resolve({"msvcrt.dll", "log10"});
    const double thousand = 1000.0;
    std::uint32_t words[2];
    std::memcpy(words, &thousand, 8);
    CHECK(m.callCdeclFloat(log10, {words[0], words[1]}, "log10") == 3.0f);
    // Eight answers in a row: the x87 stack does not fill up.
    for (int n = 0; n < 9; ++n)
        CHECK(m.callCdeclFloat(one, {}, "fld1 again") == 1.0f);
}

TEST_CASE("i386 machine: fs reaches the thread block, whose first words are set as Windows sets them")
{
    I386Machine m;
    const std::uint32_t self = m.addCode("self", {0x64, 0xA1, 0x18, 0x00, 0x00, 0x00, 0xC3}); // mov eax, fs:[0x18]
    const std::uint32_t chain = m.addCode("chain", {0x64, 0xA1, 0x00, 0x00, 0x00, 0x00, 0xC3}); // mov eax, fs:[0]
    CHECK(m.callCdecl(self, {}, "fs:[0x18]") == I386Machine::ThreadBlock);
    CHECK(m.callCdecl(chain, {}, "fs:[0]") == 0xFFFFFFFF);
}

TEST_CASE("i386 machine: _initterm calls every function of its table in emulated code")
{
    I386Machine m;
    Win32StandIns system(m);
    const std::uint32_t counter = m.addData("counter", 4);
    std::vector<std::uint8_t> bump = {0xFF, 0x05}; // inc dword [counter]; ret
    for (int shift = 0; shift < 32; shift += 8)
        bump.push_back(static_cast<std::uint8_t>(counter >> shift));
    bump.push_back(0xC3);
    const std::uint32_t function = m.addCode("bump", bump);
    const std::uint32_t table = m.addData("table", 12);
    m.write32(table, function);
    m.write32(table + 8, function);
    m.callCdecl(system.resolve({"msvcrt.dll", "_initterm"}), {table, table + 12}, "_initterm");
    CHECK(m.read32(counter) == 2);
}

TEST_CASE("i386 machine: faults, misuse and unknown imports are reported by name")
{
    I386Machine m;
    Win32StandIns system(m);
    const std::uint32_t reader = m.addCode("readsPageZero", {0xA1, 0x10, 0x00, 0x00, 0x00, 0xC3}); // mov eax, [0x10]
    const std::string fault = failureOf([&] { m.callCdecl(reader, {}, "the probe"); });
    CHECK(contains(fault, "emulation fault in the probe"));
    CHECK(contains(fault, "read of 4 bytes at 0x00000010"));
    CHECK(contains(fault, "(readsPageZero)"));

    const std::uint32_t free = system.resolve({"msvcrt.dll", "free"});
    const std::string badFree = failureOf([&] { m.callCdecl(free, {I386Machine::HeapBase + 64}, "free"); });
    CHECK(contains(badFree, "msvcrt.dll!free: free of"));
    CHECK(contains(badFree, "which is no live block"));

    CHECK(failureOf([&] { system.resolve({"KERNEL32.dll", "Beep"}); }) ==
          "unknown import KERNEL32.dll!Beep: the emulated host has no stand-in for it");
    // DLL names are matched whatever their case, function names exactly.
    CHECK(system.resolve({"kernel32.DLL", "GetTickCount"}) != 0);
    CHECK(contains(failureOf([&] { system.resolve({"KERNEL32.dll", "gettickcount"}); }), "unknown import"));
}

TEST_CASE("i386 machine: the heap hands out aligned blocks and reuses freed ones")
{
    EmulatedHeap heap(0x1000, 0x10000);
    const std::uint32_t a = heap.allocate(10);
    const std::uint32_t b = heap.allocate(100);
    CHECK(a % 16 == 0);
    CHECK(b % 16 == 0);
    CHECK(b - a >= 16);
    CHECK(heap.sizeOf(b) == 100);
    CHECK(heap.release(a));
    CHECK_FALSE(heap.release(a));
    CHECK(heap.allocate(12) == a);
    CHECK(heap.allocate(0x20000) == 0);
    CHECK(heap.liveBlocks() == 2);
}
