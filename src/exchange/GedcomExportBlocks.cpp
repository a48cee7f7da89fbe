#include "exchange/GedcomExportBlocks.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/ChainRecordReads.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomExportValues.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "store/AddressStore.h"
#include "store/ChainWalk.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kAddressesCounter = 9;
constexpr std::int16_t kNotesCounter = 10;

void Count(std::int16_t counter) {
    Gedcom().GedcomCounterIndex = counter;
    CountGedcomItem();
}

// The address as the block writes it, from the current address buffers.
struct ExportAddress {
    AddressRecordPrefix Prefix;
    std::string Line1, Line2, City, State, Postal, Country, Phone;
};

ExportAddress TakeAddress(bool longFormat) {
    const StoreState& store = Store();
    ExportAddress a{store.CurrentAddressPrefix, {}, {}, {}, {}, {}, {}, {}};
    if (longFormat) {
        const LongAddressBody& body = store.CurrentLongAddress;
        a.Line1 = body.AddressLine1;
        a.Line2 = body.AddressLine2;
        a.City = body.City;
        a.State = body.State;
        a.Postal = body.PostalCode;
        a.Country = body.Country;
        a.Phone = body.Telephone;
    } else {
        const ShortAddressBody& body = store.CurrentShortAddress;
        a.Line1 = body.AddressLine1;
        a.Line2 = body.AddressLine2;
        a.City = body.City;
        a.State = body.State;
        a.Postal = body.Zip;
        a.Phone = ShortAddressPhone(body);
    }
    return a;
}

void WriteAddress(GedcomExportRun& run, const ExportAddress& a, int level) {
    SetGedcomLevel(level);
    WriteExportLine("A010");
    SetGedcomLevel(level + 1);
    WriteExportDateRange(a.Prefix.FromYear, a.Prefix.FromMonthDay, a.Prefix.ToYear,
                         a.Prefix.ToMonthDay);
    const bool line1 = !IsBlank(a.Line1);
    WriteExportValue("A011", a.Line1);
    if (line1) WriteExportValue("A012", a.Line2);
    WriteExportValue("A013", a.City);
    WriteExportValue("A014", a.State);
    WriteExportValue("A015", a.Postal);
    WriteExportValue("A016", a.Country);
    WriteExportValue("A017", a.Phone);
    WriteExportNotes(run, a.Prefix.NotesHead, "A018", "A019");
    SetGedcomLevel(level);
}

}  // namespace

bool GedcomNoteWrapper::CutAfter(std::size_t end) const {
    return end >= 2 && end < text_.size() && text_[end - 1] == ' ' && text_[end - 2] != ' ' &&
           text_.find_first_not_of(' ', end) != std::string::npos;
}

std::size_t GedcomNoteWrapper::NextLineEnd() const {
    if (text_.size() <= kWidth) return 0;
    for (std::size_t end = kWidth; end >= 2; --end)
        if (CutAfter(end)) return end;
    const std::size_t last = std::min(kLongest, text_.size());
    for (std::size_t end = kWidth + 1; end <= last; ++end)
        if (CutAfter(end)) return end;
    return text_.size() > kLongest ? kLongest : 0;
}

std::size_t GedcomNoteLineCutter::NextLineEnd(bool& atBreak) const {
    const std::size_t lineBreak = text_.find('\\');
    const bool broken = lineBreak != std::string::npos;
    const std::size_t lineText =
        RTrimView(std::string_view(text_).substr(0, broken ? lineBreak : text_.size())).size();
    atBreak = false;
    if (lineText > kWidth || (!broken && text_.size() > kHeld)) return PieceEnd();
    if (!broken) return 0;
    atBreak = true;
    return lineBreak;
}

// Between two characters of a word up to the width; failing that after a character that is no
// blank (the next line then begins with the blanks); failing that at the width.
std::size_t GedcomNoteLineCutter::PieceEnd() const {
    for (std::size_t end = kWidth; end >= 1; --end) {
        if (text_[end - 1] != ' ' && text_[end] != ' ') return end;
    }
    for (std::size_t end = kWidth; end >= 1; --end) {
        if (text_[end - 1] != ' ') return end;
    }
    return kWidth;
}

namespace {

// The segments of the note chain from head, each handed to add; false when a run-time error
// ended the walk (it has been reported).
template <typename Add>
bool WalkNoteSegments(GedcomExportRun& run, RecordNumber head, Add&& add) {
    try {
        RecordNumber record = head;
        // Each segment is fitted in the room of the one before it.
        std::string text;
        for (ChainWalk notes(ChainDataset::Misc); notes.Visit(record);) {
            Count(kNotesCounter);
            if (!ReadChainMiscRecord(record, kNoteLineType)) break;
            FitInto(text, Store().CurrentNoteLine.Text, kNoteTextWidth);
            record = Store().CurrentNoteLine.Next;
            add(std::string_view(text));
        }
        return true;
    } catch (const RunTimeError& error) {
        ReportGedcomOutputError(run, error);
        return false;
    }
}

// GEDCOM 5.5: the text as the notes editor keeps it, its line breaks as CONT lines and the
// pieces of a long line as CONC lines, both one level deeper.
void WriteCutNote(GedcomExportRun& run, RecordNumber head, GedcomKey firstKey, GedcomKey nextKey,
                  int level) {
    using Kind = GedcomNoteLineCutter::Kind;
    const auto emit = [&](Kind kind, std::string_view line) {
        SetGedcomLevel(kind == Kind::First ? level : level + 1);
        if (kind == Kind::Glued)
            WriteExportSlotLine(kGedcomConcSlot, line);
        else
            WriteExportLine(kind == Kind::First ? firstKey : nextKey, line);
    };
    GedcomNoteLineCutter cutter;
    if (!WalkNoteSegments(run, head, [&](std::string_view text) { cutter.Add(text, emit); }))
        return;
    try {
        if (!AnsweredEsc()) emit(cutter.LastKind(), cutter.Last());
    } catch (const RunTimeError& error) {
        ReportGedcomOutputError(run, error);
    }
}

// The other dialects: the text cut into lines that the reader joins back by one blank, the
// lines after the first as continuation lines.
void WriteWrappedNote(GedcomExportRun& run, RecordNumber head, GedcomKey firstKey,
                      GedcomKey nextKey, int level) {
    GedcomModuleState& g = Gedcom();
    const int nextLevel = g.GedcomDialect == 3 || g.GedcomDialect == 4 ? level : level + 1;
    bool first = true;
    const auto emit = [&](std::string_view line) {
        SetGedcomLevel(first ? level : nextLevel);
        WriteExportLine(first ? firstKey : nextKey, line);
        if (first) g.GedcomSentenceCount = 1;
        first = false;
    };
    GedcomNoteWrapper wrapper;
    if (!WalkNoteSegments(run, head, [&](std::string_view text) { wrapper.Add(text); })) return;
    try {
        if (!AnsweredEsc()) wrapper.Finish(emit);
    } catch (const RunTimeError& error) {
        ReportGedcomOutputError(run, error);
    }
}

void WriteAddressChain(GedcomExportRun& run, RecordNumber head, int level) {
    const bool longFormat = (Store().AddressHeader.Version & 0xFF) != 0;
    RecordNumber record = head;
    for (ChainWalk addresses(ChainDataset::Addresses); addresses.Visit(record);) {
        Count(kAddressesCounter);
        if (!ReadChainAddressRecord(record)) break;
        const ExportAddress address = TakeAddress(longFormat);
        record = address.Prefix.Next;
        WriteAddress(run, address, level);
    }
}

}  // namespace

void WriteExportNotes(GedcomExportRun& run, RecordNumber head, GedcomKey firstKey,
                      GedcomKey nextKey) {
    GedcomModuleState& g = Gedcom();
    if (!run.Option(gdex::kNotes) || !GedcomTagPresent(firstKey) || head == 0) return;
    const int level = g.GedcomLevel;
    g.GedcomSentenceCount = 0;
    if (GedcomWrites55())
        WriteCutNote(run, head, firstKey, nextKey, level);
    else
        WriteWrappedNote(run, head, firstKey, nextKey, level);
    SetGedcomLevel(level);
}

void WriteExportAddresses(GedcomExportRun& run, RecordNumber head, int level) {
    if (!run.Option(gdex::kAddresses) || !GedcomTagPresent("A010")) return;
    // A chain of no records needs no walk.
    if (head != 0) WriteAddressChain(run, head, level);
    SetGedcomLevel(level);
}

}  // namespace jqv
