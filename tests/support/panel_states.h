// The panel states whose pictures must agree between the Windows panels and
// the Linux ones: the default program, another program, and parameters set
// by the host while the panel is open. Both platforms' picture programs and
// the comparison read this one table.
#pragma once

#include <cstdint>
#include <cstring>

struct PanelState {
    const char* name;
    std::int32_t program;   // set before the panel opens; -1 keeps the plug-in's own
    bool hostChange;        // hostChangeValues set while the panel is open
};

inline constexpr PanelState PanelStates[] = {
    {"default", -1, false},
    {"program", 3, false},
    {"host-change", -1, true},
};

inline const PanelState* findPanelState(const char* name)
{
    for (const PanelState& state : PanelStates)
        if (std::strcmp(state.name, name) == 0)
            return &state;
    return nullptr;
}

// What the host sets, by parameter count: the reverb's sixteen as native
// values over 1000 (gate on, room 150, ..., quality 8, pan 25), Corvelan's
// eight pans and gains.
inline const float* hostChangeValues(std::int32_t paramCount)
{
    static const float reverb[16] = {0.001f, 0.0f,  0.15f, 0.04f, 0.03f, 0.02f,  0.01f, 0.04f,
                                     0.2f,   0.3f,  0.1f,  0.14f, 0.06f, 0.008f, 0.025f, 0.0f};
    static const float panner[8] = {0.15f, 0.45f, 0.75f, 1.0f, 0.9f, 0.55f, 0.75f, 0.3f};
    return paramCount == 16 ? reverb : paramCount == 8 ? panner : nullptr;
}

// The boxes whose text each platform draws with its own font rasterizer, as
// left, top, right, bottom (exclusive): the reverb's ten slider readouts and
// two fader readouts. Corvelan's panel has no text.
struct TextBox {
    int left, top, right, bottom;
};

inline constexpr TextBox ReverbTextBoxes[] = {
    {134, 43, 173, 59},  {134, 72, 173, 88},  {134, 100, 173, 116}, {134, 128, 173, 144}, {134, 157, 173, 173},
    {134, 185, 173, 201}, {312, 43, 351, 59}, {312, 72, 351, 88},   {312, 100, 351, 116}, {312, 128, 351, 144},
    {370, 225, 406, 243}, {410, 225, 446, 243},
};
