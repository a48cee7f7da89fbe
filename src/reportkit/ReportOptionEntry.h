#pragma once
// The in-memory text of one report option (ReportOptionEntry), one per cell of OptionStrings:
//   1-4    option code
//   5-6    current value, two-character number
//   7-8    slot of the option's RPTOPTS row, two-character number (0 until looked up)
//   9      type, one character whose code is the type
//   10-11  default value, two-character number
//   12-16  display text, right-justified
//   17-46  description
// A two-character number holds a signed 16-bit value in two's complement: the first character is
// the low byte, the second the high byte. Loading fills characters 1 to 6 from the file and 7 to
// 11 with zeros.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/NumberTexts.h"

namespace jqv {

constexpr std::size_t kLoadedOptionEntrySize = 11;

// A loaded entry from the file's 6-byte option (code and value).
std::string LoadedOptionEntry(std::string_view fileOption);
// A fresh entry for a code: the code and seven characters of code 0.
std::string FreshOptionEntry(std::string_view code);

std::string OptionEntryCode(std::string_view entry);  // characters 1-4
std::int16_t OptionEntryValue(std::string_view entry);
void SetOptionEntryValue(std::string& entry, std::int16_t value);
std::int16_t OptionEntryRowSlot(std::string_view entry);
int OptionEntryType(std::string_view entry);  // 0 to 255
std::int16_t OptionEntryDefault(std::string_view entry);

}  // namespace jqv
