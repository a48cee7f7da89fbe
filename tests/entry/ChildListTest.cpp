// The record side of the children window: the lines of a person's or a couple's children, the
// moves in the list, and the move saved into the parents' child chains.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "entry/ChildList.h"
#include "entry/SpouseEditorFamily.h"
#include "store/FamilyFileLinks.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using Ids = std::vector<int>;

// Holds one child list and the two parents it was built for. List must run before Move, which
// works on the slots in memory and then saves them against those parents.
class ChildListTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build(testing::SpouseEditorFamily());
        Open(Quietly(FamilyFileMode::Write));
    }

    // Builds the list for the parents and hands back its children's ids in list order.
    Ids List(std::int16_t first, std::int16_t second) {
        // The parents are kept in members because BuildChildLIST can change them: called with 0
        // and 1, it leaves 1 and 0, and Move has to save with that order.
        first_ = first;
        second_ = second;
        BuildChildLIST(list, first_, second_);
        return Listed();
    }
    Ids Listed() {
        Ids ids;
        for (const std::string& line : ChildListLines(list))
            ids.push_back(LineChildId(line));
        return ids;
    }
    // Moves the child at list position from: up (steps < 0) or down, then saves the move.
    void Move(int from, int steps) {
        // The steps change the list in memory only; MoveCHILD then compares the new place with the
        // starting position and writes the chains. Current stays on the moved child, so repeated
        // steps carry the same child further.
        list.List.Current = SlotAt(list, from);
        for (int i = 0; i < std::abs(steps); ++i)
            steps < 0 ? MoveSlotUp(list) : MoveSlotDown(list);
        MoveCHILD(list, first_, second_, from);
    }
    Ids Chain(RecordNumber parent) { return testing::ChildChainOf(parent); }
    std::string Names() {
        // The file is closed while its bytes are taken and opened again afterwards, so a test can
        // go on reading records.
        CloseFamilyFile();
        std::string bytes = Dataset("NAM");
        Open(Quietly(FamilyFileMode::Write));
        return bytes;
    }
    // The order of the links is left out of the check, because a move puts a child where the user
    // wants it.
    void ExpectLinksAgree() {
        CloseFamilyFile();
        EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST", testing::LinkOrder::Unchecked));
        Open(Quietly(FamilyFileMode::Write));
    }

    ChildList list;
    std::int16_t first_ = 0;
    std::int16_t second_ = 0;
};

TEST_F(ChildListTest, APersonsChildrenWithAnyPartnerAgainstACouplesOnly) {
    // A second parent of 0 lists the children with any partner; naming person 2 drops 13, who is
    // Dora's child.
    EXPECT_EQ(List(1, 0), (Ids{6, 7, 13}));
    EXPECT_EQ(List(1, 2), (Ids{6, 7}));
    EXPECT_EQ(List(2, 1), (Ids{6, 7}));
    EXPECT_EQ(List(0, 1), (Ids{6, 7, 13})) << "the parents trade places";
    EXPECT_EQ(first_, 1);
    EXPECT_EQ(second_, 0);
    EXPECT_EQ(list.List.Count, 3);
    EXPECT_EQ(list.Pool.Size(), 3) << "the pool keeps the lines listed";
    EXPECT_TRUE(Ui().ShownCodes().empty());

    // Persons 1 and 5 have no child together. The list comes out empty after a message, which
    // needs its answer queued beforehand.
    Ui().AnswerEnter();
    EXPECT_EQ(List(1, 5), Ids{});
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"UPDTM018"}));
}

TEST_F(ChildListTest, TheLineHoldsTheChildsFieldsInFixedColumns) {
    List(1, 2);
    // The pool is indexed by slot, not by list position, so position 0 has to be turned into its
    // slot first.
    const std::string line = list.Pool.Texts[SlotAt(list, 0)];
    ASSERT_EQ(line.size(), kChildLineWidth);
    EXPECT_EQ(line.substr(0, 2), " 1");
    EXPECT_EQ(line.substr(3, 5), "    6");
    EXPECT_EQ(line.substr(9, 5), "    1");
    EXPECT_EQ(line.substr(15, 5), "    2");
    EXPECT_EQ(line[23], 'F');
    EXPECT_EQ(line.substr(26, 10), "05-05-1941");
    EXPECT_EQ(line.substr(38, 10), "00-00-0000");
    // From 5 May 1941 to 15 June 2026 the birthday of the last year has passed: 2026 - 1941 = 85,
    // set to the right in four columns.
    EXPECT_EQ(line.substr(49, 4), "  85") << "counted to today, 15 June 2026";
    EXPECT_EQ(line.substr(55, 3), "Ann");
    EXPECT_EQ(ChildListLines(list)[1].substr(0, 8), " 2     7");
}

TEST_F(ChildListTest, UpAndDownSwapTheLinkedSlotsAndStopAtTheEnds) {
    List(1, 0);
    // Child 6 starts at the head, so the first step up is refused. Two steps down take it from 6,
    // 7, 13 through 7, 6, 13 to the tail, and two steps up bring it back.
    list.List.Current = SlotAt(list, 0);
    EXPECT_FALSE(MoveSlotUp(list));
    EXPECT_TRUE(MoveSlotDown(list));
    EXPECT_EQ(Listed(), (Ids{7, 6, 13}));
    EXPECT_TRUE(MoveSlotDown(list));
    EXPECT_EQ(Listed(), (Ids{7, 13, 6}));
    EXPECT_EQ(list.List.Tail, list.List.Current);
    EXPECT_FALSE(MoveSlotDown(list));
    EXPECT_TRUE(MoveSlotUp(list));
    EXPECT_TRUE(MoveSlotUp(list));
    EXPECT_EQ(Listed(), (Ids{6, 7, 13}));
    EXPECT_EQ(list.List.Head, list.List.Current);
    EXPECT_EQ(PositionOf(list, list.List.Current), 0);
}

TEST_F(ChildListTest, MovingToTheTopMakesTheChildFirstInBothChains) {
    List(1, 2);
    // Child 7 goes from position 1 to 0. Child 13 is not in this couple's list but is in person
    // 1's chain, and has to stay in its place there.
    Move(1, -1);
    EXPECT_EQ(Chain(1), (Ids{7, 6, 13}));
    EXPECT_EQ(Chain(2), (Ids{7, 6}));
    EXPECT_EQ(List(1, 2), (Ids{7, 6}));
    ExpectLinksAgree();
}

TEST_F(ChildListTest, MovingBelowAChildLinksItRightAfterThatChildInBothChains) {
    List(1, 2);
    Move(0, 1);
    EXPECT_EQ(Chain(1), (Ids{7, 6, 13}));
    EXPECT_EQ(Chain(2), (Ids{7, 6}));
    // Reading person 6 here also fills the buffer that the next line checks for the mother.
    EXPECT_EQ(ReadPersonRecord(6) ? Store().CurrentPerson.Father : 0, 1) << "parents kept";
    EXPECT_EQ(Store().CurrentPerson.Mother, 2);
    ExpectLinksAgree();
}

TEST_F(ChildListTest, OpenedForOnePersonOnlyThatChainChanges) {
    List(1, 0);
    Move(2, -2);  // Jo, Dora's child, to the top
    EXPECT_EQ(Chain(1), (Ids{13, 6, 7}));
    EXPECT_EQ(Chain(4), (Ids{13}));
    // The list in memory already has 13 at the top after the first move, so position 0 names the
    // same child without a new List call.
    Move(0, 2);
    EXPECT_EQ(Chain(1), (Ids{6, 7, 13}));
    EXPECT_EQ(Chain(2), (Ids{6, 7})) << "Beth is no parent of the window";
    ExpectLinksAgree();
}

TEST_F(ChildListTest, AMoveBackToTheStartPlaceOrUpOnTheFirstLineWritesNothing) {
    // The list is built after the bytes are taken, as Names closes and reopens the file. One step
    // down and up ends at position 0 again, and a step up from there does nothing, so both saves
    // find no change.
    const std::string before = Names();
    List(1, 2);
    list.List.Current = SlotAt(list, 0);
    MoveSlotDown(list);
    MoveSlotUp(list);
    MoveCHILD(list, first_, second_, 0);
    Move(0, -1);
    EXPECT_EQ(Names(), before);
}

TEST_F(ChildListTest, AChildBeforeThatAParentsChainLacksStopsTheMoveWithXxxxm057) {
    List(1, 2);
    // Ann's link via her mother no longer leads to Bob: Beth's chain holds Ann only.
    CloseFamilyFile();
    // The patch comes after the list is built, so the list still shows both children while the
    // stored chain of the mother ends at the first.
    PatchInt16("NAM", 6 * kPersonRecordSize + 11, 0);
    const std::string before = Dataset("NAM");
    Open(Quietly(FamilyFileMode::Write));
    Ui().AnswerEnter();
    Move(0, 1);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM057"}));
    // The father's chain is intact and could have been changed, yet his links are untouched too: a
    // failure in one parent's chain leaves both as they were.
    EXPECT_EQ(Names(), before);
}

}  // namespace
}  // namespace jqv
