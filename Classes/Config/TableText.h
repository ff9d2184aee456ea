#pragma once
// Small text formats that several tables share inside one cell: number
// ranges ("20~40"), points ("12+30!note", "240,400") and lists ("101+102").
// None of them raises: a malformed piece reads as 0, as the designers' tools
// expect, so the tables stay the place where required cells are enforced.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace Zephra {

struct IntRange {
    int min = 0;
    int max = 0;
};

// Splits at every separator and drops empty pieces.
std::vector<std::string> splitSkipEmpty(const std::string& text, char separator);

// Leading decimal integer as strtol reads it (0 when there is none).
int leadingInt(const std::string& text);
// Leading real as strtod reads it (0 when there is none).
double leadingReal(const std::string& text);

// Cuts a real towards zero, clamped to the int range (NaN gives 0).
int truncateToInt(double value);

// "a~b" with empty pieces skipped; the smaller number is the minimum. A
// single number is both ends; no number at all gives 0..0.
IntRange parseIntRange(const std::string& text);
// As parseIntRange, but each piece is read as a real and cut to a whole number.
IntRange parseRealRange(const std::string& text);

// Two integers joined by the separator; only the text before the first '!'
// counts when cutAtBang is set. Empty pieces are skipped, and a missing second
// (or first) number reads as 0, so "5" and "5+" are both (5, 0).
engine::Vec2 parseIntPoint(const std::string& text, char separator, bool cutAtBang);

// Member lists of the monster team table: pieces between separators (empty
// ones skipped), each read as a real and cut to an integer.
std::vector<int> splitRealsToInts(const std::string& text, char separator);

// Integers joined by the separator, empty pieces skipped (the action tables).
std::vector<int> splitInts(const std::string& text, char separator);

} // namespace Zephra
