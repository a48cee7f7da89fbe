#pragma once
// A test fixture for the GEDCOM export: a family file built from a layout with every person
// selected, the clock fixed, and a run of the export with scripted answers.

#include <string>
#include <vector>

#include "exchange/GedcomTestEnvironment.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

// The answers of one export run.
struct ExportAnswers {
    int Column = 1;          // GDCMM005
    int LineForm = 0;        // GDCMM006, asked for column 5
    char Order = '1';        // GDCMM004
    std::string AfterOrder;  // the answers to what opening the order's file asks
    bool MixedCase = false;
    std::vector<std::string> Header{"Ann Author", "1 Main St", "Springfield", "(555) 123-4567",
                                    "JQVWIN",     "GRAMPS",    "A test file", "Second comment"};
    std::string File = "OUT.GED";
};

class GedcomExportEnvironment : public GedcomTestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the family file and selects every person (the ids in unselected are left out).
    void Build(const TestFamilyFile& layout, const std::vector<int>& unselected = {});
    // Runs the export through the program entry with the answers; the bytes of the file written.
    std::string Export(const ExportAnswers& answers);
    // A fresh export in the tag column (column 5 in its own line form) with the other answers
    // usual; the bytes of the file written.
    std::string ExportInColumn(int column);
    // Only the lines of the file, without their line ends.
    std::vector<std::string> ExportLines(const ExportAnswers& answers);

    // Imports the bytes with the tag column (and for column 5, without a dialect in the header,
    // the line form) into a new family file BACK of the layout's formats, with the usual
    // answers, and selects every person of it for the next export. With laterQuestions, the
    // questions a file may ask after the header's (its character set, the characters it read
    // as "?") take their default, up to that many.
    void ImportIntoNewFile(const TestFamilyFile& formats, const std::string& bytes, int column,
                           int lineForm = 0, int laterQuestions = 0);
    // Every person of the family file selected.
    static void SelectAll(std::size_t persons);
};

// The notes of person id of the family file joined as the notes editor joins them.
std::string StoredNote(int id);

// The lines of bytes split at CR LF.
std::vector<std::string> SplitLines(const std::string& bytes);

}  // namespace jqv::testing
