// The base set of the record selection: the full file, the persons of a relationship work file
// (each once, whatever the file repeats; up to a read error), Cancel in the work file window, a
// work file that does not open, and a stored select file.

#include "relations/BaseSet.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "relations/FakeWorkFile.h"
#include "relations/RelationshipWorkFileAccess.h"
#include "relations/SelectionServices.h"
#include "relations/WorkFileFixtures.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using testing::FakeWorkFile;
using testing::Person;
using Flags = std::vector<std::int16_t>;

class BaseSetTest : public testing::WorkFileTest {
protected:
    void SetUp() override {
        WorkFileTest::SetUp();
        ClearRegistry();
        ClearSelectionServices();
    }
    void TearDown() override {
        ClearRegistry();
        ClearSelectionServices();
        WorkFileTest::TearDown();
    }

    void BuildPersons(int count) {
        testing::TestFamilyFile family;
        for (int i = 1; i <= count; ++i)
            family.Persons.push_back({.Surname = "PERSON", .GivenNames = std::to_string(i)});
        Build(family);
    }
    // The work file window: records the kind it was shown for and leaves the status.
    void RegisterWorkFileWindow(std::int16_t status) {
        RegisterCommand(kBuildWorkFileCommand, [this, status](std::int16_t kind) {
            windowKinds_.push_back(kind);
            state().LastStatus = status;
        });
    }
    void Select(std::int16_t kind) { BuildBaseSet(kind); }

    static void ExpectCounts(std::int32_t count, std::int32_t low, std::int32_t high,
                             const std::string& what = "") {
        const SelectionState& sel = state().Selection;
        EXPECT_EQ(sel.SelectedCount, count) << what;
        EXPECT_EQ(sel.SelectedPrimaryCount, count) << what;
        EXPECT_EQ(sel.SelectedSecondaryCount, 0) << what;
        EXPECT_EQ(sel.SelectedLowId, low) << what;
        EXPECT_EQ(sel.SelectedHighId, high) << what;
    }

    std::vector<std::int16_t> windowKinds_;
};

TEST_F(BaseSetTest, FullFileSelectsEveryPerson) {
    BuildPersons(4);
    SelectionState& sel = state().Selection;
    sel.SelectionFlags = {3, 2, 0};
    sel.SelectedSecondaryCount = 5;

    Select(0);

    EXPECT_EQ(sel.SelectionFlags, (Flags{0, 1, 1, 1, 1}));
    ExpectCounts(4, 1, 4);
    EXPECT_EQ(sel.BaseSetType, 0);
    EXPECT_EQ(state().MainWindow.SelectionKind, 0);
}

TEST_F(BaseSetTest, FullFileOfNoPersonsSelectsNobody) {
    BuildPersons(0);
    state().Selection.SelectedHighId = 7;

    Select(0);

    EXPECT_EQ(state().Selection.SelectionFlags, (Flags{0}));
    ExpectCounts(0, 0, 0);
}

TEST_F(BaseSetTest, AWorkFileSelectsEachPersonOnce) {
    // 1 with the ancestors 2 to 7 and the children 9 and 10 (8 is their mother, no relative); every
    // ancestor's block repeats the child through which the ancestor is reached.
    BuildFamily(testing::PedigreeWithChildren());
    InstallRelationshipWorkFileAccess();
    RegisterWorkFileWindow(-1);
    struct Case {
        const char* what;
        std::int16_t kind;
        std::int16_t base;
        Flags flags;  // element 0 the lowest id
        std::int32_t count, low, high;
    } const cases[] = {
        {"relatives with repeats", 3, 1, {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, 9, 1, 10},
        {"ancestors above the base person", 1, 3, {3, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0}, 3, 3, 7},
        {"descendants", 2, 1, {1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1}, 3, 1, 10},
    };
    // The file just built is selected from the persons its build wrote; one opened again since
    // is walked: both give the same persons.
    Ui().AnswerEachTime("XXXXM002", 'Y');
    for (const bool openedAgain : {false, true}) {
        for (const Case& c : cases) {
            const std::string what =
                std::string(c.what) + (openedAgain ? ", opened again" : ", just built");
            // As the window leaves them: the side a kind does not build at 0.
            BuildWorkFile(c.kind, c.base,
                          testing::BuildChoices{
                              .AncestorMaxGL = static_cast<std::int16_t>(c.kind == 2 ? 0 : 53),
                              .DescendantMaxGL = static_cast<std::int16_t>(c.kind == 1 ? 0 : 99)});
            if (openedAgain) OpenWorkFile(c.kind);
            windowKinds_.clear();
            state().Selection.SelectedSecondaryCount = 9;

            Select(c.kind);

            EXPECT_EQ(windowKinds_, (std::vector<std::int16_t>{c.kind})) << what;
            EXPECT_EQ(state().Selection.SelectionFlags, c.flags) << what;
            ExpectCounts(c.count, c.low, c.high, what);
            EXPECT_EQ(state().Selection.BaseSetType, c.kind) << what;
            EXPECT_EQ(state().MainWindow.SelectionKind, c.kind) << what;
            EXPECT_EQ(state().FamilyFileOpen, 0) << what;
        }
    }
}

TEST_F(BaseSetTest, ADamagedWorkFileSelectsThePersonsBeforeTheReadError) {
    BuildFamily(testing::PedigreeWithChildren());
    InstallRelationshipWorkFileAccess();
    RegisterWorkFileWindow(-1);
    BuildWorkFile(2, 1, testing::BuildChoices{.AncestorMaxGL = 0, .DescendantMaxGL = 99});
    // The second child's person id is beyond the person count.
    std::string file = WorkFileBytes(2);
    file[182 + 12] = 99;
    WriteWorkFile(2, file);
    Ui().AnswerEnter();

    Select(2);

    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM031"});
    EXPECT_EQ(state().Selection.SelectionFlags, (Flags{1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    ExpectCounts(2, 1, 9);
}

// A kind the reader never gives ends the walk as well.
TEST_F(BaseSetTest, ARecordKindBeyondEightEndsTheWalk) {
    BuildPersons(5);
    RegisterWorkFileWindow(-1);
    FakeWorkFile file{.steps = {Person(2), Person(3, 0, 0, 0, 10), Person(4)}};
    file.Install();

    Select(3);

    EXPECT_EQ(state().Selection.SelectionFlags, (Flags{2, 0, 1, 0, 0, 0}));
    ExpectCounts(1, 2, 2);
}

TEST_F(BaseSetTest, CancelKeepsThePreviousFlagsButCountsNothing) {
    BuildPersons(3);
    Select(0);
    RegisterWorkFileWindow(0);
    InstallRelationshipWorkFileAccess();

    Select(1);

    EXPECT_EQ(windowKinds_, (std::vector<std::int16_t>{1}));
    EXPECT_TRUE(Ui().Shown().empty());
    const SelectionState& sel = state().Selection;
    EXPECT_EQ(sel.SelectionFlags, (Flags{0, 1, 1, 1}));
    EXPECT_EQ(sel.SelectedCount, 0);
    EXPECT_EQ(sel.SelectedPrimaryCount, 0);
    EXPECT_EQ(sel.SelectedSecondaryCount, 0);
    // Nothing selected: no loop over the selection may run over the old ids.
    EXPECT_EQ(sel.SelectedLowId, 0);
    EXPECT_EQ(sel.SelectedHighId, 0);
    EXPECT_EQ(sel.BaseSetType, 1);
    EXPECT_EQ(state().MainWindow.SelectionKind, 1);
}

TEST_F(BaseSetTest, AWorkFileThatDoesNotOpenLeavesAnEmptySelectionAfterItsMessage) {
    BuildPersons(3);
    Select(0);
    RegisterWorkFileWindow(-1);
    InstallRelationshipWorkFileAccess();
    Ui().AnswerEnter();

    Select(3);

    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM003"});  // not built yet
    EXPECT_EQ(state().Selection.SelectionFlags, (Flags{0, 0, 0, 0}));
    ExpectCounts(0, 0, 0);
}

TEST_F(BaseSetTest, ASelectFileGivesItsCounts) {
    BuildPersons(5);
    std::size_t sizeSeen = 0;
    bool clearedSeen = false;
    InstallSelectFileLoader([&] {
        Flags& flags = state().Selection.SelectionFlags;
        sizeSeen = flags.size();
        clearedSeen = flags == Flags(flags.size(), 0);
        flags = {2, 0, 1, 0, 2, 1};
        return LoadedSelection{.LastId = 5,
                               .PrimaryCount = 2,
                               .SecondaryCount = 1,
                               .TotalCount = 3,
                               .LowId = 2,
                               .HighId = 5};
    });
    state().Selection.SelectionFlags = {0, 1, 1, 1, 1, 1};

    Select(4);

    EXPECT_EQ(sizeSeen, 6u);
    EXPECT_TRUE(clearedSeen);
    const SelectionState& sel = state().Selection;
    EXPECT_EQ(sel.SelectionFlags, (Flags{2, 0, 1, 0, 2, 1}));
    EXPECT_EQ(sel.SelectedCount, 3);
    // The select file's own split stands: not all primary.
    EXPECT_EQ(sel.SelectedPrimaryCount, 2);
    EXPECT_EQ(sel.SelectedSecondaryCount, 1);
    EXPECT_EQ(sel.SelectedLowId, 2);
    EXPECT_EQ(sel.SelectedHighId, 5);
    EXPECT_EQ(sel.BaseSetType, 4);
    EXPECT_EQ(state().MainWindow.SelectionKind, 4);
}

TEST_F(BaseSetTest, ASelectFileWithNobodyLeavesAnEmptySelection) {
    BuildPersons(3);
    InstallSelectFileLoader([] {
        return LoadedSelection{.LastId = 0, .PrimaryCount = 7, .TotalCount = 7, .HighId = 9};
    });
    Select(0);

    Select(4);

    const SelectionState& sel = state().Selection;
    EXPECT_EQ(sel.SelectionFlags, (Flags{0, 0, 0, 0}));
    EXPECT_EQ(sel.SelectedCount, 0);
    EXPECT_EQ(sel.SelectedPrimaryCount, 0);
    EXPECT_EQ(sel.SelectedHighId, 0);
}

TEST_F(BaseSetTest, WhatCanBeBuiltFollowsWhatIsInstalled) {
    const auto available = [] {
        std::string kinds;
        for (std::int16_t kind = -1; kind <= 5; ++kind)
            kinds += BaseSetAvailable(kind) ? '1' : '0';
        return kinds;
    };
    // Kinds -1, 0, 1, 2, 3, 4, 5.
    EXPECT_EQ(available(), "0100000");
    RegisterWorkFileWindow(-1);
    EXPECT_EQ(available(), "0100000");
    InstallRelationshipWorkFileAccess();
    EXPECT_EQ(available(), "0111100");
    InstallSelectFileLoader([] { return LoadedSelection{}; });
    EXPECT_EQ(available(), "0111110");
    ClearRegistry();
    EXPECT_EQ(available(), "0100010");
    // A work file access without all of its parts is not installed.
    RegisterWorkFileWindow(-1);
    InstallRelationshipWorkAccess({.OpenForReading = [](std::int16_t, bool) { return true; },
                                   .Step = [](bool) { return RelationshipWalkStep{}; },
                                   .Walk = nullptr,
                                   .PersonCount = nullptr,
                                   .BuiltPersons = nullptr});
    EXPECT_EQ(available(), "0100010");
    EXPECT_EQ(InstalledRelationshipWorkAccess(), nullptr);
}

}  // namespace
}  // namespace jqv
