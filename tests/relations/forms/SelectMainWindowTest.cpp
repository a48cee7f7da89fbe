// The select window and the select files from the main window: Select Records > by Search shows
// the window without waiting, and Select Records > by Select File loads a stored selection.
// Both stay disabled until the select window is registered.

#include <QAction>

#include <memory>
#include <vector>

#include "app/forms/mnuJQVWMain.h"
#include "core/LocateFile.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/SelectFile.h"
#include "relations/SelectionServices.h"
#include "relations/forms/MainWindowFixture.h"
#include "relations/forms/SelectRegistration.h"
#include "relations/forms/frmJQVWSlct.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using Flags = std::vector<std::int16_t>;

// Fixture for the Select Records items of the main window, over a family of four SMITHs with ids 1
// to 4. The select window is reached through static functions, so TearDown unloads it before the
// base class takes the rest down.
class SelectMainWindowTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        testing::TestFamilyFile family;
        for (const char* given : {"Anna", "Bert", "Carl", "Dora"})
            family.Persons.push_back({.Surname = "SMITH", .GivenNames = given});
        StartWith(family);
        // Answers for the file dialog at once, so that Select File does not wait for a user. It
        // sets the status and the answer key and leaves the file names as they are.
        InstallLocateDialog([](std::string_view, std::string_view) {
            state().LastStatus = -1;
            state().AnswerKey = 0;
        });
    }
    void TearDown() override {
        frmJQVWSlct::UnloadWindow();
        InstallLocateDialog({});
        MainWindowTest::TearDown();
    }
};

TEST_F(SelectMainWindowTest, TheItemsWaitForTheSelectWindow) {
    mnuJQVWMain& w = Window();
    EXPECT_FALSE(w.MenuItem("mnuJQVWMAINS", 15)->isEnabled());
    EXPECT_FALSE(w.MenuItem("mnuJQVWMAINS", 20)->isEnabled());
    // Dropping the first main window makes the next Window() call build one after the
    // registration, which is when the items come up enabled.
    window_.reset();
    RegisterSelectWindows();
    mnuJQVWMain& again = Window();
    EXPECT_TRUE(again.MenuItem("mnuJQVWMAINS", 15)->isEnabled());
    EXPECT_TRUE(again.MenuItem("mnuJQVWMAINS", 20)->isEnabled());
}

TEST_F(SelectMainWindowTest, BySearchShowsTheWindowWithoutWaiting) {
    RegisterSelectWindows();
    mnuJQVWMain& w = Window();
    w.MenuItem("mnuJQVWMAINS", 20)->trigger();
    frmJQVWSlct* select = frmJQVWSlct::Loaded();
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->isVisible());
    EXPECT_FALSE(select->isModal());
    EXPECT_TRUE(FormIsOpen(forms::Slct));
    EXPECT_EQ(state().MainWindow.SelectionKind, 5);
    // The select window stays up, yet the family file must not be left open behind it.
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(SelectMainWindowTest, BySelectFileLoadsAStoredSelection) {
    RegisterSelectWindows();
    mnuJQVWMain& w = Window();
    SharedState& s = state();
    // A stored selection of persons 2 (primary) and 4 (secondary).
    SaveSelectFile({0, 0, 1, 0, 2}, 4);
    w.MenuItem("mnuJQVWMAINS", 15)->trigger();
    const SelectionState& sel = s.Selection;
    // The flags are indexed by person id: 1 marks person 2 as primary, 2 marks person 4 as
    // secondary. Element 0 belongs to no person; it was saved as 0 and comes back as 2.
    EXPECT_EQ(sel.SelectionFlags, (Flags{2, 0, 1, 0, 2}));
    EXPECT_EQ(sel.SelectedPrimaryCount, 1);
    EXPECT_EQ(sel.SelectedSecondaryCount, 1);
    // The id range spans both kinds: the low end is the primary person 2, the high end the
    // secondary person 4.
    EXPECT_EQ(sel.SelectedLowId, 2);
    EXPECT_EQ(sel.SelectedHighId, 4);
    EXPECT_EQ(sel.BaseSetType, 4);
    EXPECT_EQ(s.MainWindow.SelectionKind, 4);
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

}  // namespace
}  // namespace jqv
