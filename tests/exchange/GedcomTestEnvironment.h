#pragma once
// A test fixture for the GEDCOM program: the test environment with the compiled definitions
// loaded (tables, every message group, the report definitions), a path/file dialog that chooses
// the files a test names, a memory report output, and the GEDCOM dialog's counters recorded.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "exchange/GedcomTagTable.h"
#include "exchange/MemoryReport.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

class GedcomTestEnvironment : public TestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // The next path/file dialogs choose these DOS paths in turn: the folder part becomes the
    // transfer path, the name file-name slot 11. An empty path cancels the dialog.
    void Choose(const std::string& dosPath);
    int DialogsShown() const { return dialogsShown_; }

    // Maps drive A to a folder below the test folder (made here) and returns its host path.
    std::filesystem::path MapDriveA();

    // Answers GDCMM005 with the column and loads the tag table ("EXPORT" or "IMPORT"); the
    // line syntax follows the column (5 keeps dialect 5). Expects success; the question is
    // then forgotten, with any answer queued before.
    void LoadColumn(int column, GedcomTagUse use);
    // A tag table of one slot for the reader alone: the filler of the width, INDI and FAM.
    void UseReaderTable(std::size_t width);

    // Opens a file of the test folder quietly for reading, as a re-read of a chosen one.
    void OpenForReading(const std::string& dosPath);
    // Reads lines until the end flag; the texts read.
    std::vector<std::string> ReadToEnd();

    MemoryReport& Report() const { return *report_; }
    // The last text shown in each row of the GEDCOM counters panel.
    const std::map<int, std::string>& Panel() const { return panel_; }
    const std::vector<int>& PanelRows() const { return panelRows_; }

private:
    std::deque<std::string> choices_;
    int dialogsShown_ = 0;
    MemoryReport* report_ = nullptr;
    std::map<int, std::string> panel_;
    std::vector<int> panelRows_;
};

// The bytes of a file of tests/fixtures/gedcom.
std::string GedcomFixture(const std::string& name);

}  // namespace jqv::testing
