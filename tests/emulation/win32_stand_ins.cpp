#include "tests/emulation/win32_stand_ins.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Lowercases byte by byte, and the unsigned char cast keeps tolower defined for bytes above 127.
// DLL names are matched in lower case, while function names must match exactly.
std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// These values go into VirtualQuery's and VirtualProtect's answers, so every page reads as
// committed, image-backed, and readable, writable and executable.
constexpr std::uint32_t PageExecuteReadWrite = 0x40;
constexpr std::uint32_t MemoryCommitted = 0x1000;
constexpr std::uint32_t MemoryImage = 0x1000000;
// The TLS table has a fixed size, and NoTlsSlot is what TlsAlloc answers once all 64 slots are
// taken.
constexpr std::uint32_t TlsSlotCount = 64;
constexpr std::uint32_t NoTlsSlot = 0xFFFFFFFF;

// log10 (cdecl, double argument, double answer in ST0) as the x87 does it:
// fldlg2; fld qword [esp + 4]; fyl2x; ret.
const std::vector<std::uint8_t> Log10Code = {0xD9, 0xEC, 0xDD, 0x44, 0x24, 0x04, 0xD9, 0xF1, 0xC3};

// _initterm (begin, end): calls every non-null function pointer in
// [begin, end), in order. Emulated code, because the calls go back into
// the DLL.
const std::vector<std::uint8_t> InittermCode = {
    0x56,                   // push esi
    0x57,                   // push edi
    0x8B, 0x74, 0x24, 0x0C, // mov esi, [esp + 12]
    0x8B, 0x7C, 0x24, 0x10, // mov edi, [esp + 16]
    0x39, 0xFE,             // next: cmp esi, edi
    0x73, 0x0D,             // jae done
    0x8B, 0x06,             // mov eax, [esi]
    0x85, 0xC0,             // test eax, eax
    0x74, 0x02,             // jz skip
    0xFF, 0xD0,             // call eax
    0x83, 0xC6, 0x04,       // skip: add esi, 4
    0xEB, 0xEF,             // jmp next
    0x5F,                   // done: pop edi
    0x5E,                   // pop esi
    0xC3,                   // ret
};

} // namespace

Win32StandIns::Win32StandIns(I386Machine& machine)
    : m(machine), tlsSlots(TlsSlotCount, 0), tlsUsed(TlsSlotCount, false)
{
    // errno lives in one fixed 4-byte block, and _errno hands out that same address on every call.
    errnoAddress = m.addData("msvcrt errno", 4);
    errorText = m.addData("msvcrt strerror text", 32);
    // 15 bytes are the 14 characters plus their terminating zero; "C" likewise takes 2 bytes.
    m.write(errorText, "emulated error", 15);
    localeName = m.addData("msvcrt locale name", 4);
    m.write(localeName, "C", 2);
    // localeconv's record: the decimal point ".", every other text empty.
    localeAddress = m.addData("msvcrt lconv", 64);
    const std::uint32_t point = m.addData("msvcrt decimal point", 4);
    m.write(point, ".", 2);
    const std::uint32_t empty = m.addData("msvcrt empty text", 4);
    m.write32(localeAddress, point);
    for (std::uint32_t field = 1; field < 10; ++field)
        m.write32(localeAddress + 4 * field, empty);
    // These calls only register entries; nothing is placed in the machine until resolve asks for
    // it.
    addKernel32();
    addMsvcrt();
    addWindowSystem();
}

// Under stdcall the callee pops its own arguments, so argumentBytes is 4 per argument
// (VirtualProtect: 4 × 4 = 16). Under cdecl the caller pops them, so the count is 0 and
// argumentCount is ignored.
void Win32StandIns::add(const std::string& dll, const std::string& name, I386Machine::StandIn standIn,
                        std::uint16_t argumentCount, bool stdcall)
{
    Known entry;
    entry.dll = lower(dll);
    entry.name = name;
    entry.standIn = std::move(standIn);
    entry.argumentBytes = stdcall ? static_cast<std::uint16_t>(4 * argumentCount) : 0;
    known.push_back(std::move(entry));
}

// The search is linear, so when two entries share a DLL and a name, the first one registered wins.
std::uint32_t Win32StandIns::resolve(const Pe32Import& import)
{
    const std::string dll = lower(import.dll);
    for (Known& entry : known) {
        if (entry.dll != dll || entry.name != import.name)
            continue;
        // An address of 0 marks an entry not yet placed. The label keeps the import's own spelling
        // of the DLL name, for use in failure reports.
        if (entry.address == 0) {
            const std::string label = import.dll + "!" + import.name;
            if (entry.dataSize != 0)
                entry.address = m.addData(label, entry.dataSize);
            else if (!entry.code.empty())
                entry.address = m.addCode(label, entry.code);
            else
                entry.address = m.addStandIn(label, entry.standIn, entry.argumentBytes);
            // Set once, at placement, to one byte per character, in line with the single-byte code
            // pages below.
            if (import.name == "__mb_cur_max")
                m.write32(entry.address, 1);
        }
        return entry.address;
    }
    // Any import that no entry matches ends here, in an error that names both the DLL and the
    // function.
    throw EmulationError("unknown import " + import.dll + "!" + import.name +
                         ": the emulated host has no stand-in for it");
}

void Win32StandIns::addKernel32()
{
    const std::string k = "kernel32.dll";
    const auto constant = [this, &k](const char* name, std::uint32_t answer, std::uint16_t arguments) {
        add(k, name, [answer](I386Machine&) { return answer; }, arguments, true);
    };
    // One thread, so critical sections and semaphores never wait.
    constant("InitializeCriticalSection", 0, 1);
    constant("DeleteCriticalSection", 0, 1);
    constant("EnterCriticalSection", 0, 1);
    constant("LeaveCriticalSection", 0, 1);
    // Each semaphore gets a fresh handle from the counter; ReleaseSemaphore and CloseHandle then
    // simply report success.
    add(k, "CreateSemaphoreW", [this](I386Machine&) { return nextHandle++; }, 4, true);
    constant("ReleaseSemaphore", 1, 3);
    constant("WaitForSingleObject", 0, 2);
    constant("CloseHandle", 1, 1);
    constant("GetCurrentThreadId", 1, 0);
    constant("Sleep", 0, 1);
    // Advances by 16 per call, so the DLL sees time passing without a real clock. Starting from 0,
    // the first call reads 16 and the next reads 32.
    add(k, "GetTickCount", [this](I386Machine&) { return ticks += 16; }, 0, true);
    add(k, "GetLastError", [this](I386Machine&) { return lastError; }, 0, true);
    // Stores the first argument for GetLastError to hand back later.
    add(k, "SetLastError", [this](I386Machine& c) { lastError = c.argument(0); return 0u; }, 1, true);

    // No other module is loaded: only the DLL itself has a handle.
    const auto moduleHandle = [this](I386Machine& c) { return c.argument(0) == 0 ? module : 0u; };
    add(k, "GetModuleHandleA", moduleHandle, 1, true);
    add(k, "GetModuleHandleW", moduleHandle, 1, true);
    constant("LoadLibraryA", 0, 1);
    constant("LoadLibraryW", 0, 1);
    constant("GetProcAddress", 0, 2);
    constant("FreeLibrary", 1, 1);

    // Takes the lowest free slot and zeroes its value, so a reused slot never hands back what its
    // previous owner stored.
    add(k, "TlsAlloc", [this](I386Machine&) {
            for (std::uint32_t slot = 0; slot < TlsSlotCount; ++slot)
                if (!tlsUsed[slot]) {
                    tlsUsed[slot] = true;
                    tlsSlots[slot] = 0;
                    return slot;
                }
            return NoTlsSlot;
        }, 0, true);
    // Answers 0 for a slot that is out of range or not allocated, and 1 after freeing it. The
    // stored value is left in place for TlsAlloc to clear.
    add(k, "TlsFree", [this](I386Machine& c) {
            const std::uint32_t slot = c.argument(0);
            if (slot >= TlsSlotCount || !tlsUsed[slot])
                return 0u;
            tlsUsed[slot] = false;
            return 1u;
        }, 1, true);
    // Only the range is checked, not whether the slot is allocated; a slot out of range reads 0.
    add(k, "TlsGetValue", [this](I386Machine& c) {
            const std::uint32_t slot = c.argument(0);
            return slot < TlsSlotCount ? tlsSlots[slot] : 0u;
        }, 1, true);
    add(k, "TlsSetValue", [this](I386Machine& c) {
            const std::uint32_t slot = c.argument(0);
            if (slot >= TlsSlotCount)
                return 0u;
            tlsSlots[slot] = c.argument(1);
            return 1u;
        }, 2, true);

    // The runtime's pseudo-relocations ask whether a page is writable before
    // patching it: every page is.
    add(k, "VirtualQuery", [](I386Machine& c) {
            // Rounds the address down to its 4 KiB page, so 0x12345 becomes 0x12000. The seven
            // dwords are base, allocation base, allocation protection, region size, state,
            // protection and type.
            const std::uint32_t page = c.argument(0) & ~0xFFFu;
            const std::uint32_t info[7] = {page, page, PageExecuteReadWrite, 0x1000, MemoryCommitted,
                                           PageExecuteReadWrite, MemoryImage};
            // A caller buffer shorter than the 28-byte record gets 0 back, and nothing is written.
            if (c.argument(2) < sizeof info)
                return 0u;
            c.write(c.argument(1), info, sizeof info);
            return static_cast<std::uint32_t>(sizeof info);
        }, 3, true);
    add(k, "VirtualProtect", [](I386Machine& c) {
            // The old protection is reported only when the caller gave somewhere to put it, and
            // every change succeeds.
            if (c.argument(3) != 0)
                c.write32(c.argument(3), PageExecuteReadWrite);
            return 1u;
        }, 4, true);

    add(k, "IsDBCSLeadByteEx", [](I386Machine&) { return 0u; }, 2, true);
    // Code pages: every byte is one character (Windows-1252 and ASCII).
    add(k, "MultiByteToWideChar", [](I386Machine& c) {
            const std::uint32_t source = c.argument(2);
            std::int32_t length = static_cast<std::int32_t>(c.argument(3));
            const std::uint32_t target = c.argument(4);
            const std::int32_t room = static_cast<std::int32_t>(c.argument(5));
            // A negative length means a zero-terminated source, counted with its terminator: "abc"
            // gives 4.
            if (length < 0)
                length = static_cast<std::int32_t>(c.readText(source).size()) + 1;
            // With no room, the call only reports the count needed. Otherwise min(length, room)
            // units are converted, so length 4 with room 2 converts 2 and answers 2.
            if (room == 0)
                return static_cast<std::uint32_t>(length);
            const std::int32_t count = std::min(length, room);
            for (std::int32_t i = 0; i < count; ++i) {
                std::uint8_t byte = 0;
                c.read(source + static_cast<std::uint32_t>(i), &byte, 1);
                const std::uint16_t wide = byte;
                c.write(target + 2 * static_cast<std::uint32_t>(i), &wide, 2);
            }
            return static_cast<std::uint32_t>(count);
        }, 6, true);
    add(k, "WideCharToMultiByte", [](I386Machine& c) {
            const std::uint32_t source = c.argument(2);
            std::int32_t length = static_cast<std::int32_t>(c.argument(3));
            const std::uint32_t target = c.argument(4);
            const std::int32_t room = static_cast<std::int32_t>(c.argument(5));
            // Scans 16-bit units up to and including the zero, so L"ab" gives 3.
            if (length < 0) {
                length = 0;
                std::uint16_t wide = 1;
                while (wide != 0) {
                    c.read(source + 2 * static_cast<std::uint32_t>(length), &wide, 2);
                    ++length;
                }
            }
            if (room == 0)
                return static_cast<std::uint32_t>(length);
            const std::int32_t count = std::min(length, room);
            for (std::int32_t i = 0; i < count; ++i) {
                std::uint16_t wide = 0;
                c.read(source + 2 * static_cast<std::uint32_t>(i), &wide, 2);
                // Units above 255 have no single-byte form here, so they become '?'.
                const std::uint8_t byte = wide < 256 ? static_cast<std::uint8_t>(wide) : '?';
                c.write(target + static_cast<std::uint32_t>(i), &byte, 1);
            }
            return static_cast<std::uint32_t>(count);
        }, 8, true);
    add(k, "lstrcmpA", [](I386Machine& c) {
            const int order = c.readText(c.argument(0)).compare(c.readText(c.argument(1)));
            // The result is normalised to -1, 0 or 1. The -1 passes through the unsigned return as
            // 0xFFFFFFFF, which the DLL sees as -1 in a 32-bit register.
            return static_cast<std::uint32_t>(order < 0 ? -1 : order > 0 ? 1 : 0);
        }, 2, true);
}

void Win32StandIns::addMsvcrt()
{
    const std::string crt = "msvcrt.dll";
    const auto cdecl = [this, &crt](const char* name, I386Machine::StandIn standIn) {
        add(crt, name, std::move(standIn), 0, false);
    };
    // Registers an entry that is placed as a plain data block of the given size when first
    // resolved.
    const auto data = [this, &crt](const char* name, std::uint32_t size) {
        Known entry;
        entry.dll = crt;
        entry.name = name;
        entry.dataSize = size;
        known.push_back(std::move(entry));
    };
    // Registers an entry that is placed as emulated code, for functions that must run inside the
    // CPU.
    const auto code = [this, &crt](const char* name, const std::vector<std::uint8_t>& bytes) {
        Known entry;
        entry.dll = crt;
        entry.name = name;
        entry.code = bytes;
        known.push_back(std::move(entry));
    };
    data("__mb_cur_max", 4);
    // Room for three records of 32 bytes each.
    data("_iob", 3 * 32);
    code("log10", Log10Code);
    code("_initterm", InittermCode);

    cdecl("__setusermatherr", [](I386Machine&) { return 0u; });
    cdecl("_lock", [](I386Machine&) { return 0u; });
    cdecl("_unlock", [](I386Machine&) { return 0u; });
    cdecl("_errno", [this](I386Machine&) { return errnoAddress; });
    cdecl("_read", [](I386Machine&) { return 0xFFFFFFFFu; });
    cdecl("_close", [](I386Machine&) { return 0xFFFFFFFFu; });
    cdecl("setlocale", [this](I386Machine&) { return localeName; });
    cdecl("localeconv", [this](I386Machine&) { return localeAddress; });
    cdecl("strerror", [this](I386Machine&) { return errorText; });
    cdecl("abort", [this](I386Machine& c) -> std::uint32_t {
        // Ends the emulated run with a report that includes whatever the DLL printed before it, so
        // the DLL's own message is not lost.
        c.fail("the DLL called abort()" + (output.empty() ? std::string() : ", after printing: " + output));
    });
    cdecl("_amsg_exit", [this](I386Machine& c) -> std::uint32_t {
        // The runtime's message number appears in the report as a decimal number.
        c.fail("the DLL's runtime gave up with message " + std::to_string(c.argument(0)) +
               (output.empty() ? std::string() : ", after printing: " + output));
    });

    // Standard streams: what is written is kept for the reports.
    cdecl("vfprintf", [this](I386Machine& c) {
        // Only the format text is kept, with no arguments substituted, and its length is the
        // answer.
        const std::string format = c.readText(c.argument(1));
        output += format;
        return static_cast<std::uint32_t>(format.size());
    });
    cdecl("fputs", [this](I386Machine& c) {
        output += c.readText(c.argument(0));
        return 0u;
    });
    cdecl("fputc", [this](I386Machine& c) {
        output.push_back(static_cast<char>(c.argument(0)));
        // Answers the character written, as an unsigned byte.
        return c.argument(0) & 0xFF;
    });
    cdecl("fwrite", [this](I386Machine& c) {
        // Reads size × count bytes and answers the count: size 4 with count 3 reads 12 bytes and
        // answers 3.
        const std::uint32_t bytes = c.argument(1) * c.argument(2);
        std::string text(bytes, '\0');
        if (bytes != 0)
            c.read(c.argument(0), text.data(), bytes);
        output += text;
        return c.argument(2);
    });

    // The heap.
    cdecl("malloc", [](I386Machine& c) { return c.heap().allocate(c.argument(0)); });
    cdecl("calloc", [](I386Machine& c) {
        // The product is formed in 64 bits, so an overflowing request fails with 0 instead of
        // wrapping: 0x10000 × 0x10000 = 2^32 answers 0.
        const std::uint64_t bytes = std::uint64_t{c.argument(0)} * c.argument(1);
        if (bytes > 0xFFFFFFFFu)
            return 0u;
        const std::uint32_t block = c.heap().allocate(static_cast<std::uint32_t>(bytes));
        if (block != 0 && bytes != 0)
            std::memset(c.hostPointer(block, static_cast<std::uint32_t>(bytes)), 0, bytes);
        return block;
    });
    cdecl("free", [](I386Machine& c) {
        const std::uint32_t block = c.argument(0);
        // free(NULL) does nothing; any other address must be a live block, or the run fails.
        if (block != 0 && !c.heap().release(block))
            c.fail("free of " + c.nearestName(block) + ", which is no live block");
        return 0u;
    });
    cdecl("realloc", [](I386Machine& c) {
        const std::uint32_t old = c.argument(0);
        const std::uint32_t size = c.argument(1);
        // A non-null old block must be live, since sizeOf answers 0 for anything else.
        if (old != 0 && c.heap().sizeOf(old) == 0)
            c.fail("realloc of " + c.nearestName(old) + ", which is no live block");
        // A size of 0 frees the old block and answers null.
        if (old != 0 && size == 0) {
            c.heap().release(old);
            return 0u;
        }
        // A null old block makes this a plain malloc. Otherwise min(new, old) bytes move, and the
        // old block is released only once the new one exists, so a failed allocation leaves the
        // old block in place.
        const std::uint32_t block = c.heap().allocate(size);
        if (block != 0 && old != 0) {
            const std::uint32_t kept = std::min(size, c.heap().sizeOf(old));
            std::memmove(c.hostPointer(block, kept), c.hostPointer(old, kept), kept);
            c.heap().release(old);
        }
        return block;
    });

    // Memory and texts, through the host's view of emulated memory.
    const auto bytesAt = [](I386Machine& c, std::uint32_t address, std::uint32_t size) {
        // Gives the host's view of a range of emulated memory. A nonzero range outside emulated
        // memory ends the run, while a zero size is let through because the callers then skip the
        // access.
        auto* host = static_cast<std::uint8_t*>(c.hostPointer(address, size));
        if (host == nullptr && size != 0)
            c.fail(std::to_string(size) + " bytes at " + c.nearestName(address) + " lie outside emulated memory");
        return host;
    };
    // memmove serves both functions, so overlapping ranges copy the way memmove copies them.
    cdecl("memcpy", [bytesAt](I386Machine& c) {
        const std::uint32_t size = c.argument(2);
        if (size != 0)
            std::memmove(bytesAt(c, c.argument(0), size), bytesAt(c, c.argument(1), size), size);
        return c.argument(0);
    });
    cdecl("memmove", [bytesAt](I386Machine& c) {
        const std::uint32_t size = c.argument(2);
        if (size != 0)
            std::memmove(bytesAt(c, c.argument(0), size), bytesAt(c, c.argument(1), size), size);
        return c.argument(0);
    });
    cdecl("memset", [bytesAt](I386Machine& c) {
        const std::uint32_t size = c.argument(2);
        if (size != 0)
            std::memset(bytesAt(c, c.argument(0), size), static_cast<int>(c.argument(1) & 0xFF), size);
        return c.argument(0);
    });
    cdecl("memcmp", [bytesAt](I386Machine& c) {
        const std::uint32_t size = c.argument(2);
        if (size == 0)
            return 0u;
        const int order = std::memcmp(bytesAt(c, c.argument(0), size), bytesAt(c, c.argument(1), size), size);
        return static_cast<std::uint32_t>(order < 0 ? -1 : order > 0 ? 1 : 0);
    });
    // The host address found is turned back into an emulated one by its offset: a match three
    // bytes in answers argument(0) + 3.
    cdecl("memchr", [bytesAt](I386Machine& c) {
        const std::uint32_t size = c.argument(2);
        if (size == 0)
            return 0u;
        const std::uint8_t* start = bytesAt(c, c.argument(0), size);
        const void* found = std::memchr(start, static_cast<int>(c.argument(1) & 0xFF), size);
        return found == nullptr ? 0u
                                : c.argument(0) + static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(found) -
                                                                             start);
    });
    cdecl("strlen", [](I386Machine& c) { return static_cast<std::uint32_t>(c.readText(c.argument(0)).size()); });
    cdecl("wcslen", [](I386Machine& c) {
        std::uint32_t length = 0;
        // Reads 16-bit units until a zero and answers how many came before it, not counting the
        // terminator.
        for (std::uint16_t wide = 1;; ++length) {
            c.read(c.argument(0) + 2 * length, &wide, 2);
            if (wide == 0)
                return length;
        }
    });
    cdecl("strcmp", [](I386Machine& c) {
        const int order = c.readText(c.argument(0)).compare(c.readText(c.argument(1)));
        return static_cast<std::uint32_t>(order < 0 ? -1 : order > 0 ? 1 : 0);
    });
    cdecl("strncmp", [](I386Machine& c) {
        const std::uint32_t limit = c.argument(2);
        // Both texts are read with the same limit, so at most limit characters take part in the
        // comparison.
        const int order = c.readText(c.argument(0), limit).compare(c.readText(c.argument(1), limit));
        return static_cast<std::uint32_t>(order < 0 ? -1 : order > 0 ? 1 : 0);
    });
    cdecl("strncpy", [bytesAt](I386Machine& c) {
        const std::uint32_t size = c.argument(2);
        // Reads at most size characters, then zero-fills the whole target before copying them in.
        // A shorter source leaves zero padding; a source of size characters or more leaves no
        // terminator.
        const std::string source = c.readText(c.argument(1), size);
        std::uint8_t* target = bytesAt(c, c.argument(0), size);
        if (size != 0) {
            std::memset(target, 0, size);
            std::memcpy(target, source.data(), source.size());
        }
        return c.argument(0);
    });
    cdecl("strchr", [](I386Machine& c) {
        const std::string text = c.readText(c.argument(0));
        const char wanted = static_cast<char>(c.argument(1));
        // Searching for '\0' finds the terminator itself, at the text's length.
        if (wanted == '\0')
            return c.argument(0) + static_cast<std::uint32_t>(text.size());
        const std::size_t at = text.find(wanted);
        return at == std::string::npos ? 0u : c.argument(0) + static_cast<std::uint32_t>(at);
    });
    cdecl("atoi", [](I386Machine& c) {
        // The text is read from emulated memory and parsed with the host's atoi.
        return static_cast<std::uint32_t>(std::atoi(c.readText(c.argument(0)).c_str()));
    });
}

void Win32StandIns::addWindowSystem()
{
    // Every function answers 0: no window, no device context, no bitmap,
    // no class. The argument counts are the functions' own, so the stack
    // stays right when the callee pops them.
    const std::vector<std::pair<const char*, std::uint16_t>> comctl32 = {{"InitCommonControls", 0}};
    const std::vector<std::pair<const char*, std::uint16_t>> gdi32 = {
        {"Arc", 9},           {"BitBlt", 9},           {"CreateBitmap", 5},     {"CreateBrushIndirect", 1},
        {"CreateCompatibleBitmap", 3}, {"CreateCompatibleDC", 1}, {"CreateFontA", 14}, {"CreateFontIndirectA", 1},
        {"CreatePenIndirect", 1}, {"CreateSolidBrush", 1}, {"DPtoLP", 3},          {"DeleteDC", 1},
        {"DeleteObject", 1},  {"Ellipse", 5},          {"ExcludeClipRect", 5},  {"GetCurrentObject", 2},
        {"GetMapMode", 1},    {"GetObjectA", 3},       {"GetStockObject", 1},   {"LineTo", 3},
        {"MoveToEx", 4},      {"Pie", 9},              {"Polygon", 3},          {"Polyline", 3},
        {"SelectClipRgn", 2}, {"SelectObject", 2},     {"SetBkColor", 2},       {"SetBkMode", 2},
        {"SetMapMode", 2},    {"SetPixel", 4},         {"SetTextColor", 2},
    };
    const std::vector<std::pair<const char*, std::uint16_t>> user32 = {
        {"AppendMenuA", 4},     {"BeginPaint", 2},      {"CallWindowProcA", 5}, {"ClientToScreen", 2},
        {"CreatePopupMenu", 0}, {"CreateWindowExA", 12}, {"DefWindowProcA", 4}, {"DestroyMenu", 1},
        {"DestroyWindow", 1},   {"DrawStateA", 10},     {"DrawTextA", 5},       {"EndPaint", 2},
        {"FillRect", 3},        {"GetAsyncKeyState", 1}, {"GetClassNameA", 3},  {"GetCursorPos", 1},
        {"GetDC", 1},           {"GetSysColorBrush", 1}, {"GetUpdateRect", 3},  {"GetWindowLongA", 2},
        {"GetWindowTextA", 3},  {"IsWindow", 1},        {"KillTimer", 2},       {"LoadBitmapA", 2},
        {"LoadCursorA", 2},     {"LoadIconA", 2},       {"MapWindowPoints", 4}, {"MessageBoxA", 4},
        {"PeekMessageA", 5},    {"PostMessageA", 4},    {"RegisterClassA", 1},  {"ReleaseDC", 2},
        {"SendMessageA", 4},    {"SetFocus", 1},        {"SetTimer", 4},        {"SetWindowLongA", 3},
        {"TrackPopupMenu", 7},  {"UnregisterClassA", 2},
    };
    const auto refuse = [this](const char* dll, const std::vector<std::pair<const char*, std::uint16_t>>& table) {
        for (const auto& [name, arguments] : table) {
            const std::string label = name;
            add(dll, name, [this, label](I386Machine&) {
                    refused.push_back(label);
                    return 0u;
                }, arguments, true);
        }
    };
    refuse("comctl32.dll", comctl32);
    refuse("gdi32.dll", gdi32);
    refuse("user32.dll", user32);
}
