#include "exchange/GedcomImportNotes.h"

#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomImportRun.h"
#include "exchange/GedcomProgram.h"
#include "platform/Text.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"

namespace jqv {

namespace {

constexpr std::int16_t kNoteLineCounter = 10;
constexpr std::int32_t kLongestChain = 65534;

class NoteChain {
public:
    NoteChain(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head)
        : ownerKind_(ownerKind), ownerId_(ownerId), head_(head) {
        if (head_ != 0) FindLast();
    }

    void Add(std::string_view label, std::string_view text) {
        std::string buffer = std::string(label) + std::string(text);
        while (RTrim(buffer).size() >= kNoteTextWidth) {
            WriteLine(buffer.substr(0, kNoteTextWidth));
            buffer.erase(0, kNoteTextWidth);
        }
        WriteLine(buffer);
        if (head_ != 0 && lineCount_ > 1) {
            ReadMiscRecord(head_);
            if (!Read(kNoteLineType)) return;
            state().Store.CurrentNoteLine.Sequence = lineCount_;
            WriteMiscRecord();
        }
    }

    RecordNumber Head() const { return head_; }

private:
    static bool Read(std::uint8_t type) {
        const StoreState& store = state().Store;
        return state().LastStatus == -1 &&
               MiscRecordKind(store.CurrentMiscPrefix.RecordType) == type;
    }

    // The line count from the head and the last line, by a bounded walk of the next links.
    void FindLast() {
        const NoteLineRecord& line = state().Store.CurrentNoteLine;
        ReadMiscRecord(head_);
        if (!Read(kNoteLineType)) return;
        lineCount_ = line.Sequence;
        last_ = head_;
        for (std::int32_t steps = 0; line.Next != 0 && steps < kLongestChain; ++steps) {
            const RecordNumber next = line.Next;
            ReadMiscRecord(next);
            if (!Read(kNoteLineType)) return;
            last_ = next;
        }
    }

    void WriteLine(const std::string& text) {
        if (RTrim(text).empty()) return;
        StoreState& store = state().Store;
        const RecordNumber number = AllocateGedcomMiscRecord(kNoteLineType);
        if (number == 0) return;
        state().Gedcom.GedcomCounterIndex = kNoteLineCounter;
        CountGedcomItem();
        ++lineCount_;
        NoteLineRecord& line = store.CurrentNoteLine;
        line = NoteLineRecord{};
        line.OwnerKind = ownerKind_;
        line.OwnerId = ownerId_;
        line.Previous = last_;
        line.Sequence = lineCount_;
        line.Text = Fit(text, kNoteTextWidth);
        WriteMiscRecord();
        if (head_ == 0) head_ = number;
        if (last_ != 0) {
            ReadMiscRecord(last_);
            if (Read(kNoteLineType)) {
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
};

}  // namespace

RecordNumber AddGedcomNoteText(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head,
                               std::string_view label, std::string_view text) {
    NoteChain chain(ownerKind, ownerId, head);
    chain.Add(label, text);
    return chain.Head();
}

}  // namespace jqv
