// The select window on the offscreen platform: its three layouts, Search and Apply, 2nd Select
// and Add, the select files through its buttons and its base set list, the rule scroll bar and
// the hold buttons, Cancel, and the window that opened it.

#include "relations/forms/frmJQVWSlct.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageGroups.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "relations/BaseSet.h"
#include "relations/SelectWindowEntry.h"
#include "relations/SelectionFixture.h"
#include "relations/SelectionServices.h"
#include "relations/forms/SelectRegistration.h"
#include "store/FamilyFile.h"
#include "support/Screenshot.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

using testing::Flags;

// Persons are numbered from 1 in the order listed: SMITH 1, JONES 2, SMITH 3, BROWN 4, SMITHSON 5,
// JONES 6, with 1 and 2 married to each other. In a Flags list the position is the person number;
// entry 0 is no person and does not enter the counts.
class frmJQVWSlctTest : public testing::SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        // Starting with no registered windows matters: it decides which base sets are offered and
        // whether an opener is disabled.
        ClearRegistry();
        testing::TestFamilyFile family;
        for (const char* surname : {"SMITH", "JONES", "SMITH", "BROWN", "SMITHSON", "JONES"})
            family.Persons.push_back({.Surname = surname, .GivenNames = "A"});
        family.Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925}};
        BuildFamily(family);
        std::int16_t kind = 0;
        // Kind 0 is the full file, so each test starts with all six persons flagged 1.
        BuildBaseSet(kind);
    }
    void TearDown() override {
        // The windows are unloaded while the registry, the services and the shared state they work
        // with are still in place.
        frmJQVWSlct::UnloadWindow();
        frmJQVWList::UnloadWindow();
        ClearRegistry();
        ClearSelectionServices();
        SelectionFixture::TearDown();
    }

    // After the window closes, Loaded() gives null, so a test that goes on afterwards calls this
    // again instead of keeping the old reference.
    static frmJQVWSlct& Window() {
        frmJQVWSlct& w = frmJQVWSlct::Load();
        w.show();
        return w;
    }
    static std::string Text(const QLineEdit* field) { return field->text().toStdString(); }
    // The height of a layout, title bar and borders (420 twips) left out.
    static int LayoutHeight(int twips) { return TwipsToPixels(twips - 420); }
    // Types into a rule field as the person would.
    static void Type(frmJQVWSlct& w, int field, const QString& text) {
        QLineEdit* box = w.txtRule[static_cast<std::size_t>(field)];
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Sets the text directly and sends no key events. It serves where only the content matters;
    // Type is for checks of what the keystrokes themselves do.
    static void Enter(frmJQVWSlct& w, int field, const QString& text) {
        w.txtRule[static_cast<std::size_t>(field)]->setText(text);
    }
};

TEST_F(frmJQVWSlctTest, OpensIdleWithTheCountersAndTheBaseSet) {
    frmJQVWSlct& w = Window();
    EXPECT_EQ(w.windowTitle(), "JQVWSLCT - Select Records to Process");
    EXPECT_TRUE(FormIsOpen(forms::Slct));
    EXPECT_EQ(w.RulePanelState, 0);
    // 1750 twips less the 420 of the frame leaves 1330 for the contents.
    EXPECT_EQ(w.height(), LayoutHeight(1750));
    EXPECT_FALSE(w.SearchRule->isVisible());
    EXPECT_FALSE(w.SecondSelect->isVisible());
    EXPECT_EQ(w.cboBaseType->currentText(), "Full File");
    EXPECT_EQ(w.cmdCancel->text(), "Return");
    // While idle, Enter means Return; in the rule panel the default moves to Apply Rules.
    EXPECT_TRUE(w.cmdCancel->isDefault());
    EXPECT_EQ(w.cmdRule[0]->text(), "Search");
    EXPECT_FALSE(w.cmdRule[0]->isDefault());
    // Counts are right-aligned in six characters. The first field counts persons flagged 1, the
    // second those flagged 2.
    EXPECT_EQ(Text(w.txtCount[0]), "     6");
    EXPECT_EQ(Text(w.txtCount[1]), "     0");
    // No work file window is registered: the work file base sets are not offered.
    auto* model = qobject_cast<QStandardItemModel*>(w.cboBaseType->model());
    // The assertion stops the test here, since the next lines use the model.
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->item(0)->isEnabled());
    EXPECT_FALSE(model->item(1)->isEnabled());
    EXPECT_TRUE(model->item(4)->isEnabled());
    // The blank rule 1 in the panel, dates month first.
    EXPECT_EQ(Text(w.txtRule[rulefield::kLowId]), "1");
    EXPECT_EQ(Text(w.txtRule[rulefield::kHighId]), "32767");
    EXPECT_EQ(Text(w.txtRule[rulefield::kBirthFrom]), "00-00-0000");
    EXPECT_EQ(Text(w.txtRule[rulefield::kBirthTo]), "99-99-9999");
    EXPECT_EQ(w.Rules.HighestRule, 1);
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWSlct-idle").isEmpty());
}

TEST_F(frmJQVWSlctTest, SearchAndApplyNarrowTheSelection) {
    frmJQVWSlct& w = Window();
    // The same button has two jobs: from the idle state it opens the rule panel (state 3), and
    // with the panel open it applies the rules and returns to state 0.
    w.cmdRule[0]->click();
    EXPECT_EQ(w.RulePanelState, 3);
    EXPECT_EQ(w.height(), LayoutHeight(5200));
    EXPECT_TRUE(w.SearchRule->isVisible());
    EXPECT_EQ(w.cmdRule[0]->text(), "Apply Rules");
    EXPECT_TRUE(w.cmdRule[0]->isDefault());
    EXPECT_EQ(w.cmdCancel->text(), "Cancel");
    EXPECT_FALSE(w.cmdCancel->isDefault());
    // The base set, the file buttons and 2nd Select are locked while rules are being edited, so
    // the selection cannot change underneath them.
    EXPECT_FALSE(w.cboBaseType->isEnabled());
    EXPECT_FALSE(w.cmdFILE[3]->isEnabled());
    EXPECT_FALSE(w.cmdRule[1]->isEnabled());
    // No rule counts as in use until the panel is stored, even though rule 1 is on display.
    EXPECT_EQ(w.Rules.HighestRule, 0);
    EXPECT_EQ(w.nxtRULE->value(), 1);
    EXPECT_EQ(w.nxtRULE->maximum(), 9);
    EXPECT_EQ(Text(w.txtRulenum[0]), "1");

    Type(w, rulefield::kSurname, "=SMITH");
    // A lower-case letter is typed on purpose, to see the field turn it into a capital.
    Type(w, rulefield::kMarried, "y");
    EXPECT_EQ(Text(w.txtRule[rulefield::kMarried]), "Y");
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWSlct-rules").isEmpty());
    w.cmdRule[0]->click();

    EXPECT_EQ(w.RulePanelState, 0);
    EXPECT_EQ(w.height(), LayoutHeight(1750));
    EXPECT_EQ(w.Rules.Rules[1].Flags, ruleflag::kMarried);
    // Persons 1 and 3 are SMITH and persons 1 and 2 are married. Both tests in a rule must hold,
    // so only person 1 remains.
    EXPECT_EQ(Selection(), (Flags{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Text(w.txtCount[0]), "     1");
    EXPECT_EQ(state().MainWindow.SelectionKind, 5);
}

TEST_F(frmJQVWSlctTest, SecondSelectAndAddWidenTheSelection) {
    frmJQVWSlct& w = Window();
    SetSelection({0, 1, 0, 0, 0, 0, 0});
    // The choices are set in the rules before the panel opens, to show that the boxes are filled
    // from them. Box i stands for the bit 2 shifted left by i: box 0 is 2, box 3 is 16 and box 5
    // is 64.
    w.Rules.SecondarySelectionBits = 2 | 64;
    w.cmdRule[1]->click();
    EXPECT_EQ(w.RulePanelState, 4);
    EXPECT_EQ(w.height(), LayoutHeight(2950));
    EXPECT_TRUE(w.SecondSelect->isVisible());
    EXPECT_FALSE(w.SearchRule->isVisible());
    EXPECT_EQ(w.SecondSelect->y(), TwipsToPixels(1200));
    EXPECT_EQ(w.cmdRule[0]->text(), "Add Selections");
    EXPECT_TRUE(w.chk2ndSelect[0]->isChecked());
    EXPECT_FALSE(w.chk2ndSelect[3]->isChecked());
    EXPECT_TRUE(w.chk2ndSelect[5]->isChecked());
    w.chk2ndSelect[5]->setChecked(false);
    w.chk2ndSelect[3]->setChecked(true);
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWSlct-secondary").isEmpty());
    w.cmdRule[0]->click();

    // Unticking box 5 drops 64 and ticking box 3 adds 16; box 0 keeps its 2.
    EXPECT_EQ(w.Rules.SecondarySelectionBits, 2 | 16);
    // Person 2, the spouse of person 1, is added with the flag 2, so the second counter shows it
    // and the first still counts only person 1.
    EXPECT_EQ(Selection(), (Flags{0, 1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(Text(w.txtCount[1]), "     1");
    EXPECT_EQ(state().MainWindow.SelectionKind, 5);
    EXPECT_EQ(w.RulePanelState, 0);
}

TEST_F(frmJQVWSlctTest, SaveThenLoadRestoresFlagsRulesAndChoices) {
    {
        frmJQVWSlct& w = Window();
        w.cmdRule[0]->click();
        Enter(w, rulefield::kSurname, "SMI");
        w.cmdRule[0]->click();
        w.cmdRule[1]->click();
        w.chk2ndSelect[1]->setChecked(true);
        w.cmdRule[0]->click();
        // SMI without a leading equals sign matches the start of the surname, which takes SMITH,
        // SMITH and SMITHSON: persons 1, 3 and 5. The second select adds nobody here.
        ASSERT_EQ(Selection(), (Flags{0, 1, 0, 1, 0, 1, 0}));
        w.cmdFILE[3]->click();  // Save Results
        w.cmdCancel->click();
    }
    EXPECT_FALSE(FormIsOpen(forms::Slct));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "TEST.SEL"));
    std::int16_t kind = 0;
    // All six persons are selected again, so the three found later must come from the file.
    BuildBaseSet(kind);

    // A new window starts with blank rules; loading the file brings them back.
    frmJQVWSlct& w = Window();
    EXPECT_EQ(w.Rules.HighestRule, 1);
    EXPECT_EQ(w.Rules.RuleMask[1], 0);
    w.cboBaseType->setCurrentIndex(4);
    // Changing the index alone does not run the handler; activated is what a choice by the user
    // sends.
    emit w.cboBaseType->activated(4);
    // The persons are again 1, 3 and 5. Entry 0 now holds 1 as well, yet the count stays at 3.
    EXPECT_EQ(Selection(), (Flags{1, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(Text(w.txtCount[0]), "     3");
    // Box 1 was ticked before saving, and its bit is 4.
    EXPECT_EQ(w.Rules.SecondarySelectionBits, 4);
    w.cmdRule[0]->click();
    EXPECT_EQ(Text(w.txtRule[rulefield::kSurname]), "SMI");
    EXPECT_EQ(w.Rules.HighestRule, 1);
    // 2nd Select is disabled while the rule panel is open, so the panel is closed first.
    w.cmdCancel->click();
    w.cmdRule[1]->click();
    EXPECT_TRUE(w.chk2ndSelect[1]->isChecked());
    EXPECT_FALSE(w.chk2ndSelect[0]->isChecked());
}

TEST_F(frmJQVWSlctTest, TheFileButtonsCombineWithStoredSelections) {
    frmJQVWSlct& w = Window();
    // The stored file holds person 2 alone. Against 1, 2 and 3, Exclude leaves 1 and 3, Merge
    // brings 2 back, and AND keeps only what both have, which is person 2.
    SetSelection({0, 0, 1, 0, 0, 0, 0});
    w.cmdFILE[3]->click();
    SetSelection({0, 1, 1, 1, 0, 0, 0});
    w.cmdFILE[1]->click();  // Exclude File
    EXPECT_EQ(Selection(), (Flags{1, 1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Text(w.txtCount[0]), "     2");
    w.cmdFILE[0]->click();  // Merge File
    EXPECT_EQ(Selection(), (Flags{1, 1, 1, 1, 0, 0, 0}));
    w.cmdFILE[2]->click();  // AND
    EXPECT_EQ(Selection(), (Flags{2, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Text(w.txtCount[0]), "     1");
    // Save, Exclude, Merge and AND each asked for a file once.
    EXPECT_EQ(dialogs_.size(), 4u);
}

TEST_F(frmJQVWSlctTest, TheScrollBarRefusesToStepBeyondTheRulesInUse) {
    frmJQVWSlct& w = Window();
    w.cmdRule[0]->click();
    // Rule 1 is still blank, so the step is refused and the bar is set back to 1.
    w.nxtRULE->setValue(2);
    EXPECT_EQ(w.nxtRULE->value(), 1);
    EXPECT_EQ(w.Rules.CurrentRule, 1);

    Enter(w, rulefield::kSurname, "SMITH");
    // With a surname in rule 1 the step is allowed. It stores the panel as rule 1, then shows a
    // blank rule 2; the second number field gives the highest rule in use, still 1.
    w.nxtRULE->setValue(2);
    EXPECT_EQ(w.nxtRULE->value(), 2);
    EXPECT_EQ(Text(w.txtRulenum[0]), "2");
    EXPECT_EQ(Text(w.txtRulenum[1]), "1");
    EXPECT_EQ(Text(w.txtRule[rulefield::kSurname]), "");
    w.nxtRULE->setValue(3);
    EXPECT_EQ(w.nxtRULE->value(), 2);
    // Stepping back loads the stored rule into the panel again.
    w.nxtRULE->setValue(1);
    EXPECT_EQ(Text(w.txtRule[rulefield::kSurname]), "SMITH");
}

TEST_F(frmJQVWSlctTest, HoldClearAndRestoreWorkOnThePanel) {
    frmJQVWSlct& w = Window();
    w.cmdRule[0]->click();
    Enter(w, rulefield::kSurname, "JONES");
    Enter(w, rulefield::kLowId, "2");
    // Hold copies what the panel shows, not the stored rule, which is still blank at this point.
    // Clear then puts the defaults back in the panel, and Restore returns the held values.
    w.cmdRCHG[1]->click();  // H
    w.cmdRCHG[0]->click();  // C
    EXPECT_EQ(Text(w.txtRule[rulefield::kSurname]), "");
    EXPECT_EQ(Text(w.txtRule[rulefield::kLowId]), "1");
    // The current rule changes only when the panel is stored.
    EXPECT_EQ(w.Rules.Rules[1], SelectRule{});
    w.cmdRCHG[2]->click();  // R
    EXPECT_EQ(Text(w.txtRule[rulefield::kSurname]), "JONES");
    EXPECT_EQ(Text(w.txtRule[rulefield::kLowId]), "2");
    EXPECT_EQ(Text(w.txtRulenum[0]), "1");
}

TEST_F(frmJQVWSlctTest, CancelAppliesNothingAndKeepsTheRules) {
    frmJQVWSlct& w = Window();
    w.cmdRule[0]->click();
    Enter(w, rulefield::kSurname, "JONES");
    w.nxtRULE->setValue(2);  // stores rule 1
    // Esc follows the Cancel button: in the rule panel it goes back to idle, and only from idle
    // does it close the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.RulePanelState, 0);
    EXPECT_EQ(Selection(), (Flags{0, 1, 1, 1, 1, 1, 1}));
    w.cmdRule[0]->click();
    EXPECT_EQ(Text(w.txtRule[rulefield::kSurname]), "JONES");
    // The panel had moved on to rule 2, but that rule stayed blank and so does not count as in
    // use.
    EXPECT_EQ(w.Rules.HighestRule, 1);
    // A rule left blank tests nothing: Apply with only it changes nothing.
    w.cmdRCHG[0]->click();
    w.cmdRule[0]->click();
    EXPECT_EQ(Selection(), (Flags{0, 1, 1, 1, 1, 1, 1}));
    // Idle, Esc closes the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(frmJQVWSlct::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::Slct));
}

TEST_F(frmJQVWSlctTest, ListShowsTheSelectedPersons) {
    frmJQVWSlct& w = Window();
    // One person is flagged 1 and another 2; both count as selected, which gives two lines.
    SetSelection({0, 1, 0, 2, 0, 0, 0});
    w.cmdRule[2]->click();
    frmJQVWList* list = frmJQVWList::Loaded();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->SelectListMode, -1);
    EXPECT_EQ(list->Lines().size(), 2u);
}

TEST_F(frmJQVWSlctTest, TheOpenerWaitsAndTheListGroupIsFreedAtTheClose) {
    // The report-program dialog, as it registers: the calls that disable and enable it.
    std::vector<bool> dialogEnabled;
    WindowEntry dialog;
    // Records each call in order, so the list shows when the dialog was disabled and when it was
    // enabled again.
    dialog.SetEnabled = [&dialogEnabled](bool enabled) { dialogEnabled.push_back(enabled); };
    RegisterWindow("frmJQVWRPgm", dialog);
    SetFormOpen(forms::RPgm);
    frmJQVWSlct& w = Window();
    EXPECT_EQ(dialogEnabled, std::vector<bool>{false});
    w.move(300, 200);
    w.cmdCancel->click();
    EXPECT_EQ(dialogEnabled, (std::vector<bool>{false, true}));
    EXPECT_FALSE(FormIsOpen(forms::Slct));
    // The position is saved in twips, at 15 to the pixel: 300 becomes 4500.
    EXPECT_EQ(GetSetting("frmSLCT", "Left"), std::to_string(300 * 15));
    // The group is freed: its messages are no longer loaded.
    EXPECT_EQ(state().Messages.MessageGroups[FindMessageGroup("LIST")].Loaded, 0);
    // The open flags are shared state, so the test clears the ones it set by hand.
    ClearFormOpen(forms::RPgm);

    // With the work file window open too, that window is the one disabled; at the close it is
    // enabled again and the dialog gets the control.
    std::vector<std::string> calls;
    const auto recorder = [&calls](const char* name) {
        WindowEntry entry;
        // The name is captured by value because this function's parameter is gone by the time the
        // window calls back. The list is captured by reference so that all entries write to the
        // same one.
        entry.SetEnabled = [&calls, name](bool enabled) {
            calls.push_back(std::string(enabled ? "+" : "-") + name);
        };
        return entry;
    };
    // This takes the place of the entry registered above under the same name, so the dialog's
    // calls now go to the shared list.
    RegisterWindow("frmJQVWRPgm", recorder("RPgm"));
    RegisterWindow("frmJQVWRelW", recorder("RelW"));
    SetFormOpen(forms::RPgm);
    SetFormOpen(forms::RelW);
    Window().cmdCancel->click();
    // The dialog is never disabled in this case, so it appears just once, after the work file
    // window.
    EXPECT_EQ(calls, (std::vector<std::string>{"-RelW", "+RelW", "+RPgm"}));
    ClearFormOpen(forms::RPgm);
    ClearFormOpen(forms::RelW);

    // For the list program, whose group it is, the group stays.
    state().Programs.ReportSetupCode = "LIST";
    // The closes above freed the group, so it is loaded again; otherwise the check could not tell
    // that this close left it alone.
    LoadMessageGroup("LIST");
    Window().cmdCancel->click();
    EXPECT_NE(state().Messages.MessageGroups[FindMessageGroup("LIST")].Loaded, 0);
}

TEST_F(frmJQVWSlctTest, TheBaseSetListShowsTheKindAndBuildsTheOneChosen) {
    // Showing the kind acts on nothing: no select file is asked for.
    state().Selection.BaseSetType = 4;
    // A selection that no base set build would give, so any unwanted rebuild on opening would
    // show.
    SetSelection({0, 0, 1, 0, 0, 0, 0});
    frmJQVWSlct& w = Window();
    EXPECT_EQ(w.cboBaseType->currentText(), "Select File");
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_EQ(Selection(), (Flags{0, 0, 1, 0, 0, 0, 0}));

    w.cboBaseType->setCurrentIndex(0);
    emit w.cboBaseType->activated(0);
    EXPECT_EQ(Selection(), (Flags{0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(state().Selection.BaseSetType, 0);
    EXPECT_EQ(Text(w.txtCount[0]), "     6");
}

TEST_F(frmJQVWSlctTest, RegisteredTheWindowShowsWithAndWithoutWaiting) {
    RegisterSelectWindows();
    ASSERT_NE(FindWindow(kSelectWindowName), nullptr);
    // Kind 4, the select file, is available once the windows are registered.
    EXPECT_TRUE(BaseSetAvailable(4));
    EXPECT_TRUE(ShowWindow(kSelectWindowName));
    ASSERT_NE(frmJQVWSlct::Loaded(), nullptr);
    EXPECT_TRUE(frmJQVWSlct::Loaded()->isVisible());
    EXPECT_TRUE(FindWindow(kSelectWindowName)->Unload());
    EXPECT_EQ(frmJQVWSlct::Loaded(), nullptr);

    // The modal form is registered as a command and not as a window, so it is looked up
    // separately.
    const Command* modal = FindCommand(kSelectWindowModalCommand);
    ASSERT_NE(modal, nullptr);
    bool wasModal = false;
    // Set up before the command is called, because the call does not return until this callback
    // has closed the window.
    testing::WhenModalIsUp<frmJQVWSlct>([&wasModal](frmJQVWSlct& window) {
        wasModal = window.isModal();
        window.cmdCancel->click();
    });
    (*modal)(0);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(FormIsOpen(forms::Slct));
}

}  // namespace
}  // namespace jqv
