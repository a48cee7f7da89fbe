// Opening index files: checking, reading and creating, and every way a file on disk can be
// wrong (missing, foreign, empty, truncated, damaged counts or key words, ids out of range).
// A failed open leaves the shared index state as it was and the family file closed.

#include "relations/IndexFile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Bytes.h"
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

const DamagedIndex kDamaged[] = {
    {"empty", [](const std::string&) { return std::string(); }, {}, {"XXXXM033"}},
    {"wrong tag", [](const std::string& s) { return "Y" + s.substr(1); }, {}, {"XXXXM033"}},
    {"wrong version",
     [](const std::string& s) { return s.substr(0, 1) + "\x02" + s.substr(2); },
     {},
     {"XXXXM037"}},
    {"foreign stamp", [](const std::string& s) { return Patched(s, 8, 1234); }, {}, {"XXXXM034"}},
    {"short header",
     [](const std::string& s) { return s.substr(0, 10); },
     {"XXXXM030"},
     {"XXXXM030"}},
    {"truncated ids",
     [](const std::string& s) { return s.substr(0, s.size() - 1); },
     {"XXXXM030"},
     {"XXXXM030"}},
    {"no key words", [](const std::string& s) { return Patched(s, 2, 0); }, {}, {"XXXXM033"}},
    {"ten key words", [](const std::string& s) { return Patched(s, 2, 10); }, {}, {"XXXXM033"}},
    {"negative person count",
     [](const std::string& s) { return Patched(s, 14, -3); },
     {},
     {"XXXXM033"}},
    {"ID word not last",
     [](const std::string& s) { return Patched(s, 22, 2 * 256 + 2); },
     {},
     {"XXXXM033"}},
    {"field type 10",
     [](const std::string& s) { return Patched(s, 16, 10 * 256 + 4); },
     {},
     {"XXXXM033"}},
    {"length 36",
     [](const std::string& s) { return Patched(s, 16, 1 * 256 + 36); },
     {},
     {"XXXXM033"}},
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

TEST_F(IndexFileTest, AMissingFileIsReportedUnlessQuiet) {
    OpenIndexFile(Quietly(IndexFileMode::Check));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().ShownCodes().empty());
    Ui().AnswerEnter();
    OpenIndexFile(IndexFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM030"});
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
    EXPECT_EQ(index.IndexHeader.CreatedYear, 2025);
    EXPECT_EQ(index.PersonList, (std::vector<std::int16_t>{7, 7}));
    EXPECT_TRUE(Ui().ShownCodes().empty());
}

TEST_F(IndexFileTest, ReadDeliversThePersonOrder) {
    WriteIndexFile(Sound());
    OpenIndexFile(IndexFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Index().PersonList, (std::vector<std::int16_t>{0, 5, 4, 3, 2, 1}));
    EXPECT_EQ(state().ProgramContext.HusbandSurname, 0);
}

TEST_F(IndexFileTest, AnIndexOfFewerPersonsChecksButReadAsksEvenWhenQuiet) {
    WriteIndexFile(IndexFileBytes(stamp_, 3, kWords, {3, 1, 2}));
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
    EXPECT_EQ(Index().PersonList, (std::vector<std::int16_t>{0, 3, 1, 2, 0, 0}));

    // "WRITE" reads as "READ" does, without the question.
    OpenIndexFile(Quietly(IndexFileMode::Write));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Ui().ShownCodes().size(), 2U);
}

TEST_F(IndexFileTest, IdsOutsideTheFamilyFileAreDroppedAndALargerCountIsLowered) {
    WriteIndexFile(IndexFileBytes(stamp_, 5, kWords, {3, 9, 1, -4, 2}));
    OpenIndexFile(IndexFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Index().PersonList, (std::vector<std::int16_t>{0, 3, 1, 2, 0, 0}));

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

// Sets up what generation leaves for "CREATE".
void PrepareCreate() {
    IndexState& index = Index();
    index.IndexKeyWords = {};
    for (std::size_t i = 0; i < kWords.size(); ++i)
        index.IndexKeyWords[i + 1] = kWords[i];
    index.IndexKeyCount = 4;
    index.IndexOptionsWord = 1 + 32;
    state().ProgramContext.HusbandSurname = -1;
    index.PersonList = {0, 2, 4, 1, 5, 3};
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
                                 std::string("\x02\x00\x04\x00\x01\x00\x05\x00\x03\x00", 10);
    EXPECT_EQ(IndexFile(), expected);
    EXPECT_EQ(Index().IndexHeader, DecodeIndexHeader(expected));
    EXPECT_TRUE(Ui().ShownCodes().empty());
    // And it reads back.
    Index().PersonList.clear();
    OpenIndexFile(IndexFileMode::Read);
    EXPECT_EQ(Index().PersonList, (std::vector<std::int16_t>{0, 2, 4, 1, 5, 3}));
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
