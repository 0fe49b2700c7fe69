/*
 * Sets up the host-facing state shared by the utility effects. The constructor declares two inputs
 * and two outputs, processing in place, and an initial program name. The copy methods pass fixed
 * or stored texts to the host's buffers through copyHostText, each capped at that buffer's size.
 */
#include "effects/utility/utility_effect.h"

#include "framework/host_text.h"

UtilityEffect::UtilityEffect(HostCallback host, std::int32_t paramCount, std::int32_t effectId,
                             const char* name, const char* product)
    : PlugEffect2(host, 1, paramCount), effectName(name), productText(product)
{
    setInputCount(2);
    setOutputCount(2);
    setEffectId(effectId);
    declareMono(true);
    declareOverwriting(true);
    // The program keeps this name until renameProgram replaces it, and copyProgramName reads it
    // back under the same cap.
    copyHostText(programName, "Default ", ProgramNameMax);
}

// Longer names are cut to what a host's program-name buffer takes, so the
// name read back is the name stored.
void UtilityEffect::renameProgram(char* text)
{
    copyHostText(programName, text, ProgramNameMax);
}

void UtilityEffect::copyProgramName(char* text)
{
    copyHostText(text, programName, ProgramNameMax);
}

void UtilityEffect::copyParamUnit(std::int32_t, char* text)
{
    // Every parameter reports this unit, whatever the index.
    copyHostText(text, " dB", ParamTextMax);
}

PlugInt UtilityEffect::category()
{
    return 1;
}

bool UtilityEffect::copyEffectName(char* text)
{
    copyHostText(text, effectName, IdentityTextMax);
    return true;
}

bool UtilityEffect::copyVendorText(char* text)
{
    copyHostText(text, "ZOV Audio Effects", IdentityTextMax);
    return true;
}

bool UtilityEffect::copyProductText(char* text)
{
    copyHostText(text, productText, IdentityTextMax);
    return true;
}

PlugInt UtilityEffect::vendorVersion()
{
    return 1000;
}
