/*
 * Lists the children of one person or of a couple as fixed-width lines in a linked pool, lets a
 * line move up or down, and carries the final place over to the parents' stored chains.
 * BuildChildLIST makes the lines, the two slot moves change only links in memory, and MoveCHILD
 * then writes the person records. Slot 0 means no line. A child's id is kept only in its line's
 * text, so ChildLine and LineChildId must agree on the columns. Person reads share one buffer, so
 * PersonCopy holds the moved child while its parents and neighbours are read.
 */
#include "entry/ChildList.h"

#include <algorithm>

#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "platform/Text.h"
#include "store/LinkChains.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr int kNameSlot = 1;
constexpr int kFirstCapacity = 10;
constexpr int kGrowth = 5;
constexpr std::int16_t kUnrecordedDeathYear = 9999;

// Walks are bounded by the number of persons: a longer walk goes round a loop.
std::int32_t PersonCount() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

// Slot 0 marks the end of a chain, so it fails here, and the callers use this test to notice both
// ends.
bool ValidSlot(const ChildList& list, std::int16_t slot) {
    return slot > 0 && slot <= list.Pool.Size();
}

// The next child after c in parent's chain: via father when parent is c's father, else via
// mother.
RecordNumber NextInChain(const PersonRecord& c, RecordNumber parent) {
    return SameRecord(c.Father, parent) ? c.NextSiblingViaFather : c.NextSiblingViaMother;
}

// Makes the same choice as NextInChain but returns the field itself, so the link can be replaced
// in the buffer before a write.
RecordNumber& LinkInChain(PersonRecord& c, RecordNumber parent) {
    return SameRecord(c.Father, parent) ? c.NextSiblingViaFather : c.NextSiblingViaMother;
}

// True when child stands in parent's chain; a damaged chain (a loop, a child that cannot be
// read) counts as not.
bool StandsInChain(RecordNumber parent, RecordNumber child) {
    // The walk overwrites the current person, so a caller has to read its own record again
    // afterwards.
    if (!ReadPersonRecord(parent)) return false;
    RecordNumber c = Store().CurrentPerson.FirstChild;
    for (std::int32_t steps = 0; c != 0 && steps < PersonCount(); ++steps) {
        if (SameRecord(c, child)) return true;
        if (!ReadPersonRecord(c)) return false;
        c = NextInChain(Store().CurrentPerson, parent);
    }
    return false;
}

// Swaps slot b with the slot before it.
bool SwapWithPrevious(ChildList& list, std::int16_t b) {
    // With the chain 1, 2, 3, 4 and b = 3, a is 2, before is 1 and after is 4, and the result is
    // 1, 3, 2, 4. All neighbours are looked up before the first link changes. The first line has
    // no slot before it, so it returns false with nothing changed.
    std::vector<ListLink>& links = list.Pool.Links;
    if (!ValidSlot(list, b)) return false;
    const std::int16_t a = links[b].Previous;
    if (!ValidSlot(list, a)) return false;
    const std::int16_t before = links[a].Previous;
    const std::int16_t after = links[b].Next;
    if (ValidSlot(list, before)) {
        links[before].Next = b;
        links[b].Previous = before;
    } else {
        // No line stood before the pair, so b becomes the head.
        list.List.Head = b;
        links[b].Previous = 0;
    }
    links[b].Next = a;
    links[a].Previous = b;
    links[a].Next = after;
    if (ValidSlot(list, after)) {
        links[after].Previous = a;
    } else {
        // No line stood after the pair, so a becomes the tail.
        list.List.Tail = a;
    }
    return true;
}

// Links the moved child M into parent q's chain right behind P (or first for P 0), in
// PersonCopy for M.
void LinkBehind(RecordNumber q, RecordNumber p, bool viaFather) {
    StoreState& store = Store();
    // Refers to the moved child's own next link for this parent. It lies in PersonCopy, so it is
    // still there after the parent or neighbour is read into the current person.
    RecordNumber& own =
        viaFather ? store.PersonCopy.NextSiblingViaFather : store.PersonCopy.NextSiblingViaMother;
    if (p == 0) {
        if (!ReadPersonRecord(q)) return;
        own = store.CurrentPerson.FirstChild;
        store.CurrentPerson.FirstChild = store.PersonCopy.OwnId;
        WritePersonRecord();
        return;
    }
    if (!ReadPersonRecord(p)) return;
    // The neighbour's link is chosen by its own father, not by viaFather, which speaks only of the
    // moved child.
    RecordNumber& link = LinkInChain(store.CurrentPerson, q);
    // The order matters: the old link is handed to the moved child before it is replaced, so a
    // chain P, X becomes P, M, X. Reversed, M would point at itself and X would be lost.
    own = link;
    link = store.PersonCopy.OwnId;
    WritePersonRecord();
}

}  // namespace

// Describes the current person, so the child must have been read just before. Columns count from
// 1, and the id in columns 4 to 8 is what LineChildId reads back.
std::string ChildLine(int number) {
    const PersonRecord& c = Store().CurrentPerson;
    std::string line(kChildLineWidth, ' ');
    auto mark = [](std::string_view code) { return std::string(1, GetQualifierMark(code)); };
    PutText(line, 1, FormatUnsignedRightAligned(static_cast<std::int16_t>(number), 2));
    PutText(line, 4, FormatUnsignedRightAligned(c.OwnId, 5));
    PutText(line, 10, FormatUnsignedRightAligned(c.Father, 5));
    PutText(line, 15, mark(kFatherLinkMark));
    PutText(line, 16, FormatUnsignedRightAligned(c.Mother, 5));
    PutText(line, 21, mark(kMotherLinkMark));
    PutText(line, 24, std::string(1, c.Sex));
    PutText(line, 27, FormatDateNumeric(c.BirthMonthDay, c.BirthYear));
    PutText(line, 37, mark(kBirthDateMark));
    PutText(line, 39, FormatDateNumeric(c.DeathMonthDay, c.DeathYear));
    PutText(line, 49, mark(kDeathDateMark));
    std::string age = "  ??";
    // An age needs a birth year other than 0 and a recorded death year.
    if (c.DeathYear != kUnrecordedDeathYear && c.BirthYear != 0) {
        const std::int64_t years =
            Val(ComputeAgeText(c.BirthMonthDay, c.BirthYear, c.DeathMonthDay, c.DeathYear));
        // Held between 0 and 9999 so that it fits its four columns; a negative age shows as 0.
        age = FormatUnsignedRightAligned(
            static_cast<std::int16_t>(std::clamp<std::int64_t>(years, 0, 9999)), 4);
    }
    PutText(line, 50, age);
    PutText(line, 56, Fit(c.GivenNames, 29));
    return Fit(line, kChildLineWidth);
}

std::int16_t LineChildId(const std::string& line) {
    // Tested first, because substr throws when its start lies past the end of the text. A number
    // outside 1 to kMaxPersonCount also gives 0, meaning no child.
    if (line.size() < 4) return 0;
    const std::int64_t id = Val(line.substr(3, 5));
    return id > 0 && id <= kMaxPersonCount ? static_cast<std::int16_t>(id) : std::int16_t{0};
}

void BuildChildLIST(ChildList& list, std::int16_t& pid1, std::int16_t& pid2) {
    ReopenFamilyFile();
    TextPool& pool = list.Pool;
    RebuildPool(pool, pool.Size() > 0 ? pool.Size() : kFirstCapacity);
    list.List.Head = list.List.Tail = list.List.Current = 0;
    list.List.Count = 0;
    list.List.EntryLength = static_cast<std::int16_t>(kChildLineWidth);
    // A single parent always ends up in pid1, and the caller sees the swap: 0 and 15 come back as
    // 15 and 0, which lists all the children of 15.
    if (pid1 < 1) std::swap(pid1, pid2);
    const std::int16_t first = pid1;
    const std::int16_t second = pid2;

    std::int16_t last = 0;
    int number = 0;
    if (first > 0 && ReadPersonRecord(first)) {
        RecordNumber c = Store().CurrentPerson.FirstChild;
        for (std::int32_t steps = 0; c > 0 && steps < PersonCount(); ++steps) {
            if (!ReadPersonRecord(c)) break;
            const PersonRecord& child = Store().CurrentPerson;
            // Checked both ways round, since first may be the father or the mother.
            const bool couple =
                (SameRecord(child.Father, first) && SameRecord(child.Mother, second)) ||
                (SameRecord(child.Father, second) && SameRecord(child.Mother, first));
            // Without a second parent each child of first is listed; with one, the children first
            // has with someone else are passed over.
            if (second == 0 || couple) {
                last = TakeFreeCell(pool, last, 0, kGrowth);
                if (number == 0) list.List.Head = last;
                pool.Texts[last] = ChildLine(++number);
            }
            // Follows first's chain even past children that are not listed. The link is taken here
            // because the next read replaces child.
            c = SameRecord(child.Father, first) ? child.NextSiblingViaFather
                                                : child.NextSiblingViaMother;
        }
    }
    FinishChain(pool, last, list.List.Tail);
    // The pool keeps exactly the lines listed, chained in order from slot 1.
    pool.Texts.resize(static_cast<std::size_t>(number) + 1);
    // One more than the lines because slot 0 holds none: three children need four entries, slots 0
    // to 3.
    pool.Links.resize(static_cast<std::size_t>(number) + 1);
    pool.FreeHead = 0;
    list.List.Count = static_cast<std::int16_t>(number);
    if (number == 0) {
        list.List.Head = list.List.Tail = 0;
        ShowMessage("UPDTM018");
    }
}

std::vector<std::string> ChildListLines(const ChildList& list) {
    std::vector<std::string> lines;
    for (const std::string& text : ChainTexts(list.Pool, list.List.Head))
        lines.push_back(RTrim(text));
    return lines;
}

// Positions count from 0, so 0 gives the head. A negative position, or one past the last line,
// gives slot 0.
std::int16_t SlotAt(const ChildList& list, int pos) {
    std::int16_t slot = list.List.Head;
    for (int i = 0; i < pos && ValidSlot(list, slot); ++i)
        slot = list.Pool.Links[slot].Next;
    return pos >= 0 && ValidSlot(list, slot) ? slot : std::int16_t{0};
}

// Takes at most as many steps as the pool has slots, so links that loop cannot hang it.
std::int16_t SlotOfChild(const ChildList& list, std::int16_t childId) {
    std::int16_t slot = list.List.Head;
    for (int i = 0; i < list.Pool.Size() && ValidSlot(list, slot); ++i) {
        if (LineChildId(list.Pool.Texts[slot]) == childId) return slot;
        slot = list.Pool.Links[slot].Next;
    }
    return 0;
}

// The reverse of SlotAt, with -1 for a slot that is not in the chain.
int PositionOf(const ChildList& list, std::int16_t slot) {
    std::int16_t s = list.List.Head;
    for (int i = 0; i < list.Pool.Size() && ValidSlot(list, s); ++i) {
        if (s == slot) return i;
        s = list.Pool.Links[s].Next;
    }
    return -1;
}

// Only links change, so Current still names the same line after the move.
bool MoveSlotUp(ChildList& list) {
    return SwapWithPrevious(list, list.List.Current);
}

bool MoveSlotDown(ChildList& list) {
    if (!ValidSlot(list, list.List.Current)) return false;
    // Moving a line down is the same as moving the line after it up. On the last line there is no
    // next slot, and the swap returns false.
    return SwapWithPrevious(list, list.Pool.Links[list.List.Current].Next);
}

void MoveCHILD(const ChildList& list, std::int16_t firstParent, std::int16_t secondParent,
               int startPos) {
    const std::int16_t moved = list.List.Current;
    const int pos = PositionOf(list, moved);
    // A line that is back where it started needs no write.
    if (pos < 0 || pos == startPos || !ReopenFamilyFile()) return;
    const std::int16_t before = list.Pool.Links[moved].Previous;
    // The child now listed just above decides the new place; 0 means the moved one is first. If 5,
    // 7, 9 became 5, 9, 7 by moving 9, p is 5 and m is 9.
    const RecordNumber p = ValidSlot(list, before) ? LineChildId(list.Pool.Texts[before]) : 0;
    const RecordNumber m = LineChildId(list.Pool.Texts[moved]);
    if (m == 0 || !ReadPersonRecord(m)) return;
    StoreState& store = Store();
    store.PersonCopy = store.CurrentPerson;
    // Keeps the parents as they were before the removals below, to be put back at the end.
    const PersonRecord stored = store.CurrentPerson;

    // Only the window's parents: a list of one person's children relinks only that chain.
    auto windowParent = [&](RecordNumber q) {
        return q > 0 && (SameRecord(q, firstParent) || SameRecord(q, secondParent))
                   ? q
                   : RecordNumber{0};
    };
    const RecordNumber f = windowParent(stored.Father);
    RecordNumber w = windowParent(stored.Mother);
    // One person recorded as both parents must be handled once, or the child would be removed and
    // linked twice in the same chain.
    if (SameRecord(w, f)) w = 0;

    // A child before it that a parent's chain does not hold: the links are damaged, and
    // nothing is unlinked.
    for (const RecordNumber q : {f, w}) {
        if (q != 0 && p != 0 && !StandsInChain(q, p)) {
            ReportDamagedChain(kNameSlot, DecodeRecordNumber(p));
            return;
        }
    }

    // The check above walked through other persons, so the child is read again before the
    // removals, and once more after each of them.
    if (!ReadPersonRecord(m)) return;
    for (const RecordNumber q : {f, w}) {
        if (q == 0) continue;
        EditChildChain(ChainEdit::Remove, q);
        // Any status other than -1 means the removal failed, and nothing is linked in after that.
        if (state().LastStatus != -1) return;
        if (!ReadPersonRecord(m)) return;
    }
    for (const RecordNumber q : {f, w}) {
        // Each call reads the neighbour or parent afresh, so when both chains run through the same
        // neighbour, the second change keeps the first.
        if (q != 0) LinkBehind(q, p, SameRecord(q, f));
    }
    // The child keeps its father and mother, with its new next links.
    store.PersonCopy.Father = stored.Father;
    store.PersonCopy.Mother = stored.Mother;
    // The moved child is written only now, once both of its next links are set in PersonCopy;
    // LinkBehind stored just the neighbour or the parent.
    store.CurrentPerson = store.PersonCopy;
    WritePersonRecord();
}

}  // namespace jqv
