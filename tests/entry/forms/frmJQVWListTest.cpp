/*
 * Checks the person picker through its own controls: the order and text of its lines, what a pick
 * or a cancel leaves behind, the select list, relationship texts, and the place and size it
 * stores. The tests run in two ways. SelectName blocks until the picker is left, so a
 * WhenModalIsUp handler that reads the list and clicks has to be registered first; ShowNames
 * returns with the picker still up, so the test body works on it directly. Results come back
 * through the id argument and the shared state. A second fixture checks the line text and order
 * from a person in memory, without the window.
 */
#include "entry/forms/frmJQVWList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "app/forms/DesktopUserInterface.h"
#include "core/GetData.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "core/forms/frmJQVWMsgD.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/PersonRecord.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"
#include "support/FixedPitch.h"
#include "support/Screenshot.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

using testing::TestFamilyFile;
using testing::TestPerson;

// Five persons whose orders differ by sequence.
TestFamilyFile Fixture() {
    // A person's id is the position here, counted from 1, and the expected id lists rest on that,
    // so a new person belongs at the end. The missing years matter too: Mary has only a death
    // year, Bob only a birth year, and Zoe neither.
    TestFamilyFile layout;
    layout.Persons = {
        {.Surname = "SMITH",
         .GivenNames = "John",
         .Sex = 'M',
         .BirthYear = 1900,
         .DeathYear = 1970},
        {.Surname = "BROWN", .GivenNames = "Mary", .Sex = 'F', .DeathYear = 1980},
        {.Surname = "ADAMS", .GivenNames = "Zoe", .Sex = 'F'},
        {.Surname = "SMITH", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1926, .DeathYear = 9999},
        {.Surname = "CLARK", .GivenNames = "Bob", .Sex = 'M', .BirthYear = 1950},
    };
    return layout;
}

class frmJQVWListTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build(Fixture());
        // The person count as the main window leaves it after its test of the family file.
        Open(FamilyFileMode::Read);
        CloseFamilyFile();
    }
    // The picker stays loaded after a pick or a cancel, so it is unloaded here, before the base
    // class takes its environment down; otherwise the next test would meet this one's window.
    void TearDown() override {
        frmJQVWList::UnloadWindow();
        StoreTestEnvironment::TearDown();
    }

    // Gives the loaded picker again on later calls, which is how a test reads the window after
    // SelectName has returned. After a close it would load a new one, so a test for an unloaded
    // picker must ask Loaded() instead.
    static frmJQVWList& Picker() { return frmJQVWList::Load(); }

    static std::vector<std::int16_t> Ids() {
        std::vector<std::int16_t> ids;
        for (const auto& line : Picker().Lines())
            ids.push_back(line.Id);
        return ids;
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& line : Picker().Lines())
            texts.push_back(line.Text);
        return texts;
    }

    // Clicks line row of the list.
    static void ClickLine(frmJQVWList& picker, int row) {
        // Rows count from 0. visualRect answers in viewport coordinates, so the click goes to the
        // viewport and not to the list widget itself.
        QListView* list = picker.lstBOX;
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(frmJQVWListTest, TheSequencesOrderTheListAndAClickReturnsThePerson) {
    struct Sequence {
        int index;
        std::vector<std::int16_t> order;
        std::string firstLine;
    } sequences[] = {
        {0, {1, 2, 3, 4, 5}, "    1 John SMITH (1900-1970)"},
        {1, {3, 2, 5, 4, 1}, "ADAMS, Zoe [3]"},
        {2, {4, 5, 1, 2, 3}, "Ann SMITH (1926-9999) [4]"},
    };
    // The handler clicks row 1, so the id returned must be the second of the expected order. With
    // sequence 1 the order is 3, 2, 5, 4, 1 and the pick returns 2, Mary BROWN.
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.index);
        std::vector<std::int16_t> order;
        std::string firstLine;
        testing::WhenModalIsUp<frmJQVWList>([&](frmJQVWList& picker) {
            picker.SortSEQ->setCurrentIndex(s.index);
            order = Ids();
            firstLine = Texts().front();
            EXPECT_TRUE(picker.isVisible()) << "a new sequence keeps the picker open";
            ClickLine(picker, 1);
        });
        // Starts at 0, which is no person's id, so a pick that returned nothing would show.
        std::int16_t id = 0;
        Picker().SelectName(id);
        EXPECT_EQ(order, s.order);
        EXPECT_EQ(firstLine, s.firstLine);
        EXPECT_EQ(state().AnswerKey, 13);
        EXPECT_EQ(id, s.order[1]);
        EXPECT_FALSE(Picker().isVisible()) << "hidden after the pick";
        EXPECT_TRUE(FormIsOpen(forms::List)) << "and still loaded";
    }
}

TEST_F(frmJQVWListTest, TheLinesShowLifeYearsOnlyWhenThereAreAny) {
    std::vector<std::string> lines;
    testing::WhenModalIsUp<frmJQVWList>([&lines](frmJQVWList& picker) {
        lines = Texts();
        QTest::keyClick(&picker, Qt::Key_Escape);
    });
    std::int16_t id = 0;
    Picker().SelectName(id);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "    1 John SMITH (1900-1970)",
                         "    2 Mary BROWN (-1980)",
                         "    3 Zoe ADAMS",
                         "    4 Ann SMITH (1926-9999)",
                         "    5 Bob CLARK (1950-)",
                     }));
    // The count is right-aligned in five places, like the id at the start of a line.
    EXPECT_EQ(Picker().NameCNT->text(), "    5");
    EXPECT_EQ(Picker().windowTitle(), "JQVWLIST - Name List");
}

TEST_F(frmJQVWListTest, ThePreselectedPersonIsSelectedAndCancelKeepsTheId) {
    for (bool useEsc : {false, true}) {
        SCOPED_TRACE(useEsc);
        int selected = -1;
        testing::WhenModalIsUp<frmJQVWList>([&selected, useEsc](frmJQVWList& picker) {
            // Id 4 stands in row 3, as the list is in id order and rows count from 0.
            selected = picker.ListIndex();
            if (useEsc) {
                QTest::keyClick(&picker, Qt::Key_Escape);
            } else {
                QTest::mouseClick(picker.cmdCANCEL, Qt::LeftButton);
            }
        });
        std::int16_t id = 4;
        Picker().SelectName(id);
        EXPECT_EQ(selected, 3);
        EXPECT_EQ(state().AnswerKey, 27);
        EXPECT_EQ(id, 4);
    }
    // In a fresh picker, an id that is not in the list selects nothing.
    frmJQVWList::UnloadWindow();
    // Starts at 0 so that the -1 expected below can only come from the handler.
    int selected = 0;
    testing::WhenModalIsUp<frmJQVWList>([&selected](frmJQVWList& picker) {
        selected = picker.ListIndex();
        // Closing the window counts as a cancel, with AnswerKey 27 and the id untouched, but
        // unlike Esc or the cancel button it also unloads the picker.
        picker.close();
    });
    std::int16_t id = 99;
    Picker().SelectName(id);
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(id, 99);
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(frmJQVWList::Loaded(), nullptr) << "closing unloads the picker";
}

TEST_F(frmJQVWListTest, TheSelectListHoldsOnlyTheSelectedPersons) {
    Picker().ShowNames(-1);
    EXPECT_EQ(Picker().windowTitle(), "JQVWLIST - Select List");
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(Picker().NameCNT->text(), "    0");

    // The index is the person id, so entry 0 belongs to nobody and its 2 must add no line. Entries
    // 2 and 4 are not zero, which gives the ids 2 and 4.
    state().Selection.SelectionFlags = {2, 0, 1, 0, 2, 0};
    // The 0 does not bring back all persons here: the select list already up stays and is filled
    // from the new flags. Only the switch button below leaves it.
    Picker().ShowNames(0);
    EXPECT_EQ(Ids(), (std::vector<std::int16_t>{2, 4}));
    // In the name list a click only selects.
    ClickLine(Picker(), 1);
    EXPECT_TRUE(Picker().isVisible());
    EXPECT_EQ(Picker().ListIndex(), 1);

    // The switch goes back to all persons, in the sequence last used there.
    QTest::mouseClick(Picker().cmdSWITCH, Qt::LeftButton);
    EXPECT_EQ(Picker().windowTitle(), "JQVWLIST - Name List");
    EXPECT_EQ(Ids().size(), 5u);
}

TEST_F(frmJQVWListTest, RelationshipTextsFollowTheStyleAndMarkLinksNotByBlood) {
    state().RelationWords = state().Tables.RelationshipCodes;
    MainWindowState& d = state().MainWindow;
    d.RelationCodesValid = -1;
    // With this style a line ends in the relationship text in brackets. The expected text is made
    // by RelationshipText itself, so the test checks its place in the line and not the wording.
    d.RelationshipStyle = 1;
    // Person 1 the father of the base person, person 5 a child reached through an adoption.
    d.RelationshipWorkCodes = {0, 256, 0, 0, 0, 1 + 128};
    Picker().ShowNames(0);
    const std::vector<std::string> lines = Texts();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "    1 John SMITH (1900-1970) [" + RelationshipText(256, 'M') + "]");
    EXPECT_EQ(lines[0].find(" [*"), std::string::npos);
    EXPECT_NE(lines[4].find(" [*"), std::string::npos);
    EXPECT_EQ(lines[2], "    3 Zoe ADAMS") << "no code, no brackets";
    EXPECT_EQ(state().ProgramContext.RelationshipSetting & 0x03, 0);

    d.RelationshipStyle = 4;  // None
    // Only the style has changed, not the persons, so the list is marked stale for the next
    // ShowNames to build the lines again.
    d.NameListStale = -1;
    Picker().ShowNames(0);
    for (const std::string& line : Texts())
        EXPECT_EQ(line.find('['), std::string::npos) << line;
}

TEST_F(frmJQVWListTest, ThePickerKeepsItsPlaceAndSize) {
    Picker().ShowNames(0);
    const QSize minimum = Picker().minimumSize();
    // One pixel is 15 twips: 5000 / 15 gives 333 whole pixels, and 333 * 15 is 4995.
    EXPECT_EQ(minimum.width() * 15, 4995);  // 5000 twips in whole pixels
    Picker().move(40, 30);
    Picker().resize(500, 300);
    // The list follows the window: 375 twips narrower and 900 lower.
    EXPECT_NEAR(Picker().lstBOX->width() * 15, 500 * 15 - 375, 15);
    EXPECT_NEAR(Picker().lstBOX->height() * 15, 300 * 15 - 900, 15);
    EXPECT_TRUE(testing::AdvancesAlike(Picker().lstBOX->font()));
    EXPECT_FALSE(testing::SaveScreenshot(Picker(), "frmJQVWList").isEmpty());
    // The settings are read only after the close. They hold twips, so the move to 40, 30 is stored
    // as Left 600 and Top 450, and 500 by 300 pixels as 7500 by 4500.
    Picker().close();
    EXPECT_FALSE(FormIsOpen(forms::List));
    EXPECT_EQ(GetSetting("frmLIST", "Top"), "450");
    EXPECT_EQ(GetSetting("frmLIST", "Left"), "600");
    EXPECT_EQ(GetSetting("frmLIST", "Width"), "7500");
    EXPECT_EQ(GetSetting("frmLIST", "Height"), "4500");
}

TEST_F(frmJQVWListTest, TheGetDataDialogTakesTheBaseIdFromThePicker) {
    UseUserInterface(std::make_unique<DesktopUserInterface>());
    // Both handlers are registered before GetBRID, which blocks while the dialog is up. The
    // dialog's list button then opens the picker on top of it, and row 2 in id order is person 3.
    testing::WhenModalIsUp<frmJQVWMsgD>(
        [](frmJQVWMsgD& dialog) { QTest::mouseClick(dialog.cmdLIST, Qt::LeftButton); });
    testing::WhenModalIsUp<frmJQVWList>([](frmJQVWList& picker) { ClickLine(picker, 2); });
    std::int16_t id = 0;
    GetBRID(id);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(state().AnswerKey, 13);
}

// The lines themselves, from a person in memory.
class PersonListLinesTest : public testing::TestEnvironment {
protected:
    // PersonLineText takes no person; it reads the store's current one, which is set here. The
    // record is cleared first so that nothing of an earlier case stays in it.
    static void UsePerson(const char* surname, const char* given, std::int16_t born,
                          std::int16_t died) {
        PersonRecord& p = Store().CurrentPerson;
        p = PersonRecord{};
        p.Surname = Fit(surname, kSurnameWidth);
        p.GivenNames = Fit(given, kGivenNamesWidth);
        p.BirthYear = born;
        p.DeathYear = died;
    }
};

// The cases cover the edges: an id padded to five places only where it leads the line, the largest
// 16-bit id, and a negative birth year with no death year, which shows no brackets at all.
TEST_F(PersonListLinesTest, EachSequenceBuildsItsLine) {
    struct Case {
        std::int16_t sequence;
        std::int16_t id;
        std::int16_t born, died;
        const char* line;
    } cases[] = {
        {0, 12, 1850, 1901, "   12 Eve HALL (1850-1901)"},
        {1, 12, 1850, 1901, "HALL, Eve (1850-1901) [12]"},
        {2, 12, 0, 0, "Eve HALL [12]"},
        {2, 32767, 0, 1901, "Eve HALL (-1901) [32767]"},
        {0, 9999, -5, 0, " 9999 Eve HALL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UsePerson("HALL", "Eve", c.born, c.died);
        EXPECT_EQ(PersonLineText(c.sequence, c.id, false), c.line);
    }
}

// The lines compare as " 9999 Eve HALL" and "10000 Eve HALL". The leading blank sorts before the
// "1"; without the padding "10000" would come before "9999".
TEST_F(PersonListLinesTest, FourDigitIdsSortBeforeFiveDigitIds) {
    UsePerson("HALL", "Eve", 0, 0);
    const PersonListLine fourDigits{PersonLineText(0, 9999, false), 9999};
    const PersonListLine fiveDigits{PersonLineText(0, 10000, false), 10000};
    EXPECT_TRUE(ListOrder(fourDigits, fiveDigits));
    EXPECT_FALSE(ListOrder(fiveDigits, fourDigits));
}

}  // namespace
}  // namespace jqv
