// The person editor and the parents window on the offscreen platform, opened through the main
// window's File menu on a small family file; after each step the datasets are read back and
// every link of the file is checked.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "EditorWindowsFixture.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilyDefinitionFixtures.h"
#include "core/FamilySetups.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/PersonEditorFamily.h"
#include "entry/forms/frmJQVWList.h"
#include "entry/forms/frmJQVWPare.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/DosPath.h"
#include "platform/Twips.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileLinks.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"
#include "support/Screenshot.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

namespace pf = personfield;
using Ids = std::vector<int>;

// The tests click through the person editor and the parents window on a family of five persons,
// then compare the fields with the stored persons, the child chains and the count in the name
// dataset. Bottom buttons change meaning with ButtonState: 1 shows a person and 3 edits one, so
// two clicks on the first button mean "Update" and then "Change". Adding a person raises the count
// at once, and Save makes it final while Cancel or a close takes it back. ProgramBusy is -1 while
// the editor runs and 0 once it has gone, which the tests that reopen it have to restore.
class frmJQVWUPDTTest : public testing::EditorWindowsTest {
protected:
    void SetUp() override {
        EditorWindowsTest::SetUp();
        ShowMainWindow(testing::PersonEditorFamily());
    }
    // One test marks the notes editor as open by hand. The flag is cleared here too, in case that
    // test stops early, so the base class does not meet a form that still counts as open.
    void TearDown() override {
        ClearFormOpen(forms::Note);
        EditorWindowsTest::TearDown();
    }

    // File > Update Family Information.
    frmJQVWUPDT& OpenEditor() {
        OpenPersonEditor();
        frmJQVWUPDT* editor = frmJQVWUPDT::Loaded();
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    void Bottom(int button) { QTest::mouseClick(E().cmdBUTTON->CMDButton(button), Qt::LeftButton); }
    void Top(int button) { QTest::mouseClick(E().cmdNRMNU[button], Qt::LeftButton); }
    QString Text(int field) { return E().NRValue[field]->text(); }
    void Type(int field, const QString& text) { E().NRValue[field]->setText(text); }
    // Gives the captions of the visible bottom buttons in order, the quickest way to see which set
    // of buttons is up.
    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (int i = 1; i <= 5; ++i) {
            if (E().cmdBUTTON->CMDButton(i)->isVisibleTo(&E()))
                captions.push_back(E().cmdBUTTON->Caption(i));
        }
        return captions;
    }
    int HeightTwips() { return PixelsToTwips(E().height()); }
};

TEST_F(frmJQVWUPDTTest, TheFileMenuOpensTheEditorThatShowsAPersonById) {
    frmJQVWUPDT& e = OpenEditor();
    EXPECT_EQ(e.windowTitle(), "JQVWUPDT - Update Family File Information");
    EXPECT_TRUE(FormIsOpen(forms::UPDT));
    EXPECT_EQ(state().MainWindow.ProgramBusy, -1);
    // Only the first seven characters are compared, so anything after the name does not matter.
    EXPECT_EQ(state().ProgramContext.CurrentProgramName.substr(0, 7), "JQVUPDT");
    EXPECT_EQ(HeightTwips(), 1650) << "only the two top rows while nobody is shown";

    ShowPerson("3");
    EXPECT_EQ(HeightTwips(), 5250);
    EXPECT_EQ(Text(pf::Id), "3");
    EXPECT_EQ(Text(pf::GivenNames), "Ann");
    EXPECT_EQ(Text(pf::BirthDate), "03-10-1926");
    EXPECT_EQ(Text(pf::Father), "1");
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"Update", "Parents", "Children", "Spouse", "Other"}));
    // Bold and enabled go together: the button is on when there is something to show, as with
    // Ann's parents but not her children.
    EXPECT_TRUE(e.cmdBUTTON->IsBold(2));
    EXPECT_TRUE(e.cmdBUTTON->CMDButton(2)->isEnabled());
    EXPECT_FALSE(e.cmdBUTTON->IsBold(3)) << "Ann has no children";
    EXPECT_FALSE(e.cmdBUTTON->CMDButton(3)->isEnabled());
    EXPECT_FALSE(e.fraRecord->isEnabled());
    EXPECT_TRUE(e.cmdSHOW->isDefault());
    // Esc presses this button, "Return", while a person is shown. The other states put another
    // button in its place.
    EXPECT_EQ(e.CancelButton(), e.cmdNRMNU[5]);
    EXPECT_TRUE(e.cmdNRMNU[4]->isEnabled()) << "the date calculator is registered";
    testing::SaveScreenshot(e, "frmJQVWUPDT");

    // Not a number, or 0, shows nothing; above the count, XXXXM050 and the person stays.
    for (const char* text : {"abc", "0", "-4"}) {
        ShowPerson(text);
        EXPECT_EQ(Text(pf::Id), "3") << text;
    }
    // The alert for an ID above the count needs an Enter. The three texts before it are ignored
    // without any alert, so nothing was queued for them.
    Ui().AnswerEnter();
    ShowPerson("9");
    EXPECT_EQ(Ui().ShownCodes().back(), "XXXXM050");
    EXPECT_EQ(Text(pf::Id), "3");
}

TEST_F(frmJQVWUPDTTest, TheStatesSetTheButtonsAndEscPressesTheirCancelButton) {
    frmJQVWUPDT& e = OpenEditor();
    ShowPerson("1");
    Bottom(1);  // Update
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Change", "Add", "Cancel"}));
    // "Add Name" and the ID box are off in the update state, so the person cannot be switched
    // under it.
    EXPECT_FALSE(e.cmdNRMNU[1]->isEnabled());
    EXPECT_FALSE(e.newRID->isEnabled());
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_EQ(e.ButtonState, 1);

    // The same button twice: the first click is "Update" and the second, with the new captions, is
    // "Change".
    Bottom(1);
    Bottom(1);  // Change
    EXPECT_EQ(e.ButtonState, 3);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Save", "Cancel", "Restore"}));
    EXPECT_TRUE(e.fraRecord->isEnabled());
    EXPECT_EQ(e.CancelButton(), e.cmdBUTTON->CMDButton(3)) << "Esc presses Restore in the edit";
    Bottom(2);  // Cancel
    EXPECT_EQ(e.ButtonState, 1);

    Bottom(5);  // Other
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Res", "Notes", "Events", "Other", "Main"}));
    Bottom(4);  // Other again: the misc records
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"Educ", "Work", "Military", "Medical", "Main"}));
    EXPECT_TRUE(e.cmdBUTTON->CMDButton(1)->isEnabled()) << "the misc records editor is registered";
    // In the "Other" rows Esc means "Main" and goes back to the shown person. Just the next Esc,
    // from state 1, closes the editor.
    QTest::keyClick(&e, Qt::Key_Escape);  // Main
    EXPECT_EQ(e.ButtonState, 1);
    QTest::keyClick(&e, Qt::Key_Escape);  // Return
    EXPECT_EQ(frmJQVWUPDT::Loaded(), nullptr);
    EXPECT_EQ(state().MainWindow.ProgramBusy, 0);
    // Closing the editor also closes the family file and lets the main window start another
    // program.
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_FALSE(FormIsOpen(forms::UPDT));
}

// Editing starts in the given names; Tab goes on to the surname and its mark before the rest of
// the frame and the buttons.
TEST_F(frmJQVWUPDTTest, TabGoesFromTheGivenNamesToTheSurnameAndItsMark) {
    frmJQVWUPDT& e = OpenEditor();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    // "Add Name" begins an edit even with nobody shown, so no ShowPerson is needed here.
    Top(1);  // Add Name
    ASSERT_EQ(QApplication::focusWidget(), e.NRValue[pf::GivenNames]);
    // The key is sent to the widget that has the focus, so the loop checks the chain of stops one
    // after another.
    for (const int field : {pf::Surname, pf::OwnSurname, pf::BirthDate}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), e.NRValue[field]) << field;
    }
}

TEST_F(frmJQVWUPDTTest, AnAddedPersonWithParentsIsSavedIntoBothChains) {
    OpenEditor();
    ShowPerson("4");
    Top(1);  // Add Name
    EXPECT_EQ(E().ButtonState, 3);
    // The file has five persons, so the new one gets 6, the count plus one.
    EXPECT_EQ(Text(pf::Id), "6");
    EXPECT_FALSE(E().cmdNRMNU[1]->isEnabled());
    Type(pf::Surname, "SMITH");
    Type(pf::GivenNames, "Dora");
    Type(pf::BirthDate, "01-15-1928");
    Type(pf::BirthPlace, "Saint Johnsbury, Caledonia Co");
    Type(pf::Father, "1");
    Type(pf::Mother, "2");
    Bottom(1);  // Save
    EXPECT_EQ(E().ButtonState, 1);
    EXPECT_EQ(NamePersonCount(), 6);
    // The children are kept in order of birth. Ann (3) was born on 03-10-1926 and Dora (6) on
    // 01-15-1928, so Dora goes between Ann and person 4.
    EXPECT_EQ(Chain(1), (Ids{3, 6, 4}));
    EXPECT_EQ(Chain(2), (Ids{3, 6, 4}));
    ExpectLinksAgree();

    // A new birth date moves her; clearing the father takes her out of his chain.
    Bottom(1);
    Bottom(1);
    // The later date moves her behind person 4, which shows in the mother's chain. The father's
    // chain no longer holds her, so it returns to 3 and 4.
    Type(pf::BirthDate, "12-01-1931");
    Type(pf::Father, "");
    Bottom(1);
    // An empty field is stored as parent 0.
    EXPECT_EQ(StoredPerson(6).Father, 0);
    EXPECT_EQ(Chain(1), (Ids{3, 4}));
    EXPECT_EQ(Chain(2), (Ids{3, 4, 6}));
    ExpectLinksAgree();
}

TEST_F(frmJQVWUPDTTest, ARejectedParentKeepsTheEditWithTheTypedValues) {
    OpenEditor();
    ShowPerson("4");
    Bottom(1);
    Bottom(1);
    Type(pf::GivenNames, "Robert");
    Type(pf::Father, "4");  // his own id
    // The dataset is read as bytes, so the family file is closed first, here and before each
    // comparison below.
    CloseFamilyFile();
    const std::string before = Dataset("NAM");
    Ui().AnswerEnter();
    Bottom(1);  // Save
    EXPECT_EQ(Ui().ShownCodes().back(), "UPDTM003");
    EXPECT_EQ(E().ButtonState, 3);
    EXPECT_EQ(Text(pf::GivenNames), "Robert");
    // A refusal puts back the rejected field alone. The typed given names stay, so the user can
    // correct the parent and save again.
    EXPECT_EQ(Text(pf::Father), "1") << "the stored father in place of the rejected id";
    CloseFamilyFile();
    EXPECT_EQ(Dataset("NAM"), before);

    // One id as both parents.
    Type(pf::Father, "5");
    Type(pf::Mother, "5");
    Ui().AnswerEnter();
    Bottom(1);
    EXPECT_EQ(Ui().ShownCodes().back(), "UPDTM003");
    CloseFamilyFile();
    EXPECT_EQ(Dataset("NAM"), before);
}

TEST_F(frmJQVWUPDTTest, ACancelledAdditionLeavesTheCountAsItWas) {
    OpenEditor();
    ShowPerson("2");
    Top(1);  // Add Name
    // The new person is counted before any Save, so Cancel has to lower the count again.
    EXPECT_EQ(NamePersonCount(), 6);
    Bottom(2);  // Cancel
    EXPECT_EQ(Text(pf::Id), "2");
    EXPECT_EQ(Text(pf::GivenNames), "Mary");
    Top(5);  // Return: the family file is closed with the lower count
    // The number of persons is the 16-bit value at offset 3 of the name dataset, read from the
    // file itself.
    EXPECT_EQ(Int16At("NAM", 3), 5);
    EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST"));

    // Saved, then "Update", "Change" and "Cancel": the person stays.
    state().MainWindow.ProgramBusy = -1;
    OpenEditor();
    Top(1);
    Type(pf::Surname, "NEW");
    Bottom(1);  // Save
    Bottom(1);  // Update
    Bottom(1);  // Change
    // This Cancel ends a change and not an addition, so it must not take the count down as the one
    // above does.
    Bottom(2);  // Cancel
    EXPECT_EQ(Text(pf::Id), "6");
    Top(5);
    EXPECT_EQ(Int16At("NAM", 3), 6);

    // With nobody shown before, the window collapses again.
    state().MainWindow.ProgramBusy = -1;
    OpenEditor();
    Top(1);
    EXPECT_EQ(HeightTwips(), 5250);
    Bottom(2);
    EXPECT_EQ(HeightTwips(), 1650);
    // No person was shown before "Add Name", so there is none to go back to and the current ID is
    // 0.
    EXPECT_EQ(E().Editor.CurrentRID, 0);
}

TEST_F(frmJQVWUPDTTest, ClosingTheEditorDuringAnAdditionDropsTheAddedPerson) {
    // The close box, then the main window's close: each drops the person as Cancel does.
    for (const bool byMainWindow : {false, true}) {
        SCOPED_TRACE(byMainWindow ? "main window" : "close box");
        state().MainWindow.ProgramBusy = -1;
        OpenEditor();
        ShowPerson("2");
        Top(1);  // Add Name
        ASSERT_EQ(E().ButtonState, 3);
        ASSERT_EQ(NamePersonCount(), 6);
        if (byMainWindow) {
            main_->close();
        } else {
            E().close();
        }
        EXPECT_EQ(frmJQVWUPDT::Loaded(), nullptr);
        EXPECT_EQ(state().FamilyFileOpen, 0);
        // The count is read from the closed file: 6 here would mean the unsaved person was kept.
        EXPECT_EQ(Int16At("NAM", 3), 5) << "the header counts the persons as before";
        EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST"));
    }
}

TEST_F(frmJQVWUPDTTest, ClosingTheEditorAfterAChangeKeepsEveryPerson) {
    OpenEditor();
    ShowPerson("2");
    Top(1);  // Add Name
    Type(pf::Surname, "NEW");
    Bottom(1);  // Save
    Bottom(1);  // Update
    Bottom(1);  // Change
    // The editor is in the same ButtonState as during an addition, so the close has to tell a new
    // person from a stored one.
    E().close();
    EXPECT_EQ(frmJQVWUPDT::Loaded(), nullptr);
    EXPECT_EQ(Int16At("NAM", 3), 6) << "a saved person is no pending addition";
}

TEST_F(frmJQVWUPDTTest, StepsStopAtTheEndsAndFollowThePickersLines) {
    OpenEditor();
    ShowPerson("5");
    // At either end a step does nothing: it does not wrap round and shows no alert.
    QTest::mouseClick(E().cmdNEXT, Qt::LeftButton);
    EXPECT_EQ(Text(pf::Id), "5") << "-> on the last person";
    ShowPerson("1");
    QTest::mouseClick(E().cmdPREV, Qt::LeftButton);
    EXPECT_EQ(Text(pf::Id), "1") << "<- on person 1";
    QTest::mouseClick(E().cmdNEXT, Qt::LeftButton);
    EXPECT_EQ(Text(pf::Id), "2");

    // The picker sorted by name: BROWN Mary (2), JONES Carl (5), SMITH Ann (3), ...
    frmJQVWList& picker = frmJQVWList::Load();
    // Fills the picker without opening it for a choice. Its lines are kept after it is hidden, and
    // the editor's steps follow them.
    picker.ShowNames(0);
    picker.SortSEQ->setCurrentIndex(1);
    picker.hide();
    ASSERT_EQ(picker.Lines().size(), 5u);
    // By number the steps from 2 would lead to 3 and then 4. The sorted lines lead to 5 and then
    // 3, and "<-" goes back to 5.
    QTest::mouseClick(E().cmdNEXT, Qt::LeftButton);
    EXPECT_EQ(Text(pf::Id), "5");
    QTest::mouseClick(E().cmdNEXT, Qt::LeftButton);
    EXPECT_EQ(Text(pf::Id), "3");
    QTest::mouseClick(E().cmdPREV, Qt::LeftButton);
    EXPECT_EQ(Text(pf::Id), "5");
}

TEST_F(frmJQVWUPDTTest, ThePickerGivesTheFathersFieldItsChoiceAndTheIdBoxAPerson) {
    OpenEditor();
    ShowPerson("4");
    Bottom(1);
    Bottom(1);                      // Change
    QApplication::processEvents();  // what Change queued runs before the picker opens
    // Line 1 of the picker in id order is person 2.
    testing::WhenModalIsUp<frmJQVWList>([](frmJQVWList& picker) {
        QListView* list = picker.lstBOX;
        const QRect rect = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    });
    // The click does not return until the picker has closed, which is why the choice above had to
    // be set up first.
    QTest::mouseClick(E().cmdFID, Qt::LeftButton);
    EXPECT_EQ(Text(pf::Father), "2");
    EXPECT_EQ(StoredPerson(4).Father, 1) << "the id is tested and stored only by Save";

    // A cancelled pick leaves the field.
    testing::WhenModalIsUp<frmJQVWList>(
        [](frmJQVWList& picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
    QTest::mouseClick(E().cmdMID, Qt::LeftButton);
    EXPECT_EQ(Text(pf::Mother), "2");
    Bottom(2);  // Cancel

    testing::WhenModalIsUp<frmJQVWList>([](frmJQVWList& picker) {
        QListView* list = picker.lstBOX;
        const QRect rect = list->visualRect(list->model()->index(4, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    });
    QTest::mouseClick(E().cmdRID, Qt::LeftButton);
    EXPECT_EQ(Text(pf::Id), "5");
}

TEST_F(frmJQVWUPDTTest, TheParentsWindowShowsTheParentsAndSelectsTheFatherOneLevelUp) {
    frmJQVWUPDT& e = OpenEditor();
    ShowPerson("3");
    Bottom(2);  // Parents
    frmJQVWPare* parents = frmJQVWPare::Loaded();
    ASSERT_NE(parents, nullptr);
    EXPECT_EQ(parents->windowTitle(), "JQVWPARE - Parent Information");
    EXPECT_TRUE(FormIsOpen(forms::Pare));
    EXPECT_FALSE(e.isEnabled()) << "the editor waits";
    EXPECT_EQ(parents->FIData[1]->text(), "John");
    // FIData holds the father's values and MIData the mother's, with the ID at 0, the given names
    // at 1 and the surname at 2.
    EXPECT_EQ(parents->FIData[0]->text(), "1");
    EXPECT_EQ(parents->FIData[2]->text(), "SMITH");
    EXPECT_EQ(parents->FIData[4]->text(), "04-12-1900");
    EXPECT_EQ(parents->FIData[5]->text(), "Boston");
    EXPECT_EQ(parents->MIData[1]->text(), "Mary");
    // Button 1 selects the father, 2 the mother, 3 leads to the children and 4 returns. Bold again
    // means there is something behind the button.
    EXPECT_TRUE(parents->CMDButton->IsBold(1));
    EXPECT_TRUE(parents->CMDButton->IsBold(3)) << "both parents have children";
    testing::SaveScreenshot(*parents, "frmJQVWPare");

    QTest::mouseClick(parents->CMDButton->CMDButton(1), Qt::LeftButton);  // Select Father
    // Lets the queued events run, so that the window has gone and the editor shows the father
    // before the checks.
    QApplication::processEvents();
    EXPECT_EQ(frmJQVWPare::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::Pare));
    EXPECT_TRUE(e.isEnabled());
    EXPECT_EQ(Text(pf::Id), "1");
    // Ann was at level 0 and a parent is one generation up, so the father is at -1.
    EXPECT_EQ(Text(pf::Level), "-1");
    EXPECT_EQ(e.RedisplayOnReturn, 0) << "shown once, not again on the return";
}

TEST_F(frmJQVWUPDTTest, AParentAloneLeavesTheOtherBlockEmptyAndItsButtonOff) {
    OpenEditor();
    ShowPerson("4");
    Bottom(1);
    Bottom(1);
    // Three clicks on the first button with this line between them: "Update", "Change" and, after
    // the mother is cleared, "Save". The parents window reads the stored person, so the save has
    // to come first.
    Type(pf::Mother, "");
    Bottom(1);
    Bottom(2);  // Parents
    frmJQVWPare* parents = frmJQVWPare::Loaded();
    ASSERT_NE(parents, nullptr);
    EXPECT_EQ(parents->MIData[1]->text(), "");
    EXPECT_FALSE(parents->CMDButton->CMDButton(2)->isEnabled());
    EXPECT_TRUE(parents->CMDButton->IsBold(3)) << "the father has children";
    QTest::mouseClick(parents->CMDButton->CMDButton(4), Qt::LeftButton);  // Return
    QApplication::processEvents();
    EXPECT_EQ(frmJQVWPare::Loaded(), nullptr);
    // "Return" selects nobody, so the editor still shows person 4.
    EXPECT_EQ(Text(pf::Id), "4");
}

TEST_F(frmJQVWUPDTTest, TheNotesEditorCanRefuseTheCloseAndTheEventsEditorGoesBeforeTheFile) {
    std::vector<std::string> unloaded;
    bool refuse = true;
    for (const auto& [name, flag] :
         {std::pair{"frmJQVWNote", forms::Note}, std::pair{"frmJQVWEvnt", forms::Evnt}}) {
        RegisterWindow(name, {.Show = nullptr,
                              .Unload =
                                  [&unloaded, &refuse, name = std::string(name), flag = flag] {
                                      // Noted before the refusal, so the list also holds an
                                      // attempt that was turned down. refuse is captured by
                                      // reference, so the change further down reaches this
                                      // function.
                                      unloaded.push_back(name);
                                      if (name == "frmJQVWNote" && refuse) return false;
                                      ClearFormOpen(flag);
                                      return true;
                                  },
                              .Flag = flag});
    }
    frmJQVWUPDT& e = OpenEditor();
    SetFormOpen(forms::Note);
    SetFormOpen(forms::Evnt);
    Top(5);  // Return
    EXPECT_EQ(frmJQVWUPDT::Loaded(), &e) << "the notes editor kept it open";
    // After the refusal nothing more is unloaded: the events editor is not even asked, and the
    // person editor stays busy.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"frmJQVWNote"}));
    EXPECT_EQ(state().MainWindow.ProgramBusy, -1);

    refuse = false;
    unloaded.clear();
    Top(5);
    // The notes editor must come first, as it can still stop the close. The events editor goes
    // once nothing can.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"frmJQVWNote", "frmJQVWEvnt"}));
    EXPECT_EQ(frmJQVWUPDT::Loaded(), nullptr);
    EXPECT_EQ(state().MainWindow.ProgramBusy, 0);
}

TEST_F(frmJQVWUPDTTest, AFamilyFileThatCannotBeOpenedKeepsTheEditorAway) {
    // The main window is taken away before the dataset is changed, and the editor is then opened
    // through the registry.
    main_.reset();
    // The name dataset loses its tag: the open for writing fails.
    Patch("NAM", 0, "X");
    // Sets the busy mark as it stands when a program is started. The failed start has to set it
    // back to 0, or the main window would go on waiting for an editor that is not there.
    state().MainWindow.ProgramBusy = -1;
    Ui().AnswerEnter();
    ShowWindow("frmJQVWUPDT");
    EXPECT_EQ(frmJQVWUPDT::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::UPDT));
    EXPECT_EQ(state().MainWindow.ProgramBusy, 0);
}

}  // namespace
}  // namespace jqv
