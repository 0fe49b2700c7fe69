/*
 * Formats floats, quoted strings and IRIs for the Turtle writer; a number always keeps a decimal
 * point or exponent, so it reads as a decimal.
 */
#include "lv2/turtle/turtle_text.h"

#include <cstdio>

std::string turtleNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    std::string number = text;
    // "110" would be an integer literal; ports and presets hold decimals.
    if (number.find_first_of(".e") == std::string::npos)
        number += ".0";
    return number;
}

std::string turtleString(const std::string& utf8)
{
    // Only the quote and the backslash are escaped; every other byte, newlines included, is copied
    // as it stands.
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The IRI is wrapped as it stands, with nothing escaped.
std::string turtleIri(const std::string& iri)
{
    return "<" + iri + ">";
}
