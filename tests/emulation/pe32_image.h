// A 32-bit Windows DLL (PE32) mapped into an emulated machine the way the
// Windows loader maps it: headers and sections at the image base (or
// elsewhere, with its base relocations applied), imports bound through a
// resolver, exports and thread-local storage callbacks found.
#pragma once

#include "tests/emulation/i386_machine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct Pe32Import {
    std::string dll;
    std::string name;
};

class Pe32Image {
public:
    // Answers the address an import is bound to; throws EmulationError for
    // an import it does not know, naming it.
    using Resolver = std::function<std::uint32_t(const Pe32Import& import)>;

    // Reads and maps the file, away from what the machine has mapped
    // already; throws EmulationError when it is not an i386 DLL.
    Pe32Image(I386Machine& machine, const std::string& path, const Resolver& resolve);

    std::uint32_t base() const { return imageBase; }
    std::uint32_t entryPoint() const { return entry; }
    // 0 when the image exports no such name.
    std::uint32_t exportAddress(const std::string& name) const;
    const std::vector<Pe32Import>& imports() const { return importList; }
    std::uint32_t tlsIndexAddress() const { return tlsIndex; }
    const std::vector<std::uint32_t>& tlsCallbacks() const { return callbacks; }
    const std::string& fileName() const { return name; }

private:
    std::uint32_t chooseBase(std::uint32_t preferred, std::uint32_t size) const;
    void relocate(std::uint32_t directory, std::uint32_t directorySize, std::uint32_t delta);
    void bindImports(std::uint32_t directory, const Resolver& resolve);
    void readExports(std::uint32_t directory);
    void readTls(std::uint32_t directory);
    void nameFunctions(const std::vector<std::uint8_t>& file, std::uint32_t table, std::uint32_t count,
                       std::uint32_t sections, std::uint16_t sectionCount);

    I386Machine& machine;
    std::string name;
    std::uint32_t imageBase = 0;
    std::uint32_t entry = 0;
    std::uint32_t tlsIndex = 0;
    std::vector<std::uint32_t> callbacks;
    std::vector<Pe32Import> importList;
    std::map<std::string, std::uint32_t> exports;
};
