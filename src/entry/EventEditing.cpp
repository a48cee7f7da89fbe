/*
 * Edits the events of one owner as a grid of text rows whose order mirrors the stored chain of
 * next links. OpenEventRows walks the chain and turns each event into cells; typing changes the
 * cells alone, and SaveEventREC turns a row back into a record and links it in. Moving and
 * deleting write the links first and change the rows afterwards. The reads and writes go through
 * the store's shared current-record buffers, so an event needed beyond the next read is kept in a
 * HeldEvent. Rows are addressed from 1, and each row's Info carries the record number that ties
 * its text to the file.
 */
#include "entry/EventEditing.h"

#include <algorithm>
#include <set>

#include "core/CallStatus.h"
#include "core/DateFormats.h"
#include "core/DateTexts.h"
#include "core/MaskedEntry.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "entry/AttachedRecords.h"
#include "entry/FamilyFileReopen.h"
#include "platform/KeyCodes.h"
#include "platform/Text.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

namespace ec = eventcolumn;

constexpr std::string_view kTableName = "EVENTS";
constexpr std::string_view kTemplateCode = "UNKNOWN";
constexpr std::string_view kNotInTable = "Event is Not in Table";
constexpr std::size_t kEntryCodeWidth = 8;
constexpr std::size_t kEntryDescriptionStart = 12;
// A row count is a signed 16-bit number.
constexpr std::int16_t kMaxRows = 32767;
// A place typed past its slot is cut when the row is saved; the cursor stops well behind it.
constexpr std::int16_t kMaxPlaceCursor = 255;

// Slot starts (0-based) and widths of columns 1 to 7.
constexpr std::array<std::size_t, ec::Count> kSlotStart = {0, 0, 8, 11, 12, 22, 23, 64};
// Each slot starts where the one before it ends, for example 12 + 10 = 22 for the status behind
// the date, so a changed width moves all the starts after it. Column 0, the row number, has no
// slot and therefore width 0.
constexpr std::array<std::size_t, ec::Count> kSlotWidth = {0, 8, 3, 1, 10, 1, 41, 36};

// An event as read, with its prefix, kept while the other records of a change are read.
struct HeldEvent {
    MiscRecordPrefix Prefix;
    EventRecord Event;
};

// Marks the last store call failed and reports it.
void Fail() {
    // ShowReadError stays silent unless the status is 0, so it is forced here even when the read
    // itself worked but gave a record of another kind.
    state().LastStatus = 0;
    ShowReadError();
}

std::uint8_t CurrentMiscKind() {
    return MiscRecordKind(Store().CurrentMiscPrefix.RecordType);
}

bool IsEventKind(std::uint8_t kind) {
    return kind == kEventType || kind == kSecondEventType;
}

// Reads an event; a link of 0, a failed read or a record of another kind reports XXXXM098.
bool ReadEventRecord(RecordNumber id, HeldEvent& held) {
    if (id == 0) {
        Fail();
        return false;
    }
    if (!ReadMiscRecord(id) || !IsEventKind(CurrentMiscKind())) {
        Fail();
        return false;
    }
    // held changes only on success, and the store's buffers still hold the same event afterwards.
    held = {Store().CurrentMiscPrefix, Store().CurrentEvent};
    return true;
}

// Writes an event held from its read, as the kind it was read as.
void WriteHeldEvent(const HeldEvent& held) {
    StoreState& store = Store();
    // Prefix and event are both put back, because reads made since the event was held may have
    // replaced either of them.
    store.CurrentMiscPrefix = {MiscRecordKind(held.Prefix.RecordType), held.Prefix.OwnNumber};
    store.CurrentEvent = held.Event;
    WriteMiscRecord();
    ShowReadError();
}

// Reads misc record id and tells whether it is of the kind; no message for another kind.
bool ReadMiscIfKind(RecordNumber id, std::uint8_t kind) {
    // The read can replace the store's current record even when the answer is false, so a caller
    // that still needs an event in the buffer must hold a copy.
    if (id == 0) return false;
    return ReadMiscRecord(id) && CurrentMiscKind() == kind;
}

// The owner's person record; the store reports a failed read.
bool ReadOwner(const EventsEditorState& editor, PersonRecord& owner) {
    if (!ReadPersonRecord(editor.OwnerId)) return false;
    owner = Store().CurrentPerson;
    return true;
}

// The whole person record is written back from the copy with just the events head changed. A
// change saved to that person between ReadOwner and this call would be overwritten.
void WriteOwnerHead(PersonRecord owner, RecordNumber head) {
    owner.EventsHead = head;
    Store().CurrentPerson = owner;
    WritePersonRecord();
}

RecordNumber RecordOf(const EventsEditorState& editor, int row) {
    // The 0 for a row outside the grid doubles as the end of the chain: RecordOf of the row below
    // the last gives the last event its next link of 0.
    if (row < 1 || row > editor.RowCount()) return 0;
    return editor.Rows[row].Info.Record;
}

// What leads to the event of a row: the owner's events head for row 1, else the next link of
// the event of the row above. Held from its read until it is written.
struct LinkToRow {
    // Tells which of the two members below is filled: Owner when true, Above when false.
    bool OwnerHead = false;
    PersonRecord Owner;
    HeldEvent Above;
};

void WriteLinkTo(LinkToRow& link, RecordNumber target) {
    if (link.OwnerHead) {
        WriteOwnerHead(link.Owner, target);
    } else {
        link.Above.Event.Next = target;
        WriteHeldEvent(link.Above);
    }
}

// Reads what leads to the row's event; false (after the store's or XXXXM098) when it cannot.
bool ReadLinkTo(const EventsEditorState& editor, int row, LinkToRow& link) {
    // Row 1 has no event above it, so its link is in the owner's person record. For row 3 the link
    // is the Next of the event in row 2.
    link.OwnerHead = row <= 1;
    return link.OwnerHead ? ReadOwner(editor, link.Owner)
                          : ReadEventRecord(RecordOf(editor, row - 1), link.Above);
}

std::string KeyLetter(std::size_t entry, const char* fallback) {
    const std::vector<std::string>& keys = state().SingleKeyTable;
    // A missing or empty table entry falls back to the given letter, so the flag cell is not left
    // blank by a short table.
    return entry < keys.size() && !keys[entry].empty() ? keys[entry] : fallback;
}

std::string CommentsFlag(RecordNumber head) {
    return head != 0 ? KeyLetter(1, "Y") : KeyLetter(2, "N");
}

void BuildTemplate(EventsEditorState& editor) {
    EventRowText& row = editor.Template;
    row = EventRowText{};
    row.SetSlot(ec::Code, kTemplateCode);
    row.SetSlot(ec::Importance, " 0 ");
    row.SetSlot(ec::Comments, "N");
    row.SetSlot(ec::Date, FormatDateNumeric(0, 0));
    // Looks up the description for the template's code, so editor.Entries must be filled before
    // the template is built.
    FindEventCODE(editor, row);
}

bool CurrentRowValid(const EventsEditorState& editor) {
    return editor.CurrentRow >= 1 && editor.CurrentRow <= editor.RowCount();
}

// A row text as the cells of a row: each slot without surrounding blanks.
std::array<std::string, ec::Count> CellsOf(const EventRowText& text) {
    // The cell of column 0 stays empty here; callers set or keep the row number themselves.
    std::array<std::string, ec::Count> cells{};
    for (int column = ec::Code; column <= ec::Description; ++column)
        cells[column] = Trim(text.Slot(column));
    return cells;
}

// A new row: the template's texts, column 0 blank.
EventGridRow TemplateRow(const EventsEditorState& editor) {
    EventGridRow row;
    row.Cells = CellsOf(editor.Template);
    // The number stays blank until SaveEventREC stores the row and renumbers the grid.
    row.Cells[ec::Number] = "   ";
    return row;
}

void RenumberRows(EventsEditorState& editor, int from) {
    for (int row = std::max(from, 1); row <= editor.RowCount(); ++row)
        editor.Rows[row].Cells[ec::Number] = RowNumberText(row);
}

// Swaps the texts of columns 1 to 7 and the links of two rows; the row numbers stay.
void SwapRows(EventsEditorState& editor, int a, int b) {
    EventGridRow& first = editor.Rows[a];
    EventGridRow& second = editor.Rows[b];
    for (int column = ec::Code; column <= ec::Description; ++column)
        std::swap(first.Cells[column], second.Cells[column]);
    // The record number must travel with the texts; otherwise a later save would write one event's
    // text into the other's record.
    std::swap(first.Info, second.Info);
}

// The long place of a saved event: the record reused when it is a long place, else a new one.
// Returns its number, 0 when none could be had.
RecordNumber WriteLongPlace(RecordNumber used, RecordNumber event, const std::string& place) {
    StoreState& store = Store();
    // The old number is reused only after a read confirms its kind, so a link to some other record
    // does not get that record overwritten.
    RecordNumber record = ReadMiscIfKind(used, kLongPlaceType) ? used : RecordNumber{0};
    if (record == 0) {
        // The type is set before reading record 0, which is how a new record is asked for; its
        // number then comes back in the prefix.
        store.CurrentMiscPrefix.RecordType = kLongPlaceType;
        if (!ReadMiscRecord(0)) {
            ShowReadError();
            return 0;
        }
        record = store.CurrentMiscPrefix.OwnNumber;
    }
    store.CurrentMiscPrefix = {kLongPlaceType, record};
    store.CurrentLongPlace.OwnerKind = kOwnerEvent;
    // The long place names its event as owner, so the event's record number must be known before
    // this is called.
    store.CurrentLongPlace.OwnerId = event;
    store.CurrentLongPlace.PlaceText = Fit(place, kLongPlaceWidth);
    WriteMiscRecord();
    return record;
}

}  // namespace

std::size_t EventRowText::SlotStart(int column) {
    // A column outside 1 to 7 gets start 0 and width 0, which makes Slot return an empty string
    // and SetSlot do nothing.
    return column >= ec::Code && column <= ec::Description ? kSlotStart[column] : 0;
}

std::size_t EventRowText::SlotWidth(int column) {
    return column >= ec::Code && column <= ec::Description ? kSlotWidth[column] : 0;
}

std::string EventRowText::Slot(int column) const {
    return text_.substr(SlotStart(column), SlotWidth(column));
}

void EventRowText::SetSlot(int column, std::string_view text) {
    const std::size_t width = SlotWidth(column);
    // The text is fitted to the slot's width before it replaces the old one, so the slots behind
    // it do not shift.
    if (width > 0) text_.replace(SlotStart(column), width, Fit(text, width));
}

std::vector<std::string> EventTableEntries() {
    return SystemTableRows(FindSystemTable(kTableName));
}

std::vector<std::string> EventListCodes(const EventsEditorState& editor) {
    std::vector<std::string> codes;
    codes.reserve(editor.Entries.size());
    for (const std::string& entry : editor.Entries)
        codes.push_back(
            RTrim(std::string_view(entry).substr(0, std::min(entry.size(), kEntryCodeWidth))));
    // Only the returned copy is sorted; editor.Entries keeps the table's order, and FindEventCODE
    // takes the first match in that order.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Compares codes without surrounding blanks and puts the matching entry's description into the
// row. FoundFlag is -1 after a match and 0 otherwise. The code itself is left as it was, so an
// event with an unlisted code keeps it.
void FindEventCODE(const EventsEditorState& editor, EventRowText& row) {
    SharedState& s = state();
    s.FoundFlag = 0;
    const std::string code = Trim(row.Slot(ec::Code));
    for (const std::string& entry : editor.Entries) {
        const std::string_view text(entry);
        if (Trim(text.substr(0, std::min(text.size(), kEntryCodeWidth))) != code) continue;
        // The code takes characters 0 to 7 and the description starts at 12. An entry of 12
        // characters or fewer has no description and leaves the slot blank.
        row.SetSlot(ec::Description, text.size() > kEntryDescriptionStart
                                         ? text.substr(kEntryDescriptionStart)
                                         : "");
        s.FoundFlag = -1;
        return;
    }
    row.SetSlot(ec::Description, kNotInTable);
}

void ShowReadError() {
    SharedState& s = state();
    if (s.LastStatus != 0) return;
    s.ErrorMessageText = state().FamilyFileOpen != 0 ? "Bad Return Code" : "Family File not Open";
    ShowMessage("XXXXM098");
    // Set again after the message, so that callers find the failed status whatever happened while
    // it was shown.
    s.LastStatus = 0;
}

bool OpenEventRows(EventsEditorState& editor, RecordNumber head, std::int16_t ownerKind,
                   std::int16_t ownerId) {
    std::vector<std::string> entries = EventTableEntries();
    editor = EventsEditorState{};
    editor.OwnerKind = ownerKind;
    editor.OwnerId = ownerId;
    editor.Entries = std::move(entries);
    // The date format must be in place before BuildTemplate formats the empty date, and before the
    // dates of the rows are shown.
    UseConfiguredDateFormat();
    BuildTemplate(editor);

    if (head != 0 && ReopenFamilyFile()) {
        // A chain that comes back to a record it passed is damaged: the walk ends there.
        std::set<std::int32_t> seen;
        HeldEvent held;
        for (RecordNumber next = head; next != 0 && editor.RowCount() < kMaxRows;) {
            // Numbers are compared in decoded form. A chain 5, 8, 5 gives two rows and then stops
            // with the error message.
            if (!seen.insert(DecodeRecordNumber(next)).second) {
                Fail();
                break;
            }
            // The rows read so far stay in the grid. A row is added only after its event was read,
            // so a failure leaves no empty row behind.
            if (!ReadEventRecord(next, held)) break;
            editor.Rows.emplace_back();
            const int row = editor.RowCount();
            ShowEventREC(editor, row);
            SetRowCells(editor, row, editor.Working);
            editor.Rows[row].Cells[ec::Number] = RowNumberText(row);
            next = held.Event.Next;
        }
    }
    if (editor.RowCount() > 0) return true;
    // No events: one new row holding the template, to be edited.
    editor.NewRow = -1;
    editor.Working = editor.Template;
    editor.Rows.push_back(TemplateRow(editor));
    return false;
}

// Expects the event in the store's buffers and turns it into editor.Working. The cells are not
// touched; SetRowCells copies the text there. A row outside the grid gets no Info, but the text is
// still built.
void ShowEventREC(EventsEditorState& editor, int row) {
    StoreState& store = Store();
    const MiscRecordPrefix prefix = store.CurrentMiscPrefix;
    const EventRecord event = store.CurrentEvent;
    EventRowText& text = editor.Working;
    text.SetSlot(ec::Code, event.EventCode);
    FindEventCODE(editor, text);
    text.SetSlot(ec::Importance, FormatUnsignedRightAligned(event.Importance, 3));
    text.SetSlot(ec::Comments, CommentsFlag(event.CommentsHead));
    text.SetSlot(ec::Date, FormatDateNumeric(event.MonthDay, event.Year));
    text.SetSlot(ec::Status, std::string(1, event.Status));
    // The short place stands in when the long place record cannot be read or is of another kind.
    std::string place = event.Place;
    if (event.LongPlaceRecord != 0 && ReadMiscIfKind(event.LongPlaceRecord, kLongPlaceType))
        place = store.CurrentLongPlace.PlaceText;
    text.SetSlot(ec::Place, place);
    // The buffers hold the event again, as the reads of the place left them otherwise.
    store.CurrentMiscPrefix = prefix;
    store.CurrentEvent = event;
    if (row >= 1 && row <= editor.RowCount()) {
        editor.Rows[row].Info = {prefix.OwnNumber, event.CommentsHead, event.EditedFlag,
                                 event.LongPlaceRecord};
    }
}

EventRowText RowTextOf(const EventsEditorState& editor, int row) {
    EventRowText text;
    if (row < 1 || row > editor.RowCount()) return text;
    const auto& cells = editor.Rows[row].Cells;
    for (int column = ec::Code; column <= ec::Description; ++column) {
        const bool trimmed = column == ec::Place || column == ec::Description;
        text.SetSlot(column, trimmed ? Trim(cells[column]) : cells[column]);
    }
    return text;
}

void SetRowCells(EventsEditorState& editor, int row, const EventRowText& text) {
    if (row < 1 || row > editor.RowCount()) return;
    const std::array<std::string, ec::Count> cells = CellsOf(text);
    // Copying starts at the code column, so the row number already shown is kept.
    std::copy(cells.begin() + ec::Code, cells.end(), editor.Rows[row].Cells.begin() + ec::Code);
}

std::string RowNumberText(int row) {
    return " " + Decimal(row);
}

void ChangeEventRow(EventsEditorState& editor) {
    editor.Working = RowTextOf(editor, editor.CurrentRow);
    // CancelEventRow puts this text back if the change is given up.
    editor.Backup = editor.Working;
}

void NewEventRow(EventsEditorState& editor) {
    if (editor.RowCount() >= kMaxRows) return;
    editor.NewRow = -1;
    // The new row takes the current position and pushes the row there down; one past the last row
    // appends. With three rows and CurrentRow 2, the old rows 2 and 3 become 3 and 4. Their shown
    // numbers and the stored chain follow when SaveEventREC runs.
    editor.CurrentRow =
        static_cast<std::int16_t>(std::clamp<int>(editor.CurrentRow, 1, editor.RowCount() + 1));
    editor.Backup = RowTextOf(editor, editor.CurrentRow);
    editor.Rows.insert(editor.Rows.begin() + editor.CurrentRow, TemplateRow(editor));
    editor.Working = editor.Template;
    editor.CurrentColumn = ec::Code;
}

void RemoveEventRow(EventsEditorState& editor) {
    if (!CurrentRowValid(editor)) return;
    editor.Rows.erase(editor.Rows.begin() + editor.CurrentRow);
    // Removing row 3 of 3 makes row 2 current. The value stays at least 1 even when no row is
    // left.
    if (editor.CurrentRow > editor.RowCount())
        editor.CurrentRow =
            static_cast<std::int16_t>(std::max(1, static_cast<int>(editor.RowCount())));
}

// Returns false when the new row given up was the only one, leaving the grid without events, and
// true when rows remain. A new row that is cancelled has no record yet, so removing it from the
// grid is enough.
bool CancelEventRow(EventsEditorState& editor) {
    if (editor.NewRow != 0) {
        if (editor.RowCount() <= 1) {
            editor.Rows.resize(1);
            editor.NewRow = 0;
            return false;
        }
        RemoveEventRow(editor);
        editor.NewRow = 0;
        return true;
    }
    SetRowCells(editor, editor.CurrentRow, editor.Backup);
    return true;
}

// Steps over the comments column, which is not typed into. Movement stops at the place on the
// right and at the code on the left, and other keys leave the column as it is.
std::int16_t NextTypedColumn(std::int16_t column, int keyCode) {
    if (keyCode == keys::Tab || keyCode == keys::Right) {
        switch (column) {
            case ec::Code:
                return ec::Importance;
            case ec::Importance:
                return ec::Date;
            case ec::Date:
                return ec::Status;
            case ec::Status:
                return ec::Place;
            default:
                return column;
        }
    }
    if (keyCode == keys::Left) {
        switch (column) {
            case ec::Place:
                return ec::Status;
            case ec::Status:
                return ec::Date;
            case ec::Date:
                return ec::Importance;
            case ec::Importance:
                return ec::Code;
            default:
                return column;
        }
    }
    return column;
}

// Sends a click on a column that is not typed into to a neighbouring typed one. Other values are
// held to 1 to 6, so -1 gives 1 and 9 gives 6.
std::int16_t ClickedColumn(int column) {
    switch (column) {
        case ec::Number:
            return ec::Code;
        case ec::Comments:
            return ec::Date;
        case ec::Description:
            return ec::Place;
        default:
            return static_cast<std::int16_t>(std::clamp(column, 1, 6));
    }
}

namespace {

// The characters the place column takes.
bool PlaceTakes(int c) {
    // Among the printable codes below 127, those refused are 37 to 40 (percent sign, ampersand,
    // apostrophe, opening bracket), 46 (full stop), 58 to 64, 91 to 96 and 123 to 126.
    return (c >= 32 && c <= 36) || (c >= 41 && c <= 45) || (c >= 47 && c <= 57) ||
           (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || (c >= 160 && c <= 255);
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// The date cell typed over its mask: digits, and Backspace to step back.
std::string TypeIntoDate(const std::string& cell, int c, std::int16_t& cursor) {
    // The cell was stored trimmed, so it is brought back to the full slot width before the mask
    // positions apply.
    MaskedField field{Fit(cell, EventRowText::SlotWidth(ec::Date)), cursor,
                      static_cast<std::int16_t>(EventRowText::SlotWidth(ec::Date))};
    if (IsDigit(c) || c == keys::Backspace) {
        std::int16_t key = static_cast<std::int16_t>(c);
        HandleMaskedKey(key, 0, kDateField, field);
    }
    cursor = field.Caret;
    return field.Text;
}

// The place cell: a character goes at the cursor and drops what stood after it; Backspace
// steps back and blanks the character there.
std::string TypeIntoPlace(const std::string& cell, int c, std::int16_t& cursor) {
    const std::size_t at = static_cast<std::size_t>(std::max<std::int16_t>(cursor, 0));
    // The text is made at least as long as the cursor position, so that the part before the cursor
    // exists in full when a character is added behind it.
    std::string text = Fit(cell, std::max(at, EventRowText::SlotWidth(ec::Place)));
    if (c == keys::Backspace) {
        cursor = static_cast<std::int16_t>(at > 0 ? at - 1 : 0);
        text[static_cast<std::size_t>(cursor)] = ' ';
        return text;
    }
    if (!PlaceTakes(c) || cursor >= kMaxPlaceCursor) return text;
    // Typing x at cursor 3 of "Boston" gives "Bosx" and cursor 4. Backspace then blanks position 3
    // and leaves the cursor there.
    text = text.substr(0, at) + Chr(c);
    cursor = static_cast<std::int16_t>(at + 1);
    return text;
}

}  // namespace

// Applies one typed character to the current cell and returns true only when the visible text
// changed. Nothing is written to the file here; SaveEventREC picks the cells up later.
bool EventKeyPress(EventsEditorState& editor, int character) {
    SharedState& s = state();
    if (editor.KeyEntryArmed == 0 || !CurrentRowValid(editor)) return false;
    const int c = character & 0xff;
    s.AnswerText = std::string(1, Chr(c));
    const int column = editor.CurrentColumn;
    if (column < ec::Code || column > ec::Place || column == ec::Comments) return false;

    EventGridRow& row = editor.Rows[editor.CurrentRow];
    std::string& cell = row.Cells[column];
    std::int16_t& cursor = editor.CursorPosition[column];
    // Starts as blanks, so a key that the code, importance or status column does not take clears
    // the cell.
    std::string replacement(EventRowText::SlotWidth(column), ' ');
    switch (column) {
        case ec::Importance:
            // The digit replaces the whole cell: typing 1 and then 2 leaves 2.
            if (IsDigit(c) || c == ' ') replacement = Chr(c);
            break;
        case ec::Date:
            replacement = TypeIntoDate(cell, c, cursor);
            break;
        case ec::Status:
            if (c == '?' || c == '*' || c == '!' || c == ' ') {
                replacement = Chr(c);
            } else {
                SoundAlert(0);
            }
            break;
        case ec::Place:
            replacement = TypeIntoPlace(cell, c, cursor);
            break;
        default:  // the code is chosen from the list: a typed key blanks it
            break;
    }
    // Trailing blanks are ignored in the comparison, so a key that only alters padding does not
    // mark the row as edited.
    if (RTrim(replacement) == RTrim(cell)) return false;
    row.Info.EditedFlag = -1;
    cell = RTrim(replacement);
    return true;
}

bool ChooseEventCode(EventsEditorState& editor, std::string_view code) {
    if (editor.KeyEntryArmed == 0 || !CurrentRowValid(editor)) return false;
    EventGridRow& row = editor.Rows[editor.CurrentRow];
    // Choosing the code already shown is no change, and the description is not looked up again.
    if (Trim(row.Cells[ec::Code]) == Trim(code)) return false;
    editor.Working.SetSlot(ec::Code, code);
    FindEventCODE(editor, editor.Working);
    row.Cells[ec::Code] = Trim(editor.Working.Slot(ec::Code));
    row.Cells[ec::Description] = Trim(editor.Working.Slot(ec::Description));
    return true;
}

// Stores the current row and links it in. A new row 2 with record 40 between records 12 and 15 is
// first written with Next 15, and then 12 gets Next 40, so no link leads to the new event before
// it is stored.
bool SaveEventREC(EventsEditorState& editor) {
    StoreState& store = Store();
    if (!CurrentRowValid(editor) || !ReopenFamilyFile()) return false;
    const int row = editor.CurrentRow;
    editor.Working = RowTextOf(editor, row);
    EventRowInfo& info = editor.Rows[row].Info;
    const bool isNew = info.Record == 0;
    if (isNew) {
        store.CurrentMiscPrefix.RecordType = kEventType;
        if (!ReadMiscRecord(0)) {
            ShowReadError();
            return false;
        }
        info = {store.CurrentMiscPrefix.OwnNumber, 0, 0, 0};
        EventRecord& event = store.CurrentEvent;
        event.OwnerKind = static_cast<std::uint8_t>(editor.OwnerKind);
        event.OwnerId = editor.OwnerId;
        event.Next = RecordOf(editor, row + 1);
        event.EditedFlag = 0;
        // StoreEventREC takes the comments head and the long place from the buffer, so a fresh
        // record needs both cleared first.
        event.CommentsHead = 0;
        event.LongPlaceRecord = 0;
    } else {
        HeldEvent held;
        // Brings the stored event into the buffer, where StoreEventREC keeps the fields that have
        // no text in the row, such as the comments head.
        if (!ReadEventRecord(info.Record, held)) return false;
    }
    const RecordNumber record = info.Record;
    StoreEventREC(editor, editor.Working, row);

    // Linked in on every save, so the chain always follows the rows.
    LinkToRow link;
    if (ReadLinkTo(editor, row, link)) WriteLinkTo(link, record);
    if (isNew) {
        // Only a new row moves the rows below it, so other saves leave the numbers alone.
        RenumberRows(editor, row);
        editor.NewRow = 0;
    }
    // Without long place names the cell shows what was stored.
    if (store.LongPlaceNames != -1) {
        std::string& place = editor.Rows[row].Cells[ec::Place];
        place = Trim(Fit(place, kShortPlaceWidth));
    }
    return true;
}

// Fills the event in the store's buffer from the row text and writes it. The buffer must already
// hold this row's event, read or fresh, and the row's Info its record number, as SaveEventREC
// arranges.
void StoreEventREC(EventsEditorState& editor, const EventRowText& text, int row) {
    SharedState& s = state();
    StoreState& store = Store();
    if (row < 1 || row > editor.RowCount()) return;
    EventRowInfo& info = editor.Rows[row].Info;
    const RecordNumber record = info.Record;
    store.CurrentMiscPrefix = {kEventType, record};
    EventRecord& event = store.CurrentEvent;
    event.EventCode = text.Slot(ec::Code);
    event.Next = RecordOf(editor, row + 1);
    event.OwnerKind = static_cast<std::uint8_t>(editor.OwnerKind);
    event.OwnerId = editor.OwnerId;
    event.EditedFlag = info.EditedFlag;
    // The field is one byte while the slot has room for three digits, so a value such as 300 is
    // stored as 255.
    event.Importance = static_cast<std::uint8_t>(
        std::clamp<std::int64_t>(Val(Trim(text.Slot(ec::Importance))), 0, 255));
    const std::string date = text.Slot(ec::Date);
    const std::int16_t format = s.DateFormats.DateFormatCode;
    event.MonthDay = ParseDateMonthDay(date, format);
    event.Year = ParseDateYear(date, format);
    event.Status = text.Slot(ec::Status)[0];
    // Kept before the link may be cleared below, because the old long place must still be reused
    // or freed.
    const RecordNumber used = event.LongPlaceRecord;
    std::string place = text.Slot(ec::Place);
    event.Place = place.substr(0, kShortPlaceWidth);
    // Without long place names the text is cut to the short width, so the test below finds no long
    // place and an existing one is given up.
    if (store.LongPlaceNames != -1) {
        place = Fit(event.Place, kLongPlaceWidth);
        event.LongPlaceRecord = 0;
    }
    // Trailing blanks do not count, so a place that fits the short field needs no record of its
    // own.
    const bool longPlace = RTrim(place).size() > kShortPlaceWidth;
    if (!longPlace) event.LongPlaceRecord = 0;
    WriteMiscRecord();

    RecordNumber kept = 0;
    if (longPlace) {
        kept = WriteLongPlace(used, record, place);
        // Equal numbers mean the event already holds the right link. Otherwise the event is read
        // again, since WriteLongPlace has used the buffers for other records.
        if (kept != used) {
            // The event takes the new long place (or drops the one that was no long place).
            HeldEvent held;
            if (ReadEventRecord(record, held)) {
                held.Event.LongPlaceRecord = kept;
                WriteHeldEvent(held);
            }
        }
    } else if (ReadMiscIfKind(used, kLongPlaceType)) {
        // Freed only after the event was written without its link, so the stored event does not
        // point to a freed record.
        FreeMiscRecord(used);
    }
    info.LongPlace = kept;
}

// Exchanges the event with the one below by rewriting three links. With records 10, 20, 30 and row
// 1 moved, the owner's head becomes 20, 20 leads to 10, and 10 leads to 30.
void MoveEventDOWN(EventsEditorState& editor) {
    const int row = editor.CurrentRow;
    if (row < 1 || row >= editor.RowCount()) {
        SoundAlert(0);
        return;
    }
    if (!ReopenFamilyFile()) return;
    const RecordNumber moved = RecordOf(editor, row);
    const RecordNumber below = RecordOf(editor, row + 1);
    // Every record that changes is read before any is written.
    LinkToRow link;
    HeldEvent next;
    HeldEvent self;
    // A failed read returns here with both the file and the grid unchanged.
    if (!ReadLinkTo(editor, row, link) || !ReadEventRecord(below, next) ||
        !ReadEventRecord(moved, self))
        return;
    const RecordNumber after = next.Event.Next;
    WriteLinkTo(link, below);
    next.Event.Next = moved;
    WriteHeldEvent(next);
    self.Event.Next = after;
    WriteHeldEvent(self);
    SwapRows(editor, row, row + 1);
    editor.CurrentRow = static_cast<std::int16_t>(row + 1);
}

// Works like MoveEventDOWN, but the link that changes is the one leading to the row above. With
// records 10, 20, 30 and row 3 moved, 20 gets Next 0, 30 leads to 20, and 10 leads to 30.
void MoveEventUP(EventsEditorState& editor) {
    const int row = editor.CurrentRow;
    if (row <= 1 || row > editor.RowCount()) {
        SoundAlert(0);
        return;
    }
    if (!ReopenFamilyFile()) return;
    const RecordNumber previous = RecordOf(editor, row - 1);
    const RecordNumber moved = RecordOf(editor, row);
    const RecordNumber after = RecordOf(editor, row + 1);
    HeldEvent prior;
    HeldEvent self;
    LinkToRow link;
    if (!ReadEventRecord(previous, prior) || !ReadEventRecord(moved, self) ||
        !ReadLinkTo(editor, row - 1, link))
        return;
    prior.Event.Next = after;
    WriteHeldEvent(prior);
    self.Event.Next = previous;
    WriteHeldEvent(self);
    WriteLinkTo(link, moved);
    SwapRows(editor, row - 1, row);
    editor.CurrentRow = static_cast<std::int16_t>(row - 1);
}

// Asks before deleting, and a second time when the event has comments; a refusal of either returns
// Kept with nothing written. The event's comments and long place are freed along with it, and the
// row goes last.
EventDelete DeleteEventREC(EventsEditorState& editor) {
    if (!CurrentRowValid(editor)) return EventDelete::Kept;
    ShowMessage("UPDTM007");
    if (!AnsweredYes()) return EventDelete::Kept;
    if (!ReopenFamilyFile()) return EventDelete::Failed;
    const int row = editor.CurrentRow;
    const RecordNumber record = RecordOf(editor, row);
    HeldEvent self;
    if (!ReadEventRecord(record, self)) return EventDelete::Failed;
    const RecordNumber comments = self.Event.CommentsHead;
    const RecordNumber longPlace = self.Event.LongPlaceRecord;
    if (comments != 0) {
        ShowMessage("UPDTM009");
        if (!AnsweredYes()) return EventDelete::Kept;
    }
    // The link that leads to the event is read before anything goes.
    LinkToRow link;
    if (!ReadLinkTo(editor, row, link)) return EventDelete::Failed;

    FreeNoteLines(comments);
    // The kind is checked first, so a link to another sort of record frees nothing.
    if (ReadMiscIfKind(longPlace, kLongPlaceType)) FreeMiscRecord(longPlace);
    const RecordNumber next = RecordOf(editor, row + 1);
    // Remembered because link may be filled again at the end.
    const bool headWritten = link.OwnerHead;
    WriteLinkTo(link, next);
    // The links are cleared and written before the record is freed, so it no longer refers to the
    // chain or to the records freed above.
    self.Event.Next = 0;
    self.Event.CommentsHead = 0;
    self.Event.LongPlaceRecord = 0;
    WriteHeldEvent(self);
    FreeMiscRecord(record);
    ShowReadError();

    editor.Rows.erase(editor.Rows.begin() + row);
    // The same position now holds the event that followed, or the last one is taken when the end
    // was deleted.
    editor.CurrentRow =
        static_cast<std::int16_t>(std::min<int>(row, std::max<int>(editor.RowCount(), 1)));
    if (editor.RowCount() == 0) return EventDelete::Deleted;
    RenumberRows(editor, editor.CurrentRow);
    // Reached when row 2 of 2 was deleted: row 1 becomes current, but the link written above was
    // in its event, so the owner's head is now written from row 1.
    if (editor.CurrentRow == 1 && !headWritten && ReadLinkTo(editor, 1, link))
        WriteLinkTo(link, RecordOf(editor, 1));
    return EventDelete::Deleted;
}

void RefreshEventComments(EventsEditorState& editor) {
    // The flags are cleared before the checks, so they are reset even when the event cannot be
    // read.
    editor.CommentsPending = 0;
    editor.EditFlag = 0;
    editor.WholeRow = 0;
    if (!CurrentRowValid(editor) || !ReopenFamilyFile()) return;
    EventGridRow& row = editor.Rows[editor.CurrentRow];
    HeldEvent held;
    if (!ReadEventRecord(row.Info.Record, held)) return;
    // Only the comments head and its flag cell are refreshed; texts typed into the other cells and
    // not yet saved are kept.
    row.Info.CommentsHead = held.Event.CommentsHead;
    row.Cells[ec::Comments] = CommentsFlag(held.Event.CommentsHead);
}

}  // namespace jqv
