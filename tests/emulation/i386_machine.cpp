#include "tests/emulation/i386_machine.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string hex(std::uint64_t value)
{
    char text[24];
    // At least eight hex digits, zero-padded: 16 gives 0x00000010, and the 24-byte buffer holds
    // any 64-bit value with its prefix.
    std::snprintf(text, sizeof text, "0x%08llx", static_cast<unsigned long long>(value));
    return text;
}

// One segment descriptor: base, limit, access byte and the flags nibble
// (granularity 8, 32-bit 4).
std::uint64_t descriptor(std::uint32_t base, std::uint32_t limit, std::uint8_t access, std::uint8_t flags)
{
    // The limit and base are split over the legacy descriptor layout; for example descriptor(0,
    // 0xFFFFF, 0x9A, 0xC) packs to 0x00CF9A000000FFFF, where byte 5 is the access byte and byte 6
    // holds the limit's top nibble F under flags C.
    std::uint64_t d = limit & 0xFFFF;
    d |= static_cast<std::uint64_t>(base & 0xFFFFFF) << 16;
    d |= static_cast<std::uint64_t>(access) << 40;
    d |= static_cast<std::uint64_t>((limit >> 16) & 0xF) << 48;
    d |= static_cast<std::uint64_t>(flags & 0xF) << 52;
    d |= static_cast<std::uint64_t>(base >> 24) << 56;
    return d;
}

// A selector is the table index shifted past the three table and privilege bits, so 1 << 3 = 8
// picks entry 1 with privilege 0.
constexpr std::uint16_t CodeSelector = 1 << 3;
constexpr std::uint16_t DataSelector = 2 << 3;
constexpr std::uint16_t ThreadSelector = 3 << 3;
// Every stub, code or data, starts on a 16-byte boundary in the stub page.
constexpr std::uint32_t StubAlign = 16;
constexpr std::uint8_t Int3 = 0xCC;

// Turns any Unicorn error into an EmulationError that names the step that failed.
void check(uc_err error, const char* what)
{
    if (error != UC_ERR_OK)
        throw EmulationError(std::string("emulator: ") + what + ": " + uc_strerror(error));
}

} // namespace

I386Machine::I386Machine() : emulatedHeap(HeapBase, HeapSize)
{
    // The areas must be mapped before setUpSegments, because it writes the descriptor table and
    // the thread block through write, which finds only mapped regions.
    check(uc_open(UC_ARCH_X86, UC_MODE_32, &uc), "cannot open an i386 emulator");
    map(DescriptorTable, 0x1000);
    map(ThreadBlock, 0x2000); // the thread block and the process block after it
    map(StubPage, StubPageSize);
    map(StackBase, StackSize);
    map(HeapBase, HeapSize);
    setUpSegments();

    uc_hook hook;
    // A begin above end (1, 0) makes Unicorn apply the hook to the whole address space; the hook
    // handle itself is not kept.
    check(uc_hook_add(uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&I386Machine::onInterrupt), this, 1, 0),
          "interrupt hook");
    check(uc_hook_add(uc, &hook, UC_HOOK_MEM_INVALID, reinterpret_cast<void*>(&I386Machine::onBadMemory), this, 1,
                      0),
          "memory hook");

    // This nop is the first stub, so it sits at StubPage; calls return to it and run stops there
    // before the nop executes.
    haltAddress = addCode("(return to host)", {0x90});
    // fstp dword [floatResult]; the call ends at the nop behind it.
    floatResultAddress = addData("(float result)", 4);
    std::vector<std::uint8_t> store = {0xD9, 0x1D};
    for (int shift = 0; shift < 32; shift += 8)
        store.push_back(static_cast<std::uint8_t>(floatResultAddress >> shift));
    store.push_back(0x90);
    storeFloatAddress = addCode("(float answer to host)", store);
    // fstp m32 is D9 1D plus a four-byte address, six bytes, so the end is the nop and the store
    // runs but the nop does not.
    storeFloatEnd = storeFloatAddress + 6;
}

I386Machine::~I386Machine()
{
    // The engine is closed before the host buffers it was mapped onto are freed, so it never
    // refers to freed memory.
    if (uc != nullptr)
        uc_close(uc);
    for (Region& region : regions)
        std::free(region.host);
}

void I386Machine::setUpSegments()
{
    // Entry 0 stays zero as the null descriptor; the selectors above pick entries 1 to 3.
    const std::uint64_t table[] = {
        0,
        descriptor(0, 0xFFFFF, 0x9A, 0xC),          // code: flat, 32-bit, ring 0
        descriptor(0, 0xFFFFF, 0x92, 0xC),          // data and stack: flat, 32-bit
        descriptor(ThreadBlock, 0xFFF, 0x92, 0x4), // fs: the thread block
    };
    write(DescriptorTable, table, sizeof table);
    uc_x86_mmr gdtr = {};
    gdtr.base = DescriptorTable;
    // The limit is the table's last byte: four 8-byte entries give 31.
    gdtr.limit = sizeof table - 1;
    check(uc_reg_write(uc, UC_X86_REG_GDTR, &gdtr), "descriptor table");
    std::uint32_t selector = CodeSelector;
    check(uc_reg_write(uc, UC_X86_REG_CS, &selector), "cs");
    selector = DataSelector;
    for (int reg : {UC_X86_REG_SS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_GS})
        check(uc_reg_write(uc, reg, &selector), "data segments");
    selector = ThreadSelector;
    // The fs descriptor has byte granularity and limit 0xFFF, so fs offsets 0 to 0xFFF reach the
    // thread block, as fs:[0x18] does in the tests.
    check(uc_reg_write(uc, UC_X86_REG_FS, &selector), "fs");

    // The thread block: no exception handler, the stack's bounds, itself,
    // a thread-local storage array and the process block.
    const std::uint32_t tlsArray = ThreadBlock + 0x800;
    // fs:[0x2C] points at the array, whose slot 0 points at a zeroed area further into the same
    // thread-block page.
    const std::uint32_t tlsSlot0 = ThreadBlock + 0xC00;
    write32(ThreadBlock + 0x00, 0xFFFFFFFF);
    write32(ThreadBlock + 0x04, StackBase + StackSize);
    write32(ThreadBlock + 0x08, StackBase);
    write32(ThreadBlock + 0x18, ThreadBlock);
    write32(ThreadBlock + 0x20, 1); // process id
    write32(ThreadBlock + 0x24, 1); // thread id
    write32(ThreadBlock + 0x2C, tlsArray);
    write32(ThreadBlock + 0x30, ProcessBlock);
    write32(tlsArray, tlsSlot0);
}

void I386Machine::map(std::uint32_t base, std::uint32_t size)
{
    // calloc hands back zeroed memory, so every mapped area starts as zeros, including section
    // tails an image does not fill.
    auto* host = static_cast<std::uint8_t*>(std::calloc(1, size));
    if (host == nullptr)
        throw EmulationError("emulator: no memory for " + std::to_string(size) + " bytes at " + hex(base));
    const uc_err error = uc_mem_map_ptr(uc, base, size, UC_PROT_ALL, host);
    // The buffer is freed before check throws, because only regions listed below are freed by the
    // destructor.
    if (error != UC_ERR_OK) {
        std::free(host);
        check(error, ("mapping " + hex(base)).c_str());
    }
    // Recorded only after a successful map, so each buffer is freed exactly once.
    regions.push_back({base, size, host});
}

void* I386Machine::hostPointer(std::uint32_t address, std::uint32_t size) const
{
    for (const Region& region : regions)
        if (address >= region.base && size <= region.size && address - region.base <= region.size - size)
            return region.host + (address - region.base);
    return nullptr;
}

void I386Machine::write(std::uint32_t address, const void* data, std::size_t size)
{
    void* host = hostPointer(address, static_cast<std::uint32_t>(size));
    if (host == nullptr)
        throw EmulationError("host writes " + std::to_string(size) + " bytes outside emulated memory at " +
                             hex(address));
    std::memcpy(host, data, size);
}

void I386Machine::read(std::uint32_t address, void* data, std::size_t size) const
{
    const void* host = hostPointer(address, static_cast<std::uint32_t>(size));
    if (host == nullptr)
        throw EmulationError("host reads " + std::to_string(size) + " bytes outside emulated memory at " +
                             hex(address));
    std::memcpy(data, host, size);
}

std::uint32_t I386Machine::read32(std::uint32_t address) const
{
    std::uint32_t value = 0;
    read(address, &value, 4);
    return value;
}

void I386Machine::write32(std::uint32_t address, std::uint32_t value)
{
    write(address, &value, 4);
}

float I386Machine::readFloat(std::uint32_t address) const
{
    float value = 0.0f;
    read(address, &value, 4);
    return value;
}

void I386Machine::writeFloat(std::uint32_t address, float value)
{
    write(address, &value, 4);
}

std::string I386Machine::readText(std::uint32_t address, std::size_t limit) const
{
    std::string text;
    // Each byte is read on its own, so a text running off mapped memory throws; with no zero in
    // limit bytes, exactly limit bytes are returned.
    for (std::size_t n = 0; n < limit; ++n) {
        char c = 0;
        read(address + static_cast<std::uint32_t>(n), &c, 1);
        if (c == '\0')
            return text;
        text.push_back(c);
    }
    return text;
}

std::uint32_t I386Machine::floatBits(float value)
{
    std::uint32_t bits = 0;
    // memcpy copies the float's bit pattern without breaking aliasing rules; 1.0f gives
    // 0x3F800000.
    std::memcpy(&bits, &value, 4);
    return bits;
}

std::uint32_t I386Machine::placeInStubPage(const std::vector<std::uint8_t>& bytes)
{
    // Rounds up to the 16-byte alignment: 7 bytes take 16, and 17 take 32.
    const std::uint32_t size = (static_cast<std::uint32_t>(bytes.size()) + StubAlign - 1) / StubAlign * StubAlign;
    if (StubPage + StubPageSize - stubTop < size)
        throw EmulationError("emulator: the stub page is full");
    const std::uint32_t address = stubTop;
    if (!bytes.empty())
        write(address, bytes.data(), bytes.size());
    // An empty request still advances by one slot, so each call returns a distinct address.
    stubTop += size == 0 ? StubAlign : size;
    return address;
}

std::uint32_t I386Machine::addStandIn(const std::string& name, StandIn standIn, std::uint16_t argumentBytes)
{
    // int3 hands control to the host, which runs the stand-in and puts its
    // answer in eax; the return then pops what the convention says.
    std::vector<std::uint8_t> code = {Int3};
    // With no argument bytes the stub returns with ret (cdecl); otherwise ret imm16 pops them, for
    // example 8 becomes C2 08 00.
    if (argumentBytes == 0) {
        code.push_back(0xC3);
    } else {
        code.push_back(0xC2);
        code.push_back(static_cast<std::uint8_t>(argumentBytes));
        code.push_back(static_cast<std::uint8_t>(argumentBytes >> 8));
    }
    const std::uint32_t address = placeInStubPage(code);
    stubs.push_back({name, std::move(standIn)});
    // The address leads back to the stub's index, which onInterrupt looks up when the int3 fires.
    stubAddresses.emplace(address, stubs.size() - 1);
    nameAddress(address, name);
    return address;
}

std::uint32_t I386Machine::addCode(const std::string& name, const std::vector<std::uint8_t>& code)
{
    const std::uint32_t address = placeInStubPage(code);
    nameAddress(address, name);
    return address;
}

std::uint32_t I386Machine::addData(const std::string& name, std::uint32_t size)
{
    const std::uint32_t address = placeInStubPage(std::vector<std::uint8_t>(size, 0));
    nameAddress(address, name);
    return address;
}

std::uint32_t I386Machine::argument(int n) const
{
    std::uint32_t esp = 0;
    uc_reg_read(uc, UC_X86_REG_ESP, &esp);
    // int3 is the stub's first instruction, so esp still points at the caller's return address and
    // argument 0 lies 4 bytes above it.
    return read32(esp + 4 + 4 * static_cast<std::uint32_t>(n));
}

double I386Machine::doubleArgument(int n) const
{
    std::uint32_t esp = 0;
    uc_reg_read(uc, UC_X86_REG_ESP, &esp);
    double value = 0.0;
    // The double is read as 8 bytes over two 4-byte slots, the low word first as pushed right to
    // left.
    read(esp + 4 + 4 * static_cast<std::uint32_t>(n), &value, 8);
    return value;
}

void I386Machine::fail(const std::string& why)
{
    throw EmulationError(why);
}

void I386Machine::nameAddress(std::uint32_t address, const std::string& name)
{
    names.emplace_back(address, name);
    // Sorting waits until nearestName needs it, so many names can be added cheaply.
    namesSorted = false;
}

std::string I386Machine::nearestName(std::uint32_t address) const
{
    if (!namesSorted) {
        std::sort(names.begin(), names.end());
        namesSorted = true;
    }
    // The comparator looks only at addresses, so upper_bound finds the first name past the
    // address; with a name at 0x00010000, address 0x00010004 gives 0x00010004 (name+0x00000004).
    const auto after = std::upper_bound(names.begin(), names.end(), std::make_pair(address, std::string("\x7f")),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
    if (after == names.begin())
        return hex(address);
    const auto& nearest = *std::prev(after);
    const std::uint32_t offset = address - nearest.first;
    return hex(address) + " (" + nearest.second + (offset != 0 ? "+" + hex(offset) : "") + ")";
}

void I386Machine::onInterrupt(uc_struct* uc, std::uint32_t number, void* self)
{
    auto& machine = *static_cast<I386Machine*>(self);
    std::uint32_t eip = 0;
    uc_reg_read(uc, UC_X86_REG_EIP, &eip);
    // eip may already be past the one-byte int3 or still on it, so both eip - 1 and eip are looked
    // up.
    auto found = machine.stubAddresses.find(eip - 1);
    if (found == machine.stubAddresses.end())
        found = machine.stubAddresses.find(eip);
    if (number != 3 || found == machine.stubAddresses.end()) {
        machine.failure = "interrupt " + std::to_string(number) + " at " + machine.nearestName(eip);
        uc_emu_stop(uc);
        return;
    }
    const Stub& stub = machine.stubs[found->second];
    try {
        std::uint32_t eax = stub.standIn(machine);
        uc_reg_write(uc, UC_X86_REG_EAX, &eax);
    } catch (const std::exception& error) {
        machine.failure = stub.name + ": " + error.what();
        uc_emu_stop(uc);
    }
}

bool I386Machine::onBadMemory(uc_struct*, int type, std::uint64_t address, int size, std::int64_t, void* self)
{
    auto& machine = *static_cast<I386Machine*>(self);
    const char* access = "access";
    switch (type) {
    case UC_MEM_READ_UNMAPPED:
    case UC_MEM_READ_PROT:
        access = "read";
        break;
    case UC_MEM_WRITE_UNMAPPED:
    case UC_MEM_WRITE_PROT:
        access = "write";
        break;
    case UC_MEM_FETCH_UNMAPPED:
    case UC_MEM_FETCH_PROT:
        access = "instruction fetch";
        break;
    default:
        break;
    }
    machine.badAccess = std::string(access) + " of " + std::to_string(size) + " bytes at " +
                        hex(static_cast<std::uint32_t>(address));
    // Returning false leaves the access unhandled, so uc_emu_start ends with an error and run adds
    // this description to it.
    return false;
}

std::uint32_t I386Machine::run(std::uint32_t address, const std::vector<std::uint32_t>& arguments,
                               std::uint32_t returnTo, std::uint32_t until, const std::string& what,
                               std::uint32_t expectedPop)
{
    if (running)
        throw EmulationError(what + ": called while the emulated code runs (a host callback called back in)");
    // Every call builds its frame from the same fixed top with 0x100 bytes of slack, so the
    // expected stack pointer is known in advance.
    const std::uint32_t top = StackBase + StackSize - 0x100;
    std::uint32_t esp = top;
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
        esp -= 4;
        write32(esp, *argument);
    }
    esp -= 4;
    write32(esp, returnTo);
    uc_reg_write(uc, UC_X86_REG_ESP, &esp);
    // Leftovers from an earlier call must not be reported for this one.
    failure.clear();
    badAccess.clear();

    running = true;
    // Emulation ends when eip reaches until, which is the return stub, so the stub's own code
    // after that point never runs.
    const uc_err error = uc_emu_start(uc, address, until, 0, 0);
    running = false;
    std::uint32_t eip = 0;
    uc_reg_read(uc, UC_X86_REG_EIP, &eip);
    if (!failure.empty())
        throw EmulationError("in " + what + ": " + failure);
    if (error != UC_ERR_OK)
        throw EmulationError("emulation fault in " + what + ": " + uc_strerror(error) +
                             (badAccess.empty() ? "" : ", " + badAccess) + ", at " + nearestName(eip));
    // Stopping without an error but away from the return stub means the code never returned to its
    // caller.
    if (eip != until)
        throw EmulationError(what + " stopped at " + nearestName(eip) + " instead of returning");

    std::uint32_t after = 0;
    uc_reg_read(uc, UC_X86_REG_ESP, &after);
    // For stdcall with one argument: esp starts at top - 8, ret 4 leaves top, and expected is top
    // - 4 + 4 = top; the same code called cdecl expects top - 4, so it reports 4 bytes off.
    const std::uint32_t expected = top - 4 * static_cast<std::uint32_t>(arguments.size()) + expectedPop;
    if (after != expected)
        throw EmulationError(what + " left the stack pointer at " + hex(after) + ", not " + hex(expected) + " (" +
                             std::to_string(static_cast<std::int64_t>(after) - static_cast<std::int64_t>(expected)) +
                             " bytes off)");
    std::uint32_t eax = 0;
    uc_reg_read(uc, UC_X86_REG_EAX, &eax);
    return eax;
}

std::uint32_t I386Machine::callCdecl(std::uint32_t address, const std::vector<std::uint32_t>& arguments,
                                     const std::string& what)
{
    // cdecl: ret pops only the return address, leaving the arguments to the caller, so nothing
    // extra is expected to be popped.
    return run(address, arguments, haltAddress, haltAddress, what, 0);
}

std::uint32_t I386Machine::callStdcall(std::uint32_t address, const std::vector<std::uint32_t>& arguments,
                                       const std::string& what)
{
    // stdcall: the callee pops four bytes for each argument.
    return run(address, arguments, haltAddress, haltAddress, what, 4 * static_cast<std::uint32_t>(arguments.size()));
}

float I386Machine::callCdeclFloat(std::uint32_t address, const std::vector<std::uint32_t>& arguments,
                                  const std::string& what)
{
    // The function returns into a stub that stores ST0 as a float and pops
    // it, as a caller of a float function does.
    run(address, arguments, storeFloatAddress, storeFloatEnd, what, 0);
    // The stub stored ST0 here as a 32-bit float during run.
    return readFloat(floatResultAddress);
}
