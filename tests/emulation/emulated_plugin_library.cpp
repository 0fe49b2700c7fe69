// plughost's module loader for 32-bit Windows DLLs on a 64-bit Linux
// machine: each DLL runs in its own emulated i386 machine, and each effect it
// makes is shown to plughost as a native effect record whose entries copy
// their arguments into emulated memory, call the DLL's own entries and copy
// the results back. plughost_i386, built from this file and plughost's core,
// thereby runs the same scenarios on the 32-bit DLLs as plughost runs on the
// Linux and 64-bit Windows builds.
#include "tests/emulation/emulated_plugin.h"
#include "tools/plughost/host_error.h"
#include "tools/plughost/plugin_library.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Size of the single shared emulated text area: text going in is cut to 255 bytes, and text coming
// out is read up to 255 bytes.
constexpr std::uint32_t TextRoom = 256;

class EmulatedLibrary;

// A native record in front of one emulated effect. The native record comes
// first, so the entries find the rest from the pointer they are given.
struct ProxyEffect {
    // Must stay the first member, because proxyOf casts the record pointer back to the whole
    // ProxyEffect.
    EffectRecord record{};
    EmulatedLibrary* library = nullptr;
    // The record's emulated address, which is also its key in the library's effects map.
    std::uint32_t effect = 0;
    // Lives as long as the proxy, so the pointer given to the host for OpEditorRect stays valid.
    std::int16_t rect[4] = {}; // the editor rectangle, copied out for the host
};

ProxyEffect& proxyOf(EffectRecord* record)
{
    // Valid only for records made by makeEffect, where the record is the first member of a
    // ProxyEffect.
    return *reinterpret_cast<ProxyEffect*>(record);
}

// How the dispatcher's pointer is carried across, by opcode.
enum class Carried { Nothing, TextOut, TextIn, RectOut, Window };

// Opcodes not listed here carry no pointer, and dispatch refuses a non-null pointer with them.
Carried carriedFor(std::int32_t opcode)
{
    switch (opcode) {
    case OpGetProgramName:
    case OpGetParamUnit:
    case OpGetParamText:
    case OpGetParamTitle:
    case OpProgramNameAt:
    case OpEffectName:
    case OpErrorText:
    case OpVendorText:
    case OpProductText:
        // The DLL writes text into the emulated area, and the host's buffer is filled from it
        // after the call.
        return Carried::TextOut;
    case OpSetProgramName:
    case OpParamFromText:
    case OpSupports:
        // The host's text is copied into emulated memory before the call.
        return Carried::TextIn;
    case OpEditorRect:
        // The DLL writes the address of its rectangle into the 4-byte slot.
        return Carried::RectOut;
    case OpEditorOpen:
        // The pointer is a window id, passed through as a number rather than copied.
        return Carried::Window;
    default:
        return Carried::Nothing;
    }
}

// Host opcodes whose answer is an address: a native one means nothing to
// the DLL.
bool answersAnAddress(std::int32_t opcode)
{
    // For these opcodes the DLL gets 0 rather than a native pointer cut to 32 bits.
    return opcode == HostTimeInfo || opcode == HostOutputLayout || opcode == HostDirectory ||
           opcode == HostInputLayout || opcode == HostPreviousEffect || opcode == HostNextEffect ||
           opcode == HostOpenWindow;
}

// Declared ahead so makeEffect can install them; each one recovers its ProxyEffect and forwards
// the call to the library.
PlugInt proxyDispatch(EffectRecord* record, std::int32_t opcode, std::int32_t index, PlugInt value, void* ptr,
                      float opt);
void proxyProcessAdding(EffectRecord* record, float** inputs, float** outputs, std::int32_t frames);
void proxyProcessOverwriting(EffectRecord* record, float** inputs, float** outputs, std::int32_t frames);
void proxySetParam(EffectRecord* record, std::int32_t index, float value);
float proxyGetParam(EffectRecord* record, std::int32_t index);

// One loaded DLL: its EmulatedPlugin, the native host callback, and one proxy for each live
// effect, keyed by emulated address.
class EmulatedLibrary {
public:
    // Every host call from the DLL goes through answerHost. The text area and the rect slot are
    // allocated once and reused for every dispatch.
    explicit EmulatedLibrary(const std::string& path)
        : plugin(path, [this](const HostCall32& call) { return answerHost(call); })
    {
        text = plugin.allocate(TextRoom);
        slot = plugin.allocate(4);
    }

    EffectRecord* makeEffect(HostCallback host)
    {
        // There is one callback per library, so the latest makeEffect's callback answers for all
        // of this DLL's effects.
        nativeHost = host;
        const std::uint32_t effect = plugin.callMain();
        if (effect == 0)
            return nullptr;
        auto proxy = std::make_unique<ProxyEffect>();
        proxy->library = this;
        proxy->effect = effect;
        const Record32 fields = plugin.record(effect);
        EffectRecord& r = proxy->record;
        // A native entry is installed only where the DLL has the matching entry, so the host sees
        // null exactly where the DLL does.
        r.dispatch = fields.dispatch != 0 ? proxyDispatch : nullptr;
        r.processAdding = fields.processAdding != 0 ? proxyProcessAdding : nullptr;
        r.processOverwriting = fields.processOverwriting != 0 ? proxyProcessOverwriting : nullptr;
        r.setParam = fields.setParam != 0 ? proxySetParam : nullptr;
        r.getParam = fields.getParam != 0 ? proxyGetParam : nullptr;
        copyFields(*proxy);
        // The map owns the proxy through a unique_ptr, so the record address handed out stays
        // fixed until OpClose erases it.
        effects[effect] = std::move(proxy);
        return &effects[effect]->record;
    }

    PlugInt dispatch(ProxyEffect& p, std::int32_t opcode, std::int32_t index, PlugInt value, void* ptr, float opt)
    {
        // A null pointer carries nothing, whatever the opcode; a non-null pointer with an opcode
        // that has no carrying rule cannot be translated, so it throws.
        const Carried carried = ptr != nullptr ? carriedFor(opcode) : Carried::Nothing;
        if (ptr != nullptr && carried == Carried::Nothing)
            throw EmulationError("the emulated host cannot hand the DLL a pointer with opcode " +
                                 std::to_string(opcode));
        std::uint32_t emulatedPtr = 0;
        I386Machine& m = plugin.machine();
        switch (carried) {
        case Carried::TextOut:
            // Clearing the area guarantees a terminator even if the DLL writes nothing.
            std::memset(m.hostPointer(text, TextRoom), 0, TextRoom);
            emulatedPtr = text;
            break;
        case Carried::TextIn: {
            // Example: a 300-byte name is cut to 255 bytes, and the cleared area supplies the
            // terminating 256th byte.
            const std::size_t length = strnlen(static_cast<const char*>(ptr), TextRoom - 1);
            std::memset(m.hostPointer(text, TextRoom), 0, TextRoom);
            m.write(text, ptr, length);
            emulatedPtr = text;
            break;
        }
        case Carried::RectOut:
            // Zeroing the slot lets a DLL that writes no rectangle be recognised as giving none.
            m.write32(slot, 0);
            emulatedPtr = slot;
            break;
        case Carried::Window:
            // The window id is carried in ptr's bits and kept to its low 32 bits.
            emulatedPtr = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ptr));
            break;
        case Carried::Nothing:
            break;
        }

        const std::int32_t answer = plugin.dispatch(p.effect, opcode, index, static_cast<std::int32_t>(value),
                                                    emulatedPtr, opt);

        if (carried == Carried::TextOut) {
            // The reply, up to 255 bytes, is copied into the host's buffer together with its
            // terminator.
            const std::string written = m.readText(text, TextRoom - 1);
            std::memcpy(ptr, written.c_str(), written.size() + 1);
        } else if (carried == Carried::RectOut) {
            // The DLL's 8-byte rectangle is copied into the proxy, and the host gets a pointer to
            // that copy, or null when the DLL gave none.
            const std::uint32_t rect = m.read32(slot);
            if (rect != 0)
                m.read(rect, p.rect, sizeof p.rect);
            *static_cast<void**>(ptr) = rect != 0 ? p.rect : nullptr;
        }
        // This erase destroys p, so the function returns without touching p again.
        if (opcode == OpClose) {
            effects.erase(p.effect); // the DLL freed its record
            return answer;
        }
        // The record is refreshed after any other opcode, since any of them may change the counts,
        // flags or latency.
        copyFields(p);
        return answer;
    }

    void process(ProxyEffect& p, float** inputs, float** outputs, std::int32_t frames, bool adding)
    {
        const Record32 fields = plugin.record(p.effect);
        // A zero or negative frame count copies no samples, but the DLL is still called with the
        // original count.
        const std::uint32_t length = frames > 0 ? static_cast<std::uint32_t>(frames) : 0;
        // One emulated buffer per distinct native buffer, so buffers a host
        // shares between channels stay shared.
        std::map<float*, std::uint32_t> buffers;
        std::vector<std::uint32_t> made;
        const auto bufferFor = [&](float* native) -> std::uint32_t {
            if (native == nullptr)
                return 0;
            const auto found = buffers.find(native);
            if (found != buffers.end())
                return found->second;
            // Each buffer holds length floats; with zero frames the heap still gives a distinct
            // block, so the DLL sees a valid address.
            const std::uint32_t block = plugin.allocate(length * 4);
            made.push_back(block);
            if (length != 0)
                plugin.machine().write(block, native, length * 4);
            buffers[native] = block;
            return block;
        };
        const auto pointerArray = [&](float** channels, std::int32_t count) -> std::uint32_t {
            if (channels == nullptr)
                return 0;
            // Holds count 32-bit addresses, with at least one slot so that a zero count still
            // gives an address; a null channel array becomes address 0.
            const std::uint32_t array = plugin.allocate(4 * static_cast<std::uint32_t>(count > 0 ? count : 1));
            made.push_back(array);
            for (std::int32_t c = 0; c < count; ++c)
                plugin.machine().write32(array + 4 * static_cast<std::uint32_t>(c), bufferFor(channels[c]));
            return array;
        };
        // Channel counts come from the DLL's record, not from the host.
        const std::uint32_t in = pointerArray(inputs, fields.inputCount);
        const std::uint32_t out = pointerArray(outputs, fields.outputCount);
        if (adding)
            plugin.processAdding(p.effect, in, out, frames);
        else
            plugin.processOverwriting(p.effect, in, out, frames);
        // Each output is copied back through the map, so a buffer shared with an input or another
        // output receives the final content of their common emulated buffer.
        if (outputs != nullptr && length != 0)
            for (std::int32_t c = 0; c < fields.outputCount; ++c)
                if (outputs[c] != nullptr)
                    plugin.machine().read(buffers[outputs[c]], outputs[c], length * 4);
        // Every block made for this call is released, buffers and pointer arrays alike.
        for (std::uint32_t block : made)
            plugin.release(block);
    }

    void setParam(ProxyEffect& p, std::int32_t index, float value) { plugin.setParam(p.effect, index, value); }
    float getParam(ProxyEffect& p, std::int32_t index) { return plugin.getParam(p.effect, index); }

private:
    // The fields a host reads, as the DLL has them now; the native entries,
    // object and user stay the proxy's own.
    void copyFields(ProxyEffect& p)
    {
        // Called after makeEffect and after every dispatch except OpClose, so the host's copy
        // follows changes the DLL makes.
        const Record32 fields = plugin.record(p.effect);
        EffectRecord& r = p.record;
        r.magic = fields.magic;
        r.programCount = fields.programCount;
        r.paramCount = fields.paramCount;
        r.inputCount = fields.inputCount;
        r.outputCount = fields.outputCount;
        r.flags = fields.flags;
        r.latency = fields.latency;
        r.realtimeQualities = fields.realtimeQualities;
        r.offlineQualities = fields.offlineQualities;
        r.ioRatio = fields.ioRatio;
        r.effectId = fields.effectId;
        r.version = fields.version;
    }

    std::int32_t answerHost(const HostCall32& call)
    {
        // Before any makeEffect there is no native host to ask, so the DLL gets 0.
        if (nativeHost == nullptr)
            return 0;
        const auto found = effects.find(call.effect);
        // Calls for a record not yet registered, such as those made during main, reach the host
        // with a null record.
        EffectRecord* record = found != effects.end() ? &found->second->record : nullptr;
        // The DLL's pointer becomes the native address of that emulated byte.
        void* ptr = call.ptr != 0 ? plugin.machine().hostPointer(call.ptr, 1) : nullptr;
        const PlugInt answer = nativeHost(record, call.opcode, call.index, call.value, ptr, call.opt);
        // Other answers are cut to 32 bits, as the DLL expects.
        return answersAnAddress(call.opcode) ? 0 : static_cast<std::int32_t>(answer);
    }

    EmulatedPlugin plugin;
    HostCallback nativeHost = nullptr;
    std::map<std::uint32_t, std::unique_ptr<ProxyEffect>> effects;
    std::uint32_t text = 0;
    std::uint32_t slot = 0;
};

PlugInt proxyDispatch(EffectRecord* record, std::int32_t opcode, std::int32_t index, PlugInt value, void* ptr,
                      float opt)
{
    ProxyEffect& p = proxyOf(record);
    return p.library->dispatch(p, opcode, index, value, ptr, opt);
}

void proxyProcessAdding(EffectRecord* record, float** inputs, float** outputs, std::int32_t frames)
{
    ProxyEffect& p = proxyOf(record);
    p.library->process(p, inputs, outputs, frames, true);
}

void proxyProcessOverwriting(EffectRecord* record, float** inputs, float** outputs, std::int32_t frames)
{
    ProxyEffect& p = proxyOf(record);
    p.library->process(p, inputs, outputs, frames, false);
}

void proxySetParam(EffectRecord* record, std::int32_t index, float value)
{
    ProxyEffect& p = proxyOf(record);
    p.library->setParam(p, index, value);
}

float proxyGetParam(EffectRecord* record, std::int32_t index)
{
    ProxyEffect& p = proxyOf(record);
    return p.library->getParam(p, index);
}

// main is a plain function to plughost; each loaded library gets one of a
// few entry functions that know which library they belong to.
constexpr int EntrySlots = 8;
// Slot i holds the library whose main is emulatedMain<i>; null marks a free slot.
std::array<EmulatedLibrary*, EntrySlots> librariesByEntry{};

// Each instantiation is a separate plain function tied to one slot, so a bare function pointer
// still identifies its library.
template <int Slot>
EffectRecord* emulatedMain(HostCallback host)
{
    return librariesByEntry[Slot] != nullptr ? librariesByEntry[Slot]->makeEffect(host) : nullptr;
}

const std::array<PluginMainFunction, EntrySlots> entries = {
    emulatedMain<0>, emulatedMain<1>, emulatedMain<2>, emulatedMain<3>,
    emulatedMain<4>, emulatedMain<5>, emulatedMain<6>, emulatedMain<7>,
};

} // namespace

// Takes the first free slot, so at most EntrySlots libraries can be loaded at once.
PluginLibrary::PluginLibrary(const std::string& absolutePath) : handle(nullptr)
{
    int slot = 0;
    while (slot < EntrySlots && librariesByEntry[slot] != nullptr)
        ++slot;
    if (slot == EntrySlots)
        throw HostError("no room for another emulated DLL");
    try {
        // The slot is claimed only after the library is built, so a failed load leaves it free,
        // and the emulator's error becomes a HostError.
        auto* library = new EmulatedLibrary(absolutePath);
        librariesByEntry[slot] = library;
        handle = library;
    } catch (const EmulationError& error) {
        throw HostError(std::string("not a loadable 32-bit DLL (") + error.what() + ")");
    }
}

PluginLibrary::~PluginLibrary()
{
    // The slot is freed before the library is deleted, so from then on its entry function answers
    // null.
    for (EmulatedLibrary*& library : librariesByEntry)
        if (library == handle)
            library = nullptr;
    delete static_cast<EmulatedLibrary*>(handle);
}

PluginMainFunction PluginLibrary::entry() const
{
    // The entry is found through the slot that holds this library, or is null if there is none.
    for (int slot = 0; slot < EntrySlots; ++slot)
        if (librariesByEntry[slot] == handle)
            return entries[slot];
    return nullptr;
}

const char* PluginLibrary::entryNames()
{
    // Every emulated library exposes the same single entry name.
    return "main";
}
