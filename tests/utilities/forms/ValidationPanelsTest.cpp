// The counters panels of the utility program dialog after real runs of data validation and of
// the duplicate search over a small family file: the boxes hold the run's counts.

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "PointerValidationFixture.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexKeys.h"
#include "reportkit/UtilityDialog.h"
#include "reportkit/forms/CountersPanel.h"
#include "reportkit/forms/ProgramDialogRegistration.h"
#include "reportkit/forms/frmJQVWUPgm.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

constexpr auto P = testing::BornPerson;

// John Smith entered twice, and Eve White twice; Ann Adams born on 30 February, Mary Brown of a
// sex code the table does not hold.
testing::TestFamilyFile Persons() {
    return {.Persons = {P("SMITH", "John", 'M', 1900, 305), P("BROWN", "Mary", 'Q', 1902, 101),
                        P("SMITH", "John", 'M', 1900, 305), P("ADAMS", "Ann", 'F', 1910, 230),
                        P("WHITE", "Eve", 'F', 1920, 101), P("WHITE", "Eve", 'F', 1920, 101)}};
}

class ValidationPanelsTest : public testing::PointerValidationTest {
protected:
    void SetUp() override {
        PointerValidationTest::SetUp();
        Build(Persons());
        // The dialog's own seam takes the counters from here on.
        RegisterProgramDialogs();
        state().Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
    }
    void TearDown() override {
        frmJQVWUPgm::UnloadWindow();
        PointerValidationTest::TearDown();
    }
    frmJQVWUPgm& Open(std::string_view setup) {
        state().Programs.ReportSetupCode = std::string(setup);
        ShowUtilityDialog({std::string(setup)});
        frmJQVWUPgm* dialog = frmJQVWUPgm::Loaded();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::string BoxText(frmJQVWUPgm& w, CountersPanel panel, int index) {
        QLineEdit* box = w.Panel(panel)->Box(index);
        return box != nullptr ? FromQString(box->text()).substr(0, 40) : "<none>";
    }
};

TEST_F(ValidationPanelsTest, DataValidationFillsItsCounters) {
    frmJQVWUPgm& w = Open("DVLD");
    SelectAll();
    Ui().AnswerEnter();
    RunSetup("DVLD");
    EXPECT_TRUE(QTest::qWaitFor(
        [&w] { return RTrim(BoxText(w, CountersPanel::DVStats, 10)) == "2"; }, 1000));
    EXPECT_EQ(RTrim(BoxText(w, CountersPanel::DVStats, 1)), "1");   // the 30 February
    EXPECT_EQ(RTrim(BoxText(w, CountersPanel::DVStats, 8)), "1");   // the sex code
    EXPECT_EQ(RTrim(BoxText(w, CountersPanel::DVStats, 10)), "2");  // in total
    EXPECT_EQ(RTrim(BoxText(w, CountersPanel::DVStats, 11)), "6");
    EXPECT_EQ(RTrim(BoxText(w, CountersPanel::DVStats, 12)), "2");
    testing::SaveScreenshot(w, "frmJQVWUPgm_DVStats_AfterRun");
}

TEST_F(ValidationPanelsTest, TheDuplicateSearchFillsItsCounters) {
    testing::UseKeyDefinition(
        {{kSurnameField, false, 20}, {kGivenNameField, false, 15}, {kBirthDateField}}, 0);
    Ui().AnswerEnter();
    GenerateIndexFile();
    Ui().Clear();
    frmJQVWUPgm& w = Open("MDAT");
    SelectAll();
    Ui().Answer('1');
    Ui().Answer('1');
    Ui().AnswerEnter();  // VLDTM026
    RunSetup("MDAT");
    EXPECT_TRUE(QTest::qWaitFor(
        [&w] { return RTrim(BoxText(w, CountersPanel::DDStats, 3)) == "4"; }, 1000));
    EXPECT_EQ(RTrim(BoxText(w, CountersPanel::DDStats, 3)), "4");  // persons matched
    EXPECT_EQ(RTrim(BoxText(w, CountersPanel::DDStats, 4)), "2");  // in groups
    testing::SaveScreenshot(w, "frmJQVWUPgm_DDStats_AfterRun");
}

}  // namespace
}  // namespace jqv
