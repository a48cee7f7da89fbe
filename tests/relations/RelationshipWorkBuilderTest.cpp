// The relationship work file builder on small pedigrees with known answers: one file byte by
// byte against a layout written out by hand, cousin parents, the line filters, links marked "*",
// the descendant max GL, the base person's repeats in a relatives file, a base without parents,
// the max GL limits, a refused replacement and a child chain that loops.

#include "relations/RelationshipWorkBuilder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "relations/WorkFileFixtures.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using testing::BuildChoices;
using testing::Pedigree;

RelAncestorRecord AncestorAt(const std::string& file, std::size_t at) {
    return DecodeRelAncestorRecord(std::string_view(file).substr(at));
}
RelGenLevelRecord LevelAt(const std::string& file, std::size_t at) {
    return DecodeRelGenLevelRecord(std::string_view(file).substr(at));
}
RelDescendantRecord DescendantAt(const std::string& file, std::size_t at) {
    return DecodeRelDescendantRecord(std::string_view(file).substr(at));
}
RelWorkHeader HeaderOf(const std::string& file) {
    return DecodeRelWorkHeader(file);
}

// The person ids of the ancestor records of one generation, in file order.
std::vector<std::int16_t> GenerationIds(const std::string& file, std::int32_t level) {
    const RelGenLevelRecord l = LevelAt(file, static_cast<std::size_t>(level));
    std::vector<std::int16_t> ids;
    for (std::int32_t i = 0; i < l.Records; ++i)
        ids.push_back(AncestorAt(file, static_cast<std::size_t>(l.First + 36 * i)).PersonId);
    return ids;
}

// The person ids of every ancestor generation after the base, following the level records.
std::vector<std::vector<std::int16_t>> Generations(const std::string& file) {
    std::vector<std::vector<std::int16_t>> generations;
    for (std::int32_t level = LevelAt(file, 70).Next; level != 0;
         level = LevelAt(file, static_cast<std::size_t>(level)).Next)
        generations.push_back(GenerationIds(file, level));
    return generations;
}

using Generation = std::vector<std::int16_t>;
using AllGenerations = std::vector<Generation>;

class RelationshipWorkBuilderTest : public testing::WorkFileTest {};

void AncestorBytes(ByteWriter& w, std::int32_t index, double lineage, std::int16_t id,
                   std::int16_t flags, std::int32_t firstParent, std::int32_t child) {
    w.I32(index);
    w.F64(lineage);
    w.I16(id);
    w.I16(flags);
    w.I32(0);  // descendant block
    w.I32(firstParent);
    w.I32(child);
    w.I32(0);  // previous occurrence
    w.I32(0);  // next occurrence
}

void LevelBytes(ByteWriter& w, std::int32_t first, std::int16_t generation, std::int32_t previous,
                std::int32_t next, std::int16_t families, std::int16_t records) {
    w.I32(first);
    w.I16(generation);
    w.I16(0);
    w.I32(previous);
    w.I32(next);
    w.I16(families);
    w.I16(records);
}

TEST_F(RelationshipWorkBuilderTest, AThreeGenerationAncestorFileLiesAsLaidOutByHand) {
    BuildFamily(Pedigree(3));
    BuildWorkFile(1, 1, BuildChoices{});

    ByteWriter w;
    // Header: "W", kind 3, complete, the Family order; the family file's stamp and today.
    w.Raw("W\x03\x03\x02");
    for (const std::int16_t word : {2026, 615, 930, 2026, 615, 53, 0})
        w.I16(word);
    w.Raw(std::string("\x02\x00\x00\x00", 4));  // highest generation 2, no descendants
    w.I32(6);                                   // ancestors
    w.I32(6);                                   // persons
    w.I32(11);                                  // records
    AncestorBytes(w, 1, 1, 1, 0, 90, 0);        // 34: the base
    LevelBytes(w, 34, 0, 0, 162, 0, 1);         // 70
    AncestorBytes(w, 1, 2, 2, 16, 182, 34);     // 90: father
    AncestorBytes(w, 2, 3, 3, 32, 254, 34);     // 126: mother
    LevelBytes(w, 90, 1, 70, 326, 1, 2);        // 162
    AncestorBytes(w, 1, 4, 4, 16, 0, 90);       // 182
    AncestorBytes(w, 2, 5, 5, 32, 0, 90);       // 218
    AncestorBytes(w, 3, 6, 6, 16, 0, 126);      // 254
    AncestorBytes(w, 4, 7, 7, 32, 0, 126);      // 290
    LevelBytes(w, 182, 2, 162, 0, 2, 4);        // 326
    EXPECT_EQ(WorkFileBytes(1), w.Bytes());
    EXPECT_EQ(RelationshipWork().WorkHeader, HeaderOf(w.Bytes()));
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(RelationshipWorkBuilderTest, CousinParentsMakeTheSharedCoupleARepeatWithoutParents) {
    testing::TestFamilyFile layout = Pedigree(3);
    for (int n = 8; n <= 9; ++n)
        layout.Persons.push_back({.Surname = "LINE",
                                  .GivenNames = testing::Numbered('P', n),
                                  .Sex = n == 8 ? 'M' : 'F'});
    // 5 (the father's mother) and 6 (the mother's father) are siblings.
    layout.Families.push_back({.FirstSpouse = 8, .SecondSpouse = 9, .Children = {5, 6}});
    BuildFamily(layout);
    BuildWorkFile(1, 1, BuildChoices{});

    const std::string file = WorkFileBytes(1);
    EXPECT_EQ(Generations(file), (AllGenerations{{2, 3}, {4, 5, 6, 7}, {8, 9, -8, -9}}));
    const RelAncestorRecord first = AncestorAt(file, 346);
    const RelAncestorRecord again = AncestorAt(file, 418);
    EXPECT_EQ(first.PersonId, 8);
    EXPECT_EQ(first.NextOccurrence, 418);
    EXPECT_EQ(again.PreviousOccurrence, 346);
    EXPECT_EQ(again.FirstParent, 0);
    EXPECT_EQ(again.Lineage, 12);  // the father of 6
    EXPECT_EQ(AncestorAt(file, 254).FirstParent, 418);
    const RelWorkHeader header = HeaderOf(file);
    EXPECT_EQ(header.HighestGeneration, 3);
    EXPECT_EQ(header.AncestorCount, 8);
}

// A family file that makes the base person a grandparent of himself: the base is not entered as
// met during the ancestor part, so he is written there once more in full, and only then repeats.
// The parent links go round a loop: that is damage, reported once.
TEST_F(RelationshipWorkBuilderTest, TheBaseMetAmongItsAncestorsIsWrittenOnceMoreInFull) {
    testing::TestFamilyFile layout;
    for (const char* given : {"Base", "Father", "Mother", "Other"})
        layout.Persons.push_back({.Surname = "LOOP", .GivenNames = given});
    layout.Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .Children = {1}},
                       {.FirstSpouse = 1, .SecondSpouse = 4, .Children = {2}}};
    BuildFamily(layout);
    Ui().AnswerEnter();
    BuildWorkFile(1, 1, BuildChoices{});
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM057"});
    const std::string file = WorkFileBytes(1);
    EXPECT_EQ(Generations(file), (AllGenerations{{2, 3}, {1, 4}, {-2, -3}}));
    EXPECT_EQ(HeaderOf(file).AncestorCount, 4);
}

TEST_F(RelationshipWorkBuilderTest, TheAncestorLineFollowsOnlyThatSexFromTheSecondGeneration) {
    BuildFamily(Pedigree(4));
    BuildWorkFile(1, 1, BuildChoices{.Options = {.Order = kOrderFamily, .AncestorLine = 1}});
    EXPECT_EQ(Generations(WorkFileBytes(1)), (AllGenerations{{2, 3}, {4, 5}, {8, 9}}));

    Ui().Answer('Y');  // replace the file
    BuildWorkFile(1, 1, BuildChoices{.Options = {.Order = kOrderFamily, .AncestorLine = 2}});
    EXPECT_EQ(Generations(WorkFileBytes(1)), (AllGenerations{{2, 3}, {6, 7}, {14, 15}}));
}

TEST_F(RelationshipWorkBuilderTest, ALinkMarkedNotNaturalIsFollowedOnlyWithAdoptions) {
    testing::TestFamilyFile layout = Pedigree(3);
    layout.Persons[0].QualifierBits = 0x01;  // the base person's father link is "*"
    BuildFamily(layout);
    BuildWorkFile(1, 1, BuildChoices{});
    std::string file = WorkFileBytes(1);
    EXPECT_EQ(Generations(file), (AllGenerations{{3}, {6, 7}}));
    EXPECT_EQ(AncestorAt(file, 90).Flags, 32);

    Ui().Answer('Y');
    BuildWorkFile(1, 1, BuildChoices{.Options = {.Order = kOrderFamily, .Adoptions = true}});
    file = WorkFileBytes(1);
    EXPECT_EQ(Generations(file), (AllGenerations{{2, 3}, {4, 5, 6, 7}}));
    // The father's record carries the link code; his parents are not by blood.
    const std::vector<std::int16_t> flags = {
        AncestorAt(file, 90).Flags,  AncestorAt(file, 126).Flags, AncestorAt(file, 182).Flags,
        AncestorAt(file, 218).Flags, AncestorAt(file, 254).Flags, AncestorAt(file, 290).Flags};
    EXPECT_EQ(flags, (std::vector<std::int16_t>{17, 32, 20, 36, 16, 32}));
}

TEST_F(RelationshipWorkBuilderTest,
       AChildThroughAStarLinkIsLeftOutWithItsDescendantsUnlessAdoptionsCount) {
    testing::TestFamilyFile layout = testing::DescendantTree();
    layout.Persons[2].QualifierBits = 0x01;  // 3's father link (to 1) is "*"
    BuildFamily(layout);
    const BuildChoices descendants{.AncestorMaxGL = 0, .DescendantMaxGL = 99};
    BuildWorkFile(2, 1, descendants);
    OpenWorkFile(2);
    std::vector<std::int16_t> persons;
    for (const testing::WalkStep& step : Walk())
        if (step.Kind != 0) persons.push_back(step.Person);
    EXPECT_EQ(persons, (std::vector<std::int16_t>{1, 2, 4, 6, 5}));

    Ui().Answer('Y');
    BuildWorkFile(2, 1,
                  BuildChoices{.AncestorMaxGL = 0,
                               .DescendantMaxGL = 99,
                               .Options = {.Order = kOrderFamily, .Adoptions = true}});
    OpenWorkFile(2);
    std::vector<std::pair<std::int16_t, std::int16_t>> personFlags;
    for (const testing::WalkStep& step : Walk())
        if (step.Kind != 0) personFlags.emplace_back(step.Person, step.Flags);
    EXPECT_EQ(personFlags, (std::vector<std::pair<std::int16_t, std::int16_t>>{
                               {1, 0}, {2, 0}, {4, 0}, {6, 0}, {5, 0}, {3, 1}, {7, 4}}));
}

TEST_F(RelationshipWorkBuilderTest, DescendantMaxGLOneWritesTheRootAndItsChildrenOnly) {
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1, BuildChoices{.AncestorMaxGL = 0, .DescendantMaxGL = 1});
    const std::string file = WorkFileBytes(2);
    ASSERT_EQ(file.size(), 208u);
    EXPECT_EQ(AncestorAt(file, 34).DescendantBlock, 90);
    EXPECT_EQ(LevelAt(file, 90), (RelGenLevelRecord{.First = 34, .Next = 136, .Records = 1}));
    EXPECT_EQ(DescendantAt(file, 110),
              (RelDescendantRecord{
                  .Level = 90, .PersonId = 1, .FirstChild = 156, .Ordinal = 1, .ChildCount = 2}));
    EXPECT_EQ(
        LevelAt(file, 136),
        (RelGenLevelRecord{.First = 34, .Depth = 1, .Previous = 90, .Families = 1, .Records = 2}));
    EXPECT_EQ(DescendantAt(file, 156),
              (RelDescendantRecord{
                  .Level = 136, .Parent = 110, .SameDepthNext = 182, .PersonId = 2, .Ordinal = 1}));
    EXPECT_EQ(DescendantAt(file, 182),
              (RelDescendantRecord{.Level = 136, .Parent = 110, .PersonId = 3, .Ordinal = 2}));
    const RelWorkHeader header = HeaderOf(file);
    EXPECT_EQ(header.HighestGeneration, 0);
    EXPECT_EQ(header.HighestDepth, 1);
    EXPECT_EQ(header.HighestRelativeGeneration, 1);
    EXPECT_EQ(header.AncestorCount, 0);
    EXPECT_EQ(header.PersonCount, 2);
    EXPECT_EQ(header.RecordCount, 8);
}

TEST_F(RelationshipWorkBuilderTest, InARelativesFileTheBaseIsARepeatInItsParentsBlocks) {
    BuildFamily(testing::KinFamily());
    BuildWorkFile(3, 1, BuildChoices{.DescendantMaxGL = 99});

    const std::string file = WorkFileBytes(3);
    ASSERT_EQ(file.size(), 510u);
    // The base's own block, then the father's (generation 1) and the mother's.
    EXPECT_EQ(AncestorAt(file, 34).DescendantBlock, 182);
    EXPECT_EQ(AncestorAt(file, 90).DescendantBlock, 274);
    EXPECT_EQ(AncestorAt(file, 126).DescendantBlock, 392);
    EXPECT_EQ(LevelAt(file, 274).Generation, -1);
    struct Expected {
        std::size_t at;
        std::int16_t person;
        std::int32_t firstChild;
        std::uint8_t childCount;
        std::int32_t nextOccurrence;
    } const expected[] = {
        {202, 1, 248, 1, 340},  // the base's root
        {248, 5, 0, 0, 0},      {294, 2, 340, 2, 0},
        {340, -1, 202, 1, 458},  // the base in the father's block: a repeat, numbered 1
        {366, 4, 0, 0, 484},     // the sister: a first occurrence there
        {412, 3, 458, 2, 0},    {458, -1, 340, 2, 0},  // both are repeats in the mother's block
        {484, -4, 366, 1, 0},
    };
    for (const Expected& e : expected) {
        const RelDescendantRecord r = DescendantAt(file, e.at);
        EXPECT_EQ(r.PersonId, e.person) << e.at;
        EXPECT_EQ(r.FirstChild, e.firstChild) << e.at;
        EXPECT_EQ(r.ChildCount, e.childCount) << e.at;
        EXPECT_EQ(r.NextOccurrence, e.nextOccurrence) << e.at;
    }
    const RelWorkHeader header = HeaderOf(file);
    EXPECT_EQ(header.AncestorCount, 2);
    EXPECT_EQ(header.PersonCount, 4);  // 5, 2, 4 and 3: the base is not counted
    EXPECT_EQ(header.HighestDepth, 1);
    EXPECT_EQ(header.HighestRelativeGeneration, 1);
}

TEST_F(RelationshipWorkBuilderTest, ABaseWithoutParentsGivesTheBaseRecordAndItsLevelAlone) {
    BuildFamily(Pedigree(1));
    BuildWorkFile(1, 1, BuildChoices{});
    const std::string file = WorkFileBytes(1);
    ASSERT_EQ(file.size(), 90u);
    const RelWorkHeader header = HeaderOf(file);
    EXPECT_EQ(header.HighestGeneration, 0);
    EXPECT_EQ(header.HighestDepth, 0);
    EXPECT_EQ(header.AncestorCount, 0);
    EXPECT_EQ(header.RecordCount, 3);
    EXPECT_EQ(LevelAt(file, 70).Next, 0);
}

TEST_F(RelationshipWorkBuilderTest, TheDescendantLineAppliesToTheRootToo) {
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(2, 1,
                  BuildChoices{.AncestorMaxGL = 0,
                               .DescendantMaxGL = 99,
                               .Options = {.Order = kOrderFamily, .DescendantLine = 2}});
    const std::string file = WorkFileBytes(2);
    EXPECT_EQ(HeaderOf(file).HighestDepth, 0);
    EXPECT_EQ(DescendantAt(file, 110).FirstChild, 0);
    EXPECT_EQ(file.size(), 136u);
}

TEST_F(RelationshipWorkBuilderTest, TheMaxGLsAreTakenFromZeroTo127) {
    BuildFamily(testing::DescendantTree());
    BuildWorkFile(3, 2, BuildChoices{.AncestorMaxGL = 500, .DescendantMaxGL = -4});
    const RelWorkHeader header = HeaderOf(WorkFileBytes(3));
    EXPECT_EQ(header.AncestorMaxGL, 127);
    EXPECT_EQ(header.DescendantMaxGL, 0);
    EXPECT_EQ(header.HighestDepth, 0);
    EXPECT_EQ(header.HighestGeneration, 1);  // 2's parents 1 and 8 (8 has none)
}

TEST_F(RelationshipWorkBuilderTest, ARefusedReplacementLeavesTheOldFile) {
    BuildFamily(Pedigree(2));
    BuildWorkFile(1, 1, BuildChoices{});
    const std::string before = WorkFileBytes(1);
    Ui().Answer('N');
    RWRKBuild(1, 2);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(WorkFileBytes(1), before);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM002"});
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(RelationshipWorkBuilderTest, ABasePersonOutsideTheFileWritesNothing) {
    BuildFamily(Pedigree(2));
    Ui().AnswerEnter();
    RWRKBuild(1, 9);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM050"});
    EXPECT_FALSE(std::filesystem::exists(Folder() / "ANCESTOR.WRK"));
}

TEST_F(RelationshipWorkBuilderTest, ALinkPastTheFileCountsAtEveryReadOfItsPerson) {
    BuildFamily(testing::KinFamily());
    // The base's first child is past the file. The base is read as its parents' child and as
    // the root of its own block, then as a child in its father's and its mother's blocks.
    PatchInt16("NAM", 1 * 100 + 7, 99);
    Ui().AnswerEachTime("XXXXM050", 13);
    BuildWorkFile(3, 1, BuildChoices{.DescendantMaxGL = 99});
    EXPECT_EQ(Store().ReadDamageReported, 4);
    const std::vector<std::string> shown = Ui().ShownCodes();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "XXXXM050"), 4);
    // The build leaves the person asked for last in CurrentPerson, as reading each one does.
    EXPECT_EQ(DecodeRecordNumber(Store().CurrentPerson.OwnId), 4);
}

TEST_F(RelationshipWorkBuilderTest, AChildChainThatLoopsEndsWhereItComesBack) {
    BuildFamily(testing::DescendantTree());
    // 5's next sibling via the father points back to 4.
    PatchInt16("NAM", 5 * 100 + 9, 4);
    Ui().Answer(13);  // the damaged link, reported once
    BuildWorkFile(2, 1, BuildChoices{.AncestorMaxGL = 0, .DescendantMaxGL = 99});
    const std::vector<std::string> shown = Ui().ShownCodes();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "XXXXM057"), 1);
    OpenWorkFile(2);
    std::vector<std::int16_t> persons;
    for (const testing::WalkStep& step : Walk())
        persons.push_back(step.Person);
    EXPECT_EQ(persons, (std::vector<std::int16_t>{1, 2, 4, 6, 5, 3, 7, 0}));
}

// A person who is their own ancestor through parent links (4's father is the base) is damage:
// XXXXM057 once, counted for the run; the file holds him once more and then his parents'
// repeats, as for any base met among its ancestors.
TEST_F(RelationshipWorkBuilderTest, APersonWhoIsTheirOwnAncestorIsADamagedChain) {
    BuildFamily(Pedigree(3));
    PatchInt16("NAM", 4 * 100 + 3, 1);
    Ui().AnswerEnter();
    BuildWorkFile(1, 1, BuildChoices{});
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM057"});
    EXPECT_GT(state().RunResult.DamagedChains, 0);
    EXPECT_EQ(Generations(WorkFileBytes(1)), (AllGenerations{{2, 3}, {4, 5, 6, 7}, {1}, {-2, -3}}));
}

}  // namespace
}  // namespace jqv
