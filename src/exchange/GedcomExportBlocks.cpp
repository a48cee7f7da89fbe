#include "exchange/GedcomExportBlocks.h"

#include "core/SharedState.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomExportValues.h"
#include "exchange/GedcomProgram.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "store/AddressStore.h"
#include "store/MiscStore.h"

namespace jqv {

namespace {

constexpr std::int16_t kAddressesCounter = 9;
constexpr std::int16_t kNotesCounter = 10;

void Count(std::int16_t counter) {
    state().Gedcom.GedcomCounterIndex = counter;
    CountGedcomItem();
}

// The 1-based column after the last non-blank character of text (1 for a blank text).
std::size_t AfterText(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? 1 : last + 2;
}

// The address as the block writes it, from the current address buffers.
struct ExportAddress {
    AddressRecordPrefix Prefix;
    std::string Line1, Line2, City, State, Postal, Country, Phone;
};

ExportAddress TakeAddress(bool longFormat) {
    const StoreState& store = state().Store;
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
    const bool line1 = !Trim(a.Line1).empty();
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

void GedcomNoteWrapper::Put(std::string_view segment) {
    const std::string text = Fit(segment, kNoteTextWidth);
    join_.replace(write_ - 1, text.size(), text);
    endsInBlank_ = text.back() == ' ';
    SetWrite();
}

// The next segment starts after the text, one blank further when the last segment ended in a
// blank; a segment that ends inside a word joins the next one directly. (The text is followed,
// not the first run of three blanks, so that a run of blanks inside a segment keeps what
// follows it.)
void GedcomNoteWrapper::SetWrite() {
    write_ = AfterText(join_) + (endsInBlank_ ? 1 : 0);
}

std::string GedcomNoteWrapper::Take() {
    std::size_t cut = kWidth;
    for (std::size_t column = kWidth; column >= 1; --column) {
        if (join_[column - 1] == ' ') {
            cut = column;
            break;
        }
    }
    std::string line = join_.substr(0, cut);
    join_ = Fit(std::string_view(join_).substr(cut), kJoinWidth);
    SetWrite();
    return line;
}

std::string GedcomNoteWrapper::Last() const {
    return LTrim(std::string_view(join_).substr(0, write_ - 1));
}

void WriteExportNotes(GedcomExportRun& run, RecordNumber head, std::string_view firstKey,
                      std::string_view nextKey) {
    SharedState& s = state();
    GedcomModuleState& g = s.Gedcom;
    if (!run.Option(gdex::kNotes) || !GedcomTagPresent(firstKey) || head == 0) return;
    const int level = g.GedcomLevel;
    const int nextLevel = g.GedcomDialect == 3 || g.GedcomDialect == 4 ? level : level + 1;
    g.GedcomSentenceCount = 0;
    bool first = true;
    const auto emit = [&](const std::string& line) {
        SetGedcomLevel(first ? level : nextLevel);
        WriteExportLine(first ? firstKey : nextKey, line);
        if (first) g.GedcomSentenceCount = 1;
        first = false;
    };
    try {
        GedcomNoteWrapper wrapper;
        RecordNumber record = head;
        for (std::int32_t steps = 0; record != 0 && steps < run.MiscCount; ++steps) {
            if (!run.ValidMisc(record)) break;
            Count(kNotesCounter);
            ReadMiscRecord(record);
            if (s.LastStatus != -1 ||
                MiscRecordKind(s.Store.CurrentMiscPrefix.RecordType) != kNoteLineType)
                break;
            const std::string text = s.Store.CurrentNoteLine.Text;
            record = s.Store.CurrentNoteLine.Next;
            wrapper.Add(text, emit);
        }
        if (s.AnswerKey != 27) emit(wrapper.Last());
    } catch (const RunTimeError& error) {
        ReportGedcomOutputError(run, error);
    }
    SetGedcomLevel(level);
}

void WriteExportAddresses(GedcomExportRun& run, RecordNumber head, int level) {
    SharedState& s = state();
    if (!run.Option(gdex::kAddresses) || !GedcomTagPresent("A010")) return;
    const bool longFormat = (s.Store.AddressHeader.Version & 0xFF) != 0;
    RecordNumber record = head;
    for (std::int32_t steps = 0; record != 0 && steps < run.AddressCount; ++steps) {
        if (!run.ValidAddress(record)) break;
        Count(kAddressesCounter);
        ReadAddressRecord(record);
        if (s.LastStatus != -1 || s.Store.CurrentAddressPrefix.RecordType != kAddressRecordType)
            break;
        const ExportAddress address = TakeAddress(longFormat);
        record = address.Prefix.Next;
        WriteAddress(run, address, level);
    }
    SetGedcomLevel(level);
}

}  // namespace jqv
