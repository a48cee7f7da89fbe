// The relation codes of the name list: one code per person of the relative work file, the first
// code kept unless an ancestor's own block comes later; a missing work file; and a walk that
// never ends.

#include "relations/RelationCodes.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/UserInterface.h"
#include "relations/FakeWorkFile.h"
#include "relations/RelationshipWorkFileAccess.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/SelectionServices.h"
#include "relations/WorkFileFixtures.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using testing::FakeWorkFile;
using testing::Person;
using Codes = std::vector<std::int16_t>;

class RelationCodesTest : public testing::WorkFileTest {
protected:
    void SetUp() override {
        WorkFileTest::SetUp();
        ClearSelectionServices();
        testing::TestFamilyFile family;
        for (int i = 1; i <= 6; ++i)
            family.Persons.push_back({.Surname = "PERSON", .GivenNames = std::to_string(i)});
        Build(family);
        Ui().Clear();
    }
    void TearDown() override {
        ClearSelectionServices();
        WorkFileTest::TearDown();
    }
};

TEST(RelationCodeOfTest, DepthGenerationAndTheNotByBloodMark) {
    struct Case {
        RelationshipWalkStep step;
        std::int16_t code;
    };
    const Case cases[] = {
        {Person(1, 0, 0), 0},
        {Person(1, 3, 0), 3},
        {Person(1, 2, 1), 258},
        {Person(1, 1, 2, 1), 1 + 512 + 128},  // link not natural
        {Person(1, 1, 2, 4), 1 + 512 + 128},  // line not by blood
        {Person(1, 1, 2, 5), 1 + 512 + 128},  // both: the mark counts once
        {Person(1, 1, 2, 2), 1 + 512},        // link code 2 is not a mark
        {Person(1, 0, 3, 8), 768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RelationCodeOf(c.step), c.code)
            << "depth " << c.step.DescendantDepth << " generation " << c.step.AncestorGeneration
            << " flags " << c.step.Flags;
    }
}

// Person 1 with the ancestors 2 to 7 and the children 9 and 10 (by 8). 1's father link and 9's
// link to 1 are marked "*", and the file follows them.
TEST_F(RelationCodesTest, EachPersonGetsTheCodeOfItsPlaceInTheRelativesFile) {
    testing::TestFamilyFile layout = testing::PedigreeWithChildren();
    layout.Persons[0].QualifierBits = 0x01;
    layout.Persons[8].QualifierBits = 0x01;
    BuildFamily(layout);
    BuildWorkFile(3, 1,
                  testing::BuildChoices{.DescendantMaxGL = 99,
                                        .Options = {.Order = kOrderFamily, .Adoptions = true}});
    InstallRelationshipWorkFileAccess();
    state().MainWindow.RelationshipWorkCodes = {7, 7};

    BuildRelationCodes();

    const MainWindowState& main = state().MainWindow;
    EXPECT_EQ(main.RelationCodesValid, -1);
    // The father through the "*" link and his parents are marked, as is the child 9; the
    // repeats in the ancestors' blocks leave the first codes.
    EXPECT_EQ(main.RelationshipWorkCodes,
              (Codes{0, 0, 256 + 128, 256, 512 + 128, 512 + 128, 512, 512, 0, 1 + 128, 1}));
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM064"});
    EXPECT_FALSE(ui().MessageWindowOpen());
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(RelationCodesTest, TheMessageStaysUpWhileTheCodesAreRead) {
    FakeWorkFile file{.steps = {Person(1), Person(2, 1)}};
    file.Install();
    std::vector<bool> windowOpen;
    const RelationshipWorkAccess reader = *InstalledRelationshipWorkAccess();
    InstallRelationshipWorkAccess({.OpenForReading = reader.OpenForReading,
                                   .Step =
                                       [&](bool first) {
                                           windowOpen.push_back(ui().MessageWindowOpen());
                                           return reader.Step(first);
                                       },
                                   .Walk = nullptr,
                                   .PersonCount = reader.PersonCount,
                                   .BuiltPersons = nullptr});

    BuildRelationCodes();

    EXPECT_EQ(windowOpen, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(ui().MessageWindowOpen());
}

TEST_F(RelationCodesTest, AMissingWorkFileChangesNothing) {
    InstallRelationshipWorkFileAccess();
    MainWindowState& main = state().MainWindow;
    main.RelationCodesValid = 0;
    main.RelationshipWorkCodes = {0, 5, 6};
    Ui().AnswerEnter();

    BuildRelationCodes();

    EXPECT_EQ(main.RelationCodesValid, 0);
    EXPECT_EQ(main.RelationshipWorkCodes, (Codes{0, 5, 6}));
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM003"});  // not built yet
}

TEST_F(RelationCodesTest, WithoutAWorkFileReaderNothingChanges) {
    state().MainWindow.RelationshipWorkCodes = {0, 5};

    BuildRelationCodes();

    EXPECT_EQ(state().MainWindow.RelationCodesValid, 0);
    EXPECT_EQ(state().MainWindow.RelationshipWorkCodes, (Codes{0, 5}));
    EXPECT_TRUE(Ui().Shown().empty());
}

// A damaged work file whose records never end: the walk stops at its bound.
TEST_F(RelationCodesTest, AWalkThatNeverEndsStops) {
    FakeWorkFile file;
    file.Install();
    const RelationshipWorkAccess reader = *InstalledRelationshipWorkAccess();
    std::int64_t steps = 0;
    InstallRelationshipWorkAccess({.OpenForReading = reader.OpenForReading,
                                   .Step =
                                       [&steps](bool) {
                                           ++steps;
                                           return Person(2, 1, 0, 0, 3);
                                       },
                                   .Walk = nullptr,
                                   .PersonCount = reader.PersonCount,
                                   .BuiltPersons = nullptr});

    const auto start = std::chrono::steady_clock::now();
    BuildRelationCodes();
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_GT(steps, 1);
    EXPECT_EQ(state().MainWindow.RelationshipWorkCodes[2], 1);
    EXPECT_FALSE(ui().MessageWindowOpen());
    RecordProperty(
        "walk_ms",
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

}  // namespace
}  // namespace jqv
