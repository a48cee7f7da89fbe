/*
 * Checks which message groups are in memory after loading, a program switch, a change of prefix
 * and a damaged file. The init file says which groups count, the definition file supplies their
 * messages, and LoadMessageGroup brings them into a pool whose cells FindMessage returns. Results
 * are read from the shared state, where -1 means true or success and 0 the opposite. The tests
 * load INITIAL first, except the one about freeing groups that were not loaded.
 */
#include "core/MessageGroups.h"

#include "core/DefinitionFixtures.h"
#include "core/InitDataFile.h"
#include "core/MessageDefinitionFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

using testing::Group;
using testing::Message;

// The two files differ on purpose: GONE is listed but has no messages, and MISC has messages but
// is not listed.
class MessageGroupsTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        WriteFile(
            "JQVWINIT.DAT",
            BuildInitDataFile({testing::GroupsSection({"XXXX", "INIT", "LIST", "RELR", "GONE"})}));
        WriteFile("JQVMSGS.MDF",
                  BuildMessageDefinitionFile(
                      {Group("XXXX", {Message("M000", 'Q', '\r', "Code [MVAR] is unknown"),
                                      Message("M021", ' ', ' ', "The list [MVAR] is full."),
                                      Message("M024", 'Q', '\r', "Group [MVAR] is not defined")}),
                       Group("INIT", {Message("M001", ' ', ' ', "Starting")}),
                       Group("LIST", {Message("M005", 'Q', 'Y', "Print the list? (Y/N)"),
                                      Message("M006", 'Q', 'N', "")}),
                       Group("RELR", {Message("M001", ' ', ' ', "Relationship report")}),
                       Group("MISC", {Message("M001", ' ', ' ', "not listed in GROUPS")})}));
        OpenInitSection("INIT");
        ReadMessageGroupsSection();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a group
        // list that was not read.
        ASSERT_EQ(state().LastStatus, -1);
        // Matches the file name JQVMSGS.MDF. A configured prefix that differs from this one makes
        // the next load start over, as the DEU test shows.
        state().ProgramContext.LoadedMessagePrefix = "JQV";
    }
    // Only for groups in the list: the index goes straight into the array without a check.
    bool Loaded(const char* code) {
        return state().Messages.MessageGroups[FindMessageGroup(code)].Loaded == -1;
    }
    // Asks for both signs of success, the flag and a cell above 0. Since the cell starts at 0, a
    // search that sets nothing counts as not found.
    bool Found(const char* code) {
        std::int16_t cell = 0;
        FindMessage(code, cell);
        return state().FoundFlag == -1 && cell > 0;
    }
};

TEST_F(MessageGroupsTest, InitialWithTheLoadAllRuleLoadsEveryGroup) {
    state().ProgramContext.LoadAllDefinitions = -1;
    LoadMessageGroup("INITIAL");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().Messages.AllDefinitionsLoaded, -1);
    for (const char* g : {"XXXX", "INIT", "LIST", "RELR"})
        EXPECT_TRUE(Loaded(g)) << g;
    // A listed group the file does not have is an empty group.
    EXPECT_EQ(state().Messages.MessageGroups[FindMessageGroup("GONE")].Head, 0);
    // LIST is not the current program's group; its message is found because the rule loaded all
    // the groups.
    EXPECT_TRUE(Found("LISTM005"));
    EXPECT_EQ(state().MessageVars.ShownMessageCode, "LISTM005");
    EXPECT_FALSE(Found("GONEM001"));
    EXPECT_FALSE(Found("MISCM001"));
    EXPECT_FALSE(ChannelOpen(1));
    EXPECT_EQ(state().Messages.Pool.Size(), state().Messages.LoadedMdfHeader.EntryTotal);

    // With the load-all rule a program switch frees nothing.
    StartProgramContext("JQVRELR");
    EXPECT_TRUE(Loaded("INIT"));
    EXPECT_TRUE(Loaded("LIST"));
}

// Messages found in turn, more of them than are kept as found, each give their own text, found
// again or anew; a freed group's messages are found no more.
TEST_F(MessageGroupsTest, MessagesFoundInTurnGiveTheirOwnTexts) {
    state().ProgramContext.LoadAllDefinitions = -1;
    LoadMessageGroup("INITIAL");
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"XXXXM000", "Code [MVAR] is unknown"},      {"XXXXM021", "The list [MVAR] is full."},
        {"XXXXM024", "Group [MVAR] is not defined"}, {"INITM001", "Starting"},
        {"LISTM005", "Print the list? (Y/N)"},       {"RELRM001", "Relationship report"}};
    // Reads the text through the cell just returned, so a cell remembered for another code would
    // show up as the wrong text.
    const auto textOf = [](const char* code) {
        std::int16_t cell = 0;
        FindMessage(code, cell);
        EXPECT_EQ(state().MessageVars.ShownMessageCode, code);
        return std::string(ReadStoredMessage(state().Messages.Pool.Texts[cell]).Text);
    };
    // The first round looks the codes up for the first time, the later ones repeat them after the
    // others have had their turn.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases)
            EXPECT_EQ(textOf(c.code), c.text) << c.code << " round " << round;
        // Two lookups out of turn: LISTM005 comes back after one other code, XXXXM021 after five
        // other lookups.
        EXPECT_EQ(textOf("LISTM005"), "Print the list? (Y/N)");
        EXPECT_EQ(textOf("XXXXM021"), "The list [MVAR] is full.");
    }
    // LISTM005 was found moments ago, so its remembered place must go together with the group.
    FreeMessageGroup("LIST");
    EXPECT_FALSE(Found("LISTM005"));
    EXPECT_TRUE(Found("XXXXM021"));
}

TEST_F(MessageGroupsTest, WithoutTheRuleOnlyCommonAndCurrentGroupsStay) {
    // The load-all rule is not set here, so INITIAL brings in only the common group XXXX and INIT.
    LoadMessageGroup("INITIAL");
    EXPECT_EQ(state().Messages.AllDefinitionsLoaded, 0);
    EXPECT_TRUE(Loaded("XXXX"));
    EXPECT_TRUE(Loaded("INIT"));
    EXPECT_FALSE(Loaded("LIST"));
    EXPECT_FALSE(Found("LISTM005"));

    // The letters after JQV name the group. The switch loads LIST and frees INIT, the group of the
    // program before, while XXXX stays.
    StartProgramContext("JQVLIST");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(Loaded("LIST"));
    EXPECT_FALSE(Loaded("INIT"));
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVLIST");
    // JQVINIT is what the state holds as the current program after INITIAL, before the first
    // switch.
    EXPECT_EQ(state().ProgramContext.PreviousProgramName, "JQVINIT");
    EXPECT_EQ(state().ProgramContext.CurrentMessageGroup, FindMessageGroup("LIST"));
    EXPECT_TRUE(Found("LISTM005"));

    // A message found before its group is freed is found no more.
    StartProgramContext("JQVRELR");
    EXPECT_FALSE(Loaded("LIST"));
    EXPECT_FALSE(Found("LISTM005"));
    EXPECT_TRUE(Loaded("RELR"));
    EXPECT_TRUE(Loaded("XXXX"));

    // The same program again loads and frees nothing.
    const int cells = state().Messages.Pool.Size();
    StartProgramContext("JQVRELR");
    EXPECT_TRUE(Loaded("RELR"));
    EXPECT_EQ(state().Messages.Pool.Size(), cells);
    // The names still move on although nothing is loaded: the current program, JQVRELR, becomes
    // the previous one too.
    EXPECT_EQ(state().ProgramContext.PreviousProgramName, "JQVRELR");
}

TEST_F(MessageGroupsTest, AProgramWithoutAGroupIsRefused) {
    LoadMessageGroup("INITIAL");
    // The refusal is shown as a message that waits for a key, so Enter is supplied beforehand.
    Ui().Answer(13);
    StartProgramContext("JQVNONE");
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM025"));
    EXPECT_EQ(state().MessageVars.PGMNAME, "JQVNONE");
    // A refused switch leaves the current program as it was; the rejected name appears only in
    // PGMNAME.
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVINIT");
}

TEST_F(MessageGroupsTest, UnlistedGroupIsReported) {
    LoadMessageGroup("INITIAL");
    Ui().Answer(13);
    std::int16_t index = 9;
    // MISC is in the definition file, but the list from the init file decides. The report is
    // message XXXXM024 with the group's name as MVAR.
    LoadMessageGroup("MISC", index);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("Group MISC is not defined"));
}

TEST_F(MessageGroupsTest, EmptyMessageKeepsItsAnswerFlagAndDefault) {
    state().ProgramContext.LoadAllDefinitions = -1;
    LoadMessageGroup("INITIAL");
    state().SingleKeyTable = {"\x02", "Y", "N"};
    Ui().AnswerEnter();
    // LISTM006 has no text but is still a question with the default N. It differs from ShowMessage
    // with an empty string, which closes the window: here the code is found and Enter answers "N".
    ShowMessage("LISTM006");
    ASSERT_EQ(Ui().Shown().size(), 1u);
    EXPECT_EQ(Ui().Shown()[0].text, "");
    EXPECT_TRUE(Ui().Shown()[0].question);
    EXPECT_EQ(state().AnswerText, "N");
    EXPECT_TRUE(AnsweredNo());
}

TEST_F(MessageGroupsTest, PrefixChangeRereadsTheDirectoryAndReloadsTheCommonGroups) {
    LoadMessageGroup("INITIAL");
    std::int16_t cell = 0;
    FindMessage("XXXXM021", cell);
    // The stored row has seven characters before the text.
    EXPECT_EQ(state().Messages.Pool.Texts[cell].substr(7), "The list [MVAR] is full.");
    WriteFile("DEUMSGS.MDF",
              BuildMessageDefinitionFile({Group("XXXX", {Message("M021", ' ', ' ', "Liste voll")}),
                                          Group("INIT", {}),
                                          Group("LIST", {Message("M005", 'Q', 'J', "Drucken?")})}));
    // Only the configured prefix changes; the next load notices the difference. Asking for LIST
    // alone therefore also brings in XXXX again, from the new file.
    state().Configuration.MessagePrefix = "DEU";
    LoadMessageGroup("LIST");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ProgramContext.LoadedMessagePrefix, "DEU");
    EXPECT_TRUE(Loaded("XXXX"));
    EXPECT_TRUE(Loaded("LIST"));
    // The cell is looked up again because the earlier one belongs to the pool as it was before the
    // reload.
    FindMessage("XXXXM021", cell);
    EXPECT_EQ(state().Messages.Pool.Texts[cell].substr(7), "Liste voll");
}

TEST_F(MessageGroupsTest, DamagedMessageFilesLeaveNoHalfLoadedGroup) {
    const std::string good = ReadFile("JQVMSGS.MDF");
    // Takes the bytes by value, so each case damages its own copy. The low byte goes first: 20000
    // is 0x4E20 and is written as 20 4E.
    auto patch16 = [](std::string b, std::size_t at, std::int16_t v) {
        b[at] = static_cast<char>(v & 0xff);
        b[at + 1] = static_cast<char>((v >> 8) & 0xff);
        return b;
    };
    // A header of 10 bytes, then entries of 10 bytes each. LIST is the third, after XXXX and INIT,
    // so it starts at 30, with its count at 36 and its position at 38. The directory cut at 25
    // bytes ends in the middle of the second entry.
    const std::size_t list = 10 + 2 * 10;  // the LIST directory entry
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated rows", good.substr(0, good.size() - 45)},
        {"truncated directory", good.substr(0, 25)},
        {"count too large", patch16(good, list + 6, 20000)},
        {"negative count", patch16(good, list + 6, -3)},
        {"position past the end", patch16(good, list + 8, 30000)},
        {"directory count too large", patch16(good, 4, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind. The group list goes with it, which is why it is
        // read again before the load.
        ResetState();
        Ui().Clear();
        OpenInitSection("INIT");
        ReadMessageGroupsSection();
        state().ProgramContext.LoadAllDefinitions = -1;
        WriteFile("JQVMSGS.MDF", c.bytes);
        Ui().Answer(27);
        LoadMessageGroup("INITIAL");
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_FALSE(ChannelOpen(1));
        // Groups read before the damage was met may stay loaded. One that is not marked loaded
        // must have no first cell, or a search could run into a partly read chain.
        for (const LoadedMessageGroup& g : state().Messages.MessageGroups)
            if (g.Loaded == 0) {
                EXPECT_EQ(g.Head, 0) << g.GroupCode;
            }
    }
}

// Nothing has been loaded at this point. LIST is a listed group, NONE is not even in the list, and
// freeing either still reports success.
TEST_F(MessageGroupsTest, FreeingAGroupThatIsNotLoadedSucceeds) {
    FreeMessageGroup("LIST");
    EXPECT_EQ(state().LastStatus, -1);
    FreeMessageGroup("NONE");
    EXPECT_EQ(state().LastStatus, -1);
}

}  // namespace
}  // namespace jqv
