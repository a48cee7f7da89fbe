#include "exchange/GedcomImportNotes.h"

#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomImportRun.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kNoteLineCounter = 10;
constexpr std::int32_t kLongestChain = 65534;
constexpr std::int16_t kLargestLineCount = 32767;

const std::int16_t kNoteStarts[] = {GedcomSlot("N000"), GedcomSlot("X105"), GedcomSlot("A018"),
                                    GedcomSlot("F090")};
const std::int16_t kNoteContinuations[] = {GedcomSlot("N001"), GedcomSlot("X106"),
                                           GedcomSlot("A019"), GedcomSlot("F091")};

bool TagIsOneOf(const std::int16_t (&slots)[4]) {
    for (std::int16_t slot : slots) {
        if (GedcomTagIs(slot)) return true;
    }
    return false;
}

// An owner's note chain being extended: the text not yet written waits in a buffer, whose
// first 38 characters go into a note line whenever text follows them. The text is kept as
// written, so that the note lines joined give it back; blanks at the end of the buffer wait
// there, since the end of the note, a line break and a continuation with one blank drop them.
// A chain that holds text already goes on in its last line, after a line break, so that no
// padding of that line comes between the two texts.
class NoteChain {
public:
    NoteChain(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head)
        : ownerKind_(ownerKind), ownerId_(ownerId), head_(head) {
        if (head_ != 0) FindLast();
    }

    // Text written at the end of the buffer as it stands; the first text of a note that
    // follows the chain's earlier text comes after a line break.
    void Put(std::string_view text) {
        if (followsText_ && !RTrimView(text).empty()) {
            followsText_ = false;
            DropTrailingBlanks();
            buffer_ += '\\';
        }
        buffer_.append(text);
        const std::size_t kept = RTrimView(buffer_).size();
        if (kept > 0) holdsText_ = true;
        std::size_t at = 0;
        while (kept - at >= kNoteTextWidth) {
            WriteLine(std::string_view(buffer_).substr(at, kNoteTextWidth));
            at += kNoteTextWidth;
        }
        buffer_.erase(0, at);
    }

    // A continuation with one blank between the two texts when the note holds text, also when
    // that text filled its last note line exactly.
    void Continue(std::string_view value) {
        if (RTrimView(value).empty()) return;
        DropTrailingBlanks();
        if (holdsText_ && !followsText_) buffer_ += ' ';
        Put(value);
    }

    // A further line of the note after a line break, which "\" marks.
    void Break(std::string_view value) {
        DropTrailingBlanks();
        followsText_ = false;
        Put("\\");
        Put(value);
    }

    // A piece of text joined as the kind of line it came from says.
    void Join(GedcomNoteJoin join, std::string_view text) {
        switch (join) {
            case GedcomNoteJoin::Blank:
                return Continue(text);
            case GedcomNoteJoin::Break:
                return Break(text);
            case GedcomNoteJoin::Start:
            case GedcomNoteJoin::Glued:
                return Put(text);
        }
    }

    // Writes what is left and the line count into the head.
    RecordNumber Finish() {
        DropTrailingBlanks();
        WriteLine(buffer_);
        buffer_.clear();
        if (head_ != 0 && lineCount_ > 1) {
            if (ReadNoteLine(head_)) {
                Store().CurrentNoteLine.Sequence = lineCount_;
                WriteMiscRecord();
            }
        }
        return head_;
    }

private:
    void DropTrailingBlanks() { buffer_.resize(RTrimView(buffer_).size()); }

    // Reads misc record id; true when it was read and is a note line.
    static bool ReadNoteLine(RecordNumber id) {
        const StoreState& store = Store();
        return ReadMiscRecord(id) &&
               MiscRecordKind(store.CurrentMiscPrefix.RecordType) == kNoteLineType;
    }

    // The line count from the head and the last line, by a bounded walk of the next links;
    // the text of the last line waits in the buffer, to be written back into it.
    void FindLast() {
        const NoteLineRecord& line = Store().CurrentNoteLine;
        if (!ReadNoteLine(head_)) return;
        lineCount_ = line.Sequence;
        last_ = head_;
        for (std::int32_t steps = 0; line.Next != 0 && steps < kLongestChain; ++steps) {
            const RecordNumber next = line.Next;
            if (!ReadNoteLine(next)) return;
            last_ = next;
        }
        if (line.Next != 0) return;
        buffer_.assign(RTrimView(line.Text));
        holdsText_ = followsText_ = !buffer_.empty();
        reopened_ = last_;
    }

    // Text for the reopened last line goes back into it.
    bool Rewrite(std::string_view text) {
        if (reopened_ == 0) return false;
        const RecordNumber number = reopened_;
        reopened_ = 0;
        if (!ReadNoteLine(number)) return true;
        FitInto(Store().CurrentNoteLine.Text, text, kNoteTextWidth);
        WriteMiscRecord();
        return true;
    }

    void WriteLine(std::string_view text) {
        if (RTrimView(text).empty() || Rewrite(text)) return;
        StoreState& store = Store();
        const RecordNumber number = AllocateGedcomMiscRecord(kNoteLineType);
        if (number == 0) return;
        Gedcom().GedcomCounterIndex = kNoteLineCounter;
        CountGedcomItem();
        if (lineCount_ < kLargestLineCount) ++lineCount_;
        // Every field is set, the text in the room the record's text has.
        NoteLineRecord& line = store.CurrentNoteLine;
        line.OwnerKind = ownerKind_;
        line.OwnerId = ownerId_;
        line.Next = 0;
        line.Previous = last_;
        line.Sequence = lineCount_;
        FitInto(line.Text, text, kNoteTextWidth);
        WriteMiscRecord();
        if (head_ == 0) head_ = number;
        if (last_ != 0) {
            if (ReadNoteLine(last_)) {
                store.CurrentNoteLine.Next = number;
                WriteMiscRecord();
            }
        }
        last_ = number;
    }

    std::uint8_t ownerKind_;
    RecordNumber ownerId_;
    RecordNumber head_;
    RecordNumber last_ = 0;
    std::int16_t lineCount_ = 0;
    std::string buffer_;
    bool holdsText_ = false;
    bool followsText_ = false;   // the chain held text before this note
    RecordNumber reopened_ = 0;  // the last line, whose text the buffer begins with
};

// The value of a note line as written, blanks included.
std::string_view NoteValue() {
    return Gedcom().GedcomLineFullValue;
}

// The first value of a note line, or the text of the NOTE record it points at; after a line
// break when the note goes on with a further note line.
void PutFirstValue(const GedcomImportRun& run, NoteChain& chain, bool broken,
                   std::string_view label = {}) {
    HoldGedcomLine();
    const std::string_view pointer = Gedcom().GedcomLinePointerText;
    if (pointer.empty()) {
        chain.Join(broken ? GedcomNoteJoin::Break : GedcomNoteJoin::Start,
                   std::string(label) + std::string(NoteValue()));
        return;
    }
    if (broken)
        chain.Break(label);
    else if (!label.empty())
        chain.Put(label);
    const auto found = run.NoteRecords.find(std::string(pointer));
    if (found == run.NoteRecords.end())
        return LogGedcomLineEntry("NOTENONE", "Note not imported: no such NOTE record");
    for (const GedcomNotePiece& piece : found->second)
        chain.Join(piece.Join, piece.Text);
}

}  // namespace

RecordNumber AddGedcomNoteText(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head,
                               std::string_view label, std::string_view text) {
    NoteChain chain(ownerKind, ownerId, head);
    chain.Join(GedcomNoteJoin::Start, std::string(label) + std::string(text));
    return chain.Finish();
}

bool GedcomNoteContinues(std::int16_t level, std::int16_t continuationLevel) {
    const std::int16_t at = Gedcom().GedcomLineLevel;
    return at == continuationLevel || at == level;
}

GedcomNoteJoin GedcomContinuationJoin() {
    if (GedcomConcLine()) return GedcomNoteJoin::Glued;
    if (!TagIsOneOf(kNoteContinuations)) return GedcomNoteJoin::Start;
    return Gedcom().GedcomDialect == 1 ? GedcomNoteJoin::Break : GedcomNoteJoin::Blank;
}

std::string GedcomNoteLabel(std::string_view word) {
    return std::string(word) + ": ";
}

RecordNumber ImportGedcomNote(GedcomImportRun& run, std::uint8_t ownerKind, RecordNumber ownerId,
                              RecordNumber head, std::string_view label) {
    const GedcomModuleState& g = Gedcom();
    const std::int16_t level = g.GedcomLineLevel;
    const bool sameLevel = g.GedcomDialect == 3 || g.GedcomDialect == 4;
    const std::int16_t continuationLevel = sameLevel ? level : static_cast<std::int16_t>(level + 1);
    NoteChain chain(ownerKind, ownerId, head);
    PutFirstValue(run, chain, false, label);
    while (NextGedcomImportLine(run) && !GedcomTagIs(kGedcomTrailerSlot)) {
        const GedcomNoteJoin join = GedcomContinuationJoin();
        if (GedcomNoteContinues(level, continuationLevel) && join != GedcomNoteJoin::Start) {
            chain.Join(join, NoteValue());
            HoldGedcomLine();
        } else if (g.GedcomLineLevel == level && TagIsOneOf(kNoteStarts))
            PutFirstValue(run, chain, true);
        else
            break;
    }
    return chain.Finish();
}

}  // namespace jqv
