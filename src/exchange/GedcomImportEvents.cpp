// The event and misc item blocks of a person in pass 2 of the GEDCOM import, and the date
// helpers of the blocks.

#include <algorithm>
#include <string>
#include <unordered_map>

#include "exchange/GedcomImportBlock.h"
#include "exchange/GedcomImportDates.h"
#include "exchange/GedcomImportNotes.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomShortenedPlaces.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomValueParsers.h"
#include "platform/Text.h"
#include "store/AddressRecords.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

const std::int16_t kE001 = GedcomSlot("E001");
const std::int16_t kE002 = GedcomSlot("E002");
const std::int16_t kE003 = GedcomSlot("E003");
const std::int16_t kE004 = GedcomSlot("E004");
const std::int16_t kE006 = GedcomSlot("E006");
const std::int16_t kN000 = GedcomSlot("N000");
const std::int16_t kX101 = GedcomSlot("X101");
const std::int16_t kX103 = GedcomSlot("X103");
const std::int16_t kX104 = GedcomSlot("X104");
const std::int16_t kX105 = GedcomSlot("X105");
const std::int16_t kX121 = GedcomSlot("X121");
const std::int16_t kX122 = GedcomSlot("X122");
const std::int16_t kX123 = GedcomSlot("X123");
const std::int16_t kX131 = GedcomSlot("X131");
const std::int16_t kX141 = GedcomSlot("X141");
const std::int16_t kX151 = GedcomSlot("X151");
const std::int16_t kA010 = GedcomSlot("A010");

constexpr std::int16_t kEventCounter = 8;
constexpr std::int16_t kFirstItemCounter = 4;  // education; occupation 5, military 6, medical 7
constexpr std::size_t kShortPlaceLimit = 23;
constexpr std::size_t kLongPlaceLimit = 42;
constexpr std::int64_t kLargestImportance = 255;
constexpr int kMajorSubjects = 2;

void WriteEvent(const MiscRecordPrefix& prefix, const EventRecord& event) {
    StoreState& store = Store();
    store.CurrentMiscPrefix = prefix;
    store.CurrentEvent = event;
    WriteMiscRecord();
}

// Sets the next link of the record last (an event or misc item) to number.
void LinkMiscNext(RecordNumber last, RecordNumber number) {
    StoreState& store = Store();
    if (!ReadMiscRecord(last)) return;
    const std::uint8_t kind = MiscRecordKind(store.CurrentMiscPrefix.RecordType);
    if (kind == kEventType)
        store.CurrentEvent.Next = number;
    else if (kind >= kEducationType && kind <= kMedicalType)
        store.CurrentMiscItem.Next = number;
    else
        return;
    WriteMiscRecord();
}

// The last event of the chain from head, by a walk bounded by the size of the misc dataset.
RecordNumber LastEvent(RecordNumber head) {
    const StoreState& store = Store();
    RecordNumber last = head;
    for (std::int32_t steps = 0; steps < kLargestRecordNumber; ++steps) {
        if (!ReadMiscRecord(last) ||
            MiscRecordKind(store.CurrentMiscPrefix.RecordType) != kEventType ||
            store.CurrentEvent.Next == 0)
            break;
        last = store.CurrentEvent.Next;
    }
    return last;
}

void Chain(const GedcomChain& chain, RecordNumber number) {
    if (chain.Head == 0) chain.Head = number;
    if (chain.Last != 0) LinkMiscNext(chain.Last, number);
    chain.Last = number;
}

// The value of the line just read into a fixed-width field; a value cut to fit is listed.
void TakeListed(std::string& field, std::string_view name, std::string_view fallback) {
    const std::string value = GedcomImportValue();
    field = Fit(value, field.size());
    HoldGedcomLine();
    if (value.size() > field.size()) LogShortenedGedcomValue(name, fallback, field.size());
}

class EventBlock {
public:
    EventBlock(GedcomImportRun& run, RecordNumber personId, std::string_view code)
        : run_(run), tagged_(!code.empty()) {
        event_.OwnerKind = kOwnerPerson;
        event_.OwnerId = personId;
        event_.EventCode = Fit(code, event_.EventCode.size());
    }

    bool Run(const GedcomChain& chain) {
        if (!GedcomImportOption(7)) return false;
        number_ = AllocateGedcomMiscRecord(kEventType);
        if (number_ == 0) return false;
        prefix_ = Store().CurrentMiscPrefix;
        CountGedcomImport(kEventCounter);
        HoldGedcomBlockLine();
        OwnValue();
        ReadGedcomBlock(run_, [this] { return Line(); });
        WriteEvent(prefix_, event_);
        Chain(chain, number_);
        return true;
    }

private:
    // The text of the event line itself ("1 BURI West Hill Cemetery", "1 EVEN White"): the
    // event has no field of its own for it, so it opens the event's comments; "Y" only says
    // the event took place.
    void OwnValue() {
        const std::string value = GedcomImportValue();
        if (value.empty() || value == "Y") return;
        if (!GedcomImportOption(8))
            return LogGedcomLineEntry("EVENTEXT", "Event text not imported");
        WriteEvent(prefix_, event_);
        event_.CommentsHead =
            AddGedcomNoteText(kOwnerEvent, number_, event_.CommentsHead, "", value);
        HoldGedcomLine();
    }

    bool Line() {
        if (GedcomTagIs(kE001) && tagged_) {
            // The tag gave the kind; a type under it only describes the event ("Burial of").
            if (GedcomImportValue() == RTrim(event_.EventCode))
                HoldGedcomLine();
            else
                LogGedcomLineEntry("DESCRIPT", "Descriptor not imported");
        } else if (GedcomTagIs(kE001)) {
            TakeListed(event_.EventCode, "TYPECUT", "Event type shortened to");
        } else if (GedcomTagIs(kE002)) {
            event_.Importance = static_cast<std::uint8_t>(
                std::clamp<std::int64_t>(Val(GedcomImportValue()), 0, kLargestImportance));
            HoldGedcomLine();
        } else if (GedcomTagIs(kE003)) {
            Date();
        } else if (GedcomTagIs(kE004)) {
            Status();
        } else if (GedcomTagIs(kE006)) {
            return Place();
        } else if (GedcomTagIs(kN000)) {
            return Note();
        } else if (GedcomTagIs(kA010)) {
            ListGedcomEventAddress(run_);
            return false;
        } else {
            SkipGedcomLine();
        }
        return true;
    }

    // The status line this program writes; a digit there is a quality of evidence, as GEDCOM
    // 5.5 has it, and no status.
    void Status() {
        const std::string value = GedcomImportValue();
        const bool digit = !value.empty() && value.front() >= '0' && value.front() <= '9';
        if (!GedcomQualityIsMark(run_) || digit) return ListGedcomQuality();
        event_.Status = value.empty() ? ' ' : value.front();
        HoldGedcomLine();
    }

    void Date() {
        std::int16_t year = event_.Year;
        std::int16_t monthDay = event_.MonthDay;
        std::string qualifier(1, event_.Status);
        if (!ImportGedcomDate(GedcomDateField::Event, year, monthDay, qualifier)) return;
        event_.Year = year;
        event_.MonthDay = monthDay;
        event_.Status = qualifier.empty() ? ' ' : qualifier.front();
    }

    // The place, whatever "GD01" says: too long with LongPlacesToNotes, the word "see notes"
    // and the text into the event's comments; else the field, and a long place record beside
    // it in a family file with long place names.
    bool Place() {
        const std::string value = GedcomImportValue();
        const std::size_t limit = run_.LongPlaceNames ? kLongPlaceLimit : kShortPlaceLimit;
        HoldGedcomLine();
        if (run_.LongPlacesToNotes && value.size() >= limit) {
            event_.Place = Fit(run_.Words.SeeNotes, event_.Place.size());
            return Note();
        }
        event_.Place = Fit(value, event_.Place.size());
        if (value.size() < kShortPlaceLimit) return true;
        if (run_.LongPlaceNames)
            LongPlace(value);
        else
            LogShortenedGedcomPlace(false);
        return true;
    }

    void LongPlace(const std::string& value) {
        WriteEvent(prefix_, event_);
        const RecordNumber number = AllocateGedcomMiscRecord(kLongPlaceType);
        if (number == 0) {
            SkipGedcomLine();
            return;
        }
        StoreState& store = Store();
        store.CurrentLongPlace = LongPlaceRecord{};
        store.CurrentLongPlace.OwnerKind = kOwnerEvent;
        store.CurrentLongPlace.OwnerId = number_;
        store.CurrentLongPlace.PlaceCode = 0;
        store.CurrentLongPlace.PlaceText = Fit(value, kLongPlaceWidth);
        WriteMiscRecord();
        event_.LongPlaceRecord = number;
        if (value.size() > kLongPlaceWidth) LogShortenedGedcomPlace(true);
    }

    bool Note() {
        if (!GedcomImportOption(8)) {
            SkipGedcomLine();
            return true;
        }
        WriteEvent(prefix_, event_);
        event_.CommentsHead = ImportGedcomNote(run_, kOwnerEvent, number_, event_.CommentsHead);
        return false;
    }

    GedcomImportRun& run_;
    bool tagged_;
    MiscRecordPrefix prefix_;
    EventRecord event_;
    RecordNumber number_ = 0;
};

class MiscItemBlock {
public:
    MiscItemBlock(GedcomImportRun& run, RecordNumber personId, std::uint8_t type)
        : run_(run), type_(type) {
        item_.OwnerKind = kOwnerPerson;
        item_.OwnerId = personId;
    }

    bool Run(const GedcomChain& chain) {
        number_ = AllocateGedcomMiscRecord(type_);
        if (number_ == 0) return false;
        prefix_ = Store().CurrentMiscPrefix;
        CountGedcomImport(static_cast<std::int16_t>(kFirstItemCounter + type_ - kEducationType));
        HoldGedcomBlockLine();
        OwnValue();
        ReadGedcomBlock(run_, [this] { return Line(); });
        Write();
        Chain(chain, number_);
        return true;
    }

private:
    bool Line() {
        if (GedcomTagIs(kE003)) {
            ParseGedcomDateRange(item_.Date1Year, item_.Date1MonthDay, item_.Date2Year,
                                 item_.Date2MonthDay, DatePair::DateOrPeriod);
        } else if (GedcomTagIs(kX101)) {
            ParseGedcomDateLine(item_.Date1Year, item_.Date1MonthDay);
        } else if (GedcomTagIs(kX103)) {
            ParseGedcomDateLine(item_.Date2Year, item_.Date2MonthDay);
        } else if (GedcomTagIs(kA010)) {
            return Address();
        } else if (GedcomTagIs(kX105) && GedcomImportOption(8)) {
            Write();
            item_.NotesHead = ImportGedcomNote(run_, type_, number_, item_.NotesHead);
            return false;
        } else if (KindLine()) {
            HoldGedcomLine();
        } else {
            SkipGedcomLine();
        }
        return true;
    }

    // The first field of the kind: the one the item line's own value fills.
    std::string& FirstField() {
        switch (type_) {
            case kEducationType:
                return education_.Level;
            case kOccupationType:
                return occupation_.Title;
            case kMilitaryType:
                return military_.Service;
            default:
                return medical_.Diagnosis;
        }
    }

    // GEDCOM 5.5 writes an attribute's text as the value of the item line itself ("1 OCCU Shoe
    // salesman"): it is the item's first field, and a TYPE line under it only describes it.
    void OwnValue() {
        if (GedcomImportValue().empty()) return;
        TakeListed(FirstField(), "VALUECUT", "Value shortened to");
        valued_ = true;
    }

    // The lines of the item's own kind; true when the line was one.
    bool KindLine() {
        switch (type_) {
            case kEducationType:
                if (GedcomTagIs(kX121)) {
                    if (majors_ >= kMajorSubjects) return false;
                    Take(majors_++ == 0 ? education_.Major1 : education_.Major2);
                } else if (GedcomTagIs(kX122)) {
                    Take(education_.Level);
                } else if (GedcomTagIs(kX123)) {
                    Take(education_.Degree);
                } else {
                    return false;
                }
                return true;
            case kOccupationType:
                if (!GedcomTagIs(kX131)) return false;
                if (valued_)
                    Descriptor(occupation_.Title);
                else
                    Take(occupation_.Title);
                return true;
            case kMilitaryType:
                return Pair(kX141, military_.Service, military_.Status);
            default:
                return Pair(kX151, medical_.Diagnosis, medical_.Status);
        }
    }

    static void Take(std::string& field) { TakeListed(field, "VALUECUT", "Value shortened to"); }

    // A line that would fill the field the item line's value already filled: held when it
    // repeats it, listed otherwise.
    static void Descriptor(const std::string& field) {
        if (GedcomImportValue() == RTrim(field) && !RTrim(field).empty()) return HoldGedcomLine();
        LogGedcomLineEntry("DESCRIPT", "Descriptor not imported");
    }

    bool Pair(std::int16_t slot, std::string& first, std::string& status) const {
        if (GedcomTagIs(slot)) {
            if (valued_)
                Descriptor(first);
            else
                Take(first);
        } else if (GedcomTagIs(kX104)) {
            Take(status);
        } else {
            return false;
        }
        return true;
    }

    // Either way the line after the address is current.
    bool Address() {
        Write();
        ImportGedcomAddress(run_, type_, number_, GedcomChain{item_.AddressHead, lastAddress_});
        return false;
    }

    void Write() {
        StoreState& store = Store();
        store.CurrentMiscPrefix = prefix_;
        store.CurrentMiscItem = item_;
        store.CurrentEducation = education_;
        store.CurrentOccupation = occupation_;
        store.CurrentMilitary = military_;
        store.CurrentMedical = medical_;
        WriteMiscRecord();
    }

    GedcomImportRun& run_;
    std::uint8_t type_;
    MiscRecordPrefix prefix_;
    MiscItemHeader item_;
    EducationData education_;
    OccupationData occupation_;
    MilitaryData military_;
    MedicalData medical_;
    RecordNumber number_ = 0;
    RecordNumber lastAddress_ = 0;
    int majors_ = 0;
    bool valued_ = false;
};

}  // namespace

void SkipGedcomRecord(GedcomImportRun& run) {
    const GedcomModuleState& g = Gedcom();
    SkipGedcomLine();
    while (NextGedcomImportLine(run) && g.GedcomLineLevel != 0 && !GedcomTagIs(kGedcomTrailerSlot))
        SkipGedcomLine();
}

void ListGedcomBlock(GedcomImportRun& run, std::string_view name, std::string_view fallback) {
    LogGedcomLineEntry(name, fallback);
    ReadGedcomLinesFrom(run, Gedcom().GedcomLineLevel + 1, [&] {
        LogGedcomLineEntry(name, fallback);
        return true;
    });
}

void ListGedcomEventAddress(GedcomImportRun& run) {
    ListGedcomBlock(run, "ADDREVEN", "Address of an event not imported");
}

void CountGedcomImport(std::int16_t counter) {
    Gedcom().GedcomCounterIndex = counter;
    CountGedcomItem();
}

void ParseGedcomDateLine(std::int16_t& year, std::int16_t& monthDay) {
    std::int16_t y = year;
    std::int16_t md = monthDay;
    std::string qualifier = " ";
    if (!ImportGedcomDate(GedcomDateField::Plain, y, md, qualifier)) return;
    year = y;
    monthDay = md;
}

bool ImportGedcomEvent(GedcomImportRun& run, RecordNumber personId, std::string_view code,
                       const GedcomChain& chain) {
    return EventBlock(run, personId, code).Run(chain);
}

void LinkGedcomFamilyEvents(const GedcomImportRun& run) {
    StoreState& store = Store();
    // The last event of each owner, once found.
    std::unordered_map<std::int16_t, RecordNumber> lastOf;
    for (const auto& [sequence, event] : run.FamilyEvents) {
        const auto s = static_cast<std::size_t>(sequence);
        if (event == 0 || s == 0 || s >= run.PersonCreated.size() || !run.PersonCreated[s])
            continue;
        RecordNumber& last = lastOf[sequence];
        if (last == 0) {
            if (!ReadPersonRecord(static_cast<RecordNumber>(run.ImportBase + sequence))) continue;
            if (store.CurrentPerson.EventsHead == 0) {
                store.CurrentPerson.EventsHead = event;
                WritePersonRecord();
                last = event;
                continue;
            }
            last = LastEvent(store.CurrentPerson.EventsHead);
        }
        LinkMiscNext(last, event);
        last = event;
    }
}

bool ImportGedcomMiscItem(GedcomImportRun& run, RecordNumber personId, std::uint8_t type,
                          const GedcomChain& chain) {
    if (MiscItemBlock(run, personId, type).Run(chain)) return true;
    SkipGedcomLine();
    NextGedcomImportLine(run);
    return false;
}

}  // namespace jqv
