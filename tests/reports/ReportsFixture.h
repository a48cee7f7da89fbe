#pragma once
// A test of the text report programs: the program's compiled definitions loaded as at start-up
// (the store's tables and messages, the report definitions and the shipped printer setups), the
// clock fixed at 9 Mar 2024 and the File destination REPORT.TXT.

#include <cstdint>
#include <string_view>

#include "store/FamilyFileBuilder.h"

#include "support/TestEnvironment.h"

namespace jqv::testing {

// Grandparents John and Mary, parents Tom and Ann, the base Bob (id 5) with an event of a code
// the EVENTS table lacks; Bob's wife Sue and their children Carl and Dora (her father link not
// natural, her death year unknown); Bob's second marriage has no partner. Mary's notes hold
// braces and a line break; John's death ends his marriage.
TestFamilyFile RelationshipFamilyFile();
// The relationship work file of the kind (TEST.RW1 to TEST.RW3) for the base person, with the
// generations up and down, not-natural children included. False when the build failed.
bool BuildRelationshipWorkFile(std::int16_t kind, std::int16_t base, int up, int down);

inline constexpr std::string_view kReportFile = "REPORT.TXT";

class ReportsRun : public TestEnvironment {
protected:
    void SetUp() override;
};

}  // namespace jqv::testing
