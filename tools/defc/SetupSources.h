#pragma once
// data/setups.txt, the readable source of the family definition file JQVFILES.FDF: optional
// "@file KEY,KIND,NAME" lines (the file-name table; without them the FILES section of init.txt
// gives slots 1 to 14), then one block per setup: a line [NAME] and lines KEY=VALUE
// (Description, FamilyPath, WorkPath, TransferPath, ReportPath, Files, DatasetDrives, BasePerson,
// RelativeCount) or the word Default.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/FamilyDefinitionFile.h"
#include "defc/SourceLines.h"

namespace jqv::defc {

constexpr std::string_view kSetupsSourceName = "setups.txt";
constexpr std::string_view kFilesSection = "FILES";
constexpr std::string_view kFamilySetupsFileName = "JQVFILES.FDF";

// The entries of init.txt's FILES section (slots 0 to 14, at most 15) from its lines:
// free-format items, four per entry (number, key, kind, file name), each text fitted to its
// width as start-up does.
std::vector<FdfFileEntry> FilesSectionEntries(const std::vector<SourceLine>& lines);

// The file as the program writes it: version 1, 4 names per setup, the file entries of the
// "@file" lines or else filesSection slots 1 to 14 with slots 1 to 4 named as the default setup.
// Throws DefcError naming fileName and the line of the first problem.
FamilyDefinitionContents ReadSetupSource(std::string_view bytes, const std::string& fileName,
                                         const std::vector<FdfFileEntry>& filesSection);

// The source of a file, with its "@file" lines. Throws SourceProblem when the source could not
// give the same contents again.
std::string SetupSourceText(const FamilyDefinitionContents& contents);

// The folders below outDir that the setups name relative to the current folder (no drive, not
// beginning with "\"), made when missing.
void MakeRelativeSetupFolders(const FamilyDefinitionContents& contents,
                              const std::filesystem::path& outDir);

}  // namespace jqv::defc
