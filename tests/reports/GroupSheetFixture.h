#pragma once
// The family group sheets on a small family file: Tom SMITH (id 3) with his parents John and
// Mary (her death known, not its date), his wife Ann and a second marriage without a partner,
// three children: Carl (5, one child by an unknown partner), Eve (6, not Tom's natural child)
// and Joan (7, married to Paul BLACK, with Paul's daughter Rose and Lucy by no known father);
// addresses of Tom's own (1950, 1980, undated) and of his marriage (1965), an education record
// with an address, an event and notes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "reports/ReportsFixture.h"

namespace jqv::testing {

TestFamilyFile GroupSheetFamilyFile();

class GroupSheetRun : public ReportsRun {
protected:
    void SetUp() override;
    // The options of a setup set (or replaced) in the report definition file.
    static void SetOptions(const std::string& code,
                           const std::vector<std::pair<std::string, std::int16_t>>& options);
    // Selects the persons (SelectionFlags 1) and no others.
    static void Select(const std::vector<std::int16_t>& persons);
    // Runs the setup's PRINT phase; the report file's bytes.
    std::string Print(const char* code);
};

}  // namespace jqv::testing
