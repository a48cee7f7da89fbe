#pragma once
// What the family file setup window does with the current setup's family file: its statistics,
// the reset of its change date and counters, and creating it empty (Initialize).

#include <array>
#include <string>

namespace jqv {

constexpr int kStatisticsBoxes = 14;

// Opens the family file for reading and returns the fourteen statistics texts (name dataset
// version, last update, persons; address and misc dataset version, last update, highest record,
// free records; change date, own changes, any changes); all empty when it does not open.
// FamilyFileValid takes the result; the file is closed again.
std::array<std::string, kStatisticsBoxes> FamilyFileStatistics();

// Asks "Reset Change Date and Counters?" and on the yes key clears the changed bits (0x20, 0x40)
// of every person, dates the change period today and sets both counters to 0. True when reset.
bool ResetFamilyFileChanges();

// Creates an empty family file for the current setup: checks its four folders (offering to
// create them), refuses four dataset names that are not four different files (FILEM006), then
// opens it "INIT", which confirms each dataset that exists. FamilyFileValid takes the result and
// the file is closed. True when it was created.
bool InitializeFamilyFile();

}  // namespace jqv
