#pragma once
// The environment variables read at start-up: JQVCONFG names the configuration, JQVFILES and
// JQVPRINT the family and printer definition files, JQVLANG the language prefixes of the
// definition files and JQVDATE the date format.

#include <string>
#include <string_view>

namespace jqv {

// The name of the configuration file without extension: JQVCONFG when it is a plain name,
// else "JQVCONFG".
std::string ConfigurationName(std::string_view jqvconfg);

// JQVFILES and JQVPRINT: a plain name replaces the configured definition file name (fitted to 8
// characters), which is kept as the saved name.
void ApplyDefinitionFileNames(std::string_view jqvfiles, std::string_view jqvprint);

// JQVLANG: up to four colon-separated three-character prefixes.
void ApplyLanguagePrefixes(std::string_view jqvlang);

// JQVDATE: exactly "MM-DD-YYYY", "DD.MM.YYYY" or "YYYY.MM.DD" sets the date format digit.
void ApplyDateFormat(std::string_view jqvdate);

// A plain file name: letters, digits, "_", "-" and "$" only, and not empty.
bool IsPlainName(std::string_view name);

}  // namespace jqv
