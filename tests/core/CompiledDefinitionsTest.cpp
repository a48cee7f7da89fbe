// The definition files compiled from data/ at build time load whole, and hold what the loaders
// and the messages of these modules need.

#include <filesystem>

#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

// Checks that the built definition files pass through the real loaders without a message. SetUp
// copies the three files into the test's own folder, opens the INIT section and sets the table
// prefix and the load-all flag in the shared state. The tests then load the startup tables, the
// message groups or a whole section, and look at the tables left in the shared state. A LastStatus
// of -1 means success, so it is asserted before the next step builds on it.
class CompiledDefinitionsTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        for (const char* name : {"JQVWINIT.DAT", "JQVTABLE.TDF", "JQVMSGS.MDF"}) {
            std::filesystem::copy_file(testing::RuntimeFolder() / name, Folder() / name);
        }
        OpenInitSection("INIT");
        ASSERT_EQ(state().LastStatus, -1);
        state().ProgramContext.LoadAllDefinitions = -1;
        state().ProgramContext.LoadedTablePrefix = "JQV";
    }
};

TEST_F(CompiledDefinitionsTest, StartupTablesAndAllGroupsLoad) {
    LoadStartupTables();
    ASSERT_EQ(state().LastStatus, -1);
    ReadMessageGroupsSection();
    ASSERT_EQ(state().LastStatus, -1);
    LoadMessageGroup("INITIAL");
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(Ui().Shown().empty());

    const auto& keys = state().SingleKeyTable;
    // Keys count from 1, and this guard keeps the two reads below inside the table.
    ASSERT_GE(keys.size(), 23u);
    EXPECT_EQ(keys[1], "Y");
    EXPECT_EQ(keys[2], "N");
    EXPECT_GE(state().Tables.ErrorMessageCount, 20);
    EXPECT_FALSE(state().Tables.SingleKeyGroups.empty());
    EXPECT_EQ(state().Tables.GenderCodes.size() >= 3, true);

    for (const char* group :
         {"XXXX", "INIT", "UPDT", "LIST", "INDX", "TABL", "RELR", "GRPR", "REGR", "RPIX", "PRTC",
          "ACHT", "VBOX", "HBOX", "GDCM", "MLMG", "TTFL", "VLDT", "FILE"}) {
        // A loaded group has a positive index.
        EXPECT_GT(FindMessageGroup(group), 0) << group;
    }
    for (const char* code : {"XXXXM000", "XXXXM002", "XXXXM013", "XXXXM014", "XXXXM021", "XXXXM024",
                             "XXXXM025", "XXXXM030", "XXXXM033", "XXXXM035", "XXXXM036", "XXXXM037",
                             "XXXXM049", "XXXXM078", "XXXXM079", "TABLM010", "TABLM011"}) {
        std::int16_t cell = 0;
        // The lookup reports through FoundFlag, where -1 means found; the cell it fills in is not
        // checked.
        FindMessage(code, cell);
        EXPECT_EQ(state().FoundFlag, -1) << code;
    }
}

TEST_F(CompiledDefinitionsTest, FilesSectionHoldsFifteenEntries) {
    OpenInitSection("FILES");
    ASSERT_EQ(state().LastStatus, -1);
    for (int slot = 0; slot < 15; ++slot) {
        SCOPED_TRACE(slot);
        // An entry is four items read in order, so this one has to be read although its value is
        // not checked. The other three hold at most 8, 1 and 12 characters.
        InputItem(kInitChannel);
        EXPECT_LE(InputItem(kInitChannel).size(), 8u);
        EXPECT_LE(InputItem(kInitChannel).size(), 1u);
        EXPECT_LE(InputItem(kInitChannel).size(), 12u);
    }
    CloseAllChannels();
}

TEST_F(CompiledDefinitionsTest, EveryTableOfTheTablesSectionLoads) {
    LoadStartupTables();
    ASSERT_EQ(state().LastStatus, -1);
    std::int16_t index = 0;
    LoadSystemTable("ALL", index, 0);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(Ui().Shown().empty());
    const SystemTablesState& t = state().Tables;
    for (int i = 1; i <= t.SystemTableCount; ++i) {
        const ListDescriptor& d = t.SystemTableLists[i];
        // A table is loaded exactly when the directory gives it a position. One without a position
        // must have no rows, while a loaded one has as many as its Count.
        EXPECT_EQ(d.Loaded != 0, t.SystemTableDirectory[i].Position != 0) << d.Name;
        EXPECT_EQ(static_cast<int>(SystemTableRows(static_cast<std::int16_t>(i)).size()),
                  d.Loaded != 0 ? d.Count : 0)
            << d.Name;
    }
}

}  // namespace
}  // namespace jqv
