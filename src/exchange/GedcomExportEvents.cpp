// The events and the life records (education, occupation, military service, medical history)
// of a person in a GEDCOM export.

#include <array>

#include "core/SharedState.h"
#include "exchange/ChainRecordReads.h"
#include "exchange/GedcomExportBlocks.h"
#include "exchange/GedcomExportRecords.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomExportValues.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"
#include "store/ChainWalk.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kEventsCounter = 8;

void Count(std::int16_t counter) {
    Gedcom().GedcomCounterIndex = counter;
    CountGedcomItem();
}

// Dialect 1: the slot of the GEDCOM 5.5 tag of an event whose code has one (the code as the
// import gives it back from that tag), else -1.
std::int16_t StandardEventSlot(std::string_view code) {
    if (!GedcomWrites55()) return -1;
    std::int16_t slot = kGedcomEventTagSlot;
    for (const GedcomTagEvent& event : kGedcomTagEvents) {
        if (!event.Tag.empty() && RTrimView(code) == event.Code) return slot;
        ++slot;
    }
    return -1;
}

void WriteEvent(GedcomExportRun& run, const EventRecord& e) {
    SetGedcomLevel(1);
    const std::int16_t standardSlot = StandardEventSlot(e.EventCode);
    if (standardSlot >= 0) {
        WriteExportSlotLine(standardSlot);
        SetGedcomLevel(2);
    } else {
        WriteExportLine("E000");
        SetGedcomLevel(2);
        WriteExportLine("E001", e.EventCode);
    }
    // The number keeps the blank that stands before a number that is not negative.
    if (!WriteExportLine("E002", " " + Decimal(e.Importance)) && e.Importance != 0)
        CountUnwrittenExportValue();
    const bool dated = DateGiven(e.Year, e.MonthDay);
    if (dated) WriteExportLine("E003", QualifiedExportDateText(e.MonthDay, e.Year, e.Status));
    // The status goes out on its own line, or in dialect 1 in the date as about or a doubt mark;
    // an event of no date has no line for it.
    const bool marked = static_cast<unsigned char>(e.Status) > ' ';
    const bool markWritten =
        dated && (GedcomWrites55() ? DateTextHoldsMark(e.Status)
                                   : WriteExportLine("E004", std::string(1, e.Status)));
    if (marked && !markWritten) CountUnwrittenExportValue();
    // The place as the family file holds it: a long place record keeps what the event's own
    // field cuts at 22 characters.
    WriteExportValue("E006", HeldEventPlace(e));
    WriteExportNotes(run, e.CommentsHead, "N000", "N001");
    SetGedcomLevel(1);
}

void WriteEvents(GedcomExportRun& run, RecordNumber head) {
    // A chain of no records needs no walk.
    if (!run.Option(gdex::kEvents) || !GedcomTagPresent("E000") || head == 0) return;
    RecordNumber record = head;
    for (ChainWalk events(ChainDataset::Misc); events.Visit(record);) {
        Count(kEventsCounter);
        if (!ReadChainMiscRecord(record, kEventType, kSecondEventType)) return;
        const EventRecord e = Store().CurrentEvent;
        record = e.Next;
        WriteEvent(run, e);
    }
}

// One kind of life record: its option, record tag, counter, misc type and data lines.
struct LifeKind {
    int Option;
    GedcomKey RecordKey;
    std::int16_t Counter;
    std::uint8_t Type;
    RecordNumber PersonRecord::*Head;
};

constexpr std::array<LifeKind, 4> kLifeKinds = {{
    {gdex::kEducation, "X120", 4, kEducationType, &PersonRecord::EducationHead},
    {gdex::kOccupation, "X130", 5, kOccupationType, &PersonRecord::OccupationHead},
    {gdex::kMilitary, "X140", 6, kMilitaryType, &PersonRecord::MilitaryHead},
    {gdex::kMedical, "X150", 7, kMedicalType, &PersonRecord::MedicalHead},
}};

// A data line of a life record: its key and the field of the record just read.
struct LifeLine {
    GedcomKey Key;
    const std::string* Value;
};

// The data lines of the record just read, in the order of its kind (Count of them).
struct LifeLines {
    std::array<LifeLine, 4> Lines;
    std::size_t Count;
};

LifeLines LifeData(std::uint8_t type) {
    const StoreState& store = Store();
    switch (type) {
        case kEducationType:
            return {{{{"X122", &store.CurrentEducation.Level},
                      {"X121", &store.CurrentEducation.Major1},
                      {"X121", &store.CurrentEducation.Major2},
                      {"X123", &store.CurrentEducation.Degree}}},
                    4};
        case kOccupationType:
            return {{{{"X131", &store.CurrentOccupation.Title}, {}, {}, {}}}, 1};
        case kMilitaryType:
            return {{{{"X141", &store.CurrentMilitary.Service},
                      {"X104", &store.CurrentMilitary.Status},
                      {},
                      {}}},
                    2};
        default:
            return {{{{"X151", &store.CurrentMedical.Diagnosis},
                      {"X104", &store.CurrentMedical.Status},
                      {},
                      {}}},
                    2};
    }
}

void WriteLifeRecord(GedcomExportRun& run, const LifeKind& kind, const MiscItemHeader& item,
                     const LifeLines& data) {
    SetGedcomLevel(1);
    // GEDCOM 5.5 gives an attribute its text on the record's own line: the kind's first field
    // (an occupation's title), which readers would take as its kind under a TYPE line.
    const bool onRecordLine = GedcomWrites55() && data.Count > 0;
    WriteExportLine(kind.RecordKey, onRecordLine ? RTrimView(*data.Lines[0].Value) : "");
    SetGedcomLevel(2);
    WriteExportDateRange(item.Date1Year, item.Date1MonthDay, item.Date2Year, item.Date2MonthDay,
                         DatePair::DateOrPeriod);
    for (std::size_t i = onRecordLine ? 1 : 0; i < data.Count; ++i)
        WriteExportValueOrCount(data.Lines[i].Key, *data.Lines[i].Value);
    WriteExportNotes(run, item.NotesHead, "X105", "X106");
    WriteExportAddresses(run, item.AddressHead, 2);
    SetGedcomLevel(1);
}

// The records of one kind; where the dialect has no tag for the kind, each is counted as not
// written.
void WriteLifeRecords(GedcomExportRun& run, const LifeKind& kind, RecordNumber head) {
    if (!run.Option(kind.Option) || head == 0) return;
    const bool written = GedcomTagPresent(kind.RecordKey);
    RecordNumber record = head;
    for (ChainWalk records(ChainDataset::Misc); records.Visit(record);) {
        if (written) Count(kind.Counter);
        if (!ReadChainMiscRecord(record, kind.Type)) return;
        const MiscItemHeader item = Store().CurrentMiscItem;
        record = item.Next;
        if (!written) {
            CountUnwrittenExportValue();
            continue;
        }
        WriteLifeRecord(run, kind, item, LifeData(kind.Type));
    }
}

}  // namespace

void WriteGedcomEventsAndLifeRecords(GedcomExportRun& run, const PersonRecord& person) {
    WriteEvents(run, person.EventsHead);
    for (const LifeKind& kind : kLifeKinds)
        WriteLifeRecords(run, kind, person.*kind.Head);
    SetGedcomLevel(1);
}

}  // namespace jqv
