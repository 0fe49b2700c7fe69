// Turtle literals: numbers that always read as decimals, and quoted strings.
#pragma once

#include <string>

std::string turtleNumber(float value);
std::string turtleString(const std::string& utf8);
std::string turtleIri(const std::string& iri);
