#pragma once
// The option codes a run read that its setup does not list. The program dialog offers only the
// listed options, so a code here is one a user cannot set; the record lets a test check that
// every setup offers what its program reads.

#include <string>
#include <vector>

namespace jqv {

// The codes in the order first read since the last clear.
const std::vector<std::string>& UnlistedOptionsRead();
void ClearUnlistedOptionsRead();

// The same without the options the report kit reads for every report (the RPTOPTS groups of the
// common switches and of pages and output): those a program's own code read.
std::vector<std::string> UnlistedProgramOptionsRead();

}  // namespace jqv
