// Index generation: the order it writes equals a plain std::sort of the same keys whatever the
// segment size, and it recovers from, or stops cleanly at, a full disk, an unusable work path,
// a key budget that runs out, an empty family file and a collating table that cannot be loaded.

#include "relations/IndexGeneration.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "relations/PersonSortKey.h"
#include "relations/SortSequence.h"
#include "relations/SortStatistics.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"
#include "support/FileSizeLimit.h"

namespace jqv {
namespace {

using testing::FileSizeLimit;

using testing::KeyField;
using testing::UseKeyDefinition;

// Keys of the default definition: 10 + 15 + 4 + 2 bytes, each counted as 41 against the budget.
constexpr std::int32_t kDefaultKeyCost = 41;
constexpr int kPersons = 50;

class IndexGenerationTest : public testing::IndexTestEnvironment {
protected:
    void SetUp() override {
        IndexTestEnvironment::SetUp();
        Build(testing::ManyPersons(kPersons));
        UseDefaultKeyDefinition();
    }
    void TearDown() override {
        ResetDriveMap();
        IndexTestEnvironment::TearDown();
    }

    static void UseDefaultKeyDefinition() { testing::UseDefaultKeyDefinition(); }

    // The order of a plain sort of every person's key under the current definition.
    static std::vector<std::int16_t> SortedIds() {
        IndexState& index = Index();
        const std::int16_t options = index.IndexOptionsWord;
        if ((options & kCollatingOption) != 0)
            SortSequence(SortSequenceOperation::Build, index.CollatingTable);
        OpenFamilyFile(FamilyFileMode::Read);
        BuildIndexKeyWords();
        const PersonSortKey key;
        std::vector<std::pair<std::string, std::int16_t>> keys;
        for (std::int16_t id = 1; id <= DecodeRecordNumber(Store().NameHeader.PersonCount); ++id) {
            std::string bytes(static_cast<std::size_t>(key.Length()), '\0');
            key.Build(id, reinterpret_cast<unsigned char*>(bytes.data()));
            keys.emplace_back(bytes, id);
        }
        CloseFamilyFile();
        std::sort(keys.begin(), keys.end());
        std::vector<std::int16_t> ids;
        for (const auto& [bytes, id] : keys)
            ids.push_back(id);
        return ids;
    }

    // Generates with the budget, answering the completion message; the file's bytes.
    std::string Generate(std::int32_t budget, const IndexWindowHooks& hooks = {}) {
        std::filesystem::remove(Folder() / "TEST.NDX");
        Index().SortKeyBudget = budget;
        Ui().AnswerEnter();
        EXPECT_TRUE(GenerateIndexFile(hooks)) << budget;
        EXPECT_EQ(Ui().ShownCodes().back(), "INDXM003") << budget;
        EXPECT_FALSE(WorkFileLeft());
        Ui().Clear();
        return IndexFile();
    }
};

TEST(SegmentSizeTest, TheBudgetSizesTheSegments) {
    EXPECT_EQ(SegmentSizeFor(32767, 31, 500000), 12195);
    // An ID-only key: the budget holds more than 32767 keys, so everything is in memory.
    EXPECT_EQ(SegmentSizeFor(32767, 2, 500000), 32767);
    EXPECT_EQ(SegmentSizeFor(100, 31, 500000), 100);
    // Halves round to even.
    EXPECT_EQ(SegmentSizeFor(100, 2, 486), 40);
    EXPECT_EQ(SegmentSizeFor(100, 2, 498), 42);
    EXPECT_EQ(SegmentSizeFor(100, 31, 10), 0);
}

TEST_F(IndexGenerationTest, EverySegmentSizeGivesTheOrderOfAPlainSort) {
    struct Definition {
        const char* what;
        std::vector<KeyField> fields;
        std::int16_t options;
    };
    const Definition definitions[] = {
        {"default", {{kSurnameField}, {kGivenNameField}, {kBirthDateField}}, 0},
        {"descending dates, soundex and sortseq",
         {{kBirthDateField, true}, {kSurnameField, false, 6}, {kSexCodeField, true}},
         2 + 4 * 5 + 64},
        {"ID only", {}, 0},
    };
    for (const Definition& d : definitions) {
        UseKeyDefinition(d.fields, d.options);
        const std::vector<std::int16_t> expected = SortedIds();
        const std::string whole = Generate(500000);
        EXPECT_EQ(testing::IdsOfIndex(whole), expected) << d.what;
        EXPECT_EQ(Index().Sort.SegmentSize, kPersons) << d.what;
        const std::int32_t cost = Index().Sort.SortKeyLength + 10;
        // Segments of 1, 7 (a short first segment of 1), 10 (no short segment) and 49.
        for (const std::int32_t keys : {1, 7, 10, 49}) {
            EXPECT_EQ(Generate(keys * cost), whole) << d.what << " in segments of " << keys;
            EXPECT_EQ(Index().Sort.SegmentSize, keys);
        }
    }
}

TEST_F(IndexGenerationTest, TheStatisticsCountEveryStepAndShowOnlyOnce) {
    int framesShown = 0;
    int framesHidden = 0;
    int refreshes = 0;
    IndexWindowHooks hooks;
    hooks.ShowProgressFrame = [&] { ++framesShown; };
    hooks.HideProgressFrame = [&] { ++framesHidden; };
    hooks.ShowProgress = [&] { ++refreshes; };
    Index().SortStatisticsFlag = -1;
    Generate(7 * kDefaultKeyCost, hooks);
    EXPECT_EQ(framesShown, 1);
    EXPECT_EQ(framesHidden, 1);
    EXPECT_GT(refreshes, 10);
    const auto& t = Index().SortStatistics;
    EXPECT_EQ(t[kPersonsRead], kPersons);
    EXPECT_EQ(t[kKeysWritten], kPersons - 7);
    EXPECT_EQ(t[kKeysReadBack], kPersons - 7);
    EXPECT_EQ(t[kIdsOutput], kPersons);
    for (int step = kStepIn; step <= kStepOut; ++step)
        EXPECT_GE(t[static_cast<std::size_t>(step)], 0.0);
    const auto texts = SortProgressTexts();
    EXPECT_EQ(texts[0], "50");
    EXPECT_EQ(texts[1], "1550");
    EXPECT_EQ(texts[2], "217");
    EXPECT_EQ(texts[3], "1333");
    EXPECT_EQ(texts[4], "7");
    EXPECT_EQ(texts[5], "7");
    EXPECT_EQ(texts[6], "1");
    EXPECT_EQ(texts[9], "43/43");
    EXPECT_EQ(texts[16], "09:30:00");
    // The run cleared the flag: the next one shows nothing.
    EXPECT_EQ(Index().SortStatisticsFlag, 0);
    Generate(7 * kDefaultKeyCost, hooks);
    EXPECT_EQ(framesShown, 1);
}

TEST_F(IndexGenerationTest, OnePersonIsSortedInMemory) {
    Build(testing::ManyPersons(1));
    Index().SortStatisticsFlag = -1;
    EXPECT_EQ(testing::IdsOfIndex(Generate(500000)), std::vector<std::int16_t>{1});
    EXPECT_EQ(Index().SortStatistics[kKeysWritten], 0);
    EXPECT_EQ(Index().Sort.SegmentSize, 1);
}

TEST_F(IndexGenerationTest, AFamilyFileWithoutPersonsWritesNothing) {
    Build(testing::TestFamilyFile{});
    Ui().AnswerEnter();
    EXPECT_FALSE(GenerateIndexFile());
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"INDXM001"});
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TEST.NDX"));
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

// A budget that runs out while the keys are reserved gives a segment 30 keys smaller than what
// it held; one that holds 30 keys or fewer ends the run.
TEST_F(IndexGenerationTest, ARunOutBudgetShrinksTheSegmentOrEndsTheRun) {
    const std::string whole = Generate(500000);
    struct Case {
        std::int32_t budget;
        std::int32_t held;     // keys the budget held
        std::int32_t segment;  // the segment size used, 0 when the run ends
    };
    const Case cases[] = {
        // 40.7 keys round to 41, of which 40 fit.
        {40 * kDefaultKeyCost + 30, 40, 10},
        // 49.7 round to all 50 persons, of which 49 fit: in memory no more.
        {49 * kDefaultKeyCost + 30, 49, 19},
        {30 * kDefaultKeyCost + 30, 30, 0},
        {20 * kDefaultKeyCost + 30, 20, 0},
        {10, 0, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Folder() / "TEST.NDX");
        Index().SortKeyBudget = c.budget;
        Ui().Clear();
        Ui().AnswerEnter();
        GenerateIndexFile();
        EXPECT_FALSE(WorkFileLeft()) << c.budget;
        EXPECT_EQ(state().MessageVars.NVAR[3], c.held) << c.budget;
        if (c.segment > 0) {
            EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"INDXM003"}) << c.budget;
            EXPECT_EQ(Index().Sort.SegmentSize, c.segment) << c.budget;
            EXPECT_EQ(IndexFile(), whole) << c.budget;
        } else {
            EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"INDXM007"}) << c.budget;
            EXPECT_FALSE(std::filesystem::exists(Folder() / "TEST.NDX")) << c.budget;
        }
    }
}

TEST_F(IndexGenerationTest, AFullDiskAsksForAnotherDriveAndEscGivesUp) {
    Index().SortKeyBudget = 7 * kDefaultKeyCost;
    Ui().AnswerEnter();  // INDXM008
    Ui().AnswerEsc();    // INDXM004
    {
        // The work file needs 43 keys of 31 bytes.
        const FileSizeLimit limit(1024);
        GenerateIndexFile();
    }
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"INDXM008", "INDXM004"}));
    EXPECT_EQ(state().MessageVars.MVAR, "1333");
    EXPECT_FALSE(WorkFileLeft());
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TEST.NDX"));
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(IndexGenerationTest, AWorkPathThatCannotHoldTheFileGivesWayToAMappedDrive) {
    const std::string whole = Generate(500000);
    std::filesystem::remove(Folder() / "TEST.NDX");
    std::filesystem::create_directories(Folder() / "SPARE");
    MapDrive('D', Folder() / "SPARE");
    state().Setups.WorkFilePath = "NOSUCH\\";
    Index().SortKeyBudget = 7 * kDefaultKeyCost;
    Ui().AnswerEnter();  // XXXXM004
    Ui().Answer('Q');    // not a mapped drive: asked again
    Ui().Answer('5');
    Ui().Answer('d');
    Ui().AnswerEnter();  // INDXM003
    GenerateIndexFile();
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM004", "INDXM004", "INDXM004",
                                                           "INDXM004", "INDXM003"}));
    EXPECT_EQ(IndexFile(), whole);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "SPARE" / "$ORTWORK"));
}

TEST_F(IndexGenerationTest, TheReplaceQuestionComesAfterTheSortAndNoLeavesTheOldFile) {
    WriteIndexFile("an old index");
    Index().SortStatisticsFlag = -1;
    Index().SortKeyBudget = 7 * kDefaultKeyCost;
    Ui().Answer('N');
    EXPECT_FALSE(GenerateIndexFile());
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM002"});
    EXPECT_EQ(Index().SortStatistics[kIdsOutput], kPersons);  // merged before the question
    EXPECT_EQ(IndexFile(), "an old index");
    EXPECT_FALSE(WorkFileLeft());
    EXPECT_EQ(Index().SortStatisticsFlag, 0);
}

TEST_F(IndexGenerationTest, ACollatingTableThatCannotBeLoadedEndsTheRun) {
    UseKeyDefinition({{kSurnameField}}, kCollatingOption);
    std::filesystem::remove(Folder() / "JQVTABLE.TDF");
    state().ProgramContext.LoadedTablePrefix.clear();
    Ui().AnswerEsc();  // the table file's error
    GenerateIndexFile();
    EXPECT_FALSE(Ui().WasShown("INDXM003"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TEST.NDX"));
}

// The dates of a key are the completed dates as their numeric texts give them back in the
// configured format: parts that fill their room read back as they are, others as the text
// shows them. One builder serves every person, as an index check and a generation use it.
TEST_F(IndexGenerationTest, KeyDatesAreTheCompletedDatesReadBackFromTheirNumericTexts) {
    struct Dates {
        std::int16_t year, monthDay;
    };
    const Dates dates[] = {{1850, 1225}, {0, 0},       {9999, 0},  {12345, 1231}, {-5, 101},
                           {1900, 1315}, {2000, 9999}, {1900, -3}, {1900, 12000}, {33, 704}};
    testing::TestFamilyFile layout;
    for (const Dates& d : dates) {
        testing::TestPerson person;
        person.Surname = "SAME";
        person.GivenNames = "Given";
        person.BirthYear = d.year;
        person.BirthMonthDay = d.monthDay;
        person.DeathYear = d.year;
        person.DeathMonthDay = d.monthDay;
        layout.Persons.push_back(person);
    }
    // Completed from a baptism and a burial.
    testing::TestPerson completed;
    completed.Surname = "SAME";
    completed.Events = {{"BAPTISM", 12345, 1102}, {"BURIAL", 1901, 311}};
    layout.Persons.push_back(completed);
    Build(layout);
    UseKeyDefinition({{kBirthDateField}, {kDeathDateField}, {kSurnameField}});
    BuildIndexKeyWords();
    for (const char* digit : {"0", "1", "2", "3", "", "x"}) {
        state().Configuration.DateFormatDigit = digit;
        const std::int16_t format = static_cast<std::int16_t>(
            std::string_view(digit).empty() ? 0 : Val(std::string_view(digit).substr(0, 1)));
        OpenFamilyFile(FamilyFileMode::Read);
        const PersonSortKey key;
        const auto persons = static_cast<std::int16_t>(layout.Persons.size());
        for (std::int16_t id = 1; id <= persons; ++id) {
            std::string bytes(static_cast<std::size_t>(key.Length()), '\0');
            key.Build(id, reinterpret_cast<unsigned char*>(bytes.data()));
            ASSERT_TRUE(ReadPersonRecord(id));
            std::string birth(11, ' ');
            std::string death(11, ' ');
            std::string none;
            FormatVitalEvents(birth, none, death, none, none);
            const std::string expected =
                BuildDateKey(ParseDateMonthDay(birth, format), ParseDateYear(birth, format), -1) +
                BuildDateKey(ParseDateMonthDay(death, format), ParseDateYear(death, format), -1) +
                BuildTextKey("SAME", 10, -1);
            EXPECT_EQ(bytes.substr(0, expected.size()), expected)
                << "format \"" << digit << "\" person " << id;
        }
        CloseFamilyFile();
    }
}

TEST_F(IndexGenerationTest, StepTimesStayPositiveAcrossMidnight) {
    std::vector<double> readings = {86399.5, 86399.5, 0.5, 1.0};
    std::size_t next = 0;
    SetSortTimer([&] { return readings[std::min(next++, readings.size() - 1)]; });
    IndexState& index = Index();
    index.SortStatisticsFlag = -1;
    StartSortStatistics();
    AddStepTime();  // 86399.5: nothing yet
    AddStepTime();  // 0.5, the next day
    EXPECT_DOUBLE_EQ(index.SortStatistics[kStepIn], 1.0);
    AddStepTime();
    EXPECT_DOUBLE_EQ(index.SortStatistics[kStepIn], 1.5);
}

}  // namespace
}  // namespace jqv
