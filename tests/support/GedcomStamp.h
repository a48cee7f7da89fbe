#pragma once
// A GEDCOM file compared without what tells when and where it was written.

#include <string>

namespace jqv::testing {

// The lines of the file (CR LF or LF ends) without the header's "1 DATE" and "1 FILE" lines,
// each ended by CR LF.
std::string WithoutDateAndFile(const std::string& bytes);

}  // namespace jqv::testing
