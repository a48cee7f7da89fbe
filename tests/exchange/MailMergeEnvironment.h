#pragma once
// A test fixture for the mail merge program: the compiled definitions loaded, a family file built
// from a layout with every person selected, a path/file dialog that chooses the files a test
// names, the options of MMEX set per test, and the mail-merge panel recorded.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "SetupOptions.h"
#include "store/FamilyFileBuilder.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

class MailMergeEnvironment : public TestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the family file and selects every person (the ids in unselected are left out).
    void Build(const TestFamilyFile& layout, const std::vector<int>& unselected = {});
    // The next path/file dialogs choose these DOS paths in turn: the folder part becomes the
    // transfer path, the name file-name slot 12. An empty path cancels the dialog.
    void Choose(const std::string& dosPath);
    int DialogsShown() const { return dialogsShown_; }
    // Gives options of MMEX these values in the report definition file of the test folder.
    void SetOptions(const OptionValues& options);
    // Runs the export through the program entry: the order answer, the file chosen, Enter at
    // the end; the bytes written.
    std::string Export(char order = '1', const std::string& file = "OUT.CSV");

    // The last text shown in each row of the mail-merge panel, and every row shown in turn.
    const std::map<int, std::string>& Panel() const { return panel_; }
    const std::vector<int>& PanelRows() const { return panelRows_; }

private:
    std::deque<std::string> choices_;
    int dialogsShown_ = 0;
    std::map<int, std::string> panel_;
    std::vector<int> panelRows_;
};

// The family of the mail-merge files kept under tests/fixtures/mailmerge.
TestFamilyFile MailMergeFamily(bool longAddresses = false);

}  // namespace jqv::testing
