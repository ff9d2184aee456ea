#pragma once
// Formats a message text from data with one value, without trusting it:
// the text must hold exactly one conversion of the expected kind — a
// number ("%d" or "%i") or a name ("%s"), each with optional flags, width
// and precision of up to three digits — and any number of "%%". Then the value is put in its
// place; any other text is shown as it is, followed by the value.
#include <string>

namespace Zephra {

std::string FormatWithNumber(const std::string& format, long value);
std::string FormatWithName(const std::string& format, const std::string& name);

} // namespace Zephra
