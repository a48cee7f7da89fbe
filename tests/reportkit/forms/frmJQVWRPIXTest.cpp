// The report index window over the sample family file: its files, counts and report list, the
// base person of the relation file, Locate, Create, and Continue with its refusals.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "core/LocateFile.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "relations/BaseSet.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkFileAccess.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportIndex.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/ReportIndexState.h"
#include "reportkit/forms/ProgramDialogRegistration.h"
#include "reportkit/forms/ReportIndexRegistration.h"
#include "reportkit/forms/frmJQVWRPIX.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

using testing::IndexReport;

// These tests open the report index window over files written into the test folder and compare its
// labels and grid cells with what those files hold. Each test prepares its files first and then
// calls Open, because the window already shows their contents once it is open. Button clicks then
// drive it further. Questions and messages are answered from a queue, which is filled before the
// click that raises them. The three reports here end at page 14 and hold 7 references to 4
// different numbers (1, 2, 3 and 5), which gives the totals checked below.
const std::vector<IndexReport> kThree = {
    {"SMPL", "Sample Family Report", 1, 6, {{1, 1, 8}, {2, 1, 9}, {3, 2, 8}}},
    {"LIST",
     "List of the Persons Born in Massachusetts Before 1930 With Their Places",
     7,
     11,
     {{1, 7, 10}, {5, 8, 12}}},
    {"ARPT", "Ancestors of John Smith", 12, 14, {{1, 12, 5}, {3, 13, 20}}},
};

// A cell without an item reads as an empty string, so a comparison with "" passes both for a blank
// cell and for one that was never filled.
std::string Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? FromQString(item->text()) : std::string();
}

std::string Text(const QLabel* label) {
    return FromQString(label->text());
}

class frmJQVWRPIXTest : public testing::ReportIndexRun {
protected:
    void SetUp() override {
        ReportIndexRun::SetUp();
        RegisterProgramDialogs();
        RegisterReportIndexWindows();
    }
    // The windows go first, while the fixture's state still exists. Deferred deletions are carried
    // out by hand because no event loop runs between tests, and the two dialog hooks are cleared
    // so that the next test doesn't inherit them.
    void TearDown() override {
        frmJQVWRPIX::UnloadWindow();
        frmJQVWRPgm::UnloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallReportDialog(nullptr);
        InstallLocateDialog({});
        ReportIndexRun::TearDown();
    }
    // The relative work file of John Smith's relatives.
    static void BuildRelatives(std::int16_t base) {
        // The generation limits are set in the shared header before the build call. In these tests
        // base 1 yields John SMITH and base 5 Peter SMITH.
        RelWorkHeader& h = RelationshipWork().WorkHeader;
        h.AncestorMaxGL = 3;
        h.DescendantMaxGL = 3;
        RWRKBuild(3, base);
    }
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a reference can't do.
    frmJQVWRPIX& Open() {
        EXPECT_TRUE(ShowWindow(kReportIndexWindow));
        frmJQVWRPIX* w = frmJQVWRPIX::Loaded();
        EXPECT_NE(w, nullptr);
        return *w;
    }
};

TEST_F(frmJQVWRPIXTest, WithoutAReferenceFileTheListHasThreeRowsAndContinueRefuses) {
    frmJQVWRPIX& w = Open();
    EXPECT_EQ(FromQString(w.windowTitle()), "RPIX Report Index Preparation ");
    EXPECT_TRUE(FormIsOpen(forms::RPIX));
    EXPECT_EQ(FromQString(w.txtFILE[0]->text()), "SAMPLE.REF");
    EXPECT_FALSE(w.ReferenceValid());
    // The heading, TOCR and NDXR rows are there even with no reports, so a list of n reports has n
    // + 3 rows.
    ASSERT_EQ(w.grdRL->rowCount(), 3);
    EXPECT_EQ(Cell(w.grdRL, 0, 1), " CODE");
    EXPECT_EQ(Cell(w.grdRL, 1, 1), " TOCR");
    EXPECT_EQ(Cell(w.grdRL, 1, 2), "Table of Contents");
    EXPECT_EQ(Cell(w.grdRL, 2, 1), " NDXR");
    EXPECT_EQ(Cell(w.grdRL, 2, 2), "Report Index produced for ");
    EXPECT_EQ(Cell(w.grdRL, 2, 7), "");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Text(w.Data[i]), "");
    EXPECT_FALSE(w.grdRL->isEnabled());

    // The answer must be queued before the click, since the message is raised and answered while
    // click() runs.
    Ui().AnswerEnter();
    w.cmdCONTINUE->click();
    EXPECT_TRUE(Ui().WasShown("Cannot CONTINUE without Reference File"));
    EXPECT_EQ(frmJQVWRPIX::Loaded(), &w);
}

TEST_F(frmJQVWRPIXTest, AValidReferenceFileListsItsReportsAndAMissingIndexRefuses) {
    WriteReferenceFile(kThree);
    frmJQVWRPIX& w = Open();
    EXPECT_TRUE(w.ReferenceValid());
    // Reports, different numbers referred to, references in all, and last page: 3 reports, 4
    // numbers, 3 + 2 + 2 = 7 references, page 14.
    EXPECT_EQ(Text(w.Data[1]), " 3");
    EXPECT_EQ(Text(w.Data[2]), " 4");
    EXPECT_EQ(Text(w.Data[3]), " 7");
    EXPECT_EQ(Text(w.Data[4]), " 14");
    ASSERT_EQ(w.grdRL->rowCount(), 6);
    // Reports keep their file order from row 2 on, so LIST, the second one, is in row 3. Its
    // 71-character title is cut after "1930 W".
    EXPECT_EQ(Cell(w.grdRL, 3, 1), " LIST");
    // A title longer than 55 characters is cut.
    EXPECT_EQ(Cell(w.grdRL, 3, 2), std::string(kThree[1].Title.substr(0, 55)));
    EXPECT_EQ(Cell(w.grdRL, 4, 3), " 03-09-2024");
    EXPECT_EQ(Cell(w.grdRL, 4, 4), " 14:05");
    // ARPT refers to two different numbers in two references, and its pages run from 12 to 14.
    EXPECT_EQ(Cell(w.grdRL, 4, 5), "    2");
    EXPECT_EQ(Cell(w.grdRL, 4, 6), "      2");
    EXPECT_EQ(Cell(w.grdRL, 4, 7), "  12");
    EXPECT_EQ(Cell(w.grdRL, 4, 8), "  14");
    EXPECT_EQ(Cell(w.grdRL, 5, 1), " NDXR");
    // The index itself starts on the page after the last report: 14 + 1 = 15.
    EXPECT_EQ(Cell(w.grdRL, 5, 7), "  15");
    EXPECT_FALSE(w.IndexValid());
    EXPECT_TRUE(w.IndexMSG->isVisible());
    EXPECT_EQ(Text(w.IndexMSG), "Error Opening Index File");
    testing::SaveScreenshot(w, "frmJQVWRPIX");

    Ui().AnswerEnter();
    w.cmdCONTINUE->click();
    EXPECT_TRUE(Ui().WasShown("Cannot CONTINUE without Valid INDEX File"));
}

TEST_F(frmJQVWRPIXTest, LocateToAnotherFileShowsItsCountsAndItsReports) {
    WriteReferenceFile(kThree);
    // WriteReferenceFile writes to the sample name, so the second file is made there, copied to
    // OTHER.REF, and the first one is then put back from memory.
    const std::string three = ReadFile(testing::kSampleReferenceFile);
    WriteReferenceFile({kThree[2]});
    WriteFile("OTHER.REF", ReadFile(testing::kSampleReferenceFile));
    WriteFile(testing::kSampleReferenceFile, three);
    frmJQVWRPIX& w = Open();
    ASSERT_EQ(w.grdRL->rowCount(), 6);
    // The installed dialog answers through shared state: the chosen name goes into slot 9, fitted
    // to the table's width, and LastStatus is set to -1. The window reads the file named there
    // once the call returns.
    InstallLocateDialog([](std::string_view kind, std::string_view) {
        EXPECT_EQ(kind, "RPTREF");
        state().Setups.FileNameTable[9] = Fit("OTHER.REF", kFileNameWidth);
        state().LastStatus = -1;
    });
    w.cmdLOCATE->click();
    EXPECT_EQ(FromQString(w.txtFILE[0]->text()), "OTHER.REF");
    EXPECT_EQ(Text(w.Data[1]), " 1");
    ASSERT_EQ(w.grdRL->rowCount(), 4);
    EXPECT_EQ(Cell(w.grdRL, 2, 1), " ARPT");
    EXPECT_EQ(Cell(w.grdRL, 3, 1), " NDXR");
    // ARPT alone still ends at page 14, so the index page is 15 as before although the list is two
    // rows shorter.
    EXPECT_EQ(Cell(w.grdRL, 3, 7), "  15");
}

TEST_F(frmJQVWRPIXTest, CreateShowsTheBaseOfTheNewRelationFile) {
    WriteReferenceFile(kThree);
    WriteIndexFile();
    BuildRelatives(1);
    frmJQVWRPIX& w = Open();
    EXPECT_TRUE(w.RelationValid());
    EXPECT_EQ(Text(w.Label[7]), "John SMITH");
    EXPECT_EQ(Cell(w.grdRL, 5, 2), "Report Index produced for John SMITH");
    // The build command is replaced by one that writes a file for another base. A changed name
    // after Create therefore shows that the window read the new file again.
    RegisterCommand(kBuildWorkFileCommand, [](std::int16_t kind) {
        EXPECT_EQ(kind, 3);
        BuildRelatives(5);
    });
    Ui().Answer('Y');  // the old file is replaced
    w.cmdCREATE->click();
    EXPECT_EQ(Text(w.Label[7]), "Peter SMITH");
    EXPECT_EQ(Cell(w.grdRL, 5, 2), "Report Index produced for Peter SMITH");
}

TEST_F(frmJQVWRPIXTest, ContinueOpensTheProgramDialogWithTheTwoSetups) {
    WriteReferenceFile(kThree);
    WriteIndexFile();
    frmJQVWRPIX& w = Open();
    ASSERT_TRUE(w.IndexValid());
    EXPECT_FALSE(w.IndexMSG->isVisible());
    state().Programs.ReportProgramCode = "RPIX";
    state().Programs.ReportSetupCode = "NDXR";
    w.cmdCONTINUE->click();
    // Runs any pending deletion of the index window now, before the checks on what is left open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmJQVWRPIX::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::RPIX));
    frmJQVWRPgm* dialog = frmJQVWRPgm::Loaded();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->SetupList->count(), 2);
    EXPECT_EQ(FromQString(dialog->SetupList->itemText(0)), "TOCR");
    EXPECT_EQ(FromQString(dialog->SetupList->itemText(1)), "NDXR");
    EXPECT_EQ(FromQString(dialog->SetupList->currentText()), "NDXR");
    EXPECT_FALSE(dialog->cmdWorkFile->isEnabled());
    // No relation file was built here, so the text ends after "for " with no name.
    EXPECT_EQ(ReportIndex().IndexBaseText, "Report Index produced for ");
}

}  // namespace
}  // namespace jqv
