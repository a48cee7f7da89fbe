#pragma once
// The texts of an event that the text reports print: its description and its place.

#include <string>
#include <string_view>

namespace jqv {

// The description of an event code: its EventTypes entry from the 13th character, or the code
// itself when no entry has it.
std::string EventDescription(std::string_view code);

// The place of the event in CurrentEvent: its long place record's text when it has one, else its
// own short place. CurrentEvent is kept.
std::string EventPlace();

}  // namespace jqv
