// The INDI records of a GEDCOM export: id, name, sex, birth and death, the links of the
// dialect, notes, addresses, events and life records.

#include "core/SharedState.h"
#include "exchange/GedcomCase.h"
#include "exchange/GedcomExportBlocks.h"
#include "exchange/GedcomExportRecords.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomExportValues.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kIndividualsCounter = 1;

// The name line's value, composed in the run's name text.
std::string_view NameValue(GedcomExportRun& run, const PersonRecord& person) {
    GedcomModuleState& g = Gedcom();
    std::string_view givenNames = person.GivenNames;
    std::string_view surnameField = person.Surname;
    if (g.GedcomMixedCase != 0) {
        std::int16_t counter = 0;
        run.GivenNames.assign(givenNames);
        run.Surname.assign(surnameField);
        ConvertCapitalsToMixedCase(CaseConversion::Name, run.GivenNames, counter);
        ConvertCapitalsToMixedCase(CaseConversion::Name, run.Surname, counter);
        givenNames = run.GivenNames;
        surnameField = run.Surname;
    }
    // Each field whole within its width, up to its trailing blanks: runs of blanks inside it are
    // its own.
    const std::string_view given = RTrimView(givenNames.substr(0, kGivenNamesWidth));
    const std::string_view surname = RTrimView(surnameField.substr(0, kSurnameWidth));
    std::string& name = run.NameText;
    name.clear();
    // Dialect 4 writes "surname, given names", which a reader parts at the first comma; a
    // surname that holds one goes between slashes instead, which the reader takes first.
    if (g.GedcomDialect == 4 && surname.find(',') == std::string_view::npos)
        return name.append(surname).append(", ").append(LTrimView(given));
    name.append(given);
    // GEDCOM 5.5 parts the given names from the surname by a blank.
    if (GedcomWrites55() && !given.empty()) name += ' ';
    return name.append("/").append(surname).append("/");
}

// A birth or death of the person, with the keys of its lines.
struct LifeEvent {
    std::int16_t Year, MonthDay, Time;
    std::uint8_t Qualifier;     // the two bits of the date's qualifier
    std::uint8_t UncertainBit;  // the bit of "?"
    std::string_view MarkCode;  // "BD" or "DD"
    GedcomKey BlockKey;         // "I020" or "I030"
    GedcomKey OwnKeys[3];       // dialect 4: date, time, place
    std::string_view Place;
    bool DeathRules;
};

// The qualifier as the E004 line carries it: 0 for "?", 3 for "!", the numbers the import reads.
std::string QualifierNumber(char mark) {
    return mark == '!' ? "3" : "0";
}

bool DateWritten(const LifeEvent& e, std::int16_t dialect) {
    // A GEDCOM 5.5 date holds a day, a month or a year: a death not recorded, or a qualifier of
    // no date, writes no date line.
    if (GedcomWrites55()) return MonthGiven(e.MonthDay) || (e.Year >= 1 && e.Year <= 9998);
    if (!e.DeathRules) return e.Year > 0 || e.MonthDay > 0 || e.Qualifier != 0;
    return e.MonthDay > 0 || (e.Year >= 1 && e.Year <= 9998) || (e.Year == 9999 && dialect == 4) ||
           e.Qualifier != 0;
}

void WriteLifeEvent(const LifeEvent& e) {
    const std::int16_t dialect = Gedcom().GedcomDialect;
    const bool own = dialect == 4;
    const GedcomKey dateKey = own ? e.OwnKeys[0] : GedcomKey("E003");
    const GedcomKey timeKey = own ? e.OwnKeys[1] : GedcomKey("E005");
    const GedcomKey placeKey = own ? e.OwnKeys[2] : GedcomKey("E006");
    const bool timed = e.Time != 0 && GedcomTagPresent(timeKey);
    const bool written = e.Year != 0 || e.MonthDay != 0 || timed || !IsBlank(e.Place) ||
                         (e.DeathRules && e.Qualifier != 0);
    if (!written) return;
    const bool dated = DateWritten(e, dialect);
    SetGedcomLevel(1);
    // An event of neither date nor place stands as its bare line.
    if (!own && !WriteExportLine(e.BlockKey)) return;
    if (!own) SetGedcomLevel(2);
    const char mark = e.Qualifier != 0 ? GetQualifierMark(e.MarkCode) : ' ';
    // A person's doubt mark stands for about, as the import reads ABT into it.
    const char dateMark = mark == '?' ? kAboutMark : mark;
    bool markWritten = false;
    if (dated) {
        GedcomShortText date = QualifiedExportDateText(e.MonthDay, e.Year, dateMark);
        if (dialect == 3) date.Append((e.Qualifier & e.UncertainBit) != 0 ? 'A' : ' ');
        if (dialect == 4) date.Append(mark);
        WriteExportLine(dateKey, date);
        if (dialect != 3 && dialect != 4 && !GedcomWrites55() && e.Qualifier != 0)
            markWritten = WriteExportLine("E004", QualifierNumber(mark));
        markWritten = markWritten || dialect == 4 || (dialect == 3 && mark == '?') ||
                      DateTextHoldsMark(dateMark);
    }
    // A mark of no date, or one the dialect has no form for (a sure date in GEDCOM 5.5), stays
    // behind.
    if (mark != ' ' && !markWritten) CountUnwrittenExportValue();
    if (e.Time >= 1) {
        // GEDCOM 5.5 gives the time under the date it belongs to.
        const bool underDate = GedcomWrites55() && dated;
        if (underDate) SetGedcomLevel(3);
        WriteExportLine(timeKey, ExportTimeText(e.Time));
        if (underDate) SetGedcomLevel(2);
    }
    WriteExportPlace(placeKey, e.Place);
    SetGedcomLevel(1);
}

void WriteOwnLinks(const GedcomExportRun& run, const PersonPointerRecord& p,
                   const PersonRecord& person) {
    const auto pointer = [&run](GedcomKey key, std::int16_t stored, std::string_view mark) {
        const std::int32_t n = NumberOf(stored);
        if (run.ValidPerson(n)) WriteExportLine(key, run.PersonPointer(n).Append(mark));
    };
    const auto markOf = [](std::string_view code) {
        const char mark = GetQualifierMark(code);
        return mark == ' ' ? std::string() : std::string(1, mark);
    };
    pointer("I051", p.Father, markOf(kFatherLinkMark));
    pointer("I053", p.Mother, markOf(kMotherLinkMark));
    pointer("I052", p.NextSiblingViaFather, "");
    pointer("I054", p.NextSiblingViaMother, "");
    pointer("I050", p.FirstChild, "");
    if (!run.Option(gdex::kFamilies)) return;
    const std::int32_t family = run.FamilyNumberOf(person.FirstFamily);
    if (run.ValidFamily(family)) WriteExportLine("I041", run.FamilyPointer(family));
}

// GEDCOM 5.5.1 places an adoption by one parent as an adoption event that names the family
// and that parent; it goes before the family line, where readers (Gramps) take it.
void WriteAdoptionEvent(std::string_view familyPointer, std::uint8_t qualifierBits) {
    const std::string_view adoption = AdoptionText(qualifierBits);
    if (adoption.empty() || adoption == "BOTH" || !WriteExportLine("I045")) return;
    SetGedcomLevel(2);
    WriteExportLine("I044", familyPointer);
    SetGedcomLevel(3);
    WriteExportLine("I045", adoption);
    SetGedcomLevel(1);
}

void WriteChildOfFamily(const GedcomExportRun& run, const PersonPointerRecord& p) {
    const std::int32_t family = NumberOf(p.ChildFamily);
    if (!run.ValidFamily(family)) return;
    const std::int16_t dialect = Gedcom().GedcomDialect;
    if (dialect != 3) {
        if (dialect == 1) WriteAdoptionEvent(run.FamilyPointer(family), p.QualifierBits);
        if (!WriteExportLine("I044", run.FamilyPointer(family))) return;
        // An adoption by both parents is the pedigree of the family line.
        if (dialect == 1 && AdoptionText(p.QualifierBits) == "BOTH") {
            SetGedcomLevel(2);
            WriteExportSlotLine(kGedcomPediSlot, "adopted");
        }
    } else {
        if (!WriteExportLine("I044")) return;
        SetGedcomLevel(2);
        WriteExportLine("I001", run.FamilyPointer(family));
        if ((p.QualifierBits & kFatherNotNatural) != 0) WriteExportLine(kGedcomFatherAdoptionKey);
        if ((p.QualifierBits & kMotherNotNatural) != 0) WriteExportLine(kGedcomMotherAdoptionKey);
    }
    SetGedcomLevel(1);
}

void WriteSpouseFamilies(const GedcomExportRun& run, std::int32_t n, const PersonPointerRecord& p) {
    std::int32_t family = NumberOf(p.SpouseFamily);
    if (Gedcom().GedcomDialect == 3) {
        if (!run.ValidFamily(family) || !WriteExportLine("I040")) return;
        SetGedcomLevel(2);
        WriteExportLine("I001", run.FamilyPointer(family));
        SetGedcomLevel(1);
        return;
    }
    for (std::int32_t steps = 0; run.ValidFamily(family) && steps < run.GedcomFamilySequence;
         ++steps) {
        WriteExportLine("I040", run.FamilyPointer(family));
        const FamilyPointerRecord f = ReadFamilyPointerRecord(family);
        family = NumberOf(NumberOf(f.Husband) == n ? f.HusbandNextFamily : f.WifeNextFamily);
    }
}

// Dialect 3: the next sibling with the same father and mother.
void WriteNextFullSibling(const GedcomExportRun& run, const PersonPointerRecord& p) {
    const bool viaFather = p.Father != 0;
    if (!viaFather && p.Mother == 0) return;
    std::int32_t sibling = NumberOf(viaFather ? p.NextSiblingViaFather : p.NextSiblingViaMother);
    for (std::int32_t steps = 0; run.ValidPerson(sibling) && steps < run.GedcomPersonSequence;
         ++steps) {
        const PersonPointerRecord s = ReadPersonPointerRecord(sibling);
        if (s.Father == p.Father && s.Mother == p.Mother) {
            if (!WriteExportLine("I048")) return;
            SetGedcomLevel(2);
            WriteExportLine("I049", run.PersonPointer(sibling));
            SetGedcomLevel(1);
            return;
        }
        sibling = NumberOf(viaFather ? s.NextSiblingViaFather : s.NextSiblingViaMother);
    }
}

void WriteStandardLinks(const GedcomExportRun& run, std::int32_t n, const PersonPointerRecord& p) {
    WriteChildOfFamily(run, p);
    WriteSpouseFamilies(run, n, p);
    if (Gedcom().GedcomDialect == 3) WriteNextFullSibling(run, p);
}

}  // namespace

void WriteGedcomIndividual(GedcomExportRun& run, std::int32_t n) {
    const PersonPointerRecord p = ReadPersonPointerRecord(n);
    const std::int32_t id = DecodeRecordNumber(p.Person);
    if (id < 1 || id > run.PersonCount || !ReadPersonRecord(p.Person)) return;
    // The record stays the store's current person while its lines are written: they read no
    // other person.
    const PersonRecord& person = Store().CurrentPerson;
    SetGedcomLevel(0);
    Gedcom().GedcomCounterIndex = kIndividualsCounter;
    CountGedcomItem();
    WriteExportLine("I000", {}, run.PersonPointer(n));
    SetGedcomLevel(1);
    WriteExportLine("I001", GedcomShortText().AppendNumber(id));
    WriteExportLine("I010", NameValue(run, person));
    if ((person.StatusBits & kOwnSurname) != 0) WriteExportLine("I011", "Y");
    if (static_cast<unsigned char>(person.Sex) > ' ')
        WriteExportLine("I015", std::string_view(&person.Sex, 1));

    const ExportPlaces places = ReadExportPlaces(run, person.PlaceRecord, kOwnerPerson);
    WriteLifeEvent({person.BirthYear,
                    person.BirthMonthDay,
                    person.BirthTime,
                    static_cast<std::uint8_t>(person.QualifierBits & kBirthQualifierBits),
                    0x10,
                    kBirthDateMark,
                    "I020",
                    {"I021", "I023", "I025"},
                    places.First,
                    false});
    WriteLifeEvent({person.DeathYear,
                    person.DeathMonthDay,
                    person.DeathTime,
                    static_cast<std::uint8_t>(person.QualifierBits & kDeathQualifierBits),
                    0x40,
                    kDeathDateMark,
                    "I030",
                    {"I031", "I033", "I035"},
                    places.Second,
                    true});

    if (GedcomOwnDialect())
        WriteOwnLinks(run, p, person);
    else
        WriteStandardLinks(run, n, p);

    WriteExportNotes(run, person.NotesHead, "N000", "N001");
    WriteExportAddresses(run, person.AddressHead, 1);
    WriteGedcomEventsAndLifeRecords(run, person);
    SetGedcomLevel(0);
}

}  // namespace jqv
