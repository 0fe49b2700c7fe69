// A 32-bit plug-in DLL running in an emulated i386 machine, driven the way
// a host drives it: the DLL entry with process attach, main with a host
// callback, then the record's entries. Pointers handed to the entries are
// emulated addresses; allocate() gives the host room for its buffers there.
// Every call checks the stack pointer after it returns and turns a fault
// into an EmulationError naming the call and the nearest symbol.
#pragma once

#include "tests/emulation/i386_machine.h"
#include "tests/emulation/pe32_image.h"
#include "tests/emulation/win32_stand_ins.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The effect record as the 32-bit DLL lays it out (144 bytes).
struct Record32 {
    std::int32_t magic;
    std::uint32_t dispatch;
    std::uint32_t processAdding;
    std::uint32_t setParam;
    std::uint32_t getParam;
    std::int32_t programCount;
    std::int32_t paramCount;
    std::int32_t inputCount;
    std::int32_t outputCount;
    std::int32_t flags;
    std::int32_t reserved1;
    std::int32_t reserved2;
    std::int32_t latency;
    std::int32_t realtimeQualities;
    std::int32_t offlineQualities;
    float ioRatio;
    std::uint32_t object;
    std::uint32_t user;
    std::int32_t effectId;
    std::int32_t version;
    std::uint32_t processOverwriting;
    std::int32_t reservedTailHead;
    char reservedTail[56];
};
static_assert(sizeof(Record32) == 144);

// What the emulated DLL sends through the host callback; pointers are
// emulated addresses. The answer is 32 bits, as on the DLL's side.
struct HostCall32 {
    std::uint32_t effect;
    std::int32_t opcode;
    std::int32_t index;
    std::int32_t value;
    std::uint32_t ptr;
    float opt;
};

class EmulatedPlugin {
public:
    using Host = std::function<std::int32_t(const HostCall32& call)>;

    // Loads the DLL and runs its entry with process attach; throws
    // EmulationError when it does not load or its entry refuses.
    EmulatedPlugin(const std::string& path, Host host);
    ~EmulatedPlugin();
    EmulatedPlugin(const EmulatedPlugin&) = delete;
    EmulatedPlugin& operator=(const EmulatedPlugin&) = delete;

    // main with the host callback: the record's address, or 0.
    std::uint32_t callMain();
    Record32 record(std::uint32_t effect) const;

    std::int32_t dispatch(std::uint32_t effect, std::int32_t opcode, std::int32_t index = 0, std::int32_t value = 0,
                          std::uint32_t ptr = 0, float opt = 0.0f);
    void processAdding(std::uint32_t effect, std::uint32_t inputs, std::uint32_t outputs, std::int32_t frames);
    void processOverwriting(std::uint32_t effect, std::uint32_t inputs, std::uint32_t outputs, std::int32_t frames);
    void setParam(std::uint32_t effect, std::int32_t index, float value);
    float getParam(std::uint32_t effect, std::int32_t index);

    // Zeroed room in emulated memory for the host's buffers.
    std::uint32_t allocate(std::uint32_t size);
    void release(std::uint32_t address);

    I386Machine& machine() { return *cpu; }
    const Win32StandIns& system() const { return *standIns; }
    const Pe32Image& image() const { return *dll; }
    std::uint32_t hostCallbackAddress() const { return callback; }

private:
    std::string describe(const char* entry, std::uint32_t effect) const;

    std::unique_ptr<I386Machine> cpu;
    std::unique_ptr<Win32StandIns> standIns;
    std::unique_ptr<Pe32Image> dll;
    Host host;
    std::uint32_t callback = 0;
    bool attached = false;
};
