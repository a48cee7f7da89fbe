#pragma once
// Reading data/messages/GROUP.txt: one message per line (see MessageNotation.h).

#include <string>
#include <string_view>

#include "core/MessageDefinitionFile.h"

namespace jqv::defc {

// Throws DefcError naming fileName and the line, also for a key that appears twice.
MessageGroupSource ReadMessageSource(std::string_view group, std::string_view bytes,
                                     const std::string& fileName);

}  // namespace jqv::defc
