// Stand-ins for the system DLLs our 32-bit plug-ins import: the KERNEL32
// and msvcrt functions their C and C++ runtime needs, each doing the least
// that keeps a single-threaded DLL honest, and the window and drawing
// functions of USER32, GDI32 and COMCTL32, which all answer failure: there
// is no window system here, so an editor cannot open. An import not in
// these tables fails the binding by name, so a new dependency shows at once.
#pragma once

#include "tests/emulation/i386_machine.h"
#include "tests/emulation/pe32_image.h"

#include <cstdint>
#include <string>
#include <vector>

class Win32StandIns {
public:
    explicit Win32StandIns(I386Machine& machine);

    // Binds one import, installing its stand-in on first use.
    std::uint32_t resolve(const Pe32Import& import);
    // GetModuleHandle(null) answers the module itself.
    void setModuleHandle(std::uint32_t base) { module = base; }

    // What the DLL wrote to its standard streams.
    const std::string& printed() const { return output; }
    // The window-system functions the DLL called, in order (all refused).
    const std::vector<std::string>& windowCalls() const { return refused; }

private:
    void addKernel32();
    void addMsvcrt();
    void addWindowSystem();
    void add(const std::string& dll, const std::string& name, I386Machine::StandIn standIn,
             std::uint16_t argumentCount, bool stdcall);

    struct Known {
        std::string dll; // lower case
        std::string name;
        I386Machine::StandIn standIn;
        std::uint16_t argumentBytes = 0;
        std::vector<std::uint8_t> code; // raw code instead of a stand-in
        std::uint32_t dataSize = 0;     // a variable instead of code
        std::uint32_t address = 0;      // once installed
    };

    I386Machine& m;
    std::vector<Known> known;
    std::uint32_t module = 0;
    std::uint32_t lastError = 0;
    std::uint32_t ticks = 1000;
    std::uint32_t nextHandle = 0x100;
    std::vector<std::uint32_t> tlsSlots;
    std::vector<bool> tlsUsed;
    std::uint32_t errnoAddress = 0;
    std::uint32_t localeAddress = 0;
    std::uint32_t localeName = 0;
    std::uint32_t errorText = 0;
    std::string output;
    std::vector<std::string> refused;
};
