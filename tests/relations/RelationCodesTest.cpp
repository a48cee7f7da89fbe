// The relation codes of the name list: one code per person of the relative work file, the first
// code kept unless an ancestor's own block comes later; a work file that does not open; and a
// walk that never ends.

#include "relations/RelationCodes.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/UserInterface.h"
#include "relations/FakeWorkFile.h"
#include "relations/SelectionServices.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using testing::FakeWorkFile;
using testing::Person;
using Codes = std::vector<std::int16_t>;

class RelationCodesTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        ClearSelectionServices();
        testing::TestFamilyFile family;
        for (int i = 1; i <= 6; ++i)
            family.Persons.push_back({.Surname = "PERSON", .GivenNames = std::to_string(i)});
        Build(family);
        Ui().Clear();
    }
    void TearDown() override {
        ClearSelectionServices();
        StoreTestEnvironment::TearDown();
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

TEST_F(RelationCodesTest, EachPersonGetsTheCodeOfItsPlaceInTheWalk) {
    FakeWorkFile file{.steps = {
                          Person(3),           // the base person
                          Person(1, 0, 1),     // an ancestor at depth 0 of its block
                          Person(2, 1, 1, 2),  // its child, natural
                          Person(4, 2, 1, 1),  // a grandchild through an adoption
                          Person(5, 1, 2, 4),  // a line not by blood
                          Person(2, 3, 2),     // met again deeper: the first code stays
                          Person(4, 0, 2),     // an ancestor's own block: overwrites
                          Person(-5, 0, 3),    // a repeat
                          Person(9, 1, 1),     // beyond the person count
                          Person(6, 1, 0, 5),  // both marks
                      }};
    file.Install();
    state().MainWindow.RelationshipWorkCodes = {7, 7};

    BuildRelationCodes();

    EXPECT_EQ(file.opened, (std::vector<std::pair<std::int16_t, bool>>{{3, false}}));
    const MainWindowState& main = state().MainWindow;
    EXPECT_EQ(main.RelationCodesValid, -1);
    EXPECT_EQ(main.RelationshipWorkCodes, (Codes{0, 256, 257, 0, 512, 1 + 512 + 128, 129}));
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM064"});
    EXPECT_FALSE(ui().MessageWindowOpen());
    EXPECT_EQ(state().Store.FamilyFileOpen, 0);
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
                                   .PersonCount = reader.PersonCount});

    BuildRelationCodes();

    EXPECT_EQ(windowOpen, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(ui().MessageWindowOpen());
}

TEST_F(RelationCodesTest, AWorkFileThatDoesNotOpenChangesNothing) {
    FakeWorkFile file{.steps = {Person(1)}, .opens = false};
    file.Install();
    MainWindowState& main = state().MainWindow;
    main.RelationCodesValid = 0;
    main.RelationshipWorkCodes = {0, 5, 6};

    BuildRelationCodes();

    EXPECT_EQ(main.RelationCodesValid, 0);
    EXPECT_EQ(main.RelationshipWorkCodes, (Codes{0, 5, 6}));
    EXPECT_EQ(file.stepsRead, 0);
    EXPECT_TRUE(Ui().Shown().empty());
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
                                   .PersonCount = reader.PersonCount});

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
