/*
 * Keeps doubly linked chains inside vectors, with 16-bit cell numbers as links and 0 as the end
 * mark. EditListEntry moves cells between one list and the free chain of its descriptor, and
 * reports failure through the shared state. The pool functions let many chains draw on one free
 * chain, and report a full pool by throwing. A pool chain takes its cells from TakeFreeCell and
 * needs FinishChain at the end, because until then its newest cell still links to the free cells.
 */
#include "core/EntryList.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"

namespace jqv {

void InitFreeChain(std::vector<ListLink>& links, int first, int last) {
    // A single cell needs no links here: RebuildPool and GrowPool pass cells just set to zero,
    // which already form a chain of one.
    if (first >= last) return;
    for (int i = first; i <= last; ++i) {
        links[i].Next = static_cast<std::int16_t>(i + 1);
        links[i].Previous = static_cast<std::int16_t>(i - 1);
    }
    links[first].Previous = 0;
    links[last].Next = 0;
}

namespace {

bool IsCell(const std::vector<ListLink>& links, int c) {
    return c >= 1 && c < static_cast<int>(links.size());
}

// The failure every list operation reports: LastStatus 0 and AnswerKey 27.
void FailListOperation() {
    state().LastStatus = 0;
    state().AnswerKey = kEscKey;
}

void AddEntry(ListDescriptor& d, std::vector<ListLink>& links) {
    const std::int16_t a = d.FreeHead;
    if (!IsCell(links, a)) {
        state().MessageVars.MVAR = d.Name;
        ShowMessage("XXXXM021");
        FailListOperation();
        return;
    }
    // The new entry goes after Current, which must be a cell of the pool.
    if (d.Head != 0 && !IsCell(links, d.Current)) {
        FailListOperation();
        return;
    }
    d.FreeHead = links[a].Next;
    if (IsCell(links, d.FreeHead)) links[d.FreeHead].Previous = 0;

    if (d.Head == 0) {
        links[a] = ListLink{};
        d.Head = a;
        d.Tail = a;
    } else {
        const std::int16_t c = d.Current;
        // With the list 2, 5, Current 2 and free cell 3, the result is 2, 3, 5. Tail stays 5,
        // since it moves only when Current was the last entry.
        const std::int16_t after = links[c].Next;
        links[a].Previous = c;
        links[a].Next = after;
        if (IsCell(links, after)) links[after].Previous = a;
        links[c].Next = a;
        if (d.Tail == c) d.Tail = a;
    }
    d.Current = a;
    ++d.Count;
}

void DeleteEntry(ListDescriptor& d, std::vector<ListLink>& links) {
    const std::int16_t c = d.Current;
    if (!IsCell(links, c)) {
        FailListOperation();
        return;
    }
    // Both neighbours are read first, because the links of c are overwritten when it joins the
    // free chain. For a sole entry both are 0, which empties Head and Tail below.
    const std::int16_t p = links[c].Previous;
    const std::int16_t n = links[c].Next;

    links[c].Next = d.FreeHead;
    links[c].Previous = 0;
    if (IsCell(links, d.FreeHead)) links[d.FreeHead].Previous = c;
    d.FreeHead = c;

    if (IsCell(links, p)) links[p].Next = n;
    if (IsCell(links, n)) links[n].Previous = p;
    if (d.Head == c) d.Head = n;
    if (d.Tail == c) d.Tail = p;
    --d.Count;
}

}  // namespace

void EditListEntry(ListEdit operation, ListDescriptor& descriptor, std::vector<ListLink>& links) {
    if (operation == ListEdit::Add) {
        AddEntry(descriptor, links);
    } else if (operation == ListEdit::Delete) {
        DeleteEntry(descriptor, links);
    }
    ShowMessage("");
}

void RebuildPool(TextPool& pool, int size) {
    pool.Texts.assign(size + 1, std::string());
    pool.Links.assign(size + 1, ListLink{});
    InitFreeChain(pool.Links, 1, size);
    pool.FreeHead = size > 0 ? 1 : 0;
}

// Needs an empty free chain: FreeHead is overwritten, so cells still on the old chain would be
// lost to the pool. Growing 10 cells by 3 chains cells 11 to 13.
void GrowPool(TextPool& pool, int k, std::int16_t lastPlaced) {
    const int oldSize = pool.Size();
    if (k <= 0) return;
    if (oldSize + k > kMaxPoolCells) throw RunTimeError(err::kOverflow);
    pool.Texts.resize(oldSize + k + 1);
    pool.Links.resize(oldSize + k + 1);
    InitFreeChain(pool.Links, oldSize + 1, oldSize + k);
    pool.FreeHead = static_cast<std::int16_t>(oldSize + 1);
    if (lastPlaced > 0) pool.Links[lastPlaced].Next = pool.FreeHead;
}

std::int16_t TakeFreeCell(TextPool& pool, std::int16_t previous, std::int16_t owner,
                          int remaining) {
    // remaining must be at least 1 here, or the pool does not grow and cell 0 is handed out.
    if (pool.FreeHead == 0) GrowPool(pool, remaining, previous);
    const std::int16_t cell = pool.FreeHead;
    pool.FreeHead = pool.Links[cell].Next;
    if (previous > 0) {
        pool.Links[previous].Next = cell;
        pool.Links[cell].Previous = previous;
    } else {
        // Owner 7 is stored as -7, so a walk back by Previous that runs while the number is
        // positive stops at the first cell.
        pool.Links[cell].Previous = static_cast<std::int16_t>(-owner);
    }
    return cell;
}

void FinishChain(TextPool& pool, std::int16_t last, std::int16_t& tail) {
    tail = last;
    if (last > 0) pool.Links[last].Next = 0;
    if (pool.FreeHead > 0) pool.Links[pool.FreeHead].Previous = 0;
}

void ReturnChainToFreeChain(TextPool& pool, std::int16_t& head, std::int16_t& tail) {
    const std::int16_t f = pool.FreeHead;
    const std::int16_t t = tail;
    if (f > 0) pool.Links[f].Previous = t;
    if (t > 0) pool.Links[t].Next = f;

    int guard = pool.Size();
    // Walks back from the tail, since the tail's Next now leads into the free chain. The guard
    // ends the walk even if the links form a loop.
    for (std::int16_t c = t; c > 0 && guard-- > 0; c = pool.Links[c].Previous) {
        pool.Texts[c].clear();
    }
    if (head > 0) {
        pool.Links[head].Previous = 0;
        pool.FreeHead = head;
    }
    head = 0;
    tail = 0;
}

void LinkTextsIntoChain(TextPool& pool, int count, std::int16_t owner, std::int16_t& head,
                        std::int16_t& tail, const std::function<std::string(int k)>& textAt) {
    std::int16_t previous = 0;
    try {
        for (int k = 0; k < count; ++k) {
            std::string text = textAt(k);
            // Asks for the cells still to be placed: with 5 texts and 2 free cells, the third pass
            // grows the pool by 3.
            const std::int16_t cell = TakeFreeCell(pool, previous, owner, count - k);
            if (previous == 0) head = cell;
            pool.Texts[cell] = std::move(text);
            previous = cell;
        }
    } catch (const RunTimeError&) {
        // No half-built chain stays in the pool.
        FinishChain(pool, previous, tail);
        ReturnChainToFreeChain(pool, head, tail);
        throw;
    }
    FinishChain(pool, previous, tail);
}

std::vector<std::string> ChainTexts(const TextPool& pool, std::int16_t head) {
    std::vector<std::string> texts;
    int guard = pool.Size();
    for (std::int16_t c = head; c > 0 && c <= pool.Size() && guard-- > 0; c = pool.Links[c].Next) {
        texts.push_back(pool.Texts[c]);
    }
    return texts;
}

}  // namespace jqv
