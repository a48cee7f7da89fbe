// Opening index files: checking, reading and creating, and every way a file on disk can be
// wrong (missing, foreign, empty, truncated, damaged counts or key words, ids out of range or
// repeated, persons out of the order the key definition gives them). A failed open leaves the
// shared index state as it was and the family file closed.

#include "relations/IndexFile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ProgramRunScope.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Text.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexState.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using testing::IndexFileBytes;

// Surname, Given Name descending 20, Birth Date, then the ID.
const std::vector<std::int16_t> kWords = {1 * 256 + 10, 2 * 256 + 128 + 20, 3 * 256 + 4,
                                          kIdKeyWord};

class IndexFileTest : public testing::IndexTestEnvironment {
protected:
    void SetUp() override {
        IndexTestEnvironment::SetUp();
        testing::TestFamilyFile layout;
        for (const char* given : {"Anna", "Bert", "Carl", "Dora", "Emil"})
            layout.Persons.push_back({.Surname = "SMITH", .GivenNames = given});
        layout.Persons[3].Sex = 'F';
        layout.Families.push_back({.FirstSpouse = 5, .SecondSpouse = 4});
        layout.Persons[4].Surname = "JONES";
        Build(layout);
        // The name dataset's header in memory, as the main window leaves it.
        Open(FamilyFileMode::Read);
        CloseFamilyFile();
        stamp_ = Stamp();
    }

    // A sound index of the five persons.
    std::string Sound(std::int16_t options = 0) const {
        return IndexFileBytes(stamp_, 5, kWords, {5, 4, 3, 2, 1}, options);
    }

    // Marks the shared state so that a failed open can be seen to leave it alone.
    static void MarkIndexState() {
        IndexState& index = Index();
        index.IndexKeyWords.fill(7);
        index.IndexKeyCount = 7;
        index.IndexOptionsWord = 7;
        index.PersonList = {7, 7};
    }
    static void ExpectIndexStateUntouched(const std::string& what) {
        const IndexState& index = Index();
        EXPECT_EQ(index.IndexKeyWords[1], 7) << what;
        EXPECT_EQ(index.IndexKeyCount, 7) << what;
        EXPECT_EQ(index.IndexOptionsWord, 7) << what;
        EXPECT_EQ(index.PersonList, (std::vector<std::int16_t>{7, 7})) << what;
    }

    FamilyFileStamp stamp_;
};

// A file broken in one way, and what a quiet and a loud check show for it.
struct DamagedIndex {
    const char* what;
    std::string (*bytes)(const std::string& sound);
    std::vector<std::string> quiet;  // messages of a quiet Check open
    std::vector<std::string> loud;   // messages of a loud one
};

std::string Patched(std::string bytes, std::size_t at, std::int16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    return bytes;
}

// A file that names itself an index of this family file but whose bytes contradict it: damage,
// which a quiet check outside a program's run does not report.
const std::vector<std::string> kDamage = {"XXXXM076"};

const DamagedIndex kDamaged[] = {
    {"empty", [](const std::string&) { return std::string(); }, {}, {"XXXXM033"}},
    {"wrong tag", [](const std::string& s) { return "Y" + s.substr(1); }, {}, {"XXXXM033"}},
    {"wrong version",
     [](const std::string& s) { return s.substr(0, 1) + "\x02" + s.substr(2); },
     {},
     {"XXXXM037"}},
    {"foreign stamp", [](const std::string& s) { return Patched(s, 8, 1234); }, {}, {"XXXXM034"}},
    {"short header", [](const std::string& s) { return s.substr(0, 10); }, {}, kDamage},
    {"truncated ids", [](const std::string& s) { return s.substr(0, s.size() - 1); }, {}, kDamage},
    {"count past the size", [](const std::string& s) { return Patched(s, 14, 6); }, {}, kDamage},
    {"count short of the size",
     [](const std::string& s) { return Patched(s, 14, 4); },
     {},
     kDamage},
    {"no key words", [](const std::string& s) { return Patched(s, 2, 0); }, {}, kDamage},
    {"ten key words", [](const std::string& s) { return Patched(s, 2, 10); }, {}, kDamage},
    {"negative person count", [](const std::string& s) { return Patched(s, 14, -3); }, {}, kDamage},
    {"ID word not last",
     [](const std::string& s) { return Patched(s, 22, 2 * 256 + 2); },
     {},
     kDamage},
    {"a field twice",
     [](const std::string& s) { return Patched(s, 16, 2 * 256 + 10); },
     {},
     kDamage},
    {"field type 10",
     [](const std::string& s) { return Patched(s, 16, 10 * 256 + 4); },
     {},
     kDamage},
    {"length 36", [](const std::string& s) { return Patched(s, 16, 1 * 256 + 36); }, {}, kDamage},
};

TEST_F(IndexFileTest, EveryDamagedFileFailsWithItsMessageAndClosesTheFamilyFile) {
    const std::string sound = Sound();
    for (const DamagedIndex& c : kDamaged) {
        for (const bool quiet : {true, false}) {
            WriteIndexFile(c.bytes(sound));
            Open(FamilyFileMode::Write);
            MarkIndexState();
            Ui().Clear();
            const std::vector<std::string>& expected = quiet ? c.quiet : c.loud;
            for (std::size_t i = 0; i < expected.size(); ++i)
                Ui().Answer('Y');  // a yes to "accept it anyway" does not save the open
            OpenIndexFile(ModeWord(IndexFileMode::Check, quiet));
            const std::string what = std::string(c.what) + (quiet ? " quiet" : " loud");
            EXPECT_EQ(state().LastStatus, 0) << what;
            EXPECT_EQ(Ui().ShownCodes(), expected) << what;
            EXPECT_EQ(state().FamilyFileOpen, 0) << what;
            ExpectIndexStateUntouched(what);
        }
    }
}

// A missing index is told how to make it, not only that a file is not found.
TEST_F(IndexFileTest, AMissingFileIsReportedUnlessQuiet) {
    OpenIndexFile(Quietly(IndexFileMode::Check));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().ShownCodes().empty());
    Ui().AnswerEnter();
    OpenIndexFile(IndexFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM087"});
    EXPECT_EQ(state().MessageVars.FILENAME, "TEST.NDX");
}

TEST_F(IndexFileTest, AnUnknownModeFailsWithoutAMessage) {
    WriteIndexFile(Sound());
    OpenIndexFile(static_cast<IndexFileMode>(-1));  // a value that is no mode
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().ShownCodes().empty());
}

TEST_F(IndexFileTest, CheckTakesTheDefinitionAndReadsNoIds) {
    WriteIndexFile(Sound(2 + 4 * 3 + 32 + 64));
    MarkIndexState();
    OpenIndexFile(Quietly(IndexFileMode::Check));
    ASSERT_EQ(state().LastStatus, -1);
    const IndexState& index = Index();
    EXPECT_EQ(index.IndexKeyCount, 4);
    EXPECT_EQ(
        std::vector<std::int16_t>(index.IndexKeyWords.begin() + 1, index.IndexKeyWords.begin() + 5),
        kWords);
    EXPECT_EQ(index.IndexKeyWords[5], 0);
    EXPECT_EQ(index.IndexOptionsWord, 2 + 4 * 3 + 32 + 64);
    EXPECT_EQ(state().ProgramContext.HusbandSurname, -1);
    EXPECT_EQ(index.IndexHeader.PersonCount, 5);
    EXPECT_EQ(index.IndexHeader.CreatedMonthDay, 616);
    EXPECT_EQ(index.PersonList, (std::vector<std::int16_t>{7, 7}));
    EXPECT_TRUE(Ui().ShownCodes().empty());
}

TEST_F(IndexFileTest, ReadDeliversThePersonOrderAndLeavesTheFamilyFileAsItWas) {
    WriteIndexFile(Sound());
    for (const bool familyFileOpen : {false, true}) {
        if (familyFileOpen) Open(FamilyFileMode::Read);
        Index().PersonList.clear();
        OpenIndexFile(IndexFileMode::Read);
        ASSERT_EQ(state().LastStatus, -1);
        EXPECT_EQ(Index().PersonList, (std::vector<std::int16_t>{0, 5, 4, 3, 2, 1}));
        EXPECT_EQ(state().ProgramContext.HusbandSurname, 0);
        EXPECT_EQ(state().FamilyFileOpen != 0, familyFileOpen);
        EXPECT_TRUE(Ui().ShownCodes().empty());
    }
}

TEST_F(IndexFileTest, AnIndexOfFewerPersonsChecksButReadAsksEvenWhenQuiet) {
    WriteIndexFile(IndexFileBytes(stamp_, 3, kWords, {3, 2, 1}));
    OpenIndexFile(Quietly(IndexFileMode::Check));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Index().IndexHeader.PersonCount, 3);

    Ui().Answer('N');
    OpenIndexFile(Quietly(IndexFileMode::Read));
    EXPECT_EQ(state().LastStatus, 0);
    Ui().Answer('Y');
    OpenIndexFile(Quietly(IndexFileMode::Read));
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM074", "XXXXM074"}));
    EXPECT_EQ(Index().PersonList, (std::vector<std::int16_t>{0, 3, 2, 1, 0, 0}));

    // "WRITE" reads as "READ" does, without the question.
    OpenIndexFile(Quietly(IndexFileMode::Write));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Ui().ShownCodes().size(), 2U);
}

TEST_F(IndexFileTest, TheIdsOfPersonsTheFamilyFileNoLongerHoldsAreDropped) {
    WriteIndexFile(IndexFileBytes(stamp_, 7, kWords, {7, 5, 4, 3, 2, 1, 6}));
    OpenIndexFile(IndexFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Index().IndexHeader.PersonCount, 5);
    // Only the first five ids are read; 7 is dropped.
    EXPECT_EQ(Index().PersonList, (std::vector<std::int16_t>{0, 5, 4, 3, 2, 0}));
    // "CHECK" keeps the stored count.
    OpenIndexFile(Quietly(IndexFileMode::Check));
    EXPECT_EQ(Index().IndexHeader.PersonCount, 7);
}

// The records of the sound index flipped: the ids of the persons, or key words that are well
// formed but give another order than the one the file holds.
struct FlippedRecords {
    const char* what;
    std::vector<std::int16_t> words;
    std::vector<std::int16_t> ids;
};

const FlippedRecords kFlipped[] = {
    {"an id beyond the count", kWords, {5, 4, 3, 2, 9}},
    {"an id of 0", kWords, {5, 4, 0, 2, 1}},
    {"a negative id", kWords, {5, 4, 3, -4, 1}},
    {"the id of another person", kWords, {5, 4, 3, 4, 1}},
    {"two ids swapped", kWords, {5, 3, 4, 2, 1}},
    {"the surname descending",
     {1 * 256 + 128 + 10, kWords[1], kWords[2], kIdKeyWord},
     {5, 4, 3, 2, 1}},
    {"the given names ascending",
     {kWords[0], 2 * 256 + 20, kWords[2], kIdKeyWord},
     {5, 4, 3, 2, 1}},
    {"the given names as birth places",
     {kWords[0], 6 * 256 + 128 + 20, kWords[2], kIdKeyWord},
     {5, 4, 3, 2, 1}},
};

TEST_F(IndexFileTest, FlippedRecordsAreDamageAndTheOpenFails) {
    for (const FlippedRecords& c : kFlipped) {
        for (const IndexFileMode mode : {IndexFileMode::Read, IndexFileMode::Write}) {
            WriteIndexFile(IndexFileBytes(stamp_, 5, c.words, c.ids));
            Open(FamilyFileMode::Read);
            MarkIndexState();
            state().ProgramContext.HusbandSurname = 7;
            Ui().Clear();
            Ui().AnswerEnter();
            OpenIndexFile(mode);
            EXPECT_EQ(state().LastStatus, 0) << c.what;
            EXPECT_EQ(Ui().ShownCodes(), kDamage) << c.what;
            EXPECT_EQ(state().FamilyFileOpen, 0) << c.what;
            ExpectIndexStateUntouched(c.what);
            EXPECT_EQ(state().ProgramContext.HusbandSurname, 7) << c.what;
        }
    }
}

// A person whose key changed after the index was made no longer stands where the index puts
// her. Changed on or after the day the index was made, the family file says why: the index is
// only out of date, noted and read as it stands. Made on a later day than the change, the same
// order is damage, and the index is refused until it is made again.
TEST_F(IndexFileTest, AnIndexOutOfOrderIsOutdatedAfterAChangeAndDamagedWithout) {
    Open(FamilyFileMode::Write);
    ASSERT_TRUE(ReadPersonRecord(5));
    Store().CurrentPerson.Surname = Fit("YOUNG", Store().CurrentPerson.Surname.size());
    WritePersonRecord();
    CloseFamilyFile();
    const struct {
        const char* Case;
        std::int16_t MadeMonthDay;  // in 2026; the change was made on 15 June
        std::int16_t Status;
        std::vector<std::string> Shown;
    } cases[] = {
        {"made on the day of the change", 615, -1, {"XXXXM077"}},
        {"made before the change", 301, -1, {"XXXXM077"}},
        {"made after the change", 616, 0, kDamage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        WriteIndexFile(Patched(Sound(), 12, c.MadeMonthDay));
        Ui().Clear();
        Ui().AnswerEnter();
        OpenIndexFile(IndexFileMode::Read);
        EXPECT_EQ(state().LastStatus, c.Status);
        EXPECT_EQ(Ui().ShownCodes(), c.Shown);
        if (c.Status == -1) {
            EXPECT_EQ(Index().PersonList, (std::vector<std::int16_t>{0, 5, 4, 3, 2, 1}));
        }
    }
}

// In a program's run the damage shows once however often the index is opened, quietly or not,
// and every open counts; outside a run each loud open shows it, a quiet one does not, and
// nothing is counted.
TEST_F(IndexFileTest, IndexDamageShowsOncePerRunAndCountsEveryOpen) {
    WriteIndexFile(IndexFileBytes(stamp_, 5, kWords, {5, 4, 3, 4, 1}));
    {
        const ProgramRunScope run;
        Ui().AnswerEnter();
        OpenIndexFile(Quietly(IndexFileMode::Read));
        OpenIndexFile(IndexFileMode::Read);
        EXPECT_EQ(Ui().ShownCodes(), kDamage);
        EXPECT_EQ(state().RunResult.DamagedIndexFiles, 2);
    }
    Ui().Clear();
    const ProgramRunResult before = state().RunResult;
    Ui().AnswerEnter();
    Ui().AnswerEnter();
    OpenIndexFile(IndexFileMode::Read);
    OpenIndexFile(Quietly(IndexFileMode::Read));
    OpenIndexFile(IndexFileMode::Read);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM076", "XXXXM076"}));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(state().RunResult.DamagedIndexFiles, before.DamagedIndexFiles);
}

// Sets up what generation leaves for "CREATE".
void PrepareCreate() {
    IndexState& index = Index();
    index.IndexKeyWords = {};
    for (std::size_t i = 0; i < kWords.size(); ++i)
        index.IndexKeyWords[i + 1] = kWords[i];
    index.IndexKeyCount = 4;
    index.IndexOptionsWord = 1 + 32;
    state().ProgramContext.HusbandSurname = -1;
    index.PersonList = {0, 5, 4, 3, 2, 1};
}

TEST_F(IndexFileTest, CreateWritesTheFileByteForByte) {
    PrepareCreate();
    OpenIndexFile(IndexFileMode::Create);
    ASSERT_EQ(state().LastStatus, -1);
    const std::string expected = std::string("X\x01", 2) +
                                 // 4 key words + 32 + 64 * 33, then the stamp.
                                 std::string("\x64\x08", 2) +
                                 std::string("\xEA\x07\x67\x02\xA2\x03", 6) +
                                 // Created today (the fixed clock), five persons.
                                 std::string("\xEA\x07\x67\x02\x05\x00", 6) +
                                 std::string("\x0A\x01\x94\x02\x04\x03\x02\x09", 8) +
                                 std::string("\x05\x00\x04\x00\x03\x00\x02\x00\x01\x00", 10);
    EXPECT_EQ(IndexFile(), expected);
    EXPECT_EQ(Index().IndexHeader, DecodeIndexHeader(expected));
    EXPECT_TRUE(Ui().ShownCodes().empty());
    // And it reads back.
    Index().PersonList.clear();
    OpenIndexFile(IndexFileMode::Read);
    EXPECT_EQ(Index().PersonList, (std::vector<std::int16_t>{0, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Index().IndexOptionsWord, 33);
}

TEST_F(IndexFileTest, CreateOverAnExistingFileAsksUntilYesNoOrEsc) {
    const std::string old = Sound();
    struct Case {
        std::vector<int> answers;
        bool replaced;
    };
    const Case cases[] = {{{'Y'}, true}, {{'X', 'N'}, false}, {{27}, false}, {{'Q', 'Y'}, true}};
    for (const Case& c : cases) {
        WriteIndexFile(old);
        PrepareCreate();
        Ui().Clear();
        for (const int key : c.answers)
            Ui().Answer(key);
        OpenIndexFile(IndexFileMode::Create);
        EXPECT_EQ(state().LastStatus, c.replaced ? -1 : 0);
        EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>(c.answers.size(), "XXXXM002"));
        EXPECT_EQ(IndexFile() == old, !c.replaced);
    }
}

TEST_F(IndexFileTest, TheHusbandsSurnameChoiceOfACheckedIndexNamesMarriedWomen) {
    Open(FamilyFileMode::Read);
    ASSERT_TRUE(ReadPersonRecord(4));
    EXPECT_EQ(FormatPersonName(kNameGivenFirst), "Dora SMITH");
    CloseFamilyFile();
    WriteIndexFile(Sound(kHusbandSurnameBit));
    OpenIndexFile(Quietly(IndexFileMode::Check));
    ASSERT_EQ(state().LastStatus, -1);
    Open(FamilyFileMode::Read);
    ASSERT_TRUE(ReadPersonRecord(4));
    EXPECT_EQ(FormatPersonName(kNameGivenFirst), "Dora SMITH JONES");
}

}  // namespace
}  // namespace jqv
