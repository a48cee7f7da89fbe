// The relationship work files from the main window: Select Base builds the relatives file and
// fills the "Relation to" row and the relation codes, and each Select Records > by Relationship
// item selects the distinct persons of its work file. Its two calculator items open the
// relationship calculator.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/forms/mnuJQVWMain.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "relations/SelectionServices.h"
#include "relations/WorkFileFixtures.h"
#include "relations/forms/MainWindowFixture.h"
#include "relations/forms/RelationsRegistration.h"
#include "relations/forms/frmJQVWRCLC.h"
#include "relations/forms/frmJQVWRelW.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

using Flags = std::vector<std::int16_t>;

// The pedigree of person 1 with his wife 8 and their children 9 and 10, as setup SMITH's file.
class RelationsMainWindowTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        StartWith(testing::PedigreeWithChildren());
        RegisterRelationsWindows();
        Window();
    }
    void TearDown() override {
        frmJQVWRCLC::UnloadWindow();
        MainWindowTest::TearDown();
    }

    // The person's part in the work file window: Create when asked, then OKAY.
    static void WhenTheWorkFileWindowIsUp(bool create, std::int16_t* kindShown = nullptr) {
        testing::WhenModalIsUp<frmJQVWRelW>([create, kindShown](frmJQVWRelW& w) {
            if (kindShown) *kindShown = w.Kind();
            if (create) w.cmdCREATE_Click();
            w.cmdOKAY->click();
        });
    }
};

TEST_F(RelationsMainWindowTest, SelectBaseBuildsTheRelativesAndFillsTheRelationRow) {
    mnuJQVWMain& w = Window();
    ASSERT_TRUE(w.MenuItem("mnuJQVWMainRel", 10)->isEnabled());
    state().Selection.BaseRecordId = 1;
    std::int16_t kind = 0;
    WhenTheWorkFileWindowIsUp(true, &kind);
    w.MenuItem("mnuJQVWMainRel", 10)->trigger();

    const SharedState& s = state();
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(w.MFName[2]->text(), "P1 LINE");
    // 9, 10 and the six ancestors: the base person is not counted.
    EXPECT_EQ(w.MFCount[2]->text(), "8");
    EXPECT_EQ(s.Setups.CurrentSetup.BasePersonId, 1);
    EXPECT_EQ(s.Setups.CurrentSetup.RelativeCount, 8);
    EXPECT_TRUE(w.MFLabel[2]->isEnabled());
    EXPECT_EQ(s.MainWindow.RelationCodesValid, -1);
    // Depth, plus 256 times the generation of the common ancestor.
    EXPECT_EQ(s.MainWindow.RelationshipWorkCodes,
              (Flags{0, 0, 256, 256, 512, 512, 512, 512, 0, 1, 1}));
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_FALSE(FormIsOpen(forms::RelW));
}

TEST_F(RelationsMainWindowTest, EachRelationshipItemSelectsTheDistinctPersonsOfItsFile) {
    mnuJQVWMain& w = Window();
    state().Selection.BaseRecordId = 1;
    struct Case {
        std::int16_t index;
        Flags flags;
        const char* count;
        const char* caption;
    } const cases[] = {
        {10, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, "7", "Ancestors"},
        {20, {1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1}, "3", "Descendants"},
        {30, {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, "9", "Relatives"},
    };
    for (const Case& c : cases) {
        std::int16_t kind = 0;
        WhenTheWorkFileWindowIsUp(true, &kind);
        w.MenuItem("mnuJQVWMainS10", c.index)->trigger();
        EXPECT_EQ(kind, c.index / 10) << c.caption;
        EXPECT_EQ(state().Selection.SelectionFlags, c.flags) << c.caption;
        EXPECT_EQ(w.MFCount[1]->text(), c.count) << c.caption;
        EXPECT_EQ(w.MFName[1]->text(), c.caption);
        EXPECT_EQ(state().Selection.BaseSetType, c.index / 10);
    }
    // Cancel in the window keeps the flags but selects nobody.
    testing::WhenModalIsUp<frmJQVWRelW>([](frmJQVWRelW& window) { window.cmdCANCEL->click(); });
    w.MenuItem("mnuJQVWMainS10", 20)->trigger();
    EXPECT_EQ(state().Selection.SelectedCount, 0);
    EXPECT_EQ(state().Selection.SelectionFlags, cases[2].flags);
}

TEST_F(RelationsMainWindowTest, TheCalculatorItemsOpenTheCalculatorWithoutAFirstPerson) {
    mnuJQVWMain& w = Window();
    for (auto [array, index] :
         {std::pair<const char*, std::int16_t>{"mnuJQVWMainRel", 30}, {"mnuJQVWMainU60", 20}}) {
        SCOPED_TRACE(array);
        ASSERT_TRUE(w.MenuItem(array, index)->isEnabled());
        w.MenuItem(array, index)->trigger();
        frmJQVWRCLC* calculator = frmJQVWRCLC::Loaded();
        ASSERT_NE(calculator, nullptr);
        EXPECT_TRUE(calculator->isVisible());
        EXPECT_EQ(calculator->txtRID[0]->text(), "");
        EXPECT_EQ(calculator->Calculation().Person1, 0);
        EXPECT_EQ(state().FamilyFileOpen, -1) << "opened for reading";
        // The main window stays free while the calculator is open.
        EXPECT_TRUE(w.MenuItem("mnuJQVWMainRel", 10)->isEnabled());
        calculator->cmdRETURN->click();
        EXPECT_EQ(state().FamilyFileOpen, 0);
    }
}

}  // namespace
}  // namespace jqv
