// The work file reader: the ancestor walk, the family and the generation walk with their kinds,
// depths and path arrays (the climb to the next depth-1 sibling among them), the persons "NEXT"
// loads and "WRKREC" leaves alone, reading by position, and damaged files that end in a read
// error instead of a crash or an endless walk.

#include "relations/RelationshipWorkReader.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "relations/WorkFileFixtures.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using testing::BuildChoices;
using testing::WalkStep;
using Steps = std::vector<WalkStep>;

// With no ancestor generations the file holds one block, the base person's. The descendant limit
// of 99 lies far beyond the depth of 3 that the test tree reaches, so the limit cuts nothing off.
constexpr BuildChoices kDescendants{.AncestorMaxGL = 0, .DescendantMaxGL = 99};
constexpr BuildChoices kDescendantsByGeneration{
    .AncestorMaxGL = 0, .DescendantMaxGL = 99, .Options = {.Order = kOrderGenerations}};

// Builds one expected step. Generation and flags default to 0, so a row that leaves them out still
// requires both to be 0, because steps are compared field by field.
WalkStep At(std::int16_t kind, std::int32_t position, std::int16_t person, std::int16_t depth,
            std::int16_t generation = 0, std::int16_t flags = 0) {
    return {kind, position, person, depth, generation, flags};
}
// The step at the end of the file: kind 0 with position, person, depth, generation and flags 0 as
// well. A walk that ended but left the last person in the state would not match it.
const WalkStep kEnd{};

class RelationshipWorkReaderTest : public testing::WorkFileTest {
protected:
    // Overwrites `width` bytes at the 0-based offset `at`, low byte first, and stores the file
    // again. The caller keeps at + width within the file, as the index is not checked, and width
    // at 4 or less.
    void PatchWorkFile(std::int16_t kind, std::size_t at, std::int32_t value, std::size_t width) {
        std::string file = WorkFileBytes(kind);
        // Unsigned, so that shifting a negative value brings in zero bits: -1 with width 2 writes
        // ff ff.
        auto u = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < width; ++i, u >>= 8)
            file[at + i] = static_cast<char>(u & 0xff);
        WriteWorkFile(kind, file);
    }

    // The relatives file of the base person 1 of the kin family.
    void BuildRelatives() {
        // The walk tests rely on this layout: header to 34, base at 34, father at 90, mother at
        // 126, then three blocks whose roots lie at 202 (base), 294 (father) and 412 (mother).
        BuildFamily(testing::KinFamily());
        BuildWorkFile(3, 1, BuildChoices{.DescendantMaxGL = 99});
    }
};

TEST_F(RelationshipWorkReaderTest, AnAncestorFileOfTheBaseAloneEndsAfterTheBase) {
    BuildFamily(testing::Pedigree(1));
    BuildWorkFile(1, 1, BuildChoices{});
    OpenWorkFile(1);
    // The base record starts at 34, straight after the header. The step after it has to be the end
    // with zeros, not a repeat of the base.
    EXPECT_EQ(Walk(WorkRecordRequest::Next), (Steps{At(1, 34, 1, 0), kEnd}));
}

TEST_F(RelationshipWorkReaderTest, TheAncestorWalkGoesGenerationByGeneration) {
    BuildFamily(testing::Pedigree(3));
    BuildWorkFile(1, 1, BuildChoices{});
    // Ancestor records take 36 bytes, and the 20-byte level record of a generation follows its
    // records. The base at 34 ends at 70, its level at 90, where generation 1 begins; 126 + 36 +
    // 20 gives 182 for generation 2. Kind 1 marks the first record of a generation, kind 2 the
    // later ones.
    OpenWorkFile(1);
    // The descendant view takes the ancestor's flags less the father and mother bits.
    EXPECT_EQ(Walk(), (Steps{At(1, 34, 1, 0), At(1, 90, 2, 0, -1), At(2, 126, 3, 0, -1),
                             At(1, 182, 4, 0, -2), At(2, 218, 5, 0, -2), At(2, 254, 6, 0, -2),
                             At(2, 290, 7, 0, -2), kEnd}));
    // Status -1 tells the regular end of the file from a read error, which leaves 0.
    EXPECT_EQ(state().LastStatus, -1);
}

TEST_F(RelationshipWorkReaderTest, TheFamilyWalkGoesDepthFirstAndClimbsToTheNextSibling) {
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, kDescendants);
    OpenWorkFile(2);
    const RelationshipWorkState& work = RelationshipWork();
    std::int16_t kind = 0;
    std::int32_t position = 0;
    Steps steps;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    // The base request gives person 1; the three requests after it go down through the first
    // children 2, 4 and 6.
    for (int n = 0; n < 3; ++n)
        ReadRelationshipWorkRecord(WorkRecordRequest::WorkRecord, kind, position);
    // At person 6, depth 3: the path from the root through 2 and 4.
    EXPECT_EQ(work.CurrentDescendantRecord.PersonId, 6);
    // Entry d holds the position of the parent of the person at depth d: 110 is the root, 156
    // person 2, 202 person 4. Entry 0 stays 0 because the root has no parent.
    EXPECT_EQ(work.RelPathRecords, (std::vector<std::int32_t>{0, 110, 156, 202, 0}));
    // Entry d is the place among the siblings at depth d. Each person on this path is a first
    // child, so the entries are 1 down to depth 3.
    EXPECT_EQ(work.RelPathCodes, (std::vector<std::int16_t>{1, 1, 1, 1, 0}));
    // Entry d counts the children of the person on the path at depth d: two for the root, two for
    // person 2 (4 and 5), one for person 4, none for 6.
    EXPECT_EQ(work.RelPathChildCounts, (std::vector<std::int16_t>{2, 2, 1, 0, 0}));

    // The new walk starts over at the base although the last one stopped at person 6. In this
    // order a first child has kind 3 and a later sibling kind 4. Person 5 has no child, so the
    // walk climbs over 2 to its sibling 3 and then goes down to 7.
    EXPECT_EQ(Walk(), (Steps{At(1, 110, 1, 0), At(3, 156, 2, 1), At(3, 202, 4, 2), At(3, 248, 6, 3),
                             At(4, 274, 5, 2), At(4, 300, 3, 1), At(3, 326, 7, 2), kEnd}));
    // After the last record: back at the root, all path entries cleared.
    EXPECT_EQ(work.RelPathRecords, (std::vector<std::int32_t>(5, 0)));
}

TEST_F(RelationshipWorkReaderTest, ThePathAfterTheClimbDescribesTheNewBranch) {
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, kDescendants);
    OpenWorkFile(2);
    // Seven requests, the one for the base included, end exactly on person 7, the first record
    // below the new branch.
    const Steps steps = Walk(WorkRecordRequest::WorkRecord, 7);
    ASSERT_EQ(steps.back(), At(3, 326, 7, 2));
    const RelationshipWorkState& work = RelationshipWork();
    // The entry for depth 2 now names person 3 at 300 instead of person 2 at 156, and the entry
    // for depth 3 is cleared. A leftover 202 there would still point into the branch just left.
    EXPECT_EQ(work.RelPathRecords, (std::vector<std::int32_t>{0, 110, 300, 0, 0}));
    // The 2 at depth 1 says that person 3 is the second child of the root; the 1 at depth 2 says
    // that 7 is the first child of 3.
    EXPECT_EQ(work.RelPathCodes, (std::vector<std::int16_t>{1, 2, 1, 0, 0}));
    EXPECT_EQ(work.RelPathChildCounts, (std::vector<std::int16_t>{2, 1, 0, 0, 0}));
}

TEST_F(RelationshipWorkReaderTest, TheGenerationWalkGoesDepthByDepth) {
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, kDescendantsByGeneration);
    OpenWorkFile(2);
    // Here kind 3 marks the first record of a depth and kind 4 the rest of it, whoever the parents
    // are: 7 is a first child of 3, yet gets kind 4 because 4 and 5 come before it at depth 2. The
    // positions differ from the family order because the file itself is laid out by depth.
    EXPECT_EQ(Walk(), (Steps{At(1, 110, 1, 0), At(3, 156, 2, 1), At(4, 182, 3, 1), At(3, 228, 4, 2),
                             At(4, 254, 5, 2), At(4, 280, 7, 2), At(3, 326, 6, 3), kEnd}));
}

TEST_F(RelationshipWorkReaderTest, AFileBuiltWithoutAnOrderIsWalkedDepthFirst) {
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, BuildChoices{.AncestorMaxGL = 0, .DescendantMaxGL = 99, .Options = {}});
    OpenWorkFile(2);
    std::vector<std::int16_t> persons;
    for (const WalkStep& step : Walk())
        persons.push_back(step.Person);
    // The closing 0 is the person of the end step. The order before it is that of the family walk.
    EXPECT_EQ(persons, (std::vector<std::int16_t>{1, 2, 4, 6, 5, 3, 7, 0}));
}

TEST_F(RelationshipWorkReaderTest, ARelativesFileWalksEveryBlockWithItsGeneration) {
    BuildRelatives();
    OpenWorkFile(3);
    // A block root has kind 1 or 2 like its ancestor record: 1 for the first of a generation, 2
    // for the next. The generation belongs to the block, so base and son share 0, while the
    // parents and their children share -1. A negative person is a repeat, such as 4, listed in
    // full at 366 and again as -4 at 484.
    EXPECT_EQ(Walk(), (Steps{At(1, 202, 1, 0), At(3, 248, 5, 1), At(1, 294, 2, 0, -1),
                             At(3, 340, -1, 1, -1), At(4, 366, 4, 1, -1), At(2, 412, 3, 0, -1),
                             At(3, 458, -1, 1, -1), At(4, 484, -4, 1, -1), kEnd}));
}

TEST_F(RelationshipWorkReaderTest,
       ADescendantFileOfABaseWithoutChildrenIsWalkedLikeAnAncestorFile) {
    BuildFamily(testing::Pedigree(1));
    BuildWorkFile(2, 1, kDescendants);
    // Depth 0 means that there is no block to walk. The base therefore comes from its ancestor
    // record at 34 and not from a root at 110.
    EXPECT_EQ(RelationshipWork().WorkHeader.HighestDepth, 0);
    OpenWorkFile(2);
    EXPECT_EQ(Walk(WorkRecordRequest::Next), (Steps{At(1, 34, 1, 0), kEnd}));
}

TEST_F(RelationshipWorkReaderTest, NextLoadsEachPersonAndWrkrecNone) {
    BuildRelatives();
    OpenWorkFile(3);
    Open(FamilyFileMode::Read);
    PersonRecord& current = Store().CurrentPerson;

    std::int16_t kind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    // Person 3 is loaded as a marker. The family's records include persons 1, 2, 4 and 5 too, so a
    // request that loaded persons would replace it on the way.
    ASSERT_TRUE(ReadPersonRecord(3));
    int steps = 0;
    for (; kind != 0 && kind != 9; ++steps)
        ReadRelationshipWorkRecord(WorkRecordRequest::WorkRecord, kind, position);
    // Eight requests follow the base: seven for the remaining records and one that reports the
    // end.
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(current.OwnId, 3);

    // The base is held already and is not read again; every later record is read, the repeats
    // (by their ids without sign) too.
    ASSERT_TRUE(ReadPersonRecord(1));
    // The name is changed in memory alone. It stays "HELD" as long as the person is not read
    // again, while a read brings the name back from the family file.
    current.GivenNames = "HELD";
    std::vector<std::pair<std::int16_t, std::string>> seen;
    for (ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
         kind != 0 && kind != 9;
         ReadRelationshipWorkRecord(WorkRecordRequest::Next, kind, position)) {
        seen.emplace_back(current.OwnId, RTrim(current.GivenNames));
        // Set again after each step, so that the next step shows whether its person was really
        // read.
        current.GivenNames = "HELD";
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::int16_t, std::string>>{{1, "HELD"},
                                                                       {5, "Son"},
                                                                       {2, "Father"},
                                                                       {1, "Base"},
                                                                       {4, "Sister"},
                                                                       {3, "Mother"},
                                                                       {1, "Base"},
                                                                       {4, "Sister"}}));
}

TEST_F(RelationshipWorkReaderTest, RelrecFollowsAPersonsOccurrencesAcrossTheBlocks) {
    BuildRelatives();
    OpenWorkFile(3);
    const RelationshipWorkState& work = RelationshipWork();
    std::vector<std::int32_t> occurrences;
    std::vector<std::int32_t> ancestors;
    std::int16_t kind = 9;
    // The size limit ends the loop even if the chain of occurrences should run in a circle; a
    // sound chain ends with 0.
    for (std::int32_t at = 202; at != 0 && occurrences.size() < 5;
         at = work.CurrentDescendantRecord.NextOccurrence) {
        std::int32_t position = at;
        ReadRelationshipWorkRecord(WorkRecordRequest::RelationRecord, kind, position);
        // Kind starts as 9, so the 0 has to come from the request. The position must come back
        // unchanged, unlike in a walk, which moves it on.
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(position, at);
        occurrences.push_back(at);
        ancestors.push_back(work.CurrentAncestorRecord.PersonId);
    }
    EXPECT_EQ(occurrences, (std::vector<std::int32_t>{202, 340, 458}));
    // Reading by position also finds the ancestor of the block around the record: 340 lies in the
    // block of person 2 and 458 in that of person 3.
    EXPECT_EQ(ancestors, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(work.CurrentDescendantLevel.Generation, -1);
    EXPECT_EQ(work.CurrentDescendantLevel.Depth, 1);

    // "PTRREC" reads the record alone: the ancestor stays.
    std::int32_t parent = work.CurrentDescendantRecord.Parent;
    ReadRelationshipWorkRecord(WorkRecordRequest::PointerRecord, kind, parent);
    EXPECT_EQ(work.CurrentDescendantRecord.PersonId, 3);
    EXPECT_EQ(work.CurrentAncestorRecord.PersonId, 3);
    // The position is passed by reference and needs a variable, hence the assignment inside the
    // call. Record 340 belongs to the block of person 2, so an ancestor that still reads 3 shows
    // that it was not looked up again.
    ReadRelationshipWorkRecord(WorkRecordRequest::PointerRecord, kind, parent = 340);
    EXPECT_EQ(work.CurrentDescendantRecord.PersonId, -1);
    EXPECT_EQ(work.CurrentAncestorRecord.PersonId, 3);
}

TEST_F(RelationshipWorkReaderTest, RelrecInAnAncestorFileGivesTheGenerationOfTheRecord) {
    BuildFamily(testing::Pedigree(3));
    BuildWorkFile(1, 1, BuildChoices{});
    OpenWorkFile(1);
    const RelationshipWorkState& work = RelationshipWork();
    struct Case {
        std::int32_t at;
        std::int32_t levelFirst;
        std::int16_t generation;
        // `levelFirst` is where the generation of the record starts. For 290 that is 182: 182 + 3
        // * 36 = 290, the fourth record of generation 2.
        std::int16_t person;
    } const cases[] = {{34, 34, 0, 1}, {126, 90, 1, 3}, {218, 182, 2, 5}, {290, 182, 2, 7}};
    for (const Case& c : cases) {
        std::int16_t kind = 9;
        std::int32_t position = c.at;
        ReadRelationshipWorkRecord(WorkRecordRequest::RelationRecord, kind, position);
        EXPECT_EQ(kind, 0) << c.at;
        EXPECT_EQ(work.CurrentAncestorLevel.First, c.levelFirst) << c.at;
        EXPECT_EQ(work.CurrentAncestorLevel.Generation, c.generation) << c.at;
        EXPECT_EQ(work.CurrentDescendantRecord.PersonId, c.person) << c.at;
        // The ancestor level counts generations upwards from 0, the descendant view downwards, so
        // person 7 has 2 in one and -2 in the other.
        EXPECT_EQ(work.CurrentDescendantLevel.Generation, -c.generation) << c.at;
    }
}

TEST_F(RelationshipWorkReaderTest, AnUnknownRequestGivesKindNineWithoutAMessage) {
    BuildFamily(testing::Pedigree(2));
    BuildWorkFile(1, 1, BuildChoices{});
    OpenWorkFile(1);
    std::int16_t kind = 0;
    std::int32_t position = 5;
    // No answer is queued for a message here, because the request is refused without showing one.
    ReadRelationshipWorkRecord(static_cast<WorkRecordRequest>(-1), kind, position);  // no request
    EXPECT_EQ(kind, 9);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty());
}

// Damaged files: each ends the walk with a read error.
TEST_F(RelationshipWorkReaderTest, DamagedRecordsEndTheWalkWithAReadError) {
    struct Case {
        const char* what;
        std::size_t at;
        std::int32_t value;
        std::size_t width;
        std::size_t stepsBefore;  // records returned before the error
        int error;
    } const cases[] = {
        {"a first child outside the file", 110 + 20, 5000, 4, 1, 62},
        {"a first child without room for its record", 110 + 20, 340, 4, 1, 62},
        {"a first child inside the header", 110 + 20, 12, 4, 1, 63},
        {"a depth outside the path arrays", 136 + 6, 50, 2, 1, 63},
        {"a negative depth", 182 + 6, -1, 2, 2, 63},
        {"a person beyond the person count", 202 + 12, 200, 2, 2, 63},
        {"a person 0", 248 + 12, 0, 2, 3, 63},
        // 5 is still returned; the climb from it fails.
        {"a parent outside the file", 274 + 4, 9999, 4, 5, 62},
    };
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, kDescendants);
    const std::string sound = WorkFileBytes(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the undamaged bytes, otherwise the damage of the cases before it
        // would add up and the earliest one would end the walk.
        WriteWorkFile(2, sound);
        PatchWorkFile(2, c.at, c.value, c.width);
        Ui().Clear();
        // The answer is queued ahead, as the error message comes up in the middle of the walk.
        Ui().AnswerEnter();
        OpenWorkFile(2);
        const Steps steps = Walk();
        // One more than the good records, because the failing request adds its own step of kind 9.
        EXPECT_EQ(steps.size(), c.stepsBefore + 1);
        EXPECT_EQ(steps.back().Kind, 9);
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM031"});
        EXPECT_EQ(state().MessageVars.NVAR[1], c.error);
    }
}

// A whole walk hands on the records the requests one by one return, and ends as they end: at the
// end of the file, after a read error with its message, or after the requests it may make.
TEST_F(RelationshipWorkReaderTest, AWholeWalkGivesTheRecordsOfTheRequestsOneByOne) {
    struct Case {
        const char* what;
        std::size_t at;  // 0: the file as built
        std::int32_t value;
        int requests;
    } const cases[] = {
        {"the file as built", 0, 0, 1000},
        {"a person beyond the person count", 202 + 12, 200, 1000},
        {"a parent outside the file", 274 + 4, 9999, 1000},
        {"fewer requests than records", 0, 0, 3},
    };
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, kDescendants);
    const std::string sound = WorkFileBytes(2);
    const RelationshipWorkState& work = RelationshipWork();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWorkFile(2, sound);
        // Four bytes from the person at 202 + 12 also cover the flags behind it. That changes
        // nothing in the outcome, since the record is refused for its person.
        if (c.at != 0) PatchWorkFile(2, c.at, c.value, 4);
        const bool damaged = c.at != 0;
        Ui().Clear();
        if (damaged) Ui().AnswerEnter();
        OpenWorkFile(2);
        Steps expected = Walk(WorkRecordRequest::WorkRecord, c.requests);
        // Messages and status are copied before the second walk, which clears the one and sets the
        // other anew.
        const std::vector<std::string> shown = Ui().ShownCodes();
        const std::int16_t status = state().LastStatus;
        // The requests one by one add the kind that ends them; the whole walk hands on records.
        if (expected.back().Kind == 0 || expected.back().Kind == 9) expected.pop_back();
        Ui().Clear();
        if (damaged) Ui().AnswerEnter();
        OpenWorkFile(2);
        Steps steps;
        // The callback gets kind and position alone. The rest is read from the shared state, which
        // holds the current record while the callback runs.
        WalkRelationshipWorkRecords(c.requests, [&](std::int16_t kind, std::int32_t position) {
            steps.push_back({kind, position, work.CurrentDescendantRecord.PersonId,
                             work.CurrentDescendantLevel.Depth,
                             work.CurrentDescendantLevel.Generation,
                             work.CurrentDescendantRecord.Flags});
        });
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(Ui().ShownCodes(), shown);
        EXPECT_EQ(state().LastStatus, status);
    }
}

// Records are read from channel #5 as it stands: closed since the open, or open again on another
// file, the walk ends with the read error of that channel.
TEST_F(RelationshipWorkReaderTest, AWalkAfterTheChannelChangedReadsTheChannelAsItStands) {
    struct Case {
        const char* what;
        std::size_t reopenedBytes;  // 0: the channel stays closed
        std::size_t stepsBefore;
        int error;
    } const cases[] = {
        {"the channel closed", 0, 0, 52},
        {"the channel open on a file ending inside the base level", 80, 0, 62},
        {"the channel open on a file ending inside the root's first child", 150, 1, 62},
    };
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, kDescendants);
    const std::string sound = WorkFileBytes(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ui().Clear();
        Ui().AnswerEnter();
        OpenWorkFile(2);
        CloseChannel(kWorkFileChannel);
        if (c.reopenedBytes != 0) {
            // The shortened copy goes to work file 1, so work file 2 stays whole for the next case
            // to open.
            WriteWorkFile(1, sound.substr(0, c.reopenedBytes));
            OpenChannel(kWorkFileChannel, RelationshipWorkFilePath(1), OpenMode::BinaryRead);
        }
        const Steps steps = Walk();
        // Frees the channel before the next case opens the work file on it again.
        CloseChannel(kWorkFileChannel);
        EXPECT_EQ(steps.size(), c.stepsBefore + 1);
        EXPECT_EQ(steps.back().Kind, 9);
        EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM031"});
        EXPECT_EQ(state().MessageVars.NVAR[1], c.error);
    }
}

TEST_F(RelationshipWorkReaderTest, AReadErrorNamesTheWorkFileWhateverFileWasNamedSince) {
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, kDescendants);
    PatchWorkFile(2, 110 + 20, 5000, 4);  // a first child outside the file
    OpenWorkFile(2);
    // Opening the report output names its own file meanwhile.
    state().MessageVars.FILENAME = "C:\\JQVWIN\\OUT.TXT";
    Ui().AnswerEnter();
    EXPECT_EQ(Walk().back().Kind, 9);
    // Has to stop the test on a mismatch, because the next line takes the first message shown and
    // needs one to exist.
    ASSERT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM031"});
    const std::string& text = Ui().Shown().front().text;
    EXPECT_NE(text.find(RelationshipWorkFilePath(2)), std::string::npos) << text;
    EXPECT_EQ(text.find("OUT.TXT"), std::string::npos) << text;
}

TEST_F(RelationshipWorkReaderTest, AnAncestorGenerationLongerThanTheFileEndsInAReadError) {
    BuildFamily(testing::Pedigree(2));
    BuildWorkFile(1, 1, BuildChoices{});
    // The level of generation 1 is at 162 and its record count at offset 18. The file ends at 182,
    // so a third record at 162 would need bytes up to 198. Base, father and mother are returned
    // before the error makes the fourth step.
    PatchWorkFile(1, 162 + 18, 9, 2);  // generation 1 claims 9 records
    Ui().AnswerEnter();
    OpenWorkFile(1);
    const Steps steps = Walk();
    EXPECT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps.back().Kind, 9);
}

TEST_F(RelationshipWorkReaderTest, AChainThatLoopsStopsAtTheRecordsTheFileCanHold) {
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, kDescendantsByGeneration);
    PatchWorkFile(2, 280 + 8, 228, 4);  // 7's same-depth next goes back to 4
    Ui().AnswerEnter();
    OpenWorkFile(2);
    // The request limit is set so high that it cannot be what ends the walk. Without a bound of
    // its own the reader would go round 4, 5 and 7.
    const Steps steps = Walk(WorkRecordRequest::WorkRecord, 100000);
    EXPECT_EQ(steps.back().Kind, 9);
    // A file of 352 bytes has room for at most 13 records of 26 bytes; the 3 leaves a margin for
    // the closing step and the way the bound is counted.
    EXPECT_LE(steps.size(), 352u / 26 + 3);
}

TEST_F(RelationshipWorkReaderTest, APositionInsideTheHeaderIsAReadError) {
    BuildFamily(testing::Pedigree(2));
    BuildWorkFile(1, 1, BuildChoices{});
    OpenWorkFile(1);
    for (const WorkRecordRequest request :
         {WorkRecordRequest::RelationRecord, WorkRecordRequest::PointerRecord}) {
        Ui().AnswerEnter();
        std::int16_t kind = 0;
        // The header takes the first 34 bytes, so no record can start at 20.
        std::int32_t position = 20;
        ReadRelationshipWorkRecord(request, kind, position);
        EXPECT_EQ(kind, 9) << static_cast<int>(request);
        EXPECT_EQ(state().LastStatus, 0) << static_cast<int>(request);
    }
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM031", "XXXXM031"}));
}

TEST_F(RelationshipWorkReaderTest, SharedPositionReadsGiveWhatEachReadOfItsOwnGives) {
    BuildRelatives();
    OpenWorkFile(3);
    const RelationshipWorkState& work = RelationshipWork();
    std::vector<std::int32_t> positions;
    WalkRelationshipWorkRecords(1000,
                                [&](std::int16_t, std::int32_t at) { positions.push_back(at); });
    ASSERT_GT(positions.size(), 3u);
    // A position inside the header between them: both report the read error and go on.
    positions.insert(positions.begin() + 2, 20);
    // One answer for each message: the bad position is read under two requests, and each time in
    // two ways.
    for (int n = 0; n < 4; ++n)
        Ui().AnswerEnter();
    // One object serves both requests and the whole list, so whatever it keeps between reads must
    // not show in a later result, not even after the failed read at 20.
    RelationshipWorkPositionReads reads;
    for (const WorkRecordRequest request :
         {WorkRecordRequest::RelationRecord, WorkRecordRequest::PointerRecord}) {
        for (const std::int32_t at : positions) {
            std::int16_t alone = 0;
            std::int32_t position = at;
            ReadRelationshipWorkRecord(request, alone, position);
            // Copies, not references: the shared read that follows writes to the same state.
            const RelDescendantRecord record = work.CurrentDescendantRecord;
            const RelAncestorRecord ancestor = work.CurrentAncestorRecord;
            const std::int16_t status = state().LastStatus;
            std::int16_t shared = 0;
            reads.Read(request, shared, at);
            EXPECT_EQ(shared, alone) << at;
            EXPECT_EQ(state().LastStatus, status) << at;
            EXPECT_EQ(work.CurrentDescendantRecord, record) << at;
            EXPECT_EQ(work.CurrentAncestorRecord, ancestor) << at;
        }
    }
    std::int16_t kind = 0;
    // Next is not a read by position, so it gives kind 9 and adds no fifth message.
    reads.Read(WorkRecordRequest::Next, kind, positions.front());
    EXPECT_EQ(kind, 9);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>(4, "XXXXM031")));
}

}  // namespace
}  // namespace jqv
