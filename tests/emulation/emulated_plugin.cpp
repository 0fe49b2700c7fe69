#include "tests/emulation/emulated_plugin.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t ProcessAttach = 1;
constexpr std::uint32_t ProcessDetach = 0;

// Always eight zero-padded hex digits, for example 0x00401000.
std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", value);
    return text;
}

} // namespace

EmulatedPlugin::EmulatedPlugin(const std::string& path, Host answer)
    : cpu(std::make_unique<I386Machine>()), standIns(std::make_unique<Win32StandIns>(*cpu)), host(std::move(answer))
{
    // The import resolver reads standIns, which the initializer list has already built.
    dll = std::make_unique<Pe32Image>(*cpu, path, [this](const Pe32Import& import) {
        return standIns->resolve(import);
    });
    standIns->setModuleHandle(dll->base());
    // When the image has a TLS index slot, it is set to 0 before any DLL code runs.
    if (dll->tlsIndexAddress() != 0)
        cpu->write32(dll->tlsIndexAddress(), 0);

    // The six 32-bit stack arguments become a HostCall32; without a host function the DLL gets 0.
    callback = cpu->addStandIn("(host callback)", [this](I386Machine& c) {
        HostCall32 call{c.argument(0),
                        static_cast<std::int32_t>(c.argument(1)),
                        static_cast<std::int32_t>(c.argument(2)),
                        static_cast<std::int32_t>(c.argument(3)),
                        c.argument(4),
                        0.0f};
        const std::uint32_t optBits = c.argument(5);
        // The last argument is a float passed as raw bits, so it is copied rather than converted
        // to keep its value.
        std::memcpy(&call.opt, &optBits, 4);
        return static_cast<std::uint32_t>(host ? host(call) : 0);
    }, 0);

    const std::vector<std::uint32_t> attach = {dll->base(), ProcessAttach, 0};
    for (std::uint32_t tlsCallback : dll->tlsCallbacks())
        cpu->callStdcall(tlsCallback, attach, dll->fileName() + " thread-local storage callback (process attach)");
    // An entry answering 0 refuses attach and the constructor throws; attached is set only after
    // attach succeeds.
    if (dll->entryPoint() != 0 &&
        cpu->callStdcall(dll->entryPoint(), attach, dll->fileName() + " DLL entry (process attach)") == 0)
        throw EmulationError(dll->fileName() + ": the DLL entry refused process attach");
    attached = true;
}

EmulatedPlugin::~EmulatedPlugin()
{
    if (!attached || dll->entryPoint() == 0)
        return;
    // A destructor must not throw, so a fault during detach is swallowed.
    try {
        cpu->callStdcall(dll->entryPoint(), {dll->base(), ProcessDetach, 0},
                         dll->fileName() + " DLL entry (process detach)");
    } catch (const EmulationError&) {
        // Nothing more is asked of a DLL being unloaded.
    }
}

std::uint32_t EmulatedPlugin::callMain()
{
    const std::uint32_t main = dll->exportAddress("main");
    if (main == 0)
        throw EmulationError(dll->fileName() + " exports no main");
    return cpu->callCdecl(main, {callback}, dll->fileName() + " main");
}

Record32 EmulatedPlugin::record(std::uint32_t effect) const
{
    Record32 fields{};
    // The record is read afresh on each call, so entries and counts reflect what the DLL last
    // wrote.
    cpu->read(effect, &fields, sizeof fields);
    return fields;
}

std::string EmulatedPlugin::describe(const char* entry, std::uint32_t effect) const
{
    return dll->fileName() + " " + entry + " of the record at " + hex(effect);
}

std::int32_t EmulatedPlugin::dispatch(std::uint32_t effect, std::int32_t opcode, std::int32_t index,
                                      std::int32_t value, std::uint32_t ptr, float opt)
{
    char what[160];
    // The description names every argument, so an error shows exactly which dispatcher call
    // faulted; snprintf cuts it at 159 characters.
    std::snprintf(what, sizeof what, "dispatcher (opcode %d, index %d, value %d, ptr 0x%08x, opt %g)", opcode, index,
                  value, ptr, static_cast<double>(opt));
    const Record32 fields = record(effect);
    // Arguments go as 32-bit words: signed values keep their bit patterns, and opt goes as its
    // float bits.
    return static_cast<std::int32_t>(cpu->callCdecl(
        fields.dispatch,
        {effect, static_cast<std::uint32_t>(opcode), static_cast<std::uint32_t>(index),
         static_cast<std::uint32_t>(value), ptr, I386Machine::floatBits(opt)},
        describe(what, effect)));
}

void EmulatedPlugin::processAdding(std::uint32_t effect, std::uint32_t inputs, std::uint32_t outputs,
                                   std::int32_t frames)
{
    // A negative frame count reaches the DLL as its two's-complement bits.
    cpu->callCdecl(record(effect).processAdding, {effect, inputs, outputs, static_cast<std::uint32_t>(frames)},
                   describe(("adding process entry (" + std::to_string(frames) + " frames)").c_str(), effect));
}

void EmulatedPlugin::processOverwriting(std::uint32_t effect, std::uint32_t inputs, std::uint32_t outputs,
                                        std::int32_t frames)
{
    cpu->callCdecl(record(effect).processOverwriting, {effect, inputs, outputs, static_cast<std::uint32_t>(frames)},
                   describe(("overwriting process entry (" + std::to_string(frames) + " frames)").c_str(), effect));
}

void EmulatedPlugin::setParam(std::uint32_t effect, std::int32_t index, float value)
{
    cpu->callCdecl(record(effect).setParam,
                   {effect, static_cast<std::uint32_t>(index), I386Machine::floatBits(value)},
                   describe(("parameter set entry (index " + std::to_string(index) + ")").c_str(), effect));
}

float EmulatedPlugin::getParam(std::uint32_t effect, std::int32_t index)
{
    // The float-returning call form is used because a cdecl float comes back in the FPU rather
    // than in EAX.
    return cpu->callCdeclFloat(record(effect).getParam, {effect, static_cast<std::uint32_t>(index)},
                               describe(("parameter get entry (index " + std::to_string(index) + ")").c_str(),
                                        effect));
}

std::uint32_t EmulatedPlugin::allocate(std::uint32_t size)
{
    // A full heap throws instead of returning 0, so the DLL is never handed a null buffer; only
    // the requested size is zeroed.
    const std::uint32_t block = cpu->heap().allocate(size);
    if (block == 0)
        throw EmulationError("the emulated heap has no room for " + std::to_string(size) + " more bytes");
    std::memset(cpu->hostPointer(block, size), 0, size);
    return block;
}

void EmulatedPlugin::release(std::uint32_t address)
{
    cpu->heap().release(address);
}
