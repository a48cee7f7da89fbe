#pragma once
// How a message stands in a message source file: KEY|ANSWER|DEFAULT|ALERT|TEXT.
//   KEY      the 4 characters of the message key, e.g. M021
//   ANSWER   '-' for a message that asks nothing (stored blank), otherwise the answer flag, e.g. Q
//   DEFAULT  '-' for none (stored blank), CR for the Enter key, otherwise the default answer
//   ALERT    the alert digit
//   TEXT     the rest of the line (it may hold '|'), trailing white space removed

#include <string>
#include <string_view>

namespace jqv::defc {

// The stored form of the message a source line holds. Throws SourceProblem for a malformed line.
std::string MessageFromSource(std::string_view text);

// The source line for a stored message. Throws SourceProblem when the notation cannot express
// it exactly (a blank in the key, trailing white space in the text, ...).
std::string MessageToSource(std::string_view stored);

}  // namespace jqv::defc
