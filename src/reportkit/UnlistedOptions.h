#pragma once
// The option codes a run read that its setup does not list. The program dialog offers only the
// listed options, so a code here is one a user cannot set; the record (ReportState's
// UnlistedOptionsRead, fresh with the run's state) lets a test check that every setup offers
// what its program reads.

#include <string>
#include <vector>

namespace jqv {

// The codes read without the references switch (AREF) and the notes indent (CMIN), which the
// report kit reads at every report's open though only reports that name persons of the family, or
// print notes, have a use for them: the codes every setup whose run reads them offers.
std::vector<std::string> UnlistedOptionsToOffer();

}  // namespace jqv
