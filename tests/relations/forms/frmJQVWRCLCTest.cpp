// The relationship calculator window on the offscreen platform: ids typed and picked, the four
// steps with the fields as they are formatted, ids outside the file, the rule and the line type,
// the routes that open it, the editor it stands over, and its layout.

#include "relations/forms/frmJQVWRCLC.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/DateFormats.h"
#include "core/MainMenus.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "relations/CalculatorFixture.h"
#include "relations/forms/RelationsRegistration.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"
#include "support/FixedPitch.h"
#include "support/Screenshot.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

using Fields = std::vector<QString>;

// Fixture for the calculator over the family of CalculatorFamily(). The calculator and the person
// picker are single windows reached through static functions, so TearDown unloads both before the
// registry and the store go.
class frmJQVWRCLCTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        InitDateFormats(0, 0);
        Build(testing::CalculatorFamily());
        // The person count in memory, as the main window leaves it after its test of the file.
        Open(FamilyFileMode::Read);
        CloseFamilyFile();
        ClearRegistry();
        // RelCalc and ShowWindow find the calculator by name in the registry, so it has to be
        // registered after the clearing and before a test opens it.
        RegisterRelationsWindows();
    }
    void TearDown() override {
        frmJQVWRCLC::UnloadWindow();
        frmJQVWList::UnloadWindow();
        ClearRegistry();
        StoreTestEnvironment::TearDown();
    }

    // The editors' "RELCalc": the calculator with a first person.
    static frmJQVWRCLC& RelCalc(std::int16_t person) {
        (*FindCommand(kCalculatorCommand))(person);
        // Loaded() is used without a check: the command must have opened the window. Person 0
        // opens it with no first person.
        return *frmJQVWRCLC::Loaded();
    }
    // Use this once the calculator is open; with none loaded there is nothing to refer to.
    static frmJQVWRCLC& Calculator() { return *frmJQVWRCLC::Loaded(); }

    // Sends real keys, so the window handles each digit as it comes. The field is cleared first,
    // since the keys would otherwise be added to the old id.
    static void Type(QLineEdit* field, const QString& text) {
        field->clear();
        QTest::keyClicks(field, text);
    }
    // Collects txtValue 2 to 12, eleven fields. An index into the result is therefore two less
    // than the one in the window: element 1 is txtValue[3], the relationship.
    static Fields Results(const frmJQVWRCLC& w) {
        Fields fields;
        for (int n = 2; n <= 12; ++n)
            fields.push_back(w.txtValue[n]->text());
        return fields;
    }
    // Qt sends activated for a user's choice but not for setCurrentIndex, so it is emitted by hand
    // to run the window's handler.
    static void Choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Clicks line row of the person picker.
    static void ClickLine(frmJQVWList& picker, int row) {
        // The row is scrolled into view first; the rectangle of a row outside the view lies beyond
        // the viewport, and a click there would miss it.
        QListView* list = picker.lstBOX;
        list->scrollTo(list->model()->index(row, 0));
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

// An editor the calculator can stand over: a window that records how it was enabled.
struct FakeEditor {
    QWidget window;
    int enabled = 0;
    int disabled = 0;

    // The entry keeps a pointer to this object, so the editor must live as long as the registry
    // may call it. The counters are kept besides the window's state so that a test can tell an
    // untouched editor from one disabled and enabled again.
    void Register(std::string_view name) {
        WindowEntry entry;
        entry.SetEnabled = [this](bool on) {
            ++(on ? enabled : disabled);
            window.setEnabled(on);
        };
        RegisterWindow(name, entry);
    }
};

TEST_F(frmJQVWRCLCTest, TypedIdsAndTheFourSteps) {
    ASSERT_TRUE(ShowWindow(kCalculatorWindow));
    frmJQVWRCLC& w = Calculator();
    EXPECT_EQ(w.windowTitle(), "JQVWRCLC - Relationship Calculator");
    Type(w.txtRID[0], "5");
    Type(w.txtRID[1], "10");
    EXPECT_EQ(w.txtValue[0]->text(), "Cyril SMITH");
    EXPECT_EQ(w.txtValue[1]->text(), "Ed SMITH");

    const QString nephew = "Grand Nephew ";
    const QString kNoDate(12, ' ');  // 11 blanks of a date not recorded, and a blank mark
    // The blanks in the expected texts are part of the fields as formatted, so the comparison
    // covers them too.
    const Fields adamFirst = {"1",     nephew, " 2", "1",  "Adam SMITH", "12 Mar 1850 ",
                              "1921?", "-1",   " 2", "-3", " 8"};
    const Fields eveFirst = {"2",     nephew, " 2", "2",  "Eve JONES", "1852?",
                             kNoDate, "-1",   " 3", "-3", " 9"};
    // The second round through Adam and Eve repeats the first except in two fields: the step
    // number goes from 1 and 2 to 3 and 4, and the last field from 8 and 9 to 14 and 15.
    const Fields adamAgain = {"3",     nephew, " 2", "1",  "Adam SMITH", "12 Mar 1850 ",
                              "1921?", "-1",   " 2", "-3", " 14"};
    const Fields eveAgain = {"4",     nephew, " 2", "2",  "Eve JONES", "1852?",
                             kNoDate, "-1",   " 3", "-3", " 15"};
    // Enter in an id field presses the default button, "Search".
    QTest::keyClick(w.txtRID[1], Qt::Key_Return);
    EXPECT_EQ(Results(w), adamFirst);
    // The order of the clicks matters, since each starts from the step before. From 1 they go to
    // 2, 4, 3 and 1; Previous at step 1 then stays there instead of going round to 4, and Search
    // starts at 1 again.
    const struct {
        QPushButton* button;
        Fields fields;
    } steps[] = {
        {w.cmdNEXT, eveFirst},   {w.cmdLAST, eveAgain},  {w.cmdPREV, adamAgain},
        {w.cmdFIRST, adamFirst}, {w.cmdPREV, adamFirst}, {w.cmdSEARCH, adamFirst},
    };
    for (const auto& step : steps) {
        // Names the button in a failure message, since the checks in this loop all share one line.
        SCOPED_TRACE(step.button->objectName().toStdString());
        QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(Results(w), step.fields);
    }
    EXPECT_EQ(w.Calculation().CommonAncestorList.size(), 4u);

    // A new person 2 clears the results; the id field selects its text when it gets the focus.
    Type(w.txtRID[1], "11");
    // Fields(11) is eleven empty texts: results of the former pair must not stay beside a new
    // person.
    EXPECT_EQ(Results(w), Fields(11));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The focus goes to the other field first, so that the next line is a real change of focus and
    // the selection on entry takes place.
    w.txtRID[0]->setFocus();
    w.txtRID[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.txtRID[1]->selectedText(), "11");
    QTest::mouseClick(w.cmdSEARCH, Qt::LeftButton);
    EXPECT_EQ(Results(w), Fields({"", "Not Related ", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(frmJQVWRCLCTest, IdsPickedFromTheNameListAndEscKeepsTheField) {
    frmJQVWRCLC& w = RelCalc(0);
    // The picker is modal and the click does not return until it closes, so what to do in it has
    // to be set up before the click.
    testing::WhenModalIsUp<frmJQVWList>([](frmJQVWList& picker) { ClickLine(picker, 2); });
    QTest::mouseClick(w.cmdLIST[0], Qt::LeftButton);
    // The picker lists the persons by id from row 0, so row 2 is person 3. In the same way id 4
    // below is found at row 3.
    EXPECT_EQ(w.txtRID[0]->text(), "3");
    EXPECT_EQ(w.txtValue[0]->text(), "Carl SMITH");

    Type(w.txtRID[1], "4");
    int preselected = -1;
    testing::WhenModalIsUp<frmJQVWList>([&preselected](frmJQVWList& picker) {
        preselected = picker.ListIndex();
        QTest::keyClick(&picker, Qt::Key_Escape);
    });
    QTest::mouseClick(w.cmdLIST[1], Qt::LeftButton);
    EXPECT_EQ(preselected, 3) << "the picker opens at the id in the field";
    EXPECT_EQ(w.txtRID[1]->text(), "4");
    EXPECT_EQ(w.txtValue[1]->text(), "Cora SMITH");

    QTest::mouseClick(w.cmdSEARCH, Qt::LeftButton);
    EXPECT_EQ(w.txtValue[3]->text(), "Sister ");
    EXPECT_EQ(w.txtValue[6]->text(), "Adam SMITH");
}

TEST_F(frmJQVWRCLCTest, AnIdAboveTheCountClearsTheNameAndSearchKeepsThePreviousPerson) {
    frmJQVWRCLC& w = RelCalc(3);
    Type(w.txtRID[1], "4");
    // The text is set in one go on purpose. Typed key by key, it would pass through 9, which is a
    // person in this file and would take Cora's place as person 2.
    w.txtRID[1]->setText("99");
    EXPECT_EQ(w.txtValue[1]->text(), "");
    EXPECT_EQ(w.txtRID[1]->text(), "99");
    QTest::mouseClick(w.cmdSEARCH, Qt::LeftButton);
    EXPECT_EQ(w.txtValue[3]->text(), "Sister ") << "person 2 is still Cora";
    EXPECT_EQ(w.txtValue[5]->text(), "1");
    // A text that is not a plain number is written again as the number it starts with.
    Type(w.txtRID[1], "05");
    // The typed "05" is turned into the number 5 and written back without the zero.
    EXPECT_EQ(w.txtRID[1]->text(), "5");
    EXPECT_EQ(w.txtValue[1]->text(), "Cyril SMITH");
    // An id outside the file is passed over quietly, with no message to answer.
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(frmJQVWRCLCTest, ARuleRenamesOnlyAndALineTypeSearchesAgain) {
    frmJQVWRCLC& w = RelCalc(10);
    Type(w.txtRID[1], "3");
    QTest::mouseClick(w.cmdSEARCH, Qt::LeftButton);
    Fields shown = Results(w);
    EXPECT_EQ(shown[1], "Grand Father ");
    Choose(w.cboRULE, 2);
    // Just the name is changed in the copy; the comparison then shows that the other ten fields
    // stayed as they were and no new search moved them.
    shown[1] = " Grandfather ";
    EXPECT_EQ(Results(w), shown);
    EXPECT_EQ(state().ProgramContext.RelationshipSetting & kRelationshipRuleMask, 2);

    // Persons 14 and 15 are related through their mother Mia, so the line type decides whether a
    // search finds them.
    Type(w.txtRID[0], "14");
    Type(w.txtRID[1], "15");
    QTest::mouseClick(w.cmdSEARCH, Qt::LeftButton);
    EXPECT_EQ(w.txtValue[6]->text(), "Mia WHITE");
    Choose(w.cboTYPE, 2);
    EXPECT_EQ(Results(w), Fields({"", "Not Related ", "", "", "", "", "", "", "", "", ""}));
    // The setting holds both lists in one number: rule 2 plus line type 2 times 4 makes 10, which
    // is 0A.
    EXPECT_EQ(state().ProgramContext.RelationshipSetting, 0x0A);
    Choose(w.cboTYPE, 1);
    EXPECT_EQ(w.txtValue[6]->text(), "Mia WHITE") << "Matrilineal keeps the mother";
}

TEST_F(frmJQVWRCLCTest, TheMenuRoutesTakeTheSettingAndReturnClosesTheFamilyFile) {
    // SetUp has registered the windows already. Clearing the registry shows the menu commands as
    // they are before that: they can be found but are not available.
    ClearRegistry();
    const MenuCommand* relationships = FindMenuCommand("mnuJQVWMainRel", 30);
    const MenuCommand* utilities = FindMenuCommand("mnuJQVWMainU60", 20);
    ASSERT_NE(relationships, nullptr);
    ASSERT_NE(utilities, nullptr);
    EXPECT_FALSE(MenuCommandAvailable(*relationships));
    RegisterRelationsWindows();
    EXPECT_TRUE(MenuCommandAvailable(*relationships));
    EXPECT_TRUE(MenuCommandAvailable(*utilities));

    // Rule 1 plus line type 2 times 4 makes 9. Both lists must show it when the window opens, and
    // the search must leave out mothers.
    state().ProgramContext.RelationshipSetting = 0x09;  // Civil, Patrilineal
    for (const MenuCommand* item : {relationships, utilities}) {
        RunMenuCommand(*item);
        frmJQVWRCLC& w = Calculator();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(FormIsOpen(forms::RCLC));
        EXPECT_EQ(w.txtRID[0]->text(), "");
        EXPECT_EQ(w.Calculation().Person1, 0);
        EXPECT_EQ(w.cboRULE->currentText(), "Civil");
        EXPECT_EQ(w.cboTYPE->currentText(), "Patrilineal");
        EXPECT_TRUE(w.Calculation().SkipMothers);
        EXPECT_EQ(state().FamilyFileOpen, -1) << "opened for reading";

        // Without an editor to return to, Return closes the family file.
        QTest::mouseClick(w.cmdRETURN, Qt::LeftButton);
        // Lets the closing finish before the next route opens the calculator again.
        QApplication::processEvents();
        EXPECT_FALSE(FormIsOpen(forms::RCLC));
        EXPECT_EQ(state().FamilyFileOpen, 0);
        EXPECT_NE(GetSettingNumber("frmRCLC", "TOP", 0), 0);
    }
}

TEST_F(frmJQVWRCLCTest, AnEditorsRELCalcOpensItWithTheEditorsPersonAndGetsControlBack) {
    FakeEditor personEditor;
    FakeEditor spouseEditor;
    personEditor.Register("frmJQVWUPDT");
    spouseEditor.Register("frmJQVWSpse");
    Open(FamilyFileMode::Write);
    SetFormOpen(forms::UPDT);

    frmJQVWRCLC& w = RelCalc(8);
    EXPECT_EQ(w.txtRID[0]->text(), "8");
    EXPECT_EQ(w.txtValue[0]->text(), "Dan SMITH");
    EXPECT_EQ(w.Calculation().Person1, 8);
    EXPECT_FALSE(personEditor.window.isEnabled());
    // Closing the window directly must give control back to the editor just as Return does.
    w.close();
    EXPECT_TRUE(personEditor.window.isEnabled());
    // The file was opened for writing by the editor, so the calculator may not close it, unlike
    // the menu routes with no editor behind them.
    EXPECT_EQ(state().FamilyFileOpen, -1) << "the editor keeps the family file";
    QApplication::processEvents();

    // With the spouse editor open too, the calculator stands over the spouse editor.
    SetFormOpen(forms::Spse);
    frmJQVWRCLC& again = RelCalc(2);
    EXPECT_EQ(again.txtValue[0]->text(), "Eve JONES");
    EXPECT_EQ(spouseEditor.disabled, 1);
    // Still the one call from the first part: with both flags set, the calculator picks the spouse
    // editor and does not touch the other.
    EXPECT_EQ(personEditor.disabled, 1) << "the person editor is left alone";
    QTest::mouseClick(again.cmdRETURN, Qt::LeftButton);
    EXPECT_EQ(spouseEditor.enabled, 1);
    EXPECT_EQ(personEditor.enabled, 1);
    EXPECT_EQ(state().FamilyFileOpen, -1);
    // The flags were set by hand, so they are cleared by hand as well.
    ClearFormOpen(forms::Spse);
    ClearFormOpen(forms::UPDT);
}

TEST_F(frmJQVWRCLCTest, TheLayoutAndThePlace) {
    QMainWindow main;
    // The calculator finds the main window by its object name, so a plain window with this name is
    // enough to place it.
    main.setObjectName("mnuJQVWMain");
    main.setGeometry(150, 100, 600, 400);
    main.show();
    // Read after show(), when the frame with its borders is known.
    const QRect mainFrame = main.frameGeometry();

    frmJQVWRCLC& w = RelCalc(5);
    EXPECT_EQ(w.size(), QSize(TwipsToPixels(5430), TwipsToPixels(4200)));
    // Centred across the main window. With 15 twips to a pixel, 600 pixels are 9000 twips; 9000
    // less 5430, halved, is 1785, or 119 pixels from the left of the frame.
    EXPECT_EQ(w.x(), TwipsToPixels(PixelsToTwips(mainFrame.x()) +
                                   (PixelsToTwips(main.width()) - 5430) / 2));
    EXPECT_EQ(w.y(), TwipsToPixels(PixelsToTwips(mainFrame.y()) + 1435));
    // A resize has no effect, since the window is held at its design size.
    w.resize(700, 500);
    EXPECT_EQ(w.size(), QSize(TwipsToPixels(5430), TwipsToPixels(4200))) << "the design size";

    for (int n : {0, 1, 3, 6, 10, 12})
        EXPECT_TRUE(testing::AdvancesAlike(w.txtValue[n]->font())) << n;
    for (QLineEdit* field : {w.txtRID[0], w.txtRID[1], w.txtValue[9], w.txtValue[11]})
        EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    for (int n : {2, 5, 7, 8})
        EXPECT_EQ(w.txtValue[n]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << n;
    EXPECT_EQ(w.txtRID[0]->maxLength(), 5);
    EXPECT_TRUE(w.txtValue[3]->isReadOnly());
    EXPECT_TRUE(w.cmdSEARCH->isDefault());
    EXPECT_EQ(w.txtValue[3]->geometry(), QRect(TwipsToPixels(1800), TwipsToPixels(1920),
                                               TwipsToPixels(2415), TwipsToPixels(285)));

    // The words for no relationship and for the same person, and names under the three rules,
    // fit the relationship field.
    const QFontMetrics metrics(w.txtValue[3]->font());
    // A line edit keeps a small margin beside its text, so 4 pixels are taken off the width before
    // the names are measured.
    const int room = w.txtValue[3]->contentsRect().width() - 4;
    const std::vector<std::string>& words = state().Tables.RelationshipCodes;
    for (std::int16_t rule = 0; rule < 3; ++rule) {
        // The rule is not an argument of FormatRelationshipName; it is read from the shared
        // setting, which therefore has to change with each round.
        state().ProgramContext.RelationshipSetting = rule;
        for (auto [a, b] : {std::pair<std::int16_t, std::int16_t>{0, -1},
                            {0, 0},
                            {-2, -2},
                            {-2, 1},
                            {-3, -2},
                            {-1, 2},
                            {-3, 1}}) {
            const std::string name = FormatRelationshipName("L", "F", a, b, words);
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(name)), room)
                << rule << ": " << name;
        }
    }

    state().ProgramContext.RelationshipSetting = 0;  // Common, as the rule list shows
    Type(w.txtRID[1], "10");
    QTest::mouseClick(w.cmdSEARCH, Qt::LeftButton);
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWRCLC").isEmpty());

    // The place is saved at unload and used at the next load.
    w.move(TwipsToPixels(1500), TwipsToPixels(900));
    frmJQVWRCLC::UnloadWindow();
    frmJQVWRCLC& reloaded = RelCalc(0);
    // The main window is still there, so this also shows that a saved place wins over the one
    // worked out from the main window.
    EXPECT_EQ(reloaded.pos(), QPoint(TwipsToPixels(1500), TwipsToPixels(900)));
}

}  // namespace
}  // namespace jqv
