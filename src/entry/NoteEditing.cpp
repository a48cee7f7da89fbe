/*
 * Converts a note between the text in the editor and a chain of fixed-width records. LoadNote
 * walks the chain, joins the pieces and passes them to ShownNoteText; SaveNote takes the reverse
 * path through StoredNoteText and cuts the result into pieces. The record numbers collected on
 * loading are handed back on saving, so that the same records can be used again. Records pass
 * through the shared misc buffers one at a time.
 */
#include "entry/NoteEditing.h"

#include <algorithm>

#include "core/CallStatus.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "entry/AttachedRecords.h"
#include "platform/Text.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr int kMiscSlot = 3;
constexpr char kBreak = '\\';
constexpr std::string_view kLineEnd = "\r\n";

// Allocates a blank note line record; 0 when none could be had.
RecordNumber AllocateNoteLine() {
    StoreState& store = Store();
    // The type must be set before the read, since reading record 0 allocates a record of the type
    // in the prefix.
    store.CurrentMiscPrefix.RecordType = kNoteLineType;
    if (!ReadMiscRecord(0)) return 0;
    return store.CurrentMiscPrefix.OwnNumber;
}

bool WriteNoteLine(RecordNumber id, const NoteLineRecord& line) {
    StoreState& store = Store();
    store.CurrentMiscPrefix = {kNoteLineType, id};
    store.CurrentNoteLine = line;
    WriteMiscRecord();
    return LastCallSucceeded();
}

}  // namespace

bool LoadNote(RecordNumber head, LoadedNote& note) {
    note = {};
    std::string stored;
    const std::int32_t limit = MiscWalkLimit();
    RecordNumber line = head;
    for (std::int32_t steps = 0; line != 0; ++steps) {
        // Tested before the read: with a limit of 5, five lines are read and a sixth link is
        // reported as damage instead of being followed forever.
        if (steps >= limit) {
            ReportDamagedChain(kMiscSlot, DecodeRecordNumber(line));
            return false;
        }
        if (!ReadMiscOfKind(line, kNoteLineType)) return false;
        const NoteLineRecord& record = Store().CurrentNoteLine;
        note.Lines.push_back(line);
        // Each piece is brought to full width, so that blanks at the end of a piece are not lost
        // between two words.
        stored += Fit(record.Text, kNoteTextWidth);
        line = record.Next;
    }
    note.Shown = ShownNoteText(stored);
    return true;
}

std::string ShownNoteText(std::string_view stored) {
    std::string shown;
    std::size_t start = 0;
    for (std::size_t at = stored.find(kBreak); at != std::string_view::npos;
         at = stored.find(kBreak, start)) {
        shown.append(stored.substr(start, at - start));
        shown.append(kLineEnd);
        start = at + 1;
    }
    shown += RTrim(stored.substr(start));
    return shown;
}

std::string StoredNoteText(std::string_view shown) {
    std::string stored;
    stored.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.substr(i, kLineEnd.size()) == kLineEnd) {
            stored += kBreak;
            // Skips the LF of the pair. A CR or LF standing alone is copied as it is.
            ++i;
        } else {
            stored += shown[i];
        }
    }
    return RTrim(stored);
}

NoteSave SaveNote(std::uint8_t ownerKind, RecordNumber ownerId,
                  const std::vector<RecordNumber>& oldLines, std::string_view shown,
                  RecordNumber& head) {
    if (ownerId == 0) return NoteSave::NoOwner;
    if (shown.size() > kMaxNoteLength) {
        ShowMessage("UPDTM020");
        return NoteSave::TooLong;
    }
    const std::string stored = StoredNoteText(shown);
    // Rounds up: 0 characters need no record, 38 need one and 39 need two.
    const std::size_t pieces = (stored.size() + kNoteTextWidth - 1) / kNoteTextWidth;

    // Old records in chain order first, then new ones.
    std::vector<RecordNumber> records(oldLines.begin(),
                                      oldLines.begin() + std::min(pieces, oldLines.size()));
    // All records are had before the first is written, because each line stores the number of the
    // next. If an allocation fails, the old lines have not been overwritten.
    while (records.size() < pieces) {
        const RecordNumber id = AllocateNoteLine();
        if (id == 0) return NoteSave::Failed;
        records.push_back(id);
    }
    for (std::size_t i = 0; i < pieces; ++i) {
        NoteLineRecord line;
        line.OwnerKind = ownerKind;
        line.OwnerId = ownerId;
        line.Previous = i == 0 ? RecordNumber{0} : records[i - 1];
        line.Next = i + 1 < pieces ? records[i + 1] : RecordNumber{0};
        // For 80 characters the three records get 3, 2 and 3: the total first, then positions. The
        // length limit keeps this at 863 or less, well within 16 bits.
        line.Sequence = static_cast<std::int16_t>(i == 0 ? pieces : i + 1);
        line.Text = Fit(std::string_view(stored).substr(i * kNoteTextWidth, kNoteTextWidth),
                        kNoteTextWidth);
        if (!WriteNoteLine(records[i], line)) return NoteSave::Failed;
    }
    // The records left over; a failed free leaves the rest allocated and unlinked.
    for (std::size_t i = pieces; i < oldLines.size(); ++i) {
        FreeMiscRecord(oldLines[i]);
        if (!LastCallSucceeded()) break;
    }
    head = records.empty() ? RecordNumber{0} : records.front();
    return StoreNotesHead(ownerKind, ownerId, head) ? NoteSave::Saved : NoteSave::Failed;
}

// Rounds up as SaveNote does: 38 gives 1, 39 gives 2, and 0 gives 0.
std::int32_t NoteLinesOf(std::int32_t characters) {
    return (characters + static_cast<std::int32_t>(kNoteTextWidth) - 1) /
           static_cast<std::int32_t>(kNoteTextWidth);
}

}  // namespace jqv
