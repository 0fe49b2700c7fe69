/*
 * Loads a 32-bit i386 PE DLL from a file into an I386Machine. The file's headers are checked
 * through the bounds-checked FileReader, the image is mapped at its preferred base or in the first
 * free 16 MiB slot from RelocationBase, and headers and sections are copied in. Later tables are
 * read from emulated memory, where reads throw outside mapped areas. Function names from the COFF
 * symbols and exports go to the machine's fault names, base relocations are applied when the image
 * moved, each import slot gets the resolver's address, and the TLS index field and callback list
 * are recorded.
 */
#include "tests/emulation/pe32_image.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The PE format's i386 machine code, PE32 optional-header magic and DLL characteristic flag.
constexpr std::uint16_t MachineI386 = 0x14C;
constexpr std::uint16_t Pe32Magic = 0x10B;
constexpr std::uint16_t DllCharacteristic = 0x2000;
// The first candidate base when the preferred one is taken; later candidates step by 16 MiB.
constexpr std::uint32_t RelocationBase = 0x40000000;

std::uint32_t roundToPage(std::uint32_t size)
{
    // Rounds up to 4 KiB: 0x1001 gives 0x2000, and 0x1000 stays.
    return (size + 0xFFF) & ~std::uint32_t{0xFFF};
}

std::string baseName(const std::string& path)
{
    // Both slash kinds count, so a/b\c.dll gives c.dll; a path with neither is returned whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Little-endian fields of the file, bounds-checked.
struct FileReader {
    const std::vector<std::uint8_t>& bytes;
    const std::string& name;

    std::uint32_t u32(std::size_t at) const
    {
        need(at, 4);
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    std::uint16_t u16(std::size_t at) const
    {
        need(at, 2);
        std::uint16_t value = 0;
        std::memcpy(&value, bytes.data() + at, 2);
        return value;
    }
    void need(std::size_t at, std::size_t size) const
    {
        // at is tested first so that bytes.size() - at cannot wrap around.
        if (at > bytes.size() || size > bytes.size() - at)
            throw EmulationError(name + ": truncated PE file");
    }
};

} // namespace

Pe32Image::Pe32Image(I386Machine& target, const std::string& path, const Resolver& resolve)
    : machine(target), name(baseName(path))
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EmulationError("cannot open " + path);
    // The whole file is read at once; FileReader checks each field against its length.
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const FileReader f{file, name};
    if (f.u16(0) != 0x5A4D)
        throw EmulationError(name + ": not a PE file (no MZ header)");
    // The MZ header's word at 0x3C gives the file offset of the PE signature.
    const std::uint32_t pe = f.u32(0x3C);
    if (f.u32(pe) != 0x00004550)
        throw EmulationError(name + ": not a PE file (no PE signature)");
    const std::uint32_t header = pe + 4;
    if (f.u16(header) != MachineI386)
        throw EmulationError(name + ": not an i386 image (machine " + std::to_string(f.u16(header)) + ")");
    // The COFF header's characteristics word is at offset 18; images without the DLL flag are
    // refused.
    if ((f.u16(header + 18) & DllCharacteristic) == 0)
        throw EmulationError(name + ": not a DLL");
    const std::uint16_t sectionCount = f.u16(header + 2);
    const std::uint32_t optional = header + 20;
    if (f.u16(optional) != Pe32Magic)
        throw EmulationError(name + ": not a PE32 image");
    // Optional-header offsets follow PE32: 28 is the preferred base, 56 the image size, 60 the
    // header size, 92 the directory count, and the 8-byte directories start at 96.
    const std::uint32_t preferred = f.u32(optional + 28);
    const std::uint32_t imageSize = roundToPage(f.u32(optional + 56));
    const std::uint32_t headerSize = f.u32(optional + 60);
    const std::uint32_t directoryCount = f.u32(optional + 92);
    // A directory beyond the count the image declares reads as 0, the same as an empty one.
    const auto directory = [&](std::uint32_t index, std::uint32_t field) {
        return index < directoryCount ? f.u32(optional + 96 + 8 * index + field) : 0;
    };

    imageBase = chooseBase(preferred, imageSize);
    machine.map(imageBase, imageSize);
    // The file must hold all the bytes the headers claim, even when fewer fit in the image.
    f.need(0, headerSize);
    machine.write(imageBase, file.data(), std::min<std::size_t>(headerSize, imageSize));
    // Section headers follow the optional header, whose size is at offset 16 of the COFF header.
    const std::uint32_t sections = optional + f.u16(header + 16);
    for (std::uint16_t s = 0; s < sectionCount; ++s) {
        const std::uint32_t at = sections + 40u * s;
        const std::uint32_t virtualAddress = f.u32(at + 12);
        const std::uint32_t virtualSize = f.u32(at + 8);
        // Only the raw bytes within the virtual size are copied, unless the virtual size is 0: raw
        // 0x400 with virtual 0x123 copies 0x123, and the rest stays zeroed from the mapping.
        const std::uint32_t rawSize = std::min(f.u32(at + 16), virtualSize == 0 ? f.u32(at + 16) : virtualSize);
        const std::uint32_t rawOffset = f.u32(at + 20);
        if (rawSize == 0 || virtualAddress >= imageSize)
            continue;
        // A section running past the image's end is cut at that end.
        const std::uint32_t copied = std::min(rawSize, imageSize - virtualAddress);
        f.need(rawOffset, copied);
        machine.write(imageBase + virtualAddress, file.data() + rawOffset, copied);
        // A section name fills 8 bytes without a terminator, so the zeroed ninth byte ends it.
        char sectionName[9] = {};
        std::memcpy(sectionName, file.data() + at, 8);
        machine.nameAddress(imageBase + virtualAddress, name + " " + sectionName);
    }

    // The COFF header's symbol-table offset (8) and symbol count (12).
    nameFunctions(file, f.u32(header + 8), f.u32(header + 12), sections, sectionCount);
    // A moved image gets the base-relocation directory (index 5), with the difference as delta.
    if (imageBase != preferred)
        relocate(directory(5, 0), directory(5, 4), imageBase - preferred);
    // An entry field of 0 leaves entry 0.
    entry = f.u32(optional + 16) != 0 ? imageBase + f.u32(optional + 16) : 0;
    readExports(directory(0, 0));
    bindImports(directory(1, 0), resolve);
    readTls(directory(9, 0));
}

// The COFF symbol table that unstripped MinGW images carry: every function
// gets its name, so a fault report can say where it happened.
void Pe32Image::nameFunctions(const std::vector<std::uint8_t>& file, std::uint32_t table, std::uint32_t count,
                              std::uint32_t sections, std::uint16_t sectionCount)
{
    constexpr std::uint32_t SymbolSize = 18;
    // The count is checked against the bytes left after the table, so the whole symbol table lies
    // in the file.
    if (table == 0 || count == 0 || table > file.size() || count > (file.size() - table) / SymbolSize)
        return;
    const std::uint32_t strings = table + count * SymbolSize;
    const FileReader f{file, name};
    // Byte 17 of a symbol is its auxiliary record count, and those records are skipped with it.
    for (std::uint32_t n = 0; n < count; n += 1 + file[table + n * SymbolSize + 17]) {
        const std::uint32_t at = table + n * SymbolSize;
        const std::int16_t section = static_cast<std::int16_t>(f.u16(at + 12));
        const std::uint16_t type = f.u16(at + 14);
        const std::uint8_t storage = file[at + 16];
        // Bits 4 and 5 of the type mark a function; storage classes 2 and 3 are external and
        // static, and section numbers are 1-based, with 0 or less meaning none.
        const bool function = (type & 0x30) == 0x20;
        if (section <= 0 || section > sectionCount || !function || (storage != 2 && storage != 3))
            continue;
        std::string symbol;
        // A zero first word means the name is in the string table right after the symbols, at the
        // offset in the next word; otherwise the name is inline and up to 8 bytes long.
        if (f.u32(at) == 0) {
            const std::uint32_t offset = strings + f.u32(at + 4);
            for (std::uint32_t c = offset; c < file.size() && file[c] != 0; ++c)
                symbol.push_back(static_cast<char>(file[c]));
        } else {
            for (std::uint32_t c = 0; c < 8 && file[at + c] != 0; ++c)
                symbol.push_back(static_cast<char>(file[at + c]));
        }
        // i386 names carry a leading underscore before the C++ mangling.
        if (!symbol.empty() && symbol[0] == '_')
            symbol.erase(0, 1);
        // For example __Z3fooi loses one underscore and demangles to foo(int); names that fail to
        // demangle stay as they are.
        int status = 0;
        char* readable = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
        if (readable != nullptr) {
            symbol = readable;
            std::free(readable);
        }
        // The symbol's value at offset 8 is relative to its section's virtual address.
        const std::uint32_t sectionStart = f.u32(sections + 40u * static_cast<std::uint32_t>(section - 1) + 12);
        machine.nameAddress(imageBase + sectionStart + f.u32(at + 8), name + "!" + symbol);
    }
}

std::uint32_t Pe32Image::chooseBase(std::uint32_t preferred, std::uint32_t size) const
{
    const auto free = [this, size](std::uint32_t base) {
        // Base 0 and a range wrapping past 4 GiB are refused.
        if (base == 0 || base + size < base)
            return false;
        // Nothing mapped in the range: probe page by page at its ends and
        // against the machine's fixed areas.
        for (std::uint32_t page = base; page - base < size; page += 0x1000)
            if (machine.hostPointer(page, 1) != nullptr)
                return false;
        return true;
    };
    if (free(preferred))
        return preferred;
    // Candidates are 0x40000000, 0x41000000 and so on, below 0x7F000000.
    for (std::uint32_t base = RelocationBase; base < 0x7F000000; base += 0x01000000)
        if (free(base))
            return base;
    throw EmulationError(name + ": no room to map " + std::to_string(size) + " bytes");
}

void Pe32Image::relocate(std::uint32_t directory, std::uint32_t size, std::uint32_t delta)
{
    if (directory == 0)
        throw EmulationError(name + ": must move from its image base but has no base relocations");
    std::uint32_t block = 0;
    while (block + 8 <= size) {
        const std::uint32_t page = machine.read32(imageBase + directory + block);
        const std::uint32_t blockSize = machine.read32(imageBase + directory + block + 4);
        // A block under 8 bytes would never advance the loop, so the walk ends there.
        if (blockSize < 8)
            break;
        for (std::uint32_t entryAt = 8; entryAt + 2 <= blockSize; entryAt += 2) {
            std::uint16_t item = 0;
            machine.read(imageBase + directory + block + entryAt, &item, 2);
            // Each entry has a 4-bit type and a 12-bit offset into the block's page; type 3 adds
            // the delta to a 32-bit word.
            const int type = item >> 12;
            if (type == 0)
                continue; // padding
            if (type != 3)
                throw EmulationError(name + ": base relocation of type " + std::to_string(type));
            const std::uint32_t at = imageBase + page + (item & 0xFFF);
            // The sum wraps modulo 2^32, so a move to a lower base works as well.
            machine.write32(at, machine.read32(at) + delta);
        }
        block += blockSize;
    }
}

void Pe32Image::bindImports(std::uint32_t directory, const Resolver& resolve)
{
    if (directory == 0)
        return;
    // Import descriptors are 20 bytes: lookup table at 0, DLL name at 12, address slots at 16.
    for (std::uint32_t descriptor = imageBase + directory;; descriptor += 20) {
        const std::uint32_t lookup = machine.read32(descriptor);
        const std::uint32_t dllName = machine.read32(descriptor + 12);
        const std::uint32_t bound = machine.read32(descriptor + 16);
        // The list ends at a descriptor whose name and slots are both zero.
        if (dllName == 0 && bound == 0)
            break;
        const std::string dll = machine.readText(imageBase + dllName, 256);
        for (std::uint32_t slot = 0;; slot += 4) {
            // Names are taken from the lookup table when there is one, otherwise from the address
            // slots before they are overwritten.
            const std::uint32_t thunk = machine.read32(imageBase + (lookup != 0 ? lookup : bound) + slot);
            if (thunk == 0)
                break;
            // A set top bit marks an import by ordinal, which is refused.
            if ((thunk & 0x80000000u) != 0)
                throw EmulationError(name + ": imports " + dll + " by ordinal " + std::to_string(thunk & 0xFFFF));
            // A name entry starts with a 2-byte hint, so the name begins 2 bytes in.
            Pe32Import import{dll, machine.readText(imageBase + thunk + 2, 256)};
            // The resolved address goes into the slot with the same index; a resolver that throws
            // stops loading.
            machine.write32(imageBase + bound + slot, resolve(import));
            importList.push_back(std::move(import));
        }
    }
}

void Pe32Image::readExports(std::uint32_t directory)
{
    if (directory == 0)
        return;
    const std::uint32_t at = imageBase + directory;
    // Export directory fields: 24 is the name count, 28 the function table, 32 the name table and
    // 36 the ordinal table.
    const std::uint32_t nameCount = machine.read32(at + 24);
    const std::uint32_t functions = imageBase + machine.read32(at + 28);
    const std::uint32_t names = imageBase + machine.read32(at + 32);
    const std::uint32_t ordinals = imageBase + machine.read32(at + 36);
    for (std::uint32_t n = 0; n < nameCount; ++n) {
        const std::string exported = machine.readText(imageBase + machine.read32(names + 4 * n), 256);
        std::uint16_t ordinal = 0;
        machine.read(ordinals + 2 * n, &ordinal, 2);
        // The ordinal from the ordinal table indexes the function table directly, with no base
        // subtracted.
        const std::uint32_t address = imageBase + machine.read32(functions + 4u * ordinal);
        // A repeated name keeps the later address.
        exports[exported] = address;
        machine.nameAddress(address, name + "!" + exported);
    }
}

void Pe32Image::readTls(std::uint32_t directory)
{
    if (directory == 0)
        return;
    const std::uint32_t at = imageBase + directory;
    // The PE format puts the address of the TLS index variable at offset 8, so the value kept is
    // that address.
    tlsIndex = machine.read32(at + 8);
    // The callback list holds absolute addresses, already relocated, so imageBase is not added.
    const std::uint32_t list = machine.read32(at + 12);
    for (std::uint32_t slot = list; list != 0; slot += 4) {
        const std::uint32_t callback = machine.read32(slot);
        if (callback == 0)
            break;
        callbacks.push_back(callback);
    }
}

std::uint32_t Pe32Image::exportAddress(const std::string& exported) const
{
    const auto found = exports.find(exported);
    // An unknown export gives 0.
    return found == exports.end() ? 0 : found->second;
}
