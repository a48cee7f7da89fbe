#pragma once
// Pooled, linked storage of variable sets of texts: a pool of text cells with a parallel array of
// 16-bit links, one chain per owner, and the unused cells on a free chain. Cells are numbered from
// 1; cell 0 is never used.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

struct ListLink {
    std::int16_t Next = 0;      // following cell, 0 at the end
    std::int16_t Previous = 0;  // preceding cell, 0 at the start (or minus the owner's number)
};

struct ListDescriptor {
    std::string Name;  // 8 characters
    std::int16_t Loaded = 0;
    std::int16_t Count = 0;
    std::int16_t EntryLength = 0;
    std::int16_t KeyStart = 0;
    std::int16_t KeyLength = 0;
    std::string MessageCode;  // 8 characters
    std::string KeyLabel;     // 4 characters
    std::int16_t LoadedLength = 0;
    std::int16_t Head = 0;
    std::int16_t Tail = 0;
    std::int16_t Current = 0;
    std::int16_t FreeHead = 0;
};

// A pool shared by many chains (the system tables, the message groups).
struct TextPool {
    std::vector<std::string> Texts{""};  // cell 0 unused
    std::vector<ListLink> Links{ListLink{}};
    std::int16_t FreeHead = 0;

    std::int16_t Size() const { return static_cast<std::int16_t>(Texts.size() - 1); }
};

// The largest number of cells a pool can hold: cell numbers are signed 16-bit.
constexpr int kMaxPoolCells = 32767;

// Chains the cells first to last in ascending order. Nothing happens when first >= last.
void InitFreeChain(std::vector<ListLink>& links, int first, int last);

enum class ListEdit { Add, Delete };

// Add inserts a free cell after Current; Delete frees Current. Failure leaves LastStatus 0 and
// AnswerKey 27 and changes nothing: Add with no free cell also shows XXXXM021; a Current that is
// no cell of the pool (0, or past its end) fails silently.
void EditListEntry(ListEdit operation, ListDescriptor& descriptor, std::vector<ListLink>& links);

// Empties the pool and gives it size cells, all on the free chain.
void RebuildPool(TextPool& pool, int size);

// Grows the pool by k cells, chained as the free chain; when lastPlaced > 0 (a chain being built),
// its Next continues into the new cells. Throws RunTimeError 6 when the pool would pass
// kMaxPoolCells.
void GrowPool(TextPool& pool, int k, std::int16_t lastPlaced);

// Takes the free head cell (growing the pool by `remaining` when none is free) and links it after
// previous, or as the first cell of a chain with Previous = -owner when previous is 0.
std::int16_t TakeFreeCell(TextPool& pool, std::int16_t previous, std::int16_t owner, int remaining);

// Ends a chain that was built with TakeFreeCell: last becomes the tail.
void FinishChain(TextPool& pool, std::int16_t last, std::int16_t& tail);

// Returns a whole chain to the front of the free chain, emptying its texts. head and tail
// become 0.
void ReturnChainToFreeChain(TextPool& pool, std::int16_t& head, std::int16_t& tail);

// Links count texts as a new chain owned by owner, the k-th (from 0) made by textAt(k) just before
// its cell is taken; head (once a cell is taken) and tail receive the chain. A RunTimeError from
// textAt or from a full pool hands the cells taken so far back to the free chain and is passed on.
void LinkTextsIntoChain(TextPool& pool, int count, std::int16_t owner, std::int16_t& head,
                        std::int16_t& tail, const std::function<std::string(int k)>& textAt);

// The texts of a chain, walked from head by Next (bounded by the pool size).
std::vector<std::string> ChainTexts(const TextPool& pool, std::int16_t head);

}  // namespace jqv
