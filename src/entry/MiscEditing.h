#pragma once
// The record side of the misc records editor: one person's chain of education, occupation,
// military or medical records (kinds 7 to 10), newest first by Date1; the texts of the editor's
// fields by kind; saving a record (placed again only when it is new or its Date1 changed) and
// deleting it with its addresses and notes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "entry/DatedChain.h"
#include "store/RecordNumber.h"

namespace jqv {

// One field of a kind: its control index MRValue(Index), its label and its width.
struct MiscFieldPlace {
    int Index;
    const char* Label;
    int Width;
};

// The layout of a kind: its caption, its field frame MRData(Frame), its fields, and the window
// height, the button bar's top and the data frame's height, in twips.
struct MiscKindLayout {
    std::uint8_t Kind;
    const char* Caption;
    int Frame;
    std::vector<MiscFieldPlace> Fields;
    int WindowHeight;
    int BarTop;
    int DataHeight;
};

// The layout of kind 7 to 10; education for any other.
const MiscKindLayout& MiscLayoutOf(std::uint8_t kind);

// The fields: the two dates DTValue(0) and DTValue(1), and MRValue(1) to MRValue(9).
struct MiscFieldTexts {
    std::array<std::string, 2> Dates;
    std::array<std::string, 10> Values;
};

struct MiscEditorState {
    std::uint8_t Kind = 0;
    RecordNumber PersonId = 0;
    DatedChainList Chain;
    bool NewRecord = false;
};

// The access that places the items of a kind by Date1.
const DatedChainAccess& MiscChainAccess(std::uint8_t kind);

// Collects the chain from head for the person and kind; false when nothing can be shown.
bool OpenMiscChain(MiscEditorState& editor, RecordNumber head, RecordNumber personId,
                   std::uint8_t kind);

// Reads the shown record into the buffers; false when it cannot be read.
bool ReadShownItem(const MiscEditorState& editor);
// The fields of the record in the buffers, and of the blank form.
MiscFieldTexts MiscFieldsOf(std::uint8_t kind);
MiscFieldTexts BlankMiscFields();
// The fields into the record buffers.
void TakeMiscFields(std::uint8_t kind, const MiscFieldTexts& fields);

// Saves the fields as a new record (NewRecord) or over the shown one. False when a record could
// not be read or written: the list, the links and the person stay as they were.
bool SaveMiscItem(MiscEditorState& editor, const MiscFieldTexts& fields);

// Deletes the shown record after UPDTM007, UPDTM008 when it has addresses and UPDTM009 when it
// has notes: each address with its note lines, its own note lines, then the record. False when
// nothing or not everything was deleted (the record itself then stays).
bool DeleteMiscItem(MiscEditorState& editor);

}  // namespace jqv
