// Select files: the layout written by "SAVE" and SaveSelectFile, the operations that load and
// combine stored selections, the files that are refused, and files read after the family file
// grew or shrank.

#include "relations/SelectFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Text.h"
#include "relations/BaseSet.h"
#include "relations/SelectFileOperations.h"
#include "relations/SelectFileState.h"
#include "relations/SelectionFixture.h"
#include "relations/SelectionServices.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using testing::Flags;
using testing::SurnameRule;

// Sends a selection and its rules out through "SAVE" or SaveSelectFile and compares the bytes on
// disk with a header built field by field. The same file is then loaded, combined with another
// selection, or altered to see what is refused. Persons have to be built first, because the family
// file's creation stamp goes into the header and is compared on reading. Flags hold one value per
// person, 1 for primary and 2 for secondary, and after a load element 0 holds the lowest id. The
// counters in the shared SelectionState are checked along with the flags.
class SelectFileTest : public testing::SelectionFixture {
protected:
    // TheSelectFileBaseSetTakesTheHeaderCounts installs a base set, so the selection services are
    // cleared after each test, ahead of the fixture's own teardown.
    void TearDown() override {
        ClearSelectionServices();
        SelectionFixture::TearDown();
    }

    // The header a saved file should carry, written field by field.
    std::string SavedHeader(std::uint8_t rules, std::uint8_t bits, std::int16_t persons,
                            std::int16_t primary, std::int16_t secondary, std::int16_t lowest,
                            std::int16_t highest) const {
        // The stamp is taken from the store at the time of the call, so call this after
        // BuildPersons.
        const FamilyFileStamp& stamp = Store().NameHeader.Created;
        ByteWriter out;
        // Bytes 0 to 2 are checked on reading: a change to the 'W', the 5 or the 2 gets the file
        // refused with XXXXM033.
        out.U8('W');
        out.U8(5);
        out.U8(2);
        out.I16(stamp.Year);
        out.I16(stamp.MonthDay);
        out.I16(stamp.Time);
        out.I16(kToday.year);
        out.I16(static_cast<std::int16_t>(kToday.month * 100 + kToday.day));
        // These four letters, at offset 13, follow the current program's name; a save under
        // JQVVLDT writes VLDT here.
        out.Raw("INIT");
        out.U8(0);
        // The rule count, at offset 18, decides where the values begin: 32 + 159 * rules bytes
        // into the file.
        out.U8(rules);
        out.U8(bits);
        out.I16(persons);
        out.I16(primary);
        out.I16(secondary);
        out.I16(static_cast<std::int16_t>(primary + secondary));
        out.I16(lowest);
        // The lowest id is at offset 28 and the highest at 30, low byte first, which ends the
        // header at 32 bytes. Tests that patch header bytes depend on these offsets.
        out.I16(highest);
        return out.Take();
    }

    std::string SelectFile() const { return ReadFile("TEST.SEL"); }
    void WriteSelectFile(const std::string& bytes) const { WriteFile("TEST.SEL", bytes); }

    // Saves the flags as the select window does, with the rules and choices of rules_.
    void Save(const Flags& flags) {
        // SelectFILE saves the shared selection, not an argument, so the flags have to be placed
        // there first.
        SetSelection(flags);
        SelectFILE("SAVE", rules_);
    }
};

TEST_F(SelectFileTest, SaveWritesTheHeaderRulesAndValues) {
    BuildPersons(10);
    rules_.StoreRule(1, SurnameRule("SMI"));
    rules_.StoreRule(2, SurnameRule("=JONES"));
    rules_.SecondarySelectionBits = 16;
    Save({1, 1, 0, 2, 0, 1, 0, 0, 0, 0, 0});

    // Persons 1 and 5 are primary and 3 is secondary, so the lowest id is 1 and the highest 5.
    // Five values follow the two rules although there are ten persons: the file stops at the
    // highest selected id. The explicit length 5 keeps the zero bytes, the first of which would
    // otherwise end the literal.
    EXPECT_EQ(SelectFile(),
              SavedHeader(2, 16, 10, 2, 1, 1, 5) + EncodeSelectRule(SurnameRule("SMI")) +
                  EncodeSelectRule(SurnameRule("=JONES")) + std::string("\x01\x00\x02\x00\x01", 5));
    EXPECT_EQ(dialogs_, (std::vector<std::string>{"SELECT FULL"}));
    const SelectionState& sel = state().Selection;
    EXPECT_EQ(sel.SelectedCount, 3);
    EXPECT_EQ(sel.SelectedPrimaryCount, 2);
    EXPECT_EQ(sel.SelectedSecondaryCount, 1);
    EXPECT_EQ(SelectFiles().SelectHeader.Status, 2);
}

TEST_F(SelectFileTest, AnEmptySelectionIsSavedWithItsRulesAndNoValues) {
    BuildPersons(4);
    // A new window: rule 1 blank and in use.
    Save({0, 0, 0, 0, 0});
    // With nobody selected the lowest id is 32767 and the highest 0, so no value bytes follow. The
    // blank rule still takes its 159 bytes.
    EXPECT_EQ(SelectFile(), SavedHeader(1, 0, 4, 0, 0, 32767, 0) + EncodeSelectRule(SelectRule{}));

    SetSelection({1, 1, 1, 1, 1});
    SelectFILE("LOAD", rules_);
    // Element 0 receives the stored lowest id even when that is 32767, so code that starts from it
    // must expect a number beyond the person count.
    EXPECT_EQ(Selection(), (Flags{32767, 0, 0, 0, 0}));
    EXPECT_EQ(state().Selection.SelectedCount, 0);
    EXPECT_EQ(state().Selection.SelectedHighId, 0);
}

TEST_F(SelectFileTest, SaveSelectFileWritesValuesWithoutRules) {
    BuildPersons(6);
    state().ProgramContext.CurrentProgramName = "JQVVLDT";
    // Unlike "SAVE", this writes a value for each of the 6 persons, including person 6 after the
    // highest id 5. Three values are not zero, yet the header counts two primary persons and no
    // secondary ones.
    SaveSelectFile({0, 0, 3, 0, 4, 1, 0}, 6);
    std::string expected =
        SavedHeader(0, 0, 6, 2, 0, 2, 5) + std::string("\x00\x03\x00\x04\x01\x00", 6);
    expected.replace(13, 4, "VLDT");
    EXPECT_EQ(SelectFile(), expected);
    EXPECT_TRUE(Ui().WasShown("XXXXM060"));
    EXPECT_FALSE(Ui().MessageWindowOpen());

    // Values other than 1 and 2 are read back as they were stored.
    Flags flags;
    std::int32_t last = -1;
    LoadSelectFile(flags, last);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(flags, (Flags{2, 0, 3, 0, 4, 1, 0}));
}

TEST_F(SelectFileTest, SaveThenLoadRestoresFlagsCountersRulesAndChoices) {
    BuildPersons(8);
    rules_.StoreRule(1, SurnameRule("SMI"));
    rules_.StoreRule(2, SurnameRule("~JONES"));
    rules_.SecondarySelectionBits = 2 | 64;
    Save({2, 0, 2, 1, 0, 0, 1, 0, 0});

    // The receiving model starts with a rule in slot 5 and choice 8, so the load has to clear what
    // the file does not hold as well as fill in rules 1 and 2.
    SelectRuleModel other;
    other.Reset();
    other.StoreRule(5, SurnameRule("X"));
    other.SecondarySelectionBits = 8;
    SetSelection({0, 1, 1, 1, 1, 1, 1, 1, 1});
    SelectFILE("LOAD", other);

    EXPECT_EQ(Selection(), (Flags{2, 0, 2, 1, 0, 0, 1, 0, 0}));
    const SelectionState& sel = state().Selection;
    EXPECT_EQ(sel.SelectedCount, 3);
    EXPECT_EQ(sel.SelectedPrimaryCount, 2);
    EXPECT_EQ(sel.SelectedSecondaryCount, 1);
    EXPECT_EQ(sel.SelectedLowId, 2);
    EXPECT_EQ(sel.SelectedHighId, 6);
    EXPECT_EQ(other.HighestRule, 2);
    EXPECT_EQ(other.Rules[1], SurnameRule("SMI"));
    EXPECT_EQ(other.Rules[2], SurnameRule("~JONES"));
    EXPECT_EQ(other.Rules[5], SelectRule{});
    EXPECT_EQ(other.RuleMask[2], rulemask::kSurname);
    EXPECT_EQ(other.RuleMask[5], 0);
    EXPECT_EQ(other.SecondarySelectionBits, 2 | 64);
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(SelectFileTest, StoredSelectionsCombineWithTheCurrentOne) {
    BuildPersons(8);
    struct CombineCase {
        const char* operation;
        Flags stored;   // saved first (ids 1 to 8)
        Flags current;  // the selection then
        Flags result;   // element 0 the lowest id
        std::int32_t primary, secondary;
    };
    // In the first case person 1 is 2 in the file and 1 now, and ends as 1; person 2 is 2 on both
    // sides and stays 2. Under "AND" person 2 is 2 in the file and 1 now, and leaves. Under "EXCL"
    // persons 1 and 3 are in the file and go, while 2, 4 and 6 remain.
    const CombineCase cases[] = {
        // Primary wins; where neither side is primary the values are joined.
        {"MERG",
         {0, 2, 2, 0, 1, 2, 0, 0, 0},
         {0, 1, 2, 1, 0, 0, 0, 0, 0},
         {1, 1, 2, 1, 1, 2, 0, 0, 0},
         3,
         2},
        // The persons above the stored highest id stay and are counted.
        {"MERG",
         {0, 0, 2, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 1, 2},
         {2, 0, 2, 0, 0, 0, 0, 1, 2},
         1,
         2},
        // Only persons in both stay; primary on one side and secondary on the other leaves.
        {"AND",
         {0, 1, 2, 1, 0, 1, 0, 0, 0},
         {0, 1, 1, 0, 1, 1, 0, 1, 0},
         {1, 1, 0, 0, 0, 1, 0, 0, 0},
         2,
         0},
        {"EXCL",
         {0, 1, 0, 2, 0, 0, 0, 0, 0},
         {0, 1, 1, 2, 2, 0, 1, 0, 0},
         {2, 0, 1, 0, 2, 0, 1, 0, 0},
         2,
         1},
        {"LOAD",
         {0, 0, 0, 2, 0, 0, 0, 0, 0},
         {0, 1, 1, 1, 1, 1, 1, 1, 1},
         {3, 0, 0, 2, 0, 0, 0, 0, 0},
         0,
         1},
    };
    // The first save finds no file to replace and asks nothing, so an answer queued for it would
    // be left over for a later question.
    bool saved = false;
    for (const CombineCase& c : cases) {
        // Each save after the first replaces the file.
        if (saved) Ui().Answer('Y');
        saved = true;
        Save(c.stored);
        SetSelection(c.current);
        SelectFILE(c.operation, rules_);
        EXPECT_EQ(Selection(), c.result) << c.operation;
        const SelectionState& sel = state().Selection;
        EXPECT_EQ(sel.SelectedPrimaryCount, c.primary) << c.operation;
        EXPECT_EQ(sel.SelectedSecondaryCount, c.secondary) << c.operation;
        EXPECT_EQ(sel.SelectedCount, c.primary + c.secondary) << c.operation;
    }
}

TEST_F(SelectFileTest, AndDropsPersonsAboveTheStoredHighestId) {
    BuildPersons(8);
    // The file holds three values, up to person 3. Persons 5 and 7 have no stored value and count
    // as absent from the file, where "MERG" would keep them.
    Save({0, 1, 0, 1, 0, 0, 0, 0, 0});
    SetSelection({0, 1, 0, 1, 0, 1, 0, 1, 0});
    SelectFILE("AND", rules_);
    EXPECT_EQ(Selection(), (Flags{1, 1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state().Selection.SelectedHighId, 3);
}

TEST_F(SelectFileTest, FilesOfOtherKindsAndFamilyFilesAreRefused) {
    BuildPersons(4);
    Save({0, 1, 1, 0, 0});
    const std::string saved = SelectFile();
    struct RefusedCase {
        const char* what;
        std::size_t offset;
        char byte;
        const char* message;
    };
    // Offset 3 is the low byte of the stamp's year and 8 the high byte of its time, so a
    // difference at either end of the stamp is enough for XXXXM034.
    const RefusedCase cases[] = {
        {"not a work file", 0, 'X', "XXXXM033"},
        {"another kind of work file", 1, 3, "XXXXM033"},
        {"unfinished", 2, '\xff', "XXXXM033"},
        {"another family file's", 3, 0x11, "XXXXM034"},
        {"another family file's time", 8, 0x7f, "XXXXM034"},
    };
    for (const RefusedCase& c : cases) {
        // Starts again from the saved bytes, so a case has one wrong byte and its message cannot
        // come from an earlier change.
        std::string bytes = saved;
        bytes[c.offset] = c.byte;
        WriteSelectFile(bytes);
        SetSelection({0, 0, 0, 1, 1});
        rules_.SecondarySelectionBits = 4;
        Ui().Clear();
        Ui().AnswerEnter();
        SelectFILE("LOAD", rules_);
        EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{c.message})) << c.what;
        EXPECT_EQ(Selection(), (Flags{0, 0, 0, 1, 1})) << c.what;
        EXPECT_EQ(state().Selection.SelectedCount, 2) << c.what;
        EXPECT_EQ(rules_.SecondarySelectionBits, 4) << c.what;
    }
}

TEST_F(SelectFileTest, ReadsStopAtTheStoredHighestIdAndAtThePersonCount) {
    BuildPersons(10);
    // Persons 1, 6 and 9 are selected, so the file holds nine values. The family files rebuilt
    // below still pass the stamp check, which is what lets this file be loaded after the person
    // count changes.
    Save({0, 1, 0, 0, 0, 0, 2, 0, 0, 1, 0});
    // The family file grew: the values end at the stored highest id.
    BuildPersons(15);
    SelectFILE("LOAD", rules_);
    EXPECT_EQ(Selection(), (Flags{1, 1, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state().Selection.SelectedHighId, 9);

    // It shrank below that id: the values end at the person count.
    BuildPersons(7);
    state().Selection.SelectionFlags.assign(8, 0);
    SelectFILE("LOAD", rules_);
    // Seven of the nine values are read: 1 and 6 remain, person 9 is gone, and the count is 2
    // rather than the header's 3.
    EXPECT_EQ(Selection(), (Flags{1, 1, 0, 0, 0, 0, 2, 0}));
    EXPECT_EQ(state().Selection.SelectedCount, 2);

    Flags flags(8, 0);
    std::int32_t last = 0;
    LoadSelectFile(flags, last);
    // The result is the highest id found among the values read, not the stored 9 nor the person
    // count 7.
    EXPECT_EQ(last, 6);
}

TEST_F(SelectFileTest, AFileShorterThanItsHeaderSaysChangesNothing) {
    BuildPersons(10);
    rules_.StoreRule(1, SurnameRule("SMI"));
    Save({0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0});
    const std::string saved = SelectFile();
    SelectRuleModel other;
    other.Reset();
    other.SecondarySelectionBits = 8;

    // The whole file is 32 + 159 + 9 = 200 bytes and this one has 199, so the header and the rule
    // are readable and just the last value is lacking. Even so, nothing from the readable part may
    // be taken over.
    WriteSelectFile(saved.substr(0, saved.size() - 1));
    SetSelection({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    Ui().AnswerEnter();
    SelectFILE("LOAD", other);
    ASSERT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM030"}));
    EXPECT_EQ(state().MessageVars.NVAR[1], 62);
    EXPECT_EQ(Selection(), (Flags{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(other.HighestRule, 1);
    EXPECT_EQ(other.SecondarySelectionBits, 8);

    Ui().AnswerEnter();
    Flags flags(11, 0);
    std::int32_t last = 7;
    LoadSelectFile(flags, last);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(flags, Flags(11, 0));

    // A header cut short is a file error too.
    WriteSelectFile(saved.substr(0, 20));
    Ui().AnswerEnter();
    SelectFILE("MERG", other);
    EXPECT_EQ(Selection(), (Flags{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SelectFileTest, MoreThanTenRulesFillTheTenSlots) {
    BuildPersons(3);
    Save({0, 1, 0, 0});
    std::string bytes = SelectFile();
    // Skips the 32-byte header and the single rule of 159 bytes, which leaves the value of person
    // 1.
    const std::string values = bytes.substr(32 + 159);
    bytes.resize(32);
    // Byte 18 is the rule count. The reader has to pass over rules 11 and 12 to reach the value
    // behind them; the selection at the end proves that it did.
    bytes[18] = 12;
    for (int n = 1; n <= 12; ++n) {
        bytes += EncodeSelectRule(SurnameRule("R" + std::to_string(n)));
    }
    WriteSelectFile(bytes + values);

    SelectFILE("LOAD", rules_);
    EXPECT_EQ(rules_.HighestRule, 10);
    EXPECT_EQ(rules_.Rules[10], SurnameRule("R10"));
    EXPECT_EQ(rules_.Rules[kHoldRule], SelectRule{});
    EXPECT_EQ(Selection(), (Flags{1, 1, 0, 0}));
}

TEST_F(SelectFileTest, ACancelledDialogOrAReplaceRefusedChangesNothing) {
    BuildPersons(3);
    Save({0, 1, 0, 0});
    const std::string saved = SelectFile();

    cancelDialog_ = true;
    SetSelection({0, 0, 1, 1});
    for (const char* operation : {"SAVE", "LOAD", "MERG", "AND", "EXCL"}) {
        SelectFILE(operation, rules_);
        EXPECT_EQ(Selection(), (Flags{0, 0, 1, 1})) << operation;
        EXPECT_EQ(state().AnswerKey, 27) << operation;
    }
    EXPECT_TRUE(Ui().Shown().empty());

    cancelDialog_ = false;
    // The dialog now succeeds and the file exists, so "SAVE" asks before replacing it, and 'N'
    // keeps the old bytes.
    Ui().Answer('N');
    SelectFILE("SAVE", rules_);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM002"}));
    EXPECT_EQ(SelectFile(), saved);
}

TEST_F(SelectFileTest, AMissingFileIsReported) {
    BuildPersons(3);
    SetSelection({0, 1, 0, 0});
    Ui().AnswerEnter();
    SelectFILE("LOAD", rules_);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM030"}));
    EXPECT_EQ(state().MessageVars.NVAR[1], 53);
    EXPECT_EQ(Selection(), (Flags{0, 1, 0, 0}));
    // Quiet, nothing is said.
    Ui().Clear();
    OpenSelectFile(Quietly(WorkFileMode::Read));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty());
    EXPECT_EQ(dialogs_.size(), 1u);
}

TEST_F(SelectFileTest, TheMenuAsksForOperationsUntilEsc) {
    BuildPersons(4);
    Save({0, 0, 1, 0, 0});
    SetSelection({0, 1, 0, 0, 1});
    int shown = 0;
    // "9" is no operation; "3" merges; then Esc.
    Ui().Answer('9');
    Ui().Answer('3');
    Ui().AnswerEsc();
    SelectFILE("", rules_, [&shown] { ++shown; });
    // The menu is put up three times: at the start, after the '9' and after the merge. The
    // callback runs for the merge, but not for the '9' or Esc.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"LISTM009", "LISTM009", "LISTM009"}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Selection(), (Flags{1, 1, 1, 0, 1}));

    // A cancelled file dialog ends the menu too.
    Ui().Clear();
    cancelDialog_ = true;
    Ui().Answer('2');
    SelectFILE("", rules_, [&shown] { ++shown; });
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"LISTM009"}));
    // The count carries on from the first menu: the callback ran once more although the dialog was
    // cancelled.
    EXPECT_EQ(shown, 2);
}

TEST_F(SelectFileTest, TheSelectFileBaseSetTakesTheHeaderCounts) {
    BuildPersons(6);
    InstallSelectFileBaseSet();
    EXPECT_TRUE(BaseSetAvailable(4));
    Save({0, 0, 2, 1, 0, 1, 1});
    std::int16_t kind = 4;
    BuildBaseSet(kind);
    const SelectionState& sel = state().Selection;
    EXPECT_EQ(sel.SelectionFlags, (Flags{2, 0, 2, 1, 0, 1, 1}));
    EXPECT_EQ(sel.SelectedPrimaryCount, 3);
    EXPECT_EQ(sel.SelectedSecondaryCount, 1);
    EXPECT_EQ(sel.SelectedCount, 4);
    EXPECT_EQ(sel.SelectedLowId, 2);
    EXPECT_EQ(sel.SelectedHighId, 6);

    // Ids of a header beyond the family file are taken within it.
    std::string bytes = SelectFile();
    bytes[28] = 0;
    bytes[29] = static_cast<char>(0x80);  // lowest -32768
    bytes[30] = 0x50;                     // highest 80
    WriteSelectFile(bytes);
    BuildBaseSet(kind);
    EXPECT_EQ(sel.SelectedLowId, 1);
    EXPECT_EQ(sel.SelectedHighId, 6);
    // Element 0 follows the bounded header value 1 although the lowest selected person is 2, so
    // the lowest id comes from the header without a recount.
    EXPECT_EQ(sel.SelectionFlags, (Flags{1, 0, 2, 1, 0, 1, 1}));
}

// The seed of the select file fuzz target is a file SaveSelectFile wrote; JQV_WRITE_FIXTURES=1
// writes it again.
TEST_F(SelectFileTest, TheFuzzSeedIsASavedSelection) {
    BuildPersons(6);
    SaveSelectFile({0, 1, 0, 2, 1, 0, 3}, 6);
    const std::filesystem::path seed =
        std::filesystem::path(JQV_FUZZ_SEEDS_DIR) / "fuzz_select_file";
    // Setting the variable to any value, even an empty one, rewrites the seed before the
    // comparison. Without it, a change to the saved layout makes this test fail until the seed is
    // written anew.
    if (std::getenv("JQV_WRITE_FIXTURES") != nullptr) {
        std::filesystem::create_directories(seed.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the read below
        // sees the complete file.
        std::ofstream(seed, std::ios::binary) << SelectFile();
    }
    std::ifstream in(seed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(SelectFile(), bytes);
}

}  // namespace
}  // namespace jqv
