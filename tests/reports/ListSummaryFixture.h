#pragma once
// The family file and index of the index listing tests.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "relations/IndexFixtures.h"
#include "store/FamilyFileBuilder.h"
#include "support/ScriptedUserInterface.h"

namespace jqv::testing {

// The persons of the index listing: 1 John SMITH born 12 Mar 1850 in Boston, died 1900, married
// 1878 to 2 Mary BROWN born 1855; 3 John SMITH born 25 Mar 1850; 4 Tom SMITH born 7 Nov 1850;
// 5 Ann SMYTHE born 1883 (her Soundex code is SMITH's), the couple's child. Two whole names
// repeat, three surnames, a birth year and month and a birth year.
TestFamilyFile IndexListingFamilyFile();

// The index file TEST.NDX of the current setup's family file generated anew from the key
// fields and options (its completion message answered) and named in the setup. False when it
// could not be made.
bool BuildReportIndex(ScriptedUserInterface& ui, const std::vector<KeyField>& fields,
                      std::int16_t options = 0);

// Replaces the ids of the index file, its last bytes (one 16-bit word a person), with as many
// others; the test fails when the counts differ.
void ReplaceIndexIds(const std::filesystem::path& file, const std::vector<std::int16_t>& ids);

}  // namespace jqv::testing
