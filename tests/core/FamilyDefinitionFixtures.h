#pragma once
// Small family definition files and the file-name table of the FILES section, for the setup
// tests.

#include <string>
#include <vector>

#include "core/FamilyDefinitionFile.h"

namespace jqv::testing {

// A setup with blank drives and paths, except the family folder given.
FamilySetup SampleSetup(const std::string& name, const std::string& description, char drive = ' ',
                        const std::string& familyPath = "");

// A version-1 file as the program writes it: the 14 file entries of FillFileNameTable's table,
// then the setups, each with the names NAME.NAM, NAME.ADR, NAME.OTH and NAME.NDX (NAME the setup's
// name), default setup 1.
FamilyDefinitionContents SetupFile(const std::vector<FamilySetup>& setups);

// Fills FileNameKeys, FileNameKinds and FileNameTable slots 0 to 14 as the FILES section does.
void FillFileNameTable();

}  // namespace jqv::testing
