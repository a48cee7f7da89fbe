#pragma once
// A GEDCOM report output that keeps its lines in memory, with the answers a report run can give:
// no begin, no output, further passes, and an Esc answer at a page wait after some lines.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/GedcomReport.h"

namespace jqv::testing {

class MemoryReport : public GedcomReportOutput {
public:
    bool Begins = true;
    bool Opens = true;
    int Passes = 1;          // the passes the report asks for
    int EscAfterLines = -1;  // the page wait after this many lines answers Esc

    std::vector<std::string> Lines;
    std::vector<std::string> BegunSetups;
    int Ended = 0;

    bool Begin(std::string_view setupCode) override;
    bool Open() override { return Opens; }
    void WriteLine(std::string_view line) override;
    bool End() override;
};

}  // namespace jqv::testing
