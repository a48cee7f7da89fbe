// The mail merge program through the utility program dialog: the menu's program code opens the
// dialog with the export and the listing, Process writes the file, and the panel shows the
// run's counts.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "exchange/MailMergeEnvironment.h"
#include "platform/qt/QtText.h"
#include "reportkit/forms/CountersPanel.h"
#include "reportkit/forms/ExchangeDialogFixture.h"
#include "reportkit/forms/frmJQVWUPgm.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

constexpr int kRun = 2;

using MailMergeDialogTest = testing::ExchangeDialogTest<testing::MailMergeEnvironment>;

TEST_F(MailMergeDialogTest, ProcessWritesTheFileAndThePanelShowsTheCounts) {
    Build(testing::MailMergeFamily());
    SharedState& s = state();
    s.Programs.UtilityProgramCode = "MLMG";
    s.Programs.ReportSetupCode = "MMEX";
    ASSERT_TRUE(RunProgram("MLMG", ProgramPhase::Init));
    frmJQVWUPgm* w = frmJQVWUPgm::Loaded();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->SetupList->count(), 2);
    EXPECT_EQ(FromQString(w->SetupList->itemText(0)), "MMEX");
    EXPECT_EQ(FromQString(w->SetupList->itemText(1)), "MMLS");
    EXPECT_EQ(FromQString(w->CMDButton[kRun]->text()), "Process");

    Ui().Answer('1');  // order
    Choose("OUT.CSV");
    // The end of the export, answered while the panel still shows the counts.
    Ui().Answer(13, [&] {
        EXPECT_FALSE(w->MMStats->isHidden());
        EXPECT_EQ(FromQString(w->MMStats->Box(0)->text()), "     9");
        EXPECT_EQ(FromQString(w->MMStats->Box(2)->text()), "     8");
        EXPECT_EQ(FromQString(w->MMStats->Box(6)->text()), "     2");
        testing::SaveScreenshot(*w, "frmJQVWUPgm_MAILMERG");
    });
    w->CMDButton[kRun]->click();
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_TRUE(ReadFile("OUT.CSV").starts_with("\"RecordNo\",\"FatherNo\""));
    EXPECT_TRUE(w->MMStats->isHidden());
}

}  // namespace
}  // namespace jqv
