#include "exchange/GedcomImportFamilies.h"

#include <optional>
#include <string>

#include "exchange/GedcomImportBlock.h"
#include "exchange/GedcomImportDates.h"
#include "exchange/GedcomImportNotes.h"
#include "exchange/GedcomImportPass1.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomShortenedPlaces.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomValueParsers.h"
#include "platform/Text.h"
#include "store/LinkChains.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

const std::int16_t kF001 = GedcomSlot("F001");
const std::int16_t kF010 = GedcomSlot("F010");
const std::int16_t kF011 = GedcomSlot("F011");
const std::int16_t kF012 = GedcomSlot("F012");
const std::int16_t kF015 = GedcomSlot("F015");
const std::int16_t kF020 = GedcomSlot("F020");
const std::int16_t kF021 = GedcomSlot("F021");
const std::int16_t kF022 = GedcomSlot("F022");
const std::int16_t kF024 = GedcomSlot("F024");
const std::int16_t kF025 = GedcomSlot("F025");
const std::int16_t kF026 = GedcomSlot("F026");
const std::int16_t kF027 = GedcomSlot("F027");
const std::int16_t kF028 = GedcomSlot("F028");
const std::int16_t kF029 = GedcomSlot("F029");
const std::int16_t kF030 = GedcomSlot("F030");
const std::int16_t kF031 = GedcomSlot("F031");
const std::int16_t kF040 = GedcomSlot("F040");
const std::int16_t kF041 = GedcomSlot("F041");
const std::int16_t kF042 = GedcomSlot("F042");
const std::int16_t kF090 = GedcomSlot("F090");
const std::int16_t kE000 = GedcomSlot("E000");
const std::int16_t kE001 = GedcomSlot("E001");
const std::int16_t kE003 = GedcomSlot("E003");
const std::int16_t kE006 = GedcomSlot("E006");
const std::int16_t kA010 = GedcomSlot("A010");

constexpr std::int16_t kFamilyCounter = 3;
constexpr std::int16_t kPlaceCounter = 2;
constexpr std::int16_t kOpenEnded = 9999;
constexpr std::size_t kShortPlaceLimit = 23;
constexpr std::size_t kLongPlaceLimit = 42;

enum class Block { None, Marriage, End, Ignored };

// True when the line just read has the tag of one of the slots (asked of every line of a
// family, so each test is made in place).
template <typename... Slots>
bool IsAny(const GedcomModuleState& g, Slots... slots) {
    return (GedcomTagIs(g, slots) || ...);
}

// A marriage or end place of the family being imported.
struct FamilyPlace {
    std::string Text;
    bool InNote = false;
};

class FamilyImport {
public:
    FamilyImport(GedcomImportRun& run, std::int16_t sequence, RecordNumber number,
                 const MiscRecordPrefix& prefix, const FamilyRecord& family)
        : run_(run),
          g_(Gedcom()),
          sequence_(sequence),
          number_(number),
          prefix_(prefix),
          family_(family) {}

    void Run() {
        ReadGedcomLinesFrom(run_, 1, [this] { return Line(); });
        Finish();
    }

private:
    // A step's answer for the line (true when the next line is to be read), none when the line
    // is not one the step takes.
    using LineResult = std::optional<bool>;

    bool Line() {
        const std::int16_t level = g_.GedcomLineLevel;
        if (level == 1) block_ = Block::None;
        if (level > (block_ == Block::None ? 1 : 2)) return Skip();
        if (block_ == Block::Ignored) return LinkBlockLine();
        std::string held;
        const std::string_view value = GedcomImportValueView(held);
        if (GedcomLineTagView() == "CHEC") {
            PassOverGedcomLine();
            return true;
        }
        if (const LineResult result = RecordLine(level, value)) return *result;
        if (const LineResult result = EventLine(level, value)) return *result;
        if (const LineResult result = LinkLine(level)) return *result;
        if (const LineResult result = AttachedLine()) return *result;
        return Skip();
    }

    // Each line the steps take reached the family record, or the links pass 1 collected,
    // unless it was listed.
    static bool Held() {
        HoldGedcomLine();
        return true;
    }

    // The family's record id, its spouses, and the status, dates and places of dialects 4 and 5.
    LineResult RecordLine(std::int16_t level, std::string_view value) {
        if (GedcomTagIs(g_, kF001)) {
            family_.Status = Fit(run_.Words.ParentRecord, family_.Status.size());
        } else if (IsAny(g_, kF010, kF015)) {
            if (g_.GedcomDialect == 3 && level == 1) block_ = Block::Ignored;
            if (g_.GedcomDialect != 3 && level == 1) SpouseLine();
        } else if (IsAny(g_, kF011, kF012)) {
            // Pass 1's.
        } else if (!OwnDialectLine(value)) {
            return std::nullopt;
        }
        return Held();
    }

    // The marriage's and its end's own lines of dialects 4 and 5; false for the others.
    bool OwnDialectLine(std::string_view value) {
        if (g_.GedcomDialect != 4 && g_.GedcomDialect != 5) return false;
        if (GedcomTagIs(g_, kF021)) {
            family_.Status = Fit(value, family_.Status.size());
        } else if (GedcomTagIs(g_, kF022)) {
            Date(family_.MarriageYear, family_.MarriageMonthDay, 0);
        } else if (GedcomTagIs(g_, kF024)) {
            Place(marriage_, false, true);
        } else if (GedcomTagIs(g_, kF027)) {
            family_.EndStatus = Fit(value, family_.EndStatus.size());
        } else if (GedcomTagIs(g_, kF028)) {
            Date(family_.EndYear, family_.EndMonthDay, kOpenEnded);
        } else if (GedcomTagIs(g_, kF029)) {
            Place(end_, false, false);
        } else {
            return false;
        }
        return true;
    }

    // An event line at level 1 opens its block; the type, date and place of the marriage or its
    // end follow.
    LineResult EventLine(std::int16_t level, std::string_view value) {
        if (level == 1 && IsAny(g_, kE000, kF020, kF025, kF026)) return OpenBlock();
        if (block_ == Block::Marriage) return MarriageLine(value);
        if (block_ == Block::End) return EndLine(value);
        return std::nullopt;
    }

    LineResult MarriageLine(std::string_view value) {
        if (GedcomTagIs(g_, kE001)) {
            if (RTrim(value) == "TERM")
                block_ = Block::End;
            else
                Descriptor(family_.Status, value);
        } else if (GedcomTagIs(g_, kE003)) {
            Date(family_.MarriageYear, family_.MarriageMonthDay, 0);
        } else if (GedcomTagIs(g_, kE006)) {
            return Place(marriage_, true, true);
        } else {
            return std::nullopt;
        }
        return Held();
    }

    LineResult EndLine(std::string_view value) {
        if (GedcomTagIs(g_, kE001)) {
            EndType(RTrim(value));
        } else if (GedcomTagIs(g_, kE003)) {
            Date(family_.EndYear, family_.EndMonthDay, kOpenEnded);
        } else if (GedcomTagIs(g_, kE006)) {
            return Place(end_, true, false);
        } else {
            return std::nullopt;
        }
        return Held();
    }

    // The links pass 1 collected: the next families and the children.
    LineResult LinkLine(std::int16_t level) {
        if (IsAny(g_, kF030, kF031, kF041, kF042)) return Held();
        if (!GedcomTagIs(g_, kF040)) return std::nullopt;
        if (level == 1) block_ = Block::Ignored;
        if (level == 1 && g_.GedcomDialect != 3)
            ListDanglingGedcomLink(run_.PersonXrefs, run_.PersonXrefMap);
        return Held();
    }

    // The family's address and its notes, which read their own lines; an event's address is
    // listed.
    LineResult AttachedLine() {
        if (GedcomTagIs(g_, kA010) && block_ != Block::None) {
            ListGedcomEventAddress(run_);
            return false;
        }
        if (GedcomTagIs(g_, kA010)) {
            Write();
            ImportGedcomAddress(run_, kOwnerFamily, number_,
                                GedcomChain{family_.AddressHead, lastAddress_});
            return false;
        }
        if (GedcomTagIs(g_, kF090) && GedcomImportOption(8)) {
            Write();
            family_.NotesHead =
                ImportGedcomNote(run_, kOwnerFamily, number_, family_.NotesHead, BlockLabel());
            return false;
        }
        return std::nullopt;
    }

    // The marriage and its end keep no text of their own: a note under one joins the family's,
    // after the event's name (the end's status, "Divorced" while it names none).
    std::string BlockLabel() const {
        if (block_ == Block::Marriage) return GedcomNoteLabel(run_.Words.Married);
        if (block_ != Block::End) return {};
        const std::string status = RTrim(family_.EndStatus);
        return GedcomNoteLabel(status.empty() ? std::string(kGedcomDivorcedStatus) : status);
    }

    // A line under a child line, or in dialect 3 under a spouse line: the adoption marks, the
    // child's tie to each parent and dialect 3's pointers are pass 1's; other lines stay open.
    bool LinkBlockLine() const {
        const bool pointer = g_.GedcomDialect == 3 && IsAny(g_, kF011, kF012, kF041);
        if (pointer || GedcomTagIs(g_, kF042)) HoldGedcomLine();
        switch (GedcomChildTieOfLine()) {
            case GedcomChildTie::Birth:
            case GedcomChildTie::Adopted:
                HoldGedcomLine();
                break;
            case GedcomChildTie::Other:
                LogGedcomLineEntry("PEDIGREE", "Pedigree not imported");
                break;
            case GedcomChildTie::None:
                break;
        }
        return true;
    }

    // A husband or wife line: the family keeps the first of each, as pass 1 linked it; a
    // further one, and one that names no person of the file, is listed.
    void SpouseLine() {
        if (!GedcomLineHasPointer()) return SkipGedcomLine();
        bool& seen = GedcomTagIs(g_, kF010) ? husbandSeen_ : wifeSeen_;
        if (seen) return LogGedcomLineEntry("SPOUSE2", "Further husband or wife not imported");
        seen = true;
        ListDanglingGedcomLink(run_.PersonXrefs, run_.PersonXrefMap);
    }

    // A type under a marriage or its end is the family's status where the field holds it
    // whole ("Civil", "Divorced"); a longer one describes the event ("Marriage of John Smith
    // and Mary Brown") and is listed, as a cut one would read as something else.
    static void Descriptor(std::string& status, std::string_view value) {
        if (value.size() <= status.size()) {
            status = Fit(value, status.size());
            HoldGedcomLine();
        } else {
            LogGedcomLineEntry("DESCRIPT", "Descriptor not imported");
        }
    }

    // The value of a marriage or divorce line that the family takes as its own: "Y" asserts
    // the event, a divorce line "N" denies it; any other text has no field and is listed.
    static void BlockValue() {
        const std::string value = GedcomImportValue();
        if (value.empty() || value == "Y" || value == "N") return HoldGedcomLine();
        LogGedcomLineEntry("EVENTEXT", "Event text not imported");
    }

    static bool Skip() {
        SkipGedcomLine();
        return true;
    }

    // A marriage, divorce or event line of level 1, as pass 1 decided it: the family's marriage,
    // its end, an event of the family, or nothing (a divorce line "N").
    bool OpenBlock() {
        const bool divorceLine = IsAny(g_, kF025, kF026);
        const GedcomFamilyBlock decision =
            GedcomFamilyBlockAt(run_, g_.GedcomLineCount,
                                divorceLine ? GedcomFamilyBlock::End : GedcomFamilyBlock::Marriage);
        termSeen_ = false;
        switch (decision) {
            case GedcomFamilyBlock::Nothing:
                HoldGedcomLine();
                return true;
            case GedcomFamilyBlock::Marriage:
                BlockValue();
                married_ = true;
                block_ = Block::Marriage;
                HoldGedcomBlockLine();
                return true;
            case GedcomFamilyBlock::End:
                BlockValue();
                married_ = true;  // a marriage ended
                block_ = Block::End;
                HoldGedcomBlockLine();
                if (divorceLine) {
                    family_.EndStatus = Fit(kGedcomDivorcedStatus, family_.EndStatus.size());
                    family_.EndYear = kOpenEnded;
                }
                return true;
            case GedcomFamilyBlock::Event:
                break;
        }
        return FamilyEvent(divorceLine ? "DIVORCE" : GedcomTagIs(g_, kF020) ? "MARRIAGE" : "");
    }

    // A type of the end block: TERM only marks it; a type that names a divorce is the end
    // status, and without a date the family has ended at a date not recorded.
    void EndType(const std::string& type) {
        if (type == "TERM") {
            termSeen_ = true;
            return;
        }
        Descriptor(family_.EndStatus, type);
        if (!termSeen_ && family_.EndYear == 0 && GedcomTypeNamesDivorce(type))
            family_.EndYear = kOpenEnded;
    }

    // The block as an event of the husband (of the wife when the family names no husband),
    // linked into that person's events after pass 2; skipped when the family names neither.
    bool FamilyEvent(std::string_view code) {
        const FamilyPointerRecord pointer = ReadFamilyPointerRecord(sequence_);
        std::int16_t owner = MappedSequence(run_.PersonXrefMap, pointer.Husband);
        if (owner == 0) owner = MappedSequence(run_.PersonXrefMap, pointer.Wife);
        if (owner == 0) return Skip();
        RecordNumber event = 0;
        RecordNumber last = 0;
        const auto ownerId = static_cast<RecordNumber>(run_.ImportBase + owner);
        if (!ImportGedcomEvent(run_, ownerId, code, GedcomChain{event, last})) return Skip();
        run_.FamilyEvents.emplace_back(owner, event);
        return false;
    }

    void Date(std::int16_t& year, std::int16_t& monthDay, std::int16_t preset) {
        std::int16_t y = preset;
        std::int16_t md = 0;
        std::string qualifier = " ";
        if (!ImportGedcomDate(GedcomDateField::Plain, y, md, qualifier)) return;
        year = y;
        monthDay = md;
    }

    // A place line; one too long for the family file goes into a note when the user chose so,
    // and is otherwise kept shortened and logged as such. Always true: the caller reads on.
    bool Place(FamilyPlace& place, bool lengthTested, bool marriage) {
        std::string held;
        const std::string_view value = GedcomImportValueView(held);
        if (!GedcomImportOption(1) || value.empty()) return Skip();
        HoldGedcomLine();
        place.Text = value;
        place.InNote = false;
        const std::size_t limit = run_.LongPlaceNames ? kLongPlaceLimit : kShortPlaceLimit;
        if (!lengthTested || value.size() < limit) return true;
        if (!run_.LongPlacesToNotes) {
            LogShortenedGedcomPlace(run_.LongPlaceNames);
            return true;
        }
        const bool labelled = marriage && GedcomLineTagView() == "PLAC";
        Write();
        family_.NotesHead =
            AddGedcomNoteText(kOwnerFamily, number_, family_.NotesHead,
                              labelled ? run_.Words.Married + ":" : std::string(), value);
        place.InNote = true;
        return true;
    }

    std::string StoredPlace(const FamilyPlace& place) const {
        if (run_.LongPlacesToNotes && place.Text.size() >= kShortPlaceLimit)
            return run_.Words.SeeNotes;
        return place.Text;
    }

    void Write() {
        StoreState& store = Store();
        store.CurrentMiscPrefix = prefix_;
        store.CurrentFamily = family_;
        WriteMiscRecord();
    }

    // The standard dialects assert a marriage only by a marriage line (a bare one, or "1 MARR Y",
    // when neither date nor place is known) or the end of one: a family record without either
    // holds its children.
    void Finish() {
        const bool standard = g_.GedcomDialect >= 1 && g_.GedcomDialect <= 3;
        if (!married_ && standard && RTrim(family_.Status) == RTrim(run_.Words.Married))
            family_.Status = Fit(run_.Words.ParentRecord, family_.Status.size());
        Write();
        if (!GedcomImportOption(1) || (marriage_.Text.empty() && end_.Text.empty())) return;
        StoreState& store = Store();
        store.MarriagePlaceText = StoredPlace(marriage_);
        store.EndPlaceText = StoredPlace(end_);
        store.SavedMarriagePlaceText.assign(kLongPlaceWidth, ' ');
        store.SavedEndPlaceText.assign(kLongPlaceWidth, ' ');
        RecordNumber placeRecord = family_.PlaceRecord;
        SavePlaces(placeRecord, kOwnerFamily, number_);
        family_.PlaceRecord = placeRecord;
        if (placeRecord == 0) {
            MarkGedcomDatasetFull(kGedcomMiscDataset);
            SkipGedcomLine();
        } else {
            if (!marriage_.Text.empty()) CountGedcomImport(kPlaceCounter);
            if (!end_.Text.empty()) CountGedcomImport(kPlaceCounter);
        }
        Write();
    }

    bool married_ = false;
    GedcomImportRun& run_;
    GedcomModuleState& g_;
    std::int16_t sequence_;
    RecordNumber number_;
    MiscRecordPrefix prefix_;
    FamilyRecord family_;
    Block block_ = Block::None;
    bool termSeen_ = false;
    bool husbandSeen_ = false;
    bool wifeSeen_ = false;
    FamilyPlace marriage_;
    FamilyPlace end_;
    RecordNumber lastAddress_ = 0;
};

// A new family record for the sequence number, kept in FamilyRecordMap and its pointer record.
// False when none could be had.
bool NewFamilyRecord(GedcomImportRun& run, std::int16_t sequence, RecordNumber& number,
                     MiscRecordPrefix& prefix, FamilyRecord& family) {
    StoreState& store = Store();
    FamilyPointerRecord pointer = ReadFamilyPointerRecord(sequence);
    number = AllocateGedcomMiscRecord(kFamilyType);
    if (number == 0) return false;
    prefix = store.CurrentMiscPrefix;
    CountGedcomImport(kFamilyCounter);
    run.FamilyRecordMap[static_cast<std::size_t>(sequence)] = static_cast<std::int16_t>(number);
    pointer.FamilyRecord = static_cast<std::int16_t>(number);
    WriteFamilyPointerRecord(sequence, pointer);
    family = FamilyRecord{};
    family.OwnerKind = kOwnerPerson;
    family.Status = Fit(run.Words.Married, family.Status.size());
    store.CurrentMiscPrefix = prefix;
    store.CurrentFamily = family;
    WriteMiscRecord();
    return true;
}

}  // namespace

void ImportGedcomFamily(GedcomImportRun& run) {
    GedcomModuleState& g = Gedcom();
    const std::int16_t xref = run.FamilyXrefs.Find(g.GedcomLineXrefText);
    const std::int16_t sequence = MappedSequence(run.FamilyXrefMap, xref);
    // The entries of the listing name the family alone, as the file does.
    SetCurrentGedcomRecords(GedcomEntryRecordsOf({}, g.GedcomLineXrefText));
    if (!GedcomImportOption(2)) return SkipGedcomRecord(run);
    if (sequence == 0 || static_cast<std::size_t>(sequence) >= run.FamilyRecordMap.size()) {
        LogGedcomRecordSkipped(run, "SKIPMANY");
        return SkipGedcomRecord(run);
    }
    // A further FAM record of a cross-reference read before is another family, or the first
    // one again: its lines go to neither, and the record is listed.
    run.FamilyRead.resize(run.FamilyRecordMap.size(), false);
    if (run.FamilyRead[static_cast<std::size_t>(sequence)]) {
        LogGedcomRecordSkipped(run, "SKIPDUPL");
        return SkipGedcomRecord(run);
    }
    run.FamilyRead[static_cast<std::size_t>(sequence)] = true;
    run.CurrentPersonSequence = 0;
    run.CurrentFamilySequence = sequence;
    // The family file ties children to their parents: a family of no husband or wife of the
    // file has no record any chain reaches, and is listed with its children.
    const FamilyPointerRecord pointer = ReadFamilyPointerRecord(sequence);
    if (MappedSequence(run.PersonXrefMap, pointer.Husband) == 0 &&
        MappedSequence(run.PersonXrefMap, pointer.Wife) == 0) {
        LogGedcomRecordSkipped(run, "SKIPNOSP");
        return SkipGedcomRecord(run);
    }
    RecordNumber number = 0;
    MiscRecordPrefix prefix;
    FamilyRecord family;
    if (!NewFamilyRecord(run, sequence, number, prefix, family)) return SkipGedcomRecord(run);
    HoldGedcomLine();
    FamilyImport(run, sequence, number, prefix, family).Run();
}

}  // namespace jqv
