// Checks the small faces share: a control port's name, symbol, range and
// default, and the labels of its marks.
#pragma once

#include "lv2/effect_face.h"

#include <doctest.h>

#include <string>
#include <vector>

// One expected control-input port. param is compared with the port's param field.
struct ControlRow {
    const char* symbol;
    const char* name;
    float minimum;
    float maximum;
    float defaultValue;
    int param;
};

inline void checkControl(const PortDescription& port, const ControlRow& row)
{
    INFO(row.symbol);
    CHECK(port.kind == PortKind::ControlIn);
    CHECK(port.symbol == row.symbol);
    CHECK(port.name == row.name);
    // The floats are compared with ==, so a row must give exactly the values the port holds.
    CHECK(port.minimum == row.minimum);
    CHECK(port.maximum == row.maximum);
    CHECK(port.defaultValue == row.defaultValue);
    CHECK(port.param == row.param);
}

// Returns the labels in the port's scalePoints order, ready to compare with an expected list.
inline std::vector<std::string> markLabels(const PortDescription& port)
{
    std::vector<std::string> labels;
    for (const ScalePoint& point : port.scalePoints)
        labels.push_back(point.label);
    return labels;
}

// Returns the symbols of the ports of one kind, in the order the face lists them.
inline std::vector<std::string> portSymbols(const EffectFace& face, PortKind kind)
{
    std::vector<std::string> symbols;
    for (const PortDescription& port : face.ports)
        if (port.kind == kind)
            symbols.push_back(port.symbol);
    return symbols;
}
