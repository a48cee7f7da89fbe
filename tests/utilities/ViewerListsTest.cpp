// The list lines and grids of the customization viewers, over a small set of definition files.

#include <gtest/gtest.h>

#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "support/TestEnvironment.h"
#include "utilities/MessageGroupList.h"
#include "utilities/SystemTableList.h"
#include "utilities/ViewerFixtures.h"

namespace jqv {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class ViewerListsTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        testing::WriteSmallDefinitionFiles();
    }
    static std::vector<std::string> Headings(const GridContent& grid) {
        std::vector<std::string> headings;
        for (const GridColumn& column : grid.Columns)
            headings.push_back(column.Heading);
        return headings;
    }
};

TEST_F(ViewerListsTest, OneLinePerSystemTable) {
    EXPECT_EQ(BuildTableList(), (std::vector<std::string>{
                                    "TABLES    0   6Directory",
                                    "GENDER    0   2Sex codes",
                                    "NOLAYOUT  5+  2A table of its own",  // changed, flags 5
                                    "EMPTY     0   0No rows",
                                    "NODESC    0   1",                 // no entry in TABLES
                                    "MISSING   0   0Not in the file",  // not in the file
                                    "GROUPS    0   5Message groups",
                                }));
    EXPECT_TRUE(Ui().Shown().empty());
    EXPECT_TRUE(TableCanBeShown(FindSystemTable("NODESC")));
    EXPECT_FALSE(TableCanBeShown(FindSystemTable("MISSING")));
    EXPECT_FALSE(TableCanBeShown(FindSystemTable("EMPTY")));
    EXPECT_FALSE(TableCanBeShown(0));
    EXPECT_FALSE(TableCanBeShown(99));

    const GridContent list = TableListGrid(BuildTableList());
    EXPECT_EQ(Headings(list),
              (std::vector<std::string>{"", "TABLE", "CHG", "SIZE", "DESCRIPTION"}));
    EXPECT_EQ(list.Rows[2],
              (std::vector<std::string>{"3", "NOLAYOUT", "  5", "+  2", "A table of its own"}));
}

TEST_F(ViewerListsTest, TablesAreCutIntoTheirColumns) {
    BuildTableList();
    const GridContent gender = TableGrid(FindSystemTable("GENDER"));
    EXPECT_EQ(Headings(gender),
              (std::vector<std::string>{"", "SEQ", "CODE", "LABEL", "   Description"}));
    EXPECT_EQ(gender.Rows,
              (Rows{{"1", "1", "M", "Male", "Men"}, {"2", "2", "F", "Female", "Women"}}));
    EXPECT_EQ(ColumnWidth(gender.Columns[4], 9000), 9000 - 2300);

    // A table without a layout shows each entry whole.
    const GridContent own = TableGrid(FindSystemTable("NOLAYOUT"));
    EXPECT_EQ(Headings(own), (std::vector<std::string>{"", "   TABLE DATA"}));
    EXPECT_EQ(own.Rows, (Rows{{"1", "first row"}, {"2", "second row"}}));

    // Columns without heading or text stay empty.
    const std::vector<GridColumn> soundex = TableColumns("SOUNDEX ");
    ASSERT_EQ(soundex.size(), 3u);
    EXPECT_EQ(soundex[2].Heading, "");
    EXPECT_EQ(soundex[2].Characters, kNoText);
    EXPECT_EQ(TableColumns("GEDCOM").size(), 7u);
    EXPECT_EQ(TableColumns("gender")[0].Heading, "   TABLE DATA");  // names match exactly

    EXPECT_TRUE(TableGrid(FindSystemTable("MISSING")).Rows.empty());
}

TEST_F(ViewerListsTest, OneLinePerEntryOfGroups) {
    EXPECT_EQ(BuildGroupList(), (std::vector<std::string>{
                                    "XXXX  0   2Common messages", "TABL  0   1System tables",
                                    "MSGS  0  0 Message groups",  // not in the message file
                                    "CHGD  1+  1Changed group",
                                    "NONE  0  0 Not a group",  // no such group
                                }));
    EXPECT_TRUE(Ui().Shown().empty());
    EXPECT_GT(GroupToShow("XXXX"), 0);
    EXPECT_EQ(GroupToShow("MSGS"), 0);
    EXPECT_EQ(GroupToShow("NONE"), 0);

    const GridContent list = GroupListGrid(BuildGroupList());
    EXPECT_EQ(Headings(list),
              (std::vector<std::string>{"", "MGRP", "CHG", "MSGCT", "   Description"}));
    EXPECT_EQ(list.Rows[3],
              (std::vector<std::string>{"4", "CHGD", "  1", "+  1", "Changed group"}));
}

TEST_F(ViewerListsTest, MessagesAreCutIntoCodeFlagsAndText) {
    BuildGroupList();
    const GridContent messages = MessageGrid(GroupToShow("XXXX"));
    EXPECT_EQ(Headings(messages),
              (std::vector<std::string>{"", "CODE", "R", "D", "T", "   Description"}));
    EXPECT_EQ(messages.Rows, (Rows{{"1", "M000", "Q", "\r", "0", "Message [MVAR] Not Found..."},
                                   {"2", "M005", "", "", "0", "Working..."}}));
}

}  // namespace
}  // namespace jqv
