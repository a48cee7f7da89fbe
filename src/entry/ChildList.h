#pragma once
// The record side of the children window: the lines of a person's or a couple's children in the
// order of the first parent's child chain, kept as a doubly linked list in a slot pool, the
// swaps that move one child up or down the list, and the move saved into the parents' child
// chains.

#include <cstdint>
#include <string>
#include <vector>

#include "core/EntryList.h"
#include "store/RecordNumber.h"

namespace jqv {

inline constexpr std::size_t kChildLineWidth = 85;

// The lines of the list: the pool of 85-character lines with their links, and the list's
// head, tail, moved slot (Current) and count.
struct ChildList {
    TextPool Pool;
    ListDescriptor List;
};

// The line of child number `number`, the child held in CurrentPerson (ChildLine): number, id,
// parents with their link marks, sex, birth and death with their marks, age and given names in
// fixed columns.
std::string ChildLine(int number);

// The child id of a line (columns 4 to 8), 0 for none.
std::int16_t LineChildId(const std::string& line);

// Builds the list (BuildChildLIST): the children of the first parent's chain, all of them when
// the second parent is 0, else those whose parents are the two in either order. The parents
// trade places when the first is below 1; the ids used are left in pid1 and pid2. The walk ends
// at a child that cannot be read and after as many steps as there are persons. No child listed
// shows UPDTM018.
void BuildChildLIST(ChildList& list, std::int16_t& pid1, std::int16_t& pid2);

// The lines from the head along the next links, without their trailing blanks.
std::vector<std::string> ChildListLines(const ChildList& list);

// The slot of the list's line at position pos (from 0), 0 for none.
std::int16_t SlotAt(const ChildList& list, int pos);
// The slot whose line holds the child id, 0 for none.
std::int16_t SlotOfChild(const ChildList& list, std::int16_t childId);
// The position (from 0) of a slot in the list, -1 when it is not in it.
int PositionOf(const ChildList& list, std::int16_t slot);

// Moves the moved slot (List.Current) one line up or down; false at the first or last line.
bool MoveSlotUp(ChildList& list);
bool MoveSlotDown(ChildList& list);

// Saves the moved child's place in the list into the child chains of its father and mother
// (each only when it is one of the window's two parents), right behind the child of the line
// before it or first (MoveCHILD). Nothing is written when the child stands where it stood
// (startPos) or when the child before it is missing from a parent's chain (XXXXM057).
void MoveCHILD(const ChildList& list, std::int16_t firstParent, std::int16_t secondParent,
               int startPos);

}  // namespace jqv
