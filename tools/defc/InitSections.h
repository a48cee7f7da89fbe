#pragma once
// The sections of the init data file that the compiler completes rather than copies: GROUPS and
// REPORTS (a count line before the codes) and TABLES (a count line, then per table its name,
// entry count and entry width). The checks here are shared by the compiler and the dump, so
// whatever the dump writes compiles again.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv::defc {

constexpr std::string_view kGroupsSection = "GROUPS";
constexpr std::string_view kReportsSection = "REPORTS";
constexpr std::string_view kTablesSection = "TABLES";

// Each throws SourceProblem when the text is not a valid name of its kind.
void CheckSectionName(std::string_view name);
void CheckGroupCode(std::string_view code);   // exactly 4 characters
void CheckReportCode(std::string_view code);  // an item without blanks, commas or quotes
void CheckTableName(std::string_view name);   // 1 to 8 characters, usable as a file name

// One table's line of the TABLES section: NAME,entrycount,width.
std::string TableLine(std::string_view name, std::int16_t entryCount, std::int16_t width);
// The name in such a line. Throws SourceProblem when the line has another form.
std::string TableLineName(std::string_view line);

}  // namespace jqv::defc
