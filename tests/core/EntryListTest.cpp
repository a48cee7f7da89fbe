/*
 * Checks the doubly linked lists whose cells come from a shared array, and the text pool that
 * grows when its free chain runs out. Links are cell numbers and 0 ends a chain. Adding moves a
 * cell from the free chain into the list and deleting moves it back, so the tests follow both
 * chains as well as head, tail and count.
 */
#include "core/EntryList.h"

#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class EntryListTest : public testing::TestEnvironment {
protected:
    // A list with its own pool of n cells, all free.
    void MakeList(int n) {
        // One element more than the cells, since cell 0 stands for "none" and is not used.
        links.assign(n + 1, ListLink{});
        InitFreeChain(links, 1, n);
        list = ListDescriptor{};
        list.Name = "FSETUPS ";
        list.FreeHead = n > 0 ? 1 : 0;
    }
    std::vector<std::int16_t> Forward() const {
        std::vector<std::int16_t> cells;
        // The size limit ends the walk even if a wrong link makes the chain a ring, so the test
        // fails instead of hanging.
        for (std::int16_t c = list.Head; c > 0 && cells.size() < links.size(); c = links[c].Next)
            cells.push_back(c);
        return cells;
    }
    // Follows the Previous links from the tail but puts each cell in front, so a sound list gives
    // the same order as Forward.
    std::vector<std::int16_t> Backward() const {
        std::vector<std::int16_t> cells;
        for (std::int16_t c = list.Tail; c > 0 && cells.size() < links.size();
             c = links[c].Previous)
            cells.insert(cells.begin(), c);
        return cells;
    }
    void Add() { EditListEntry(ListEdit::Add, list, links); }
    // EditListEntry deletes the entry at Current, so Current is set first.
    void Delete(std::int16_t cell) {
        list.Current = cell;
        EditListEntry(ListEdit::Delete, list, links);
    }

    ListDescriptor list;
    std::vector<ListLink> links;
};

TEST_F(EntryListTest, InitFreeChainLinksAscendingAndLeavesASingleCellAlone) {
    std::vector<ListLink> l(5);
    l[3] = ListLink{7, 8};
    InitFreeChain(l, 3, 3);
    // The marks 7 and 8 must survive: a range of one cell is not written at all, not even to end
    // its chain.
    EXPECT_EQ(l[3].Next, 7);
    EXPECT_EQ(l[3].Previous, 8);

    InitFreeChain(l, 1, 4);
    EXPECT_EQ(l[1].Previous, 0);
    EXPECT_EQ(l[1].Next, 2);
    EXPECT_EQ(l[2].Previous, 1);
    EXPECT_EQ(l[4].Next, 0);
}

TEST_F(EntryListTest, AddBuildsTheListAfterCurrent) {
    MakeList(4);
    Add();
    EXPECT_EQ(list.Head, 1);
    EXPECT_EQ(list.Tail, 1);
    EXPECT_EQ(list.Current, 1);
    Add();
    EXPECT_EQ(list.Tail, 2);
    EXPECT_EQ(Forward(), (std::vector<std::int16_t>{1, 2}));

    // Inserting after the head puts the new cell in the middle; head and tail stay.
    list.Current = 1;
    // The first free cell, 3, goes in after Current, cell 1, so the order becomes 1, 3, 2 and cell
    // 4 heads the free chain.
    Add();
    EXPECT_EQ(Forward(), (std::vector<std::int16_t>{1, 3, 2}));
    EXPECT_EQ(Backward(), Forward());
    EXPECT_EQ(list.Head, 1);
    EXPECT_EQ(list.Tail, 2);
    EXPECT_EQ(list.Count, 3);
    EXPECT_EQ(list.FreeHead, 4);
}

TEST_F(EntryListTest, AddWithoutAFreeCellReportsTheFullList) {
    MakeList(1);
    Add();
    // Set to -1 so that the 0 expected below must come from the call.
    state().LastStatus = -1;
    Ui().Answer(13);  // the list-full message
    Add();
    EXPECT_EQ(state().LastStatus, 0);
    // The answer given was 13, so 27 is set by the failed edit itself.
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(list.Count, 1);
    EXPECT_TRUE(Ui().WasShown("XXXXM021"));
    EXPECT_EQ(state().MessageVars.MVAR, "FSETUPS ");
}

TEST_F(EntryListTest, DeleteUnlinksHeadTailAndOnlyEntry) {
    MakeList(3);
    Add();
    Add();
    Add();
    Delete(1);  // the head
    EXPECT_EQ(list.Head, 2);
    EXPECT_EQ(links[2].Previous, 0);
    Delete(3);  // the tail
    EXPECT_EQ(list.Tail, 2);
    EXPECT_EQ(links[2].Next, 0);
    Delete(2);  // the only entry
    EXPECT_EQ(list.Head, 0);
    EXPECT_EQ(list.Tail, 0);
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.FreeHead, 2);
    // The free chain holds every cell once.
    std::vector<std::int16_t> free;
    for (std::int16_t c = list.FreeHead; c > 0 && free.size() < 4; c = links[c].Next)
        free.push_back(c);
    // A deleted cell goes to the front of the free chain. Deleting 1, 3 and 2 in that order
    // therefore leaves 2, 3, 1.
    EXPECT_EQ(free, (std::vector<std::int16_t>{2, 3, 1}));
}

TEST_F(EntryListTest, ACurrentOutsideTheListFailsAndChangesNothing) {
    // The list holds cells 1 and 2 of a pool of 3. A Current of 0 is accepted while a list is
    // empty, as the first Add shows, but fails once it has entries; the other values lie outside
    // the pool.
    for (const std::int16_t current : {0, -1, 4, 5, 32767}) {
        SCOPED_TRACE(current);
        MakeList(3);
        Add();
        Add();
        const std::vector<ListLink> before = links;
        const ListDescriptor kept = list;

        for (const ListEdit operation : {ListEdit::Add, ListEdit::Delete}) {
            SCOPED_TRACE(operation == ListEdit::Add ? "ADD" : "DEL");
            state().LastStatus = -1;
            state().AnswerKey = 13;
            // Set again for each operation, so the deletion does not depend on what the failed
            // addition left in Current.
            list.Current = current;
            EditListEntry(operation, list, links);
            EXPECT_EQ(state().LastStatus, 0);
            EXPECT_EQ(state().AnswerKey, 27);
            EXPECT_EQ(list.Count, kept.Count);
            EXPECT_EQ(list.Head, kept.Head);
            EXPECT_EQ(list.Tail, kept.Tail);
            EXPECT_EQ(list.FreeHead, kept.FreeHead);
            EXPECT_EQ(Forward(), (std::vector<std::int16_t>{1, 2}));
            ASSERT_EQ(links.size(), before.size());
            for (std::size_t i = 0; i < links.size(); ++i) {
                EXPECT_EQ(links[i].Next, before[i].Next) << i;
                EXPECT_EQ(links[i].Previous, before[i].Previous) << i;
            }
        }
    }
}

TEST_F(EntryListTest, PoolGrowsIntoTheChainBeingBuiltAndReusesFreedCellsInOrder) {
    TextPool pool;
    RebuildPool(pool, 2);
    std::int16_t head = 0, tail = 0, previous = 0;
    for (int k = 0; k < 5; ++k) {
        // A previous of 0 starts a new chain. The last argument is the number of rows still to
        // read: the pool has 2 cells, so the third row, with 3 left, makes it grow by 3 to 5.
        const std::int16_t cell = TakeFreeCell(pool, previous, 3, 5 - k);
        if (previous == 0) head = cell;
        pool.Texts[cell] = "row" + std::to_string(k);
        previous = cell;
    }
    // Ends the chain and sets the tail, which ReturnChainToFreeChain needs later.
    FinishChain(pool, previous, tail);
    // Two cells at first, then one growth by the three rows still to read.
    EXPECT_EQ(pool.Size(), 5);
    // The head has no cell before it, so its Previous link holds the third argument of
    // TakeFreeCell, negated.
    EXPECT_EQ(pool.Links[head].Previous, -3);
    EXPECT_EQ(ChainTexts(pool, head),
              (std::vector<std::string>{"row0", "row1", "row2", "row3", "row4"}));

    ReturnChainToFreeChain(pool, head, tail);
    EXPECT_EQ(head, 0);
    // The chain goes back whole and in its own order, unlike single deletions, so the next five
    // cells taken are 1 to 5 and the pool need not grow.
    EXPECT_EQ(pool.FreeHead, 1);
    EXPECT_TRUE(pool.Texts[3].empty());

    std::vector<std::int16_t> again;
    previous = 0;
    for (int k = 0; k < 5; ++k) {
        previous = TakeFreeCell(pool, previous, 1, 5 - k);
        again.push_back(previous);
    }
    EXPECT_EQ(again, (std::vector<std::int16_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(pool.Size(), 5);
}

TEST_F(EntryListTest, PoolRefusesToPassTheLargestCellNumber) {
    TextPool pool;
    // Leaves room for exactly one more cell: the first growth reaches the limit and the second
    // must throw.
    RebuildPool(pool, kMaxPoolCells - 1);
    EXPECT_NO_THROW(GrowPool(pool, 1, 0));
    EXPECT_THROW(GrowPool(pool, 1, 0), RunTimeError);
}

}  // namespace
}  // namespace jqv
