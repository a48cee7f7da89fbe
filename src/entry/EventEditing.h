#pragma once
// The record side of the events editor: the rows of its grid (one event of the owner's chain a
// row, in chain order) with their texts and record links, the EVENTS code list, the typing into
// the cells, and the work that changes the family file: saving a row into its event (with its
// long place), moving an event up or down the chain and deleting it with its comments. The
// window mirrors the rows into its grid and routes its keys and clicks through these.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/RecordNumber.h"

namespace jqv {

// The columns of the grid; 1 to 7 are the slots of a row text.
namespace eventcolumn {
inline constexpr int Number = 0;
inline constexpr int Code = 1;
inline constexpr int Importance = 2;
inline constexpr int Comments = 3;
inline constexpr int Date = 4;
inline constexpr int Status = 5;
inline constexpr int Place = 6;
inline constexpr int Description = 7;
inline constexpr int Count = 8;
}  // namespace eventcolumn

// A row of the grid as one 100-character text of seven fixed slots, one for each column 1 to 7.
class EventRowText {
public:
    static constexpr std::size_t kSize = 100;
    // The 0-based start and the width of a column's slot.
    static std::size_t SlotStart(int column);
    static std::size_t SlotWidth(int column);

    // The slot at its full width.
    std::string Slot(int column) const;
    // Puts the text into the slot, blank-padded and cut to its width.
    void SetSlot(int column, std::string_view text);
    const std::string& Text() const { return text_; }

private:
    std::string text_ = std::string(kSize, ' ');
};

// What the window keeps beside each grid row.
struct EventRowInfo {
    RecordNumber Record = 0;        // the event's misc record, 0 for a new row not yet saved
    RecordNumber CommentsHead = 0;  // its first comment line, 0 none
    std::int16_t EditedFlag = 0;    // as read; -1 once a typed key changed one of its cells
    RecordNumber LongPlace = 0;     // its long place record, 0 none
};

struct EventGridRow {
    std::array<std::string, eventcolumn::Count> Cells{};  // the texts the grid shows
    EventRowInfo Info;
};

// The editor's state. Rows[0] stands for the heading row and holds nothing.
struct EventsEditorState {
    std::int16_t OwnerKind = 0;
    std::int16_t OwnerId = 0;
    std::vector<EventGridRow> Rows{EventGridRow{}};
    std::int16_t CurrentRow = 1;
    std::int16_t CurrentColumn = 1;
    // Where the next typed character goes in each column 1 to 7.
    std::array<std::int16_t, eventcolumn::Count> CursorPosition{};
    EventRowText Working;
    EventRowText Template;
    EventRowText Backup;
    // The flags, -1 when set.
    std::int16_t NewRow = 0;         // the current row was added and is not saved
    std::int16_t EditFlag = 0;       // edit and move states, Delete and Comments
    std::int16_t KeyEntryArmed = 0;  // typed keys and code picks take effect
    std::int16_t CommentsPending = 0;
    std::int16_t WholeRow = 0;  // Move, Delete and Comments
    // The entries of the EVENTS table in its order (code in 1-8, description from 13).
    std::vector<std::string> Entries;

    std::int16_t RowCount() const { return static_cast<std::int16_t>(Rows.size() - 1); }
};

// The entries of the EVENTS table; none when the table is not listed or holds nothing.
std::vector<std::string> EventTableEntries();
// The code list's items: the first 8 characters of each entry, sorted.
std::vector<std::string> EventListCodes(const EventsEditorState& editor);

// Fills the row text's description slot from the first entry whose code equals its code slot
// (both trimmed), or with "Event is Not in Table"; FoundFlag -1 when found.
void FindEventCODE(const EventsEditorState& editor, EventRowText& row);

// After a store call that failed (LastStatus 0): XXXXM098 with "Bad Return Code" while the
// family file is open, "Family File not Open" otherwise, as [EMSG].
void ShowReadError();

// Opens the editor on the owner's chain from head (ViewEVENTS): the rows of the events as far
// as the chain can be read (a record that is not an event, or one seen before, ends it after
// XXXXM098), or, for an owner without events, one new row holding the template. True when rows
// of events were read, false when the editor opens in edit on the new row.
bool OpenEventRows(EventsEditorState& editor, RecordNumber head, std::int16_t ownerKind,
                   std::int16_t ownerId);

// The event in CurrentEvent (with the record prefix) as the working row text, and its links in
// the row's info (ShowEventREC). A long place is read for the place and the event read again.
void ShowEventREC(EventsEditorState& editor, int row);

// The row's cells as a row text, and a row text into the row's cells (each slot trimmed).
EventRowText RowTextOf(const EventsEditorState& editor, int row);
void SetRowCells(EventsEditorState& editor, int row, const EventRowText& text);
// Column 0 of a saved row: the row number with one leading blank.
std::string RowNumberText(int row);

// Change: the current row into the working and the backup row texts.
void ChangeEventRow(EventsEditorState& editor);
// Add: a template row inserted at the current row, which moves down one; column 1 current.
void NewEventRow(EventsEditorState& editor);
// Removes the current row; the current row stays within the rows.
void RemoveEventRow(EventsEditorState& editor);
// Cancel: a new row is removed (false when it was the only one: the window closes), an
// existing row gets its backup texts again.
bool CancelEventRow(EventsEditorState& editor);

// The column Tab or Right (forward) and Left lead to while editing; the others stay.
std::int16_t NextTypedColumn(std::int16_t column, int keyCode);
// The column a click makes current: the number, comments and description columns are never
// current (0 counts as 1, 3 as 4, 7 as 6).
std::int16_t ClickedColumn(int column);

// A character typed into the current column while key entry is armed: the cell's replacement
// by the column's rules. True when the cell changed (the row's edited flag is then -1).
bool EventKeyPress(EventsEditorState& editor, int character);
// A code chosen from the code list for the current row: code and description cells refreshed,
// the edited flag left alone. True when the code differed.
bool ChooseEventCode(EventsEditorState& editor, std::string_view code);

// Saves the current row into its event and links it into the chain after the row above (or as
// the owner's events head). False when the row's record could not be read or allocated.
bool SaveEventREC(EventsEditorState& editor);
// The row text into the row's event record and its long place record, written.
void StoreEventREC(EventsEditorState& editor, const EventRowText& text, int row);

// Swaps the current row's event with its neighbour in the chain and in the rows; the current
// row follows the event. The first row up and the last row down only sound the alert; a record
// that cannot be read stops the move before anything is written.
void MoveEventUP(EventsEditorState& editor);
void MoveEventDOWN(EventsEditorState& editor);

// How a Delete ended.
enum class EventDelete { Kept, Deleted, Failed };
// Deletes the current row's event with its comments and its long place after UPDTM007 (and
// UPDTM009 when it has comments) were answered with the yes key.
EventDelete DeleteEventREC(EventsEditorState& editor);

// After the notes editor closed: the current row's comments head read again and shown in the
// comments column; the comments-pending, edit and whole-row flags cleared.
void RefreshEventComments(EventsEditorState& editor);

}  // namespace jqv
