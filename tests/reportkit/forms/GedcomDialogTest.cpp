// The GEDCOM program through the utility program dialog: the menu's program code opens the
// dialog with the export and the listing, Process exports, and Counters shows the run's totals.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "exchange/GedcomExportEnvironment.h"
#include "platform/qt/QtText.h"
#include "reportkit/SampleReport.h"
#include "reportkit/forms/CountersPanel.h"
#include "reportkit/forms/ExchangeDialogFixture.h"
#include "reportkit/forms/frmJQVWUPgm.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

constexpr int kRun = 2;
constexpr int kCounters = 3;

using GedcomDialogTest = testing::ExchangeDialogTest<testing::GedcomExportEnvironment>;

TEST_F(GedcomDialogTest, ProcessExportsAndTheCountersShowTheTotals) {
    Build(testing::SampleFamilyFile());
    SharedState& s = state();
    s.Programs.UtilityProgramCode = "GDCM";
    s.Programs.ReportSetupCode = "GDEX";
    ASSERT_TRUE(RunProgram("GDCM", ProgramPhase::Init));
    frmJQVWUPgm* w = frmJQVWUPgm::Loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FromQString(w->windowTitle()), "JQVWUTIL - GEDCOM Import/Export Program");
    ASSERT_EQ(w->SetupList->count(), 2);
    EXPECT_EQ(FromQString(w->SetupList->itemText(1)), "GDLS");
    EXPECT_EQ(FromQString(w->CMDButton[kRun]->text()), "Process");

    Ui().Answer('1');  // order
    Ui().Answer('1');  // column
    Ui().Answer('N');  // mixed case
    Ui().AnswerGetData({"Ann Author", "1 Main St", "Springfield", "(555) 123-4567", "JQVWIN",
                        "GRAMPS", "A test file", ""});
    Choose("OUT.GED");
    Ui().AnswerEnter();  // the end of the export
    w->CMDButton[kRun]->click();
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(ReadFile("OUT.GED").substr(0, 6), "0 HEAD");
    EXPECT_FALSE(w->CountersShown());
    ASSERT_TRUE(w->CMDButton[kCounters]->isEnabled());

    w->CMDButton[kCounters]->click();
    ASSERT_TRUE(w->CountersShown());
    EXPECT_FALSE(w->GCStats->isHidden());
    const std::string persons = std::to_string(testing::SampleFamilyFile().Persons.size());
    EXPECT_EQ(FromQString(w->GCStats->Box(10)->text()), persons);  // INDI
    EXPECT_EQ(FromQString(w->GCStats->Box(11)->text()), "3");      // FAMI
    EXPECT_FALSE(w->GCStats->Box(12)->text().isEmpty());           // lines
    EXPECT_EQ(FromQString(w->GCStats->Box(0)->text()), persons);   // name records
    testing::SaveScreenshot(*w, "frmJQVWUPgm_GEDCOM");
}

}  // namespace
}  // namespace jqv
