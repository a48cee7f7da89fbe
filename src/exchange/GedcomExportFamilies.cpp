// The FAM records of a GEDCOM export: spouses, children, marriage and its end in the form of
// the dialect, notes and addresses.

#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "exchange/ChainRecordReads.h"
#include "exchange/GedcomExportBlocks.h"
#include "exchange/GedcomExportRecords.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomExportValues.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kFamiliesCounter = 3;

bool Blank(std::string_view text) {
    return IsBlank(text);
}

// A spouse line: the pointer on the line itself, or in dialect 3 under it with the spouse's
// next family.
void WriteSpouse(const GedcomExportRun& run, GedcomKey key, std::int16_t spouse,
                 std::int16_t nextFamily) {
    const std::int32_t n = NumberOf(spouse);
    if (!run.ValidPerson(n)) return;
    if (Gedcom().GedcomDialect != 3) {
        WriteExportLine(key, run.PersonPointer(n));
        return;
    }
    if (!WriteExportLine(key)) return;
    SetGedcomLevel(2);
    WriteExportLine("F011", run.PersonPointer(n));
    const std::int32_t next = NumberOf(nextFamily);
    if (run.ValidFamily(next)) WriteExportLine("F012", run.FamilyPointer(next));
    SetGedcomLevel(1);
}

// The children of the couple along the chain parent's child links (dialects 1 and 2), or the
// first child alone (dialect 3).
void WriteChildren(const GedcomExportRun& run, const FamilyPointerRecord& f) {
    const std::int16_t dialect = Gedcom().GedcomDialect;
    std::int32_t child = NumberOf(f.FirstChild);
    if (!run.ValidPerson(child)) return;
    if (dialect == 3) {
        if (!WriteExportLine("F040")) return;
        SetGedcomLevel(2);
        WriteExportLine("F041", run.PersonPointer(child));
        SetGedcomLevel(1);
        return;
    }
    const std::int32_t husband = NumberOf(f.Husband);
    const std::int32_t wife = NumberOf(f.Wife);
    const std::int32_t chainParent = husband != 0 ? husband : wife;
    for (std::int32_t steps = 0; run.ValidPerson(child) && steps < run.GedcomPersonSequence;
         ++steps) {
        const PersonPointerRecord c = ReadPersonPointerRecord(child);
        const std::int32_t father = NumberOf(c.Father);
        const std::int32_t mother = NumberOf(c.Mother);
        // The couple's children in either role, as the child links of the numbering found them.
        if ((father == husband && mother == wife) || (father == wife && mother == husband)) {
            WriteExportLine("F040", run.PersonPointer(child));
            const std::string_view adoption = AdoptionText(c.QualifierBits);
            if (dialect == 2 && !adoption.empty()) {
                SetGedcomLevel(2);
                WriteExportLine("F042", adoption);
                SetGedcomLevel(1);
            }
        }
        if (father == chainParent)
            child = NumberOf(c.NextSiblingViaFather);
        else if (mother == chainParent)
            child = NumberOf(c.NextSiblingViaMother);
        else
            child = 0;
    }
}

bool EndDateWritten(const FamilyRecord& f) {
    return f.EndMonthDay > 0 || (f.EndYear >= 1 && f.EndYear <= 9998);
}

void WriteOwnMarriage(const FamilyRecord& f, const ExportPlaces& places) {
    WriteExportValue("F021", f.Status);
    if (DateGiven(f.MarriageYear, f.MarriageMonthDay))
        WriteExportLine("F022", ExportDateText(f.MarriageMonthDay, f.MarriageYear));
    WriteExportPlace("F024", places.First);
    WriteExportValue("F027", f.EndStatus);
    if (DateGiven(f.EndYear, f.EndMonthDay))
        WriteExportLine("F028", ExportDateText(f.EndMonthDay, f.EndYear));
    WriteExportPlace("F029", places.Second);
}

// An event block at level 1 with its lines at level 2; nothing when its tag is absent.
template <typename Lines>
void WriteBlock(GedcomKey key, Lines&& lines) {
    SetGedcomLevel(1);
    if (!WriteExportLine(key)) return;
    SetGedcomLevel(2);
    lines();
    SetGedcomLevel(1);
}

// An end status that begins with "DIVORCE" in any mix of capitals and small letters. A blank
// one, as most are, upper-cases to nothing.
bool EndsInDivorce(const FamilyRecord& f) {
    return !Blank(f.EndStatus) && TranslateToUpper(Fit(f.EndStatus, 7)) == "DIVORCE";
}

// The divorce block with the end date and place. GEDCOM 5.5 keeps an end status other than the
// word the import gives a divorce as the divorce's type.
void WriteDivorce(const FamilyRecord& f, const ExportPlaces& places) {
    WriteBlock("F025", [&] {
        if (GedcomWrites55() && RTrimView(f.EndStatus) != kGedcomDivorcedStatus)
            WriteExportLine("E001", f.EndStatus);
        if (EndDateWritten(f)) WriteExportLine("E003", ExportDateText(f.EndMonthDay, f.EndYear));
        WriteExportPlace("E006", places.Second);
    });
}

// A family whose status says a marriage took place: any status but none and the word the
// import gives a family made only to hold its children.
bool HeldAsMarried(const FamilyRecord& f) {
    const std::string status = TranslateToUpper(RTrimView(f.Status));
    return !status.empty() && status != TranslateToUpper(kGedcomParentRecordStatus);
}

// The marriage of a married family under the key: its line stands bare when neither date nor
// place is known, which a reader takes as a marriage of no known date or place.
template <typename Lines>
void WriteMarriageBlock(GedcomKey key, const FamilyRecord& f, const ExportPlaces& places,
                        Lines&& lines) {
    const bool dated = DateGiven(f.MarriageYear, f.MarriageMonthDay);
    if (dated || !Blank(places.First) || HeldAsMarried(f)) WriteBlock(key, lines);
}

void WriteMarriageDateAndPlace(const FamilyRecord& f, const ExportPlaces& places) {
    if (DateGiven(f.MarriageYear, f.MarriageMonthDay))
        WriteExportLine("E003", ExportDateText(f.MarriageMonthDay, f.MarriageYear));
    WriteExportPlace("E006", places.First);
}

// GEDCOM 5.5: the marriage with its type (an event of that type where the tag column has no
// marriage tag), and its end.
void WriteMarriageEvents(const FamilyRecord& f, const ExportPlaces& places) {
    WriteMarriageBlock(GedcomTagPresent("F020") ? GedcomKey("F020") : GedcomKey("E000"), f, places,
                       [&] {
                           WriteExportValue("E001", f.Status);
                           WriteMarriageDateAndPlace(f, places);
                       });
    if (EndsInDivorce(f)) return WriteDivorce(f, places);
    const bool ended =
        DateGiven(f.EndYear, f.EndMonthDay) || !Blank(f.EndStatus) || !Blank(places.Second);
    if (!ended) return;
    WriteBlock("E000", [&] {
        WriteExportLine("E001", "TERM");
        WriteExportValue("E001", f.EndStatus);
        if (EndDateWritten(f)) WriteExportLine("E003", ExportDateText(f.EndMonthDay, f.EndYear));
        WriteExportPlace("E006", places.Second);
    });
}

// Dialects 2 and 3: the marriage without its status, and a divorce.
void WriteMarriageAndDivorce(const FamilyRecord& f, const ExportPlaces& places) {
    WriteMarriageBlock("F020", f, places, [&] { WriteMarriageDateAndPlace(f, places); });
    if (!EndsInDivorce(f)) return;
    if (GedcomTagPresent("F025"))
        WriteDivorce(f, places);
    else
        WriteExportLine("F026", "Y");
}

void WriteMarriage(const GedcomExportRun& run, const FamilyRecord& f) {
    const ExportPlaces places = ReadExportPlaces(run, f.PlaceRecord, kOwnerFamily);
    SetGedcomLevel(1);
    const std::int16_t dialect = Gedcom().GedcomDialect;
    if (GedcomOwnDialect())
        WriteOwnMarriage(f, places);
    else if (dialect == 1)
        WriteMarriageEvents(f, places);
    else
        WriteMarriageAndDivorce(f, places);
    SetGedcomLevel(1);
}

}  // namespace

void WriteGedcomFamily(GedcomExportRun& run, std::int32_t n) {
    Gedcom().GedcomCounterIndex = kFamiliesCounter;
    CountGedcomItem();
    const FamilyPointerRecord f = ReadFamilyPointerRecord(n);
    FamilyRecord family;
    // The numbering read the family record already: a record it could not take has none here.
    const bool recorded = ReadChainMiscRecord(f.FamilyRecord, kFamilyType);
    if (recorded) family = Store().CurrentFamily;
    SetGedcomLevel(0);
    WriteExportLine("F000", {}, run.FamilyPointer(n));
    SetGedcomLevel(1);
    if (f.FamilyRecord == 0) WriteExportLine("F001");
    WriteSpouse(run, "F010", f.Husband, f.HusbandNextFamily);
    WriteSpouse(run, "F015", f.Wife, f.WifeNextFamily);
    if (GedcomOwnDialect()) {
        const std::int32_t husbandNext = NumberOf(f.HusbandNextFamily);
        const std::int32_t wifeNext = NumberOf(f.WifeNextFamily);
        if (run.ValidFamily(husbandNext)) WriteExportLine("F030", run.FamilyPointer(husbandNext));
        if (run.ValidFamily(wifeNext)) WriteExportLine("F031", run.FamilyPointer(wifeNext));
    }
    WriteChildren(run, f);
    if (recorded) {
        WriteMarriage(run, family);
        WriteExportNotes(run, family.NotesHead, "F090", "F091");
        WriteExportAddresses(run, family.AddressHead, 1);
    }
    SetGedcomLevel(0);
}

}  // namespace jqv
