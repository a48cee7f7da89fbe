#include "exchange/GedcomImportPersons.h"

#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomImportBlock.h"
#include "exchange/GedcomImportDates.h"
#include "exchange/GedcomImportNotes.h"
#include "exchange/GedcomImportPass1.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomShortenedPlaces.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "exchange/GedcomValueParsers.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "store/LinkChains.h"
#include "store/MiscRecords.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

const std::int16_t kI001 = GedcomSlot("I001");
const std::int16_t kI010 = GedcomSlot("I010");
const std::int16_t kI011 = GedcomSlot("I011");
const std::int16_t kI015 = GedcomSlot("I015");
const std::int16_t kI020 = GedcomSlot("I020");
const std::int16_t kI021 = GedcomSlot("I021");
const std::int16_t kI023 = GedcomSlot("I023");
const std::int16_t kI025 = GedcomSlot("I025");
const std::int16_t kI030 = GedcomSlot("I030");
const std::int16_t kI031 = GedcomSlot("I031");
const std::int16_t kI033 = GedcomSlot("I033");
const std::int16_t kI035 = GedcomSlot("I035");
const std::int16_t kI040 = GedcomSlot("I040");
const std::int16_t kI044 = GedcomSlot("I044");
const std::int16_t kI045 = GedcomSlot("I045");
const std::int16_t kI046 = GedcomSlot("I046");
const std::int16_t kI047 = GedcomSlot("I047");
const std::int16_t kI048 = GedcomSlot("I048");
const std::int16_t kI049 = GedcomSlot("I049");
const std::int16_t kE003 = GedcomSlot("E003");
const std::int16_t kE004 = GedcomSlot("E004");
const std::int16_t kE005 = GedcomSlot("E005");
const std::int16_t kE006 = GedcomSlot("E006");
const std::int16_t kE000 = GedcomSlot("E000");
const std::int16_t kE001 = GedcomSlot("E001");
const std::int16_t kA010 = GedcomSlot("A010");
const std::int16_t kN000 = GedcomSlot("N000");
// The misc items with their options, in the order they are tried.
struct ItemSlot {
    std::int16_t Slot;
    int Option;
    std::uint8_t Type;
};
const ItemSlot kItemSlots[] = {{GedcomSlot("X120"), 3, kEducationType},
                               {GedcomSlot("X130"), 4, kOccupationType},
                               {GedcomSlot("X140"), 5, kMilitaryType},
                               {GedcomSlot("X150"), 6, kMedicalType}};
// Taken by pass 1 in the own dialects.
const std::int16_t kPointerSlots[] = {GedcomSlot("I050"), GedcomSlot("I052"), GedcomSlot("I054"),
                                      GedcomSlot("I041"), GedcomSlot("I051"), GedcomSlot("I053")};

constexpr std::int16_t kLargestPersonsBefore = 32765;
constexpr std::int16_t kDeadWithoutDate = 9999;
constexpr std::int16_t kPersonCounter = 1;
constexpr std::int16_t kPlaceCounter = 2;
constexpr std::size_t kShortPlaceLimit = 23;
constexpr std::size_t kLongPlaceLimit = 42;
constexpr std::uint8_t kBirthDoubt = 16;
constexpr std::uint8_t kBirthSure = 32;
constexpr std::uint8_t kDeathDoubt = 64;
constexpr std::uint8_t kDeathSure = 128;

enum class Block { None, Name, Birth, Death, SpouseFamily, ChildFamily, Adoption, Ignored };

// The words of a text with one blank between them, for texts compared as written.
std::string SingleBlanks(std::string_view text) {
    std::string out;
    for (char c : Trim(text)) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

// A birth or death of the person being imported.
struct LifeEvent {
    std::int16_t& Year;
    std::int16_t& MonthDay;
    std::int16_t& Time;
    std::int16_t PresetYear;
    std::uint8_t Doubt;
    std::uint8_t Sure;
    std::string Place;
    bool PlaceInNote = false;
    bool Seen = false;  // its block has been read: the person holds one
};

// The check line's tag as the tag field holds it: cut or blank-padded to the field's width.
GedcomTagText CheckTag(std::size_t width) {
    GedcomTagText tag;
    tag.Fit(std::string_view("CHEC").substr(0, width), width);
    return tag;
}

class IndividualImport {
public:
    IndividualImport(GedcomImportRun& run, std::int16_t sequence)
        : run_(run),
          g_(Gedcom()),
          person_(Store().CurrentPerson),
          birth_{person_.BirthYear,
                 person_.BirthMonthDay,
                 person_.BirthTime,
                 0,
                 kBirthDoubt,
                 kBirthSure,
                 {},
                 false,
                 false},
          death_{person_.DeathYear,
                 person_.DeathMonthDay,
                 person_.DeathTime,
                 kDeadWithoutDate,
                 kDeathDoubt,
                 kDeathSure,
                 {},
                 false,
                 false},
          sequence_(sequence),
          checkTag_(CheckTag(g_.GedcomTagWidth)) {}

    void Run() {
        ReadGedcomLinesFrom(run_, 1, [this] { return Line(); });
        Finish();
    }

private:
    // One line of the record; true when the next line is to be read, false when a block left
    // the line after it current.
    bool Line() {
        Rows();
        if (!taken_) return true;
        taken_ = false;
        return false;
    }

    // The rows of the person table; a block that reads its own lines sets taken_.
    void Rows() {
        const std::int16_t level = g_.GedcomLineLevel;
        if (level == 1) block_ = Block::None;
        if (DateTimeLine(level)) return;
        if (level <= 2) underDate_ = level == 2 && GedcomTagIs(g_, kE003);
        if (BlockRow(level) || IdentityRow(level) || LifeEventRow() || FamilyRow(level)) return;
        if ((level == 1 && TagTextEvent()) || LinkRow(level) || AttachedBlock()) return;
        SkipGedcomLine();
    }

    static bool Held() {
        HoldGedcomLine();
        return true;
    }

    // A line of an adoption, ignored or name block, or one deeper than the block reads. False
    // for the others.
    bool BlockRow(std::int16_t level) {
        if (block_ == Block::Adoption) {
            AdoptionEventLine(level);
            return true;
        }
        if (level > (block_ == Block::None ? 1 : 2)) {
            SkipGedcomLine();
            return true;
        }
        // The sibling lines of dialect 3 are pass 1's.
        if (block_ == Block::Ignored) return Held();
        if (block_ != Block::Name) return false;
        NamePart();
        return true;
    }

    // The check and record id lines, the name and the sex, and dialect 4's own lines. False for
    // the others.
    bool IdentityRow(std::int16_t level) {
        const bool familyBlock = block_ == Block::SpouseFamily || block_ == Block::ChildFamily;
        if (g_.GedcomLineTag.Same(checkTag_) ||
            (GedcomTagIs(g_, kI001) && (level == 1 || familyBlock))) {
            PassOverGedcomLine();
            return true;
        }
        if (GedcomTagIs(g_, kI010)) {
            Name();
            return true;
        }
        if (GedcomTagIs(g_, kI011)) {
            person_.StatusBits |= kOwnSurname;
            return Held();
        }
        if (GedcomTagIs(g_, kI015)) {
            std::string held;
            const std::string_view value = GedcomImportValueView(held);
            person_.Sex = value.empty() ? ' ' : value.front();
            return Held();
        }
        return g_.GedcomDialect == 4 && OwnDialectLine();
    }

    // The birth and the death lines and the lines of their blocks. False for the others. The
    // person holds one birth and one death: the first block whole; every line of a further one
    // is listed, so that neither its values nor its emptiness change what the first gave.
    bool LifeEventRow() {
        LifeEvent* event = GedcomTagIs(g_, kI020)   ? &birth_
                           : GedcomTagIs(g_, kI030) ? &death_
                                                    : nullptr;
        if (event == nullptr)
            return (block_ == Block::Birth || block_ == Block::Death) && EventBlockLine();
        if (event->Seen) {
            ListGedcomBlock(run_, "LIFEMORE", "Further birth or death not imported");
            taken_ = true;
            return true;
        }
        event->Seen = true;
        if (event == &death_) person_.DeathYear = kDeadWithoutDate;
        block_ = event == &birth_ ? Block::Birth : Block::Death;
        HoldGedcomBlockLine();
        LifeEventValue();
        return true;
    }

    // The spouse family and the child family lines at level 1. False for the others.
    bool FamilyRow(std::int16_t level) {
        const std::int16_t dialect = g_.GedcomDialect;
        if (GedcomTagIs(g_, kI040) && level == 1) {
            SpouseFamilyLine(dialect);
            return Held();
        }
        if (GedcomTagIs(g_, kI044) && level == 1 && dialect >= 1 && dialect <= 3) {
            if (dialect != 3) ListDanglingGedcomLink(run_.FamilyXrefs, run_.FamilyXrefMap);
            block_ = Block::ChildFamily;
            return Held();
        }
        return false;
    }

    void SpouseFamilyLine(std::int16_t dialect) {
        if (dialect == 3) {
            block_ = Block::SpouseFamily;
        } else if (dialect == 1 || dialect == 2) {
            // The family file ties spouses by the family's own husband and wife lines: a family
            // that names neither as this person is no family of theirs.
            if (!ListDanglingGedcomLink(run_.FamilyXrefs, run_.FamilyXrefMap) &&
                !LinkGedcomSpouseFamily(run_, sequence_))
                LogGedcomLineEntry("SPOUSENO",
                                   "Link not imported: the family names another spouse or none");
        } else {
            SkipGedcomLine();
        }
    }

    // The links pass 1 collected; an adoption event's lines are pass 1's too. False for the
    // others.
    bool LinkRow(std::int16_t level) {
        const std::int16_t dialect = g_.GedcomDialect;
        if (GedcomTagIs(g_, kI045)) {
            if (level == 1) block_ = Block::Adoption;
            return Held();
        }
        if (block_ == Block::ChildFamily && GedcomLineTagView() == "PEDI") {
            Pedigree();
            return true;
        }
        if (dialect == 3 &&
            (GedcomTagIs(g_, kI046) || GedcomTagIs(g_, kI047) || GedcomTagIs(g_, kI049)))
            return Held();
        if (dialect == 3 && GedcomTagIs(g_, kI048)) {
            block_ = Block::Ignored;
            return Held();
        }
        return (dialect == 4 || dialect == 5) && PointerSlotLine();
    }

    static bool PointerSlotLine() {
        for (std::int16_t slot : kPointerSlots)
            if (GedcomTagIs(slot)) return Held();
        return false;
    }

    // The person's first name is the preferred one: a further name line is listed, and so is
    // a surname or given name cut to its field and a surname whose underscores became blanks.
    void Name() {
        if (named_) return LogGedcomLineEntry("NAMEMORE", "Further name not imported");
        named_ = true;
        block_ = Block::Name;
        HoldGedcomLine();
        std::string held;
        ParseGedcomNameInto(GedcomImportValueView(held), person_.Surname, person_.GivenNames,
                            name_);
        if (name_.SurnameCut)
            LogShortenedGedcomValue("SURNCUT", "Surname shortened to", kSurnameWidth);
        if (name_.GivenNamesCut)
            LogShortenedGedcomValue("GIVNCUT", "Given names shortened to", kGivenNamesWidth);
        if (name_.SurnameUnderscores) ListGedcomLine("SURNBLNK");
        if (!name_.Suffix.empty()) ListGedcomLine("NAMESUFX");
    }

    // A line under the person's name: given names and a surname that repeat the name line's
    // own parts are held by it, and so are a surname prefix ("van" of "/van Berg/") and a name
    // prefix that the name begins with; parts that differ, a suffix and every other part are
    // listed.
    void NamePart() {
        const std::string value = SingleBlanks(GedcomImportValue());
        const std::string given = SingleBlanks(name_.GivenNames);
        const std::string surname = SingleBlanks(name_.Surname);
        const std::string_view tag = GedcomLineTagView();
        if (tag == "GIVN") return HoldOrList(value == given, "GIVNDIFF");
        if (tag == "SURN")
            return HoldOrList(value == surname || surname.ends_with(" " + value), "SURNDIFF");
        if (tag == "SPFX") return HoldOrList(surname.starts_with(value + " "), "SURNDIFF");
        if (tag == "NPFX") return HoldOrList(given.starts_with(value + " "), "GIVNDIFF");
        if (tag == "NSFX") return ListGedcomLine("NAMESUFX");
        SkipGedcomLine();
    }

    static void HoldOrList(bool repeated, std::string_view reason) {
        if (repeated)
            HoldGedcomLine();
        else
            ListGedcomLine(reason);
    }

    // An event whose tag text names it; false when the line is no such event or "GD07" is off.
    bool TagTextEvent() {
        const std::string_view head = std::string_view(g_.GedcomLineTag).substr(0, 3);
        for (const GedcomTagEvent& event : kGedcomTagEvents) {
            if (head != event.Head) continue;
            taken_ = ImportGedcomEvent(run_, person_.OwnId, event.Code,
                                       GedcomChain{person_.EventsHead, lastEvent_});
            return taken_;
        }
        return false;
    }

    // The items, events, addresses and notes of the person; true when the line was taken.
    bool AttachedBlock() {
        for (const ItemSlot& item : kItemSlots) {
            if (!GedcomImportOption(item.Option) || !GedcomTagIs(g_, item.Slot)) continue;
            ImportGedcomMiscItem(run_, person_.OwnId, item.Type,
                                 GedcomChain{ItemHead(item.Type), lastItems_[item.Type]});
            taken_ = true;
            return true;
        }
        if (GedcomTagIs(g_, kE000) && GedcomImportOption(7)) {
            if (!ImportGedcomEvent(run_, person_.OwnId, "",
                                   GedcomChain{person_.EventsHead, lastEvent_}))
                return false;
        } else if (GedcomTagIs(g_, kA010)) {
            ImportGedcomAddress(run_, kOwnerPerson, person_.OwnId,
                                GedcomChain{person_.AddressHead, lastAddress_});
        } else if (GedcomTagIs(g_, kN000) && GedcomImportOption(8)) {
            person_.NotesHead =
                ImportGedcomNote(run_, kOwnerPerson, person_.OwnId, person_.NotesHead);
        } else {
            return false;
        }
        taken_ = true;
        return true;
    }

    RecordNumber& ItemHead(std::uint8_t type) {
        switch (type) {
            case kEducationType:
                return person_.EducationHead;
            case kOccupationType:
                return person_.OccupationHead;
            case kMilitaryType:
                return person_.MilitaryHead;
            default:
                return person_.MedicalHead;
        }
    }

    // The birth and death lines of dialect 4; true when the line was one.
    bool OwnDialectLine() {
        for (LifeEvent* event : {&birth_, &death_}) {
            const bool birth = event == &birth_;
            if (GedcomTagIs(g_, birth ? kI021 : kI031)) {
                Date(*event, true);
            } else if (GedcomTagIs(g_, birth ? kI023 : kI033)) {
                Time(*event);
            } else if (GedcomTagIs(g_, birth ? kI025 : kI035)) {
                Place(*event, false);
            } else {
                continue;
            }
            return true;
        }
        return false;
    }

    // The lines of an adoption event, which pass 1 took: the family it names and the parents
    // who adopted. Other lines of the event have no field.
    static void AdoptionEventLine(std::int16_t level) {
        if ((level == 2 && GedcomTagIs(kI044)) || (level == 3 && GedcomTagIs(kI045)))
            return HoldGedcomLine();
        SkipGedcomLine();
    }

    // The pedigree of a child's family line, which pass 1 took when it is birth or adopted; the
    // family file keeps no other kind of tie.
    static void Pedigree() {
        const std::string value = UpperAscii(GedcomImportValue());
        if (value == "BIRTH" || value == "ADOPTED") return HoldGedcomLine();
        LogGedcomLineEntry("PEDIGREE", "Pedigree not imported");
    }

    // The text of a birth or death line itself ("1 DEAT Whitesides Cemetery"): the person has
    // no field for it. "Y" only says the event took place.
    static void LifeEventValue() {
        std::string held;
        const std::string_view value = GedcomImportValueView(held);
        if (value.empty() || value == "Y") return;
        LogGedcomLineEntry("EVENTEXT", "Event text not imported");
    }

    // GEDCOM 5.5.1 writes the time of a birth or death under its date ("3 TIME 09:30").
    bool DateTimeLine(std::int16_t level) {
        const bool lifeEvent = block_ == Block::Birth || block_ == Block::Death;
        if (level != 3 || !lifeEvent || !underDate_ || !GedcomTagIs(g_, kE005)) return false;
        Time(block_ == Block::Birth ? birth_ : death_);
        return true;
    }

    // A line of a birth or death block; true when the line was one.
    bool EventBlockLine() {
        LifeEvent& event = block_ == Block::Birth ? birth_ : death_;
        if (GedcomTagIs(g_, kE001)) {
            // The tag gave the kind; a type under it only describes the event.
            LogGedcomLineEntry("DESCRIPT", "Descriptor not imported");
        } else if (GedcomTagIs(g_, kA010)) {
            ListGedcomEventAddress(run_);
            taken_ = true;
        } else if (GedcomTagIs(g_, kE003)) {
            Date(event, false);
        } else if (GedcomTagIs(g_, kE005)) {
            Time(event);
        } else if (GedcomTagIs(g_, kE006)) {
            Place(event, true);
        } else if (GedcomTagIs(g_, kE004)) {
            Quality(event);
        } else if (GedcomTagIs(g_, kN000) && GedcomImportOption(8)) {
            // A birth or death keeps no text of its own: the note joins the person's, after
            // the event's name.
            const std::string& word = &event == &birth_ ? run_.Words.Born : run_.Words.Died;
            person_.NotesHead = ImportGedcomNote(run_, kOwnerPerson, person_.OwnId,
                                                 person_.NotesHead, GedcomNoteLabel(word));
            taken_ = true;
        } else {
            return false;
        }
        return true;
    }

    // The quality line of a birth or death. This program writes the date's mark on it: 0 for
    // "?", 3 for "!". In the GEDCOM 5.5 of other programs it is the quality of a source's
    // evidence, which the family file has no place for, and so is any other value: listed, the
    // date as written.
    void Quality(const LifeEvent& event) const {
        const std::string value = GedcomImportValue();
        if (!GedcomQualityIsMark(run_)) return ListGedcomQuality();
        if (value == "0")
            person_.QualifierBits |= event.Doubt;
        else if (value == "3")
            person_.QualifierBits |= event.Sure;
        else
            return ListGedcomQuality();
        HoldGedcomLine();
    }

    // The qualifier bits of a date: the marks "?" (doubtful) and "!" (sure), or in a block the
    // qualifiers about, before and after, which make the date doubtful.
    static std::uint8_t QualifierBits(const LifeEvent& event, const std::string& q, bool marks) {
        if (q == "?") return event.Doubt;
        if (q == "!") return event.Sure;
        if (marks) return 0;
        return q == "A" || q == "B" || q == "F" ? event.Doubt : std::uint8_t{0};
    }

    // The year is preset (0 for a birth, 9999 for a death) and then taken from the value; a
    // date that does not fit its fields, or that they cannot hold, stores nothing.
    void Date(LifeEvent& event, bool marks) {
        std::int16_t year = event.PresetYear;
        std::int16_t monthDay = 0;
        std::string qualifier = g_.GedcomPointerSuffix;
        if (!ImportGedcomDate(GedcomDateField::Person, year, monthDay, qualifier)) return;
        event.Year = year;
        event.MonthDay = monthDay;
        person_.QualifierBits |= QualifierBits(event, qualifier, marks);
    }

    // The time of a birth or death, as far as the field holds it.
    static void Time(LifeEvent& event) {
        switch (ParseGedcomTime(GedcomImportValue(), event.Time)) {
            case GedcomTimeRead::Whole:
                return HoldGedcomLine();
            case GedcomTimeRead::SecondsDropped:
                HoldGedcomLine();
                return LogGedcomLineEntry("TIMESECS", "Time kept without its seconds");
            case GedcomTimeRead::NotATime:
                return LogGedcomLineEntry("TIMENONE", "Time not imported: it is no time of day");
        }
    }

    std::size_t PlaceLimit() const {
        return run_.LongPlaceNames ? kLongPlaceLimit : kShortPlaceLimit;
    }

    // A place of a birth or death; a place line (E006) too long for the family file goes into
    // a note when the user chose so, and is otherwise kept shortened and logged as such.
    void Place(LifeEvent& event, bool lengthTested) {
        std::string held;
        const std::string_view value = GedcomImportValueView(held);
        if (!GedcomImportOption(1) || value.empty()) return SkipGedcomLine();
        HoldGedcomLine();
        event.Place = value;
        event.PlaceInNote = false;
        if (!lengthTested || value.size() < PlaceLimit()) return;
        if (!run_.LongPlacesToNotes) return LogShortenedGedcomPlace(run_.LongPlaceNames);
        const bool labelled = GedcomLineTagView() == "PLAC";
        const std::string& word = &event == &birth_ ? run_.Words.Born : run_.Words.Died;
        person_.NotesHead = AddGedcomNoteText(kOwnerPerson, person_.OwnId, person_.NotesHead,
                                              labelled ? word + ":" : std::string(), value);
        event.PlaceInNote = true;
    }

    // The place as the place record takes it: the word "see notes" for a place moved into a
    // note. The text is assigned into the place texts' own room.
    const std::string& StoredPlace(const LifeEvent& event) const {
        if (run_.LongPlacesToNotes && event.Place.size() >= kShortPlaceLimit)
            return run_.Words.SeeNotes;
        return event.Place;
    }

    void Finish() {
        StoreState& store = Store();
        if (GedcomImportOption(1) && (!birth_.Place.empty() || !death_.Place.empty())) {
            store.BirthPlaceText = StoredPlace(birth_);
            store.DeathPlaceText = StoredPlace(death_);
            store.SavedBirthPlaceText.assign(kLongPlaceWidth, ' ');
            store.SavedDeathPlaceText.assign(kLongPlaceWidth, ' ');
            RecordNumber placeRecord = 0;
            SavePlaces(placeRecord, kOwnerPerson, person_.OwnId);
            person_.PlaceRecord = placeRecord;
            if (placeRecord == 0) {
                MarkGedcomDatasetFull(kGedcomMiscDataset);
                SkipGedcomLine();
            } else {
                if (!birth_.Place.empty()) CountGedcomImport(kPlaceCounter);
                if (!death_.Place.empty()) CountGedcomImport(kPlaceCounter);
            }
        }
        WritePersonRecord();
        if (state().LastStatus != -1) throw RunTimeError(err::kBadRecordNumber);
    }

    GedcomImportRun& run_;
    GedcomModuleState& g_;
    PersonRecord& person_;
    LifeEvent birth_;
    LifeEvent death_;
    std::int16_t sequence_;
    const GedcomTagText checkTag_;
    Block block_ = Block::None;
    bool taken_ = false;
    bool named_ = false;
    GedcomNameParts name_;
    bool underDate_ = false;  // the last line of level 2 was the date of the block
    RecordNumber lastEvent_ = 0;
    RecordNumber lastAddress_ = 0;
    RecordNumber lastItems_[kMedicalType + 1] = {};
};

}  // namespace

void ImportGedcomIndividual(GedcomImportRun& run) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    const std::int16_t xref = run.PersonXrefs.Find(g.GedcomLineXrefText);
    const std::int16_t sequence = MappedSequence(run.PersonXrefMap, xref);
    run.PersonCreated.resize(static_cast<std::size_t>(run.PersonsNumbered) + 1, false);
    // The entries of the record, also of one not imported, name it as the file does.
    SetCurrentGedcomRecords(GedcomEntryRecordsOf(g.GedcomLineXrefText, {}));
    if (sequence == 0 || run.PersonCreated[static_cast<std::size_t>(sequence)]) {
        LogGedcomRecordSkipped(run, sequence == 0 ? "SKIPMANY" : "SKIPDUPL");
        return SkipGedcomRecord(run);
    }
    if (Store().NameHeader.PersonCount > kLargestPersonsBefore) {
        MarkGedcomDatasetFull(kGedcomNameDataset);
        return SkipGedcomRecord(run);
    }
    AddPersonRecord();
    if (s.LastStatus != -1) {
        MarkGedcomDatasetFull(kGedcomNameDataset);
        return SkipGedcomRecord(run);
    }
    if (Store().CurrentPerson.OwnId != run.ImportBase + sequence)
        throw RunTimeError(err::kBadRecordNumber);
    run.PersonCreated[static_cast<std::size_t>(sequence)] = true;
    run.CurrentPersonSequence = sequence;
    run.CurrentFamilySequence = 0;
    CountGedcomImport(kPersonCounter);
    HoldGedcomLine();
    IndividualImport(run, sequence).Run();
}

}  // namespace jqv
