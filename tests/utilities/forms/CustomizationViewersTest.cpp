// The system table viewer and the message group viewer over the compiled definition files and a
// small set: the list lines, the tables and groups they open, and their RETURN buttons.

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

#include "core/MessageGroups.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Settings.h"
#include "platform/qt/QtText.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "utilities/ViewerFixtures.h"
#include "utilities/forms/GridView.h"
#include "utilities/forms/UtilitiesRegistration.h"
#include "utilities/forms/frmJQVWMSGS.h"
#include "utilities/forms/frmJQVWTABL.h"

namespace jqv {
namespace {

using Tables = SingleWindow<frmJQVWTABL>;
using Groups = SingleWindow<frmJQVWMSGS>;

class CustomizationViewersTest : public testing::TestEnvironment {
protected:
    void TearDown() override {
        Tables::Unload();
        Groups::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClearRegistry();
        TestEnvironment::TearDown();
    }

    template <typename Window>
    static Window& Open(const char* mode) {
        state().Programs.CustomizationMode = mode;
        Window& w = SingleWindow<Window>::Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    static frmJQVWTABL& OpenTables() { return Open<frmJQVWTABL>("TABLS"); }
    static frmJQVWMSGS& OpenGroups() { return Open<frmJQVWMSGS>("MSGS"); }

    // Double-clicks the first column of a list row.
    static void DoubleClickRow(QTableWidget& grid, int row) { DoubleClickCell(grid, row, 1); }
    static void DoubleClickCell(QTableWidget& grid, int row, int column) {
        const QPoint centre = grid.visualItemRect(grid.item(row, column)).center();
        // The press that comes before the double-click.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre);
    }
    // The row of the list grid whose first column holds name.
    static int RowOf(const QTableWidget& grid, const std::string& name) {
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (CellText(grid, r, 1) == name) return r;
        }
        return -1;
    }
    static std::vector<std::string> Headings(const QTableWidget& grid) {
        std::vector<std::string> headings;
        for (int c = 0; c < grid.columnCount(); ++c)
            headings.push_back(FromQString(grid.horizontalHeaderItem(c)->text()));
        return headings;
    }
    static std::vector<std::string> Row(const QTableWidget& grid, int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.columnCount(); ++c)
            cells.push_back(CellText(grid, row, c));
        return cells;
    }
};

class CompiledViewersTest : public CustomizationViewersTest {
protected:
    void SetUp() override {
        CustomizationViewersTest::SetUp();
        testing::LoadCompiledDefinitionFiles(Folder());
        ASSERT_TRUE(Ui().Shown().empty());
    }
};

TEST_F(CompiledViewersTest, TheTableListShowsEverySystemTable) {
    frmJQVWTABL& w = OpenTables();
    EXPECT_EQ(w.windowTitle(), "JQVWTABL - JQV Customization");
    EXPECT_EQ(w.ListLines(), (std::vector<std::string>{
                                 "TABLES    0  18Directory of the system tables",
                                 "ERRMSGS   0  26Run-time error texts",
                                 "RELRULES  0   3Relationship naming rules",
                                 "RELCODES  0  34Relationship words",
                                 "GENDER    0   3Sex codes",
                                 "REFERENC  0   9Report reference kinds and ranks",
                                 "UCTRAN    0  35Upper-case translations",
                                 "SOUNDEX   0  69Soundex classes of accented letters",
                                 "EVENTS    0  33Event codes",
                                 "SINGLKEY  0  22Single-key answers",
                                 "RPTOPTS   0 177Report options: types and defaults",
                                 "SORTSEQ   0 132Collating sequence of the name index",
                                 "PRINTERS  0   5Printer types",
                                 "WORKTYPE  0   4Work file types",
                                 "GEDCOM    0 101GEDCOM tags by dialect",
                                 "MAILMERG  0  29Mail-merge column names",
                                 "GROUPS    0  22Message groups",
                                 "REPORTS   0  39Report and utility setups",
                             }));
    EXPECT_TRUE(w.ListFrame->isVisible());
    EXPECT_FALSE(w.ItemFrame->isVisible());
    EXPECT_EQ(FromQString(w.PrefixBox->text()), "JQV");
    EXPECT_EQ(FromQString(w.Data[0]->text()),
              std::to_string(state().Tables.LoadedTdfHeader.EntryTotal));
    EXPECT_EQ(FromQString(w.Data[1]->text()),
              std::to_string(state().Tables.LoadedTdfHeader.FileSize));
    EXPECT_EQ(Headings(*w.ListGrid),
              (std::vector<std::string>{"", "TABLE", "CHG", "SIZE", "DESCRIPTION"}));
    ASSERT_EQ(w.ListGrid->rowCount(), 18);
    EXPECT_EQ(Row(*w.ListGrid, 10),
              (std::vector<std::string>{"11", "RPTOPTS", "  0", " 177",
                                        "Report options: types and defaults"}));
    EXPECT_EQ(state().MessageVars.PGMNAME, "JQVTABL");
    EXPECT_TRUE(Ui().Shown().empty());
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWTABL").isEmpty());
}

TEST_F(CompiledViewersTest, TablesOpenInTheirColumns) {
    frmJQVWTABL& w = OpenTables();
    DoubleClickRow(*w.ListGrid, RowOf(*w.ListGrid, "GENDER"));
    ASSERT_TRUE(w.ItemFrame->isVisible());
    EXPECT_FALSE(w.ListFrame->isVisible());
    EXPECT_EQ(FromQString(w.ItemNameBox->text()), "GENDER");
    EXPECT_EQ(FromQString(w.Data[2]->text()), "3");
    EXPECT_EQ(FromQString(w.Data[3]->text()), "Sex codes");
    EXPECT_EQ(Headings(*w.ItemGrid),
              (std::vector<std::string>{"", "SEQ", "CODE", "LABEL", "   Description"}));
    EXPECT_EQ(Row(*w.ItemGrid, 1),
              (std::vector<std::string>{"2", "2", "F", "Female", "Female person"}));
    EXPECT_EQ(w.ItemGrid->horizontalHeaderItem(2)->textAlignment(), Qt::AlignCenter);
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWTABL-GENDER").isEmpty());

    w.Buttons[4]->click();  // RETURN to the list
    EXPECT_TRUE(w.ListFrame->isVisible());
    EXPECT_FALSE(w.ItemFrame->isVisible());

    DoubleClickRow(*w.ListGrid, RowOf(*w.ListGrid, "RELCODES"));
    EXPECT_EQ(FromQString(w.ItemNameBox->text()), "RELCODES");
    EXPECT_EQ(Headings(*w.ItemGrid),
              (std::vector<std::string>{"", "SEQ", "ABR", "LABEL", "   Description"}));
    ASSERT_EQ(w.ItemGrid->rowCount(), 34);
    EXPECT_EQ(Row(*w.ItemGrid, 2),
              (std::vector<std::string>{"3", "03", "FA", "Father", " parent, male"}));
    EXPECT_EQ(w.ItemGrid->item(2, 1)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The last column takes what the others and the scroll bar leave of the grid's width.
    QCoreApplication::processEvents();
    int width = 0;
    for (int c = 0; c < w.ItemGrid->columnCount(); ++c)
        width += w.ItemGrid->columnWidth(c);
    EXPECT_NEAR(width, w.ItemGrid->viewport()->width(), 2);
}

TEST_F(CompiledViewersTest, TheListReturnUnloadsTheWindow) {
    frmJQVWTABL& w = OpenTables();
    w.Buttons[3]->click();
    EXPECT_EQ(Tables::Loaded(), nullptr);
    EXPECT_NE(GetSetting("frmTABL", "Top"), "");
}

TEST_F(CompiledViewersTest, TheGroupListShowsEveryEntryOfGroups) {
    frmJQVWMSGS& w = OpenGroups();
    EXPECT_EQ(w.windowTitle(), "JQVWMSGS - JQV Customization");
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
    ASSERT_EQ(w.ListLines().size(), 22u);
    const auto countOf = [](const char* code) {
        const LoadedMessageGroup& g = state().Messages.MessageGroups[FindMessageGroup(code)];
        return g.MessageCount;
    };
    char xxxx[64];
    std::snprintf(xxxx, sizeof xxxx, "XXXX  0 %3dCommon messages", countOf("XXXX"));
    EXPECT_EQ(w.ListLines()[0], xxxx);
    EXPECT_EQ(w.ListLines()[20], "TABL  0   2System tables");
    EXPECT_EQ(w.ListLines()[21], "MSGS  0  0 Message groups");
    EXPECT_EQ(w.ListLines()[1], "INIT  0  0 Start-up");
    EXPECT_EQ(FromQString(w.PrefixBox->text()), "JQV");
    EXPECT_EQ(Headings(*w.ListGrid),
              (std::vector<std::string>{"", "MGRP", "CHG", "MSGCT", "   Description"}));
    EXPECT_EQ(state().MessageVars.PGMNAME, "JQVMSGS");
    EXPECT_TRUE(Ui().Shown().empty()) << "the MSGS group starts quietly";
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWMSGS").isEmpty());
}

TEST_F(CompiledViewersTest, AGroupOpensAndAGroupWithoutMessagesStaysShut) {
    frmJQVWMSGS& w = OpenGroups();
    DoubleClickRow(*w.ListGrid, RowOf(*w.ListGrid, "MSGS"));
    EXPECT_TRUE(w.ListFrame->isVisible());
    EXPECT_FALSE(w.ItemFrame->isVisible());

    DoubleClickRow(*w.ListGrid, RowOf(*w.ListGrid, "TABL"));
    ASSERT_TRUE(w.ItemFrame->isVisible());
    EXPECT_EQ(FromQString(w.ItemNameBox->text()), "TABL");
    EXPECT_EQ(FromQString(w.Data[2]->text()), "2");
    EXPECT_EQ(FromQString(w.Data[3]->text()), "System tables");
    EXPECT_EQ(Headings(*w.ItemGrid),
              (std::vector<std::string>{"", "CODE", "R", "D", "T", "   Description"}));
    EXPECT_EQ(Row(*w.ItemGrid, 1),
              (std::vector<std::string>{"2", "M011", "Q", "N", "0",
                                        "[FILENAME] Has an Unsupported Table File Version...Use "
                                        "It Anyway? (Y/N)"}));
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWMSGS-TABL").isEmpty());

    w.Buttons[4]->click();
    EXPECT_TRUE(w.ListFrame->isVisible());
    EXPECT_FALSE(w.ItemFrame->isVisible());
    w.Buttons[5]->click();  // Print of the group frame does nothing
    w.Buttons[3]->click();
    EXPECT_EQ(Groups::Loaded(), nullptr);
}

TEST_F(CompiledViewersTest, RegisteredForTheCustomizationMenu) {
    RegisterUtilitiesWindows();
    for (const char* name : {"frmJQVWTABL", "frmJQVWMSGS"}) {
        const WindowEntry* entry = FindWindow(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_FALSE(entry->Flag.has_value());
    }
    state().Programs.CustomizationMode = "TABLS";
    EXPECT_TRUE(ShowWindow("frmJQVWTABL"));
    ASSERT_NE(Tables::Loaded(), nullptr);
    EXPECT_TRUE(FindWindow("frmJQVWTABL")->Unload());
    EXPECT_EQ(Tables::Loaded(), nullptr);
    // The programs register with the others in RegisterPrograms, not with the windows.
    EXPECT_EQ(FindProgram("VLDT"), nullptr);
}

// The small set: a table without a layout, a changed one, one that is not in the file.
class SmallViewersTest : public CustomizationViewersTest {
protected:
    void SetUp() override {
        CustomizationViewersTest::SetUp();
        testing::WriteSmallDefinitionFiles();
    }
};

TEST_F(SmallViewersTest, ATableWithoutALayoutOpensWhole) {
    frmJQVWTABL& w = OpenTables();
    EXPECT_EQ(Row(*w.ListGrid, 2),
              (std::vector<std::string>{"3", "NOLAYOUT", "  5", "+  2", "A table of its own"}));
    DoubleClickRow(*w.ListGrid, RowOf(*w.ListGrid, "MISSING"));
    EXPECT_FALSE(w.ItemFrame->isVisible());

    DoubleClickRow(*w.ListGrid, RowOf(*w.ListGrid, "NOLAYOUT"));
    ASSERT_TRUE(w.ItemFrame->isVisible());
    EXPECT_EQ(Headings(*w.ItemGrid), (std::vector<std::string>{"", "   TABLE DATA"}));
    EXPECT_EQ(Row(*w.ItemGrid, 1), (std::vector<std::string>{"2", "second row"}));
}

TEST_F(SmallViewersTest, AnEmptyTableStaysInTheList) {
    frmJQVWTABL& w = OpenTables();
    DoubleClickRow(*w.ListGrid, RowOf(*w.ListGrid, "EMPTY"));
    EXPECT_TRUE(w.ListFrame->isVisible());
    EXPECT_FALSE(w.ItemFrame->isVisible());
    // Only the name column opens.
    DoubleClickCell(*w.ListGrid, RowOf(*w.ListGrid, "GENDER"), 3);
    EXPECT_TRUE(w.ListFrame->isVisible());
}

TEST_F(SmallViewersTest, ThePlaceIsKept) {
    frmJQVWTABL& w = OpenTables();
    w.move(300, 200);
    w.Buttons[3]->click();
    EXPECT_EQ(GetSetting("frmTABL", "Top"), std::to_string(200 * 15));
    EXPECT_EQ(GetSetting("frmTABL", "Left"), std::to_string(300 * 15));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmJQVWTABL& again = OpenTables();
    EXPECT_EQ(again.pos(), QPoint(300, 200));
}

}  // namespace
}  // namespace jqv
