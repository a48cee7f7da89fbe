#pragma once
// Turning texts written in capitals into mixed case for a GEDCOM export.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

enum class CaseConversion { Name, Text };

// mode Name (word mode: each word keeps its first capital) or Text (sentence mode: only the
// first letter of each sentence stays a capital, the sentence running on from the caller's
// counter). The text is converted in place up to its first small letter, which marks a text
// already in mixed case. The letters are those of the code page: "MÜLLER" gives "Müller".
void ConvertCapitalsToMixedCase(CaseConversion mode, std::string& text, std::int16_t& counter);

}  // namespace jqv
