// The checks of one selected person in data validation: the person's own dates, sex and age, the
// parents' ages and sexes, the families with their dates, spouses and addresses, the children's
// other parents and surnames, and the dates of the person's addresses, items and events.

#include <algorithm>
#include <cstdlib>

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "core/Soundex.h"
#include "store/AddressStore.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "utilities/DataValidationRun.h"
#include "utilities/DatePlausibility.h"
#include "utilities/PointerRun.h"
#include "utilities/SexCodeFile.h"
#include "utilities/ValidationErrors.h"

namespace jqv {

namespace {

// Categories and error words.
constexpr std::int16_t kDateCategory = 1;
constexpr std::int16_t kAgeCategory = 2;
constexpr std::int16_t kMarriageAgeCategory = 3;
constexpr std::int16_t kParentAgeCategory = 4;
constexpr std::int16_t kOtherParentCategory = 5;
constexpr std::int16_t kBlankMarriageCategory = 6;
constexpr std::int16_t kSurnameCategory = 7;
constexpr std::int16_t kSexCategory = 8;
constexpr std::int16_t kParentSexCategory = 9;
// Error words are finer than categories: kAgeCategory covers kBadAge and kBadAgeGap, and
// kSexCategory covers kBadSexCode and kSameSexSpouses.
enum ErrorWord : std::int16_t {
    kBadDate = 1,
    kBadAge = 2,
    kBadMarriageAge = 3,
    kBadAgeGap = 4,
    kBadParentAge = 5,
    kOtherParentNotSpouse = 6,
    kBlankMarriage = 7,
    kSurnameDiffers = 8,
    kBadSexCode = 9,
    kBadParentSex = 10,
    kSameSexSpouses = 11,
};

// As a record's first year this value is an error in itself; a death year this high leaves the age
// unchecked.
constexpr std::int16_t kUnknownYear = 9999;
constexpr std::size_t kMostFamilies = 50;
constexpr std::uint8_t kFatherNotNatural = 1;
// Indexes into DateWords, so they follow DT1 to DT4.
constexpr int kFirstDate = 1, kSecondDate = 2, kBirthDate = 3, kDeathDate = 4;

SharedState& S() {
    return state();
}

void SetMvar(std::string text) {
    S().MessageVars.MVAR = std::move(text);
}

// Replaces the setup name that RunDataValidation put into the same variable.
void SetSubject(std::string text) {
    S().MessageVars.SUBJECT = std::move(text);
}

// A result of 0 means no usable year: the id is outside the table, the person could not be read,
// or the record holds no year.
std::int16_t BirthYearOf(const DataRun& run, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < run.BirthYears.size()
               ? run.BirthYears[static_cast<std::size_t>(id)]
               : std::int16_t{0};
}

// Id 0, which stands for no spouse, is not selected whatever its flag holds.
bool Selected(std::int32_t id) {
    const std::vector<std::int16_t>& flags = S().Selection.SelectionFlags;
    return id > 0 && static_cast<std::size_t>(id) < flags.size() &&
           flags[static_cast<std::size_t>(id)] != 0;
}

// Turns a stored link into a usable number. An empty link and one past the highest record both
// give 0, so the chain loops need a single end test; with a highest record of 500, a decoded 501
// gives 0.
std::int32_t InRange(std::int16_t stored, std::int32_t highest) {
    const std::int32_t n = DecodeRecordNumber(stored);
    return n >= 1 && n <= highest ? n : 0;
}

// A date error: [SUBJECT] the record kind, the address word and the date word.
void ReportDateError(const DataRun& run, int kind, bool address, int dateWord) {
    // Each word brings its own trailing blank, so no separators are added and a missing word
    // leaves no gap.
    SetSubject(run.KindWords[static_cast<std::size_t>(kind)] + (address ? run.AddressWord : "") +
               run.DateWords[static_cast<std::size_t>(dateWord)]);
    ReportDataError(kDateCategory, kBadDate);
}

// The verdict comes back in LastStatus, -1 for a plausible date, and must be read before another
// call overwrites it.
bool Implausible(std::int16_t mmdd, std::int16_t year) {
    CheckDatePlausible(mmdd, year);
    return S().LastStatus != -1;
}

// The first and second date of a record (an event has no second one).
void CheckRecordDates(const DataRun& run, int kind, bool address, std::int16_t mmdd1,
                      std::int16_t year1, std::int16_t mmdd2, std::int16_t year2, bool second) {
    if (Implausible(mmdd1, year1) || year1 == kUnknownYear) {
        SetMvar(FormatDateNumeric(mmdd1, year1));
        ReportDateError(run, kind, address, kFirstDate);
    }
    if (!second) return;
    // A second year before the first is an error even when both dates are plausible: 1950 followed
    // by 1948 is reported. A second year of 0 skips that comparison, and months are not compared.
    if (Implausible(mmdd2, year2) || (year2 > 0 && year2 < year1)) {
        SetMvar(FormatDateNumeric(mmdd2, year2));
        ReportDateError(run, kind, address, kSecondDate);
    }
}

// The from and to dates of each address of a chain.
void CheckAddressChain(DataRun& run, int kind, RecordNumber head) {
    // A new walk number makes the marks of earlier chains stale without clearing the table.
    run.AddressWalks.Begin();
    std::int32_t n = InRange(head, run.A);
    while (n != 0 && !run.AddressWalks.Met(n)) {
        const bool read = ReadAddressRecord(EncodeRecordNumber(n));
        const AddressRecordPrefix a = Store().CurrentAddressPrefix;
        // An unreadable record or one of another type ends the chain without an error line.
        if (!read || a.RecordType != kAddressRecordType) return;
        CheckRecordDates(run, kind, true, a.FromMonthDay, a.FromYear, a.ToMonthDay, a.ToYear, true);
        n = InRange(a.Next, run.A);
    }
}

// A misc record of the expected type (an event of either event type); false otherwise.
bool ReadMiscOfType(std::int32_t n, std::uint8_t type) {
    if (!ReadMiscRecord(EncodeRecordNumber(n))) return false;
    const std::uint8_t read = Store().CurrentMiscPrefix.RecordType;
    return read == type || (type == kEventType && read == kSecondEventType);
}

void CheckItemChain(DataRun& run, int kind, std::uint8_t type, RecordNumber head) {
    run.MiscWalks.Begin();
    std::int32_t n = InRange(head, run.M);
    while (n != 0 && !run.MiscWalks.Met(n) && ReadMiscOfType(n, type)) {
        const MiscItemHeader item = Store().CurrentMiscItem;
        CheckRecordDates(run, kind, false, item.Date1MonthDay, item.Date1Year, item.Date2MonthDay,
                         item.Date2Year, true);
        // This walk runs inside the item walk. Addresses and misc records have separate mark
        // tables, so the outer walk keeps its place.
        if (run.Checks.AddressDates) CheckAddressChain(run, kind, item.AddressHead);
        n = InRange(item.Next, run.M);
    }
}

void CheckEventChain(DataRun& run, RecordNumber head) {
    run.MiscWalks.Begin();
    std::int32_t n = InRange(head, run.M);
    // Met is asked before the read, so a chain that loops back ends without checking a member
    // twice.
    while (n != 0 && !run.MiscWalks.Met(n) && ReadMiscOfType(n, kEventType)) {
        const EventRecord event = Store().CurrentEvent;
        // The zeros only fill the parameters of the second date, which the final false keeps from
        // being checked.
        CheckRecordDates(run, datakind::kEvent, false, event.MonthDay, event.Year, 0, 0, false);
        n = InRange(event.Next, run.M);
    }
}

// The person's own values that the checks compare with.
struct Subject {
    std::int32_t Id = 0;
    // A copy, because CheckChildren reads the children into the same CurrentPerson.
    PersonRecord Record;
    std::int32_t Father = 0, Mother = 0;
    // Stays blank unless CheckPersonData computes it, which it does for a male with a child link
    // when surnames are compared by Soundex.
    std::string SurnameCode = std::string(4, ' ');
    bool IsMale(const DataRun& run) const { return Record.Sex == run.Male; }
};

void CheckOwnDates(const DataRun& run, const Subject& p) {
    const PersonRecord& r = p.Record;
    if (Implausible(r.BirthMonthDay, r.BirthYear)) {
        SetSubject(run.DateWords[kBirthDate]);
        ReportDataError(kDateCategory, kBadDate);
    }
    // A death year before the birth year is an error even when the date itself is plausible. With
    // no death year, 0, that comparison is skipped.
    if (Implausible(r.DeathMonthDay, r.DeathYear) ||
        (r.DeathYear > 0 && r.DeathYear < r.BirthYear)) {
        SetMvar(FormatDateNumeric(r.DeathMonthDay, r.DeathYear));
        SetSubject(run.DateWords[kDeathDate]);
        ReportDataError(kDateCategory, kBadDate);
    }
}

void CheckSexCode(const DataRun& run, const Subject& p) {
    const char sex = p.Record.Sex;
    // The accepted codes come from the gender table or its fallbacks, so a blank sex is an error
    // unless it is one of them.
    if (sex == run.Male || sex == run.Female || sex == run.ThirdSex) return;
    SetMvar(std::string(1, sex));
    ReportDataError(kSexCategory, kBadSexCode);
}

void CheckParentSex(const std::string& word, std::int32_t parent, char expected) {
    if (parent <= 0) return;
    // Read from the codes the pre-pass wrote, which also cover parents who are not selected.
    const char sex = ReadSexCode(parent);
    if (sex == expected) return;
    SetSubject(word);
    SetMvar(std::string(1, sex));
    ReportDataError(kParentSexCategory, kBadParentSex);
}

void CheckAge(const DataRun& run, const Subject& p) {
    const std::int16_t b = p.Record.BirthYear;
    const std::int16_t d = p.Record.DeathYear;
    if (b <= 0 || d >= kUnknownYear) return;
    // Without a death year the age is taken at the current year. With current year 2000, birth
    // year 1880 and a limit of 110, the age of 120 is reported. A death year before the birth year
    // gives a negative age, which is reported too.
    const std::int32_t age = d < 1 ? run.CurrentYear - b : std::int32_t{d} - b;
    if (age >= 0 && age <= run.Checks.HighestAge) return;
    SetNvar(1, age);
    ReportDataError(kAgeCategory, kBadAge);
}

void CheckParentAge(const DataRun& run, const Subject& p, const std::string& word,
                    std::int32_t parent) {
    const std::int16_t entry = BirthYearOf(run, parent);
    if (entry == 0) return;
    // A year stored as negative counts by its absolute value: birth year 1950 and a parent's entry
    // of -1940 give an age of 10.
    const std::int32_t age = std::int32_t{p.Record.BirthYear} - std::abs(std::int32_t{entry});
    if (age >= run.Checks.LowestParentAge && age <= run.Checks.HighestParentAge) return;
    SetSubject(word);
    SetNvar(1, age);
    ReportDataError(kParentAgeCategory, kBadParentAge);
}

// One filled field, even just a note or an address, keeps the family from counting as blank. A
// spouse link out of range has already become 0 and counts as no spouse.
bool BlankFamily(const FamilyRecord& f, std::int32_t spouse) {
    return spouse == 0 && f.MarriageMonthDay == 0 && f.MarriageYear == 0 && f.EndMonthDay == 0 &&
           f.EndYear == 0 && f.PlaceRecord == 0 && f.NotesHead == 0 && f.AddressHead == 0;
}

// One family of the person's chain, at its position (from 1).
void CheckFamily(DataRun& run, const Subject& p, const FamilyRecord& f, std::int32_t spouse,
                 std::int32_t position) {
    const DataChecks& c = run.Checks;
    const std::int16_t b = p.Record.BirthYear;
    const std::int16_t s = BirthYearOf(run, spouse);
    if (c.FamilyDates)
        CheckRecordDates(run, datakind::kFamily, false, f.MarriageMonthDay, f.MarriageYear,
                         f.EndMonthDay, f.EndYear, true);
    if (c.BlankMarriages && BlankFamily(f, spouse)) {
        SetNvar(1, position);
        ReportDataError(kBlankMarriageCategory, kBlankMarriage);
    }
    // Both years must be known. Birth year 1900 and marriage year 1912 give 12, an error if the
    // lowest marriage age is 14.
    if (c.MarriageAges && b > 0 && f.MarriageYear > 0) {
        const std::int32_t age = std::int32_t{f.MarriageYear} - b;
        if (age < c.LowestMarriageAge || age > c.HighestMarriageAge) {
            SetNvar(1, spouse);
            SetNvar(2, age);
            ReportDataError(kMarriageAgeCategory, kBadMarriageAge);
        }
    }
    // Each selected couple once, when the lower id is checked.
    if (spouse >= p.Id || !Selected(spouse)) {
        // For selected spouses 10 and 20 this is reached while 10 is checked and not again at 20.
        // If 10 is not selected, 20 gets here instead, or the couple would be missed.
        if (c.SpouseAgeGaps && b > 0 && s > 0) {
            const std::int32_t gap = std::abs(std::int32_t{b} - s);
            if (gap > c.LargestAgeGap) {
                SetNvar(1, spouse);
                SetNvar(2, gap);
                ReportDataError(kAgeCategory, kBadAgeGap);
            }
        }
        // Spouse 0 gets past the outer condition too, so it is ruled out before a sex code is
        // looked up.
        if (c.SpouseSexes && spouse > 0 && ReadSexCode(spouse) == p.Record.Sex) {
            SetNvar(1, spouse);
            ReportDataError(kSexCategory, kSameSexSpouses);
        }
    }
    if (c.AddressDates) CheckAddressChain(run, datakind::kFamily, f.AddressHead);
}

// The family chain, at most 50 families; the spouses go into the spouse list.
void CheckFamilies(DataRun& run, const Subject& p) {
    run.Spouses.clear();
    if (!run.Checks.FamilyChecks()) return;
    std::int32_t n = InRange(p.Record.FirstFamily, run.M);
    run.MiscWalks.Begin();
    while (n != 0 && run.Spouses.size() < kMostFamilies) {
        if (run.MiscWalks.Met(n) || !ReadMiscOfType(n, kFamilyType)) break;
        const FamilyRecord f = Store().CurrentFamily;
        // The person's side in the family decides both who the spouse is and which next link to
        // follow. The other side's link would lead into the spouse's own chain of families.
        const bool first = DecodeRecordNumber(f.FirstSpouse) == p.Id;
        const std::int32_t spouse = PersonIdOf(run, first ? f.SecondSpouse : f.FirstSpouse);
        // A family without a spouse adds 0, which later lets a child with an unknown other parent
        // pass.
        run.Spouses.push_back(spouse);
        // The list has just grown, so its size is this family's position counted from 1.
        CheckFamily(run, p, f, spouse, static_cast<std::int32_t>(run.Spouses.size()));
        n = InRange(first ? f.FirstSpouseNextFamily : f.SecondSpouseNextFamily, run.M);
    }
}

bool SurnamesDiffer(const DataRun& run, const Subject& p, const PersonRecord& child) {
    // Without Soundex the stored surnames must match exactly.
    if (!run.Checks.SoundexSurnames) return child.Surname != p.Record.Surname;
    std::string code(4, ' ');
    ComputeSoundex(child.Surname, code);
    return code != p.SurnameCode;
}

// The child chain: each child's other parent among the spouses, and the father's surname.
void CheckChildren(DataRun& run, const Subject& p) {
    const DataChecks& c = run.Checks;
    // Surnames are compared for a male person only; for others the chain is walked just for the
    // other-parent check.
    const bool surnames = c.FatherSurnames && p.IsMale(run);
    if (!c.OtherParentCheck() && !surnames) return;
    run.PersonWalks.Begin();
    std::int32_t child = PersonIdOf(run, p.Record.FirstChild);
    while (child != 0 && !run.PersonWalks.Met(child) &&
           ReadPersonRecord(static_cast<RecordNumber>(child))) {
        const PersonRecord r = Store().CurrentPerson;
        // The child's number and the parent word are set ahead of both tests, because either
        // report may follow.
        SetNvar(1, child);
        const bool viaFather = DecodeRecordNumber(r.Father) == p.Id;
        const std::int32_t other = PersonIdOf(run, viaFather ? r.Mother : r.Father);
        SetMvar(viaFather ? run.MotherWord : run.FatherWord);
        // With 1 an unknown other parent passes; with 4 it is an error unless a family without a
        // spouse put 0 in the list. With 4 and the spouses 0 and 20, children by 20 or by an
        // unknown parent pass, and a child by 30 is reported.
        if (c.OtherParent == 4 || (c.OtherParent == 1 && other != 0)) {
            if (std::find(run.Spouses.begin(), run.Spouses.end(), other) == run.Spouses.end())
                ReportDataError(kOtherParentCategory, kOtherParentNotSpouse);
        }
        // The qualifier bit exempts the child from the surname comparison but not from the
        // other-parent check above.
        if (surnames && (r.QualifierBits & kFatherNotNatural) == 0 && SurnamesDiffer(run, p, r))
            ReportDataError(kSurnameCategory, kSurnameDiffers);
        child = PersonIdOf(run, viaFather ? r.NextSiblingViaFather : r.NextSiblingViaMother);
    }
}

void CheckRecordChains(DataRun& run, const PersonRecord& r) {
    // The order is fixed, because the index gives both the record kind and the expected type: the
    // military chain, index 2, gets kind 5 and type kEducationType + 2.
    const RecordNumber heads[] = {r.EducationHead, r.OccupationHead, r.MilitaryHead, r.MedicalHead};
    for (int i = 0; i < 4; ++i)
        CheckItemChain(run, datakind::kEducation + i, static_cast<std::uint8_t>(kEducationType + i),
                       heads[i]);
    CheckEventChain(run, r.EventsHead);
}

}  // namespace

std::int32_t PersonIdOf(const DataRun& run, std::int16_t stored) {
    return InRange(stored, run.P);
}

// The order of steps matters: CheckFamilies fills the spouse list that CheckChildren searches. A
// person who cannot be read is passed over without an error line.
void CheckPersonData(DataRun& run, std::int32_t id) {
    const DataChecks& c = run.Checks;
    if (!ReadPersonRecord(static_cast<RecordNumber>(id))) return;
    Subject p;
    p.Id = id;
    p.Record = Store().CurrentPerson;
    p.Father = PersonIdOf(run, p.Record.Father);
    p.Mother = PersonIdOf(run, p.Record.Mother);
    if (c.FatherSurnames && c.SoundexSurnames && p.IsMale(run) && p.Record.FirstChild != 0)
        ComputeSoundex(p.Record.Surname, p.SurnameCode);
    if (c.PersonDates) CheckOwnDates(run, p);
    if (c.SexCodes) CheckSexCode(run, p);
    if (c.ParentSexes) {
        CheckParentSex(run.FatherWord, p.Father, run.Male);
        CheckParentSex(run.MotherWord, p.Mother, run.Female);
    }
    if (c.Ages) CheckAge(run, p);
    // An unknown birth year of 0 would give ages such as 0 - 1900 = -1900, so it is ruled out
    // before the parents are compared.
    if (c.ParentAges && p.Record.BirthYear > 0) {
        CheckParentAge(run, p, run.FatherWord, p.Father);
        CheckParentAge(run, p, run.MotherWord, p.Mother);
    }
    // Both branches renew the spouse list. Left alone, it would still hold the previous person's
    // spouses when the children are checked.
    if (p.Record.FirstFamily != 0)
        CheckFamilies(run, p);
    else
        run.Spouses.clear();
    CheckChildren(run, p);
    // CheckChildren may have left a child in CurrentPerson, so the person is read again before the
    // remaining chains are followed; if that fails, they are skipped.
    if (!ReadPersonRecord(static_cast<RecordNumber>(id))) return;
    const PersonRecord again = Store().CurrentPerson;
    if (c.AddressDates) CheckAddressChain(run, datakind::kPerson, again.AddressHead);
    if (c.RecordDates) CheckRecordChains(run, again);
}

}  // namespace jqv
