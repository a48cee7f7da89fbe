#include "store/PersonTexts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "core/CutNumbers.h"
#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "platform/Text.h"
#include "store/AddressStore.h"
#include "store/ChainWalk.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// A two-bit field of the qualifier byte with the marks of its values 1 and 2.
struct QualifierField {
    std::string_view code;
    int shift;
    char markOne;
    char markTwo;
};

constexpr std::array<QualifierField, 4> kQualifierFields = {{
    {kFatherLinkMark, 0, '*', '?'},
    {kMotherLinkMark, 2, '*', '?'},
    {kBirthDateMark, 4, '?', '!'},
    {kDeathDateMark, 6, '?', '!'},
}};

const QualifierField* FindQualifierField(std::string_view code) {
    for (const QualifierField& field : kQualifierFields)
        if (field.code == code) return &field;
    return nullptr;
}

// The mark of a field in a qualifier byte.
char MarkOf(const QualifierField& field, std::uint8_t bits) {
    switch ((bits >> field.shift) & 3) {
        case 1:
            return field.markOne;
        case 2:
            return field.markTwo;
        default:
            return ' ';
    }
}

constexpr const QualifierField& kBirthDateField = kQualifierFields[2];
constexpr const QualifierField& kDeathDateField = kQualifierFields[3];
static_assert(kBirthDateField.code == kBirthDateMark && kDeathDateField.code == kDeathDateMark);

// The event codes that complete the vital dates, and the mark of a date taken from a baptism or
// a burial.
constexpr std::string_view kBirthEvent = "BIRTH";
constexpr std::string_view kBaptismEvent = "BAPTISM";
constexpr std::string_view kDeathEvent = "DEATH";
constexpr std::string_view kBurialEvent = "BURIAL";
constexpr char kSubstituteDateMark = '+';

// Date buffer widths: the numeric date or the date with the month name, each with its mark.
constexpr std::size_t kNumericDateWidth = 11;
constexpr std::size_t kMonthNameDateWidth = 12;

// The kind of the misc record last read.
std::uint8_t CurrentMiscKind() {
    return MiscRecordKind(Store().CurrentMiscPrefix.RecordType);
}

// Reads misc record id and tells whether it is of the kind wanted. Never allocates: id 0 is no
// record.
bool ReadMiscOfKind(RecordNumber id, std::uint8_t kind) {
    if (id == 0) return false;
    return ReadMiscRecord(id) && CurrentMiscKind() == kind;
}

bool ReadEvent(RecordNumber id) {
    if (id == 0) return false;
    if (!ReadMiscRecord(id)) return false;
    const std::uint8_t kind = CurrentMiscKind();
    return kind == kEventType || kind == kSecondEventType;
}

// The other spouse of a family, seen from person id.
RecordNumber OtherSpouse(const FamilyRecord& family, RecordNumber id) {
    return family.FirstSpouse == id ? family.SecondSpouse : family.FirstSpouse;
}

// The married-name rule: the option is on, the person is female, married and does not keep her
// own surname.
bool MarriedNameApplies(const PersonRecord& person) {
    const SharedState& s = state();
    const std::vector<std::string>& genders = s.Tables.GenderCodes;
    return s.ProgramContext.HusbandSurname != 0 && genders.size() > 2 &&
           std::string_view(&person.Sex, 1) == genders[2] && person.FirstFamily != 0 &&
           (person.StatusBits & kOwnSurname) == 0;
}

// Names the current person by the other spouse of her first family: the surname becomes his,
// her own surname follows her given names. Reads the person again afterwards. The other spouse
// is seen in place, so the person stays in CurrentPerson through his read; the read fails and
// reports as reading him whole would, and forgets the completed dates as that read would.
void ApplyMarriedName(std::string& given, std::string& surname) {
    StoreState& store = Store();
    const PersonRecord& person = store.CurrentPerson;
    const RecordNumber ownId = person.OwnId;
    if (!ReadMiscOfKind(person.FirstFamily, kFamilyType)) return;
    const RecordNumber spouse = OtherSpouse(store.CurrentFamily, ownId);
    if (spouse <= 0) return;
    PersonScratch scratch;
    const std::optional<PersonRecordView> husband = ViewPersonRecord(spouse, scratch);
    if (!husband) return;  // the person is still in place
    state().PersonTexts.CompletedDates.PersonId = 0;
    surname.assign(TrimView(husband->Surname()));
    // A person that cannot be read again stays as she was.
    ReadPersonOrKeep(ownId);
    given.assign(TrimView(person.GivenNames)).append(" ").append(TrimView(person.Surname));
}

struct VitalMarks {
    char birth = ' ';
    char death = ' ';
};

// One date completed from an event: the date, the place when none is known yet, and the mark.
void TakeEventDate(const EventRecord& event, char mark, std::int16_t& year, std::int16_t& monthDay,
                   std::string& placeText, char& dateMark) {
    year = event.Year;
    monthDay = event.MonthDay;
    if (IsBlank(placeText)) FitInto(placeText, event.Place, kLongPlaceWidth);
    dateMark = mark;
}

// Completes missing birth and death dates from the person's events, until both are known or the
// chain ends. An event without a year completes nothing.
void CompleteFromEvents(RecordNumber eventsHead, VitalDates& dates, VitalMarks& marks) {
    // A walk of no chain visits nothing.
    if (eventsHead == 0) return;
    StoreState& store = Store();
    RecordNumber next = eventsHead;
    for (ChainWalk events(ChainDataset::Misc); events.Visit(next);) {
        if (dates.BirthYear != 0 && dates.DeathYear != 0) break;
        if (!ReadEvent(next)) break;
        const EventRecord& event = store.CurrentEvent;
        const std::string_view code = RTrimView(event.EventCode);
        if (dates.BirthYear == 0 && event.Year != 0) {
            if (code == kBirthEvent || code == kBaptismEvent) {
                TakeEventDate(event, code == kBirthEvent ? event.Status : kSubstituteDateMark,
                              dates.BirthYear, dates.BirthMonthDay, store.BirthPlaceText,
                              marks.birth);
            }
        }
        if (dates.DeathYear == 0 && event.Year != 0) {
            if (code == kDeathEvent || code == kBurialEvent) {
                TakeEventDate(event, code == kDeathEvent ? event.Status : kSubstituteDateMark,
                              dates.DeathYear, dates.DeathMonthDay, store.DeathPlaceText,
                              marks.death);
            }
        }
        next = event.Next;
    }
}

// A date with its mark in the form its buffer's width asks for, written over the buffer. A year
// too long for the numeric form's width is marked cut.
void PutDateWithMark(std::string& buffer, std::size_t width, std::int16_t monthDay,
                     std::int16_t year, char mark) {
    if (width == kMonthNameDateWidth) {
        buffer.resize(width);
        PutDateWithMonthName(std::span(buffer).first<kMonthNameDateLength>(), monthDay, year);
    } else {
        // A stored date fills the numeric date's room exactly, and is written there; any other
        // is composed and cut.
        buffer.resize(width);
        const bool put =
            width == kNumericDateWidth &&
            PutDateNumeric(std::span(buffer).first<kNumericDateLength>(), monthDay, year);
        if (!put) {
            buffer = NumericVitalDate(monthDay, year, width);
            buffer.resize(width);
        }
    }
    buffer[width - 1] = mark;
}

// Writes text right-aligned over the field, keeping its width; a longer text keeps its first
// width characters.
void PutRightAligned(std::string& field, std::string_view text) {
    const std::size_t width = field.size();
    if (text.size() >= width) {
        field.assign(text.substr(0, width));
        return;
    }
    const std::size_t blanks = width - text.size();
    std::fill_n(field.begin(), blanks, ' ');
    std::copy(text.begin(), text.end(), field.begin() + static_cast<std::ptrdiff_t>(blanks));
}

// The age of the dates right-aligned over the field (its text as ComputeAgeText gives it,
// trimmed), laid out in place: ages are shown on nearly every report line. An age wider than its
// field is marked, never cut into another age.
void PutAge(std::string& field, const VitalDates& dates) {
    const int years =
        ComputeAgeYears(dates.BirthMonthDay, dates.BirthYear, dates.DeathMonthDay, dates.DeathYear);
    std::array<char, 12> digits;
    std::string_view text = years == kAgeNegative ? "--" : "??";
    if (years >= 0) {
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), years).ptr;
        text = std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
    }
    if (text.size() <= field.size()) {
        PutRightAligned(field, text);
    } else {
        field.assign(field.size(), kAgeTooWideMark);
    }
}

// The first address of the first family in the person's chain that has one, with that family's
// other spouse; 0 when no family has an address.
RecordNumber FirstFamilyAddress(const PersonRecord& person, RecordNumber& spouse) {
    const FamilyRecord& family = Store().CurrentFamily;
    RecordNumber next = person.FirstFamily;
    for (ChainWalk families(ChainDataset::Misc); families.Visit(next);) {
        if (!ReadMiscOfKind(next, kFamilyType)) return 0;
        const bool firstSpouse = family.FirstSpouse == person.OwnId;
        spouse = OtherSpouse(family, person.OwnId);
        if (family.AddressHead != 0) return family.AddressHead;
        next = firstSpouse ? family.FirstSpouseNextFamily : family.SecondSpouseNextFamily;
    }
    return 0;
}

// A place text blanked to its full width, in the room it already has: every person's vital
// texts start so.
void BlankPlaceText(std::string& text) {
    if (text.size() == kLongPlaceWidth)
        std::fill_n(text.begin(), kLongPlaceWidth, ' ');
    else
        text.assign(kLongPlaceWidth, ' ');
}

// The completed dates are kept in PersonTexts beside the record's own (stored), so a write of
// the person stores those.
void KeepCompletedDates(const VitalDates& stored, const VitalDates& completed) {
    PersonTextsState& texts = state().PersonTexts;
    texts.CompletedDates = completed;
    texts.StoredDates = stored;
}

// The completion of CompleteVitalEventsOf, laid out where it is called: every line of a list
// or report completes a person's dates.
[[gnu::always_inline]] inline CompletedVitals CompleteSource(const VitalSource& person,
                                                             bool places) {
    StoreState& store = Store();
    VitalDates dates = person.Stored;
    VitalMarks marks{MarkOf(kBirthDateField, person.QualifierBits),
                     MarkOf(kDeathDateField, person.QualifierBits)};
    BlankPlaceText(store.BirthPlaceText);
    BlankPlaceText(store.DeathPlaceText);

    if (places && person.PlaceRecord != 0) ReadPersonPlacesOrBlank(person.PlaceRecord, 2);
    CompleteFromEvents(person.EventsHead, dates, marks);
    KeepCompletedDates(person.Stored, dates);
    return {dates, marks.birth, marks.death};
}

void PutDatesInto(PersonRecord& current, const VitalDates& completed) {
    current.BirthYear = completed.BirthYear;
    current.BirthMonthDay = completed.BirthMonthDay;
    current.DeathYear = completed.DeathYear;
    current.DeathMonthDay = completed.DeathMonthDay;
}

// CompleteVitalEvents, laid out where it is called.
[[gnu::always_inline]] inline CompletedVitals CompleteCurrentPerson(bool places) {
    // The reads leave CurrentPerson alone; what they need of it is taken first.
    PersonRecord& person = Store().CurrentPerson;
    const VitalSource source{{person.OwnId, person.BirthYear, person.BirthMonthDay,
                              person.DeathYear, person.DeathMonthDay},
                             person.QualifierBits,
                             person.PlaceRecord,
                             person.EventsHead};
    const CompletedVitals completed = CompleteSource(source, places);
    PutDatesInto(person, completed.Dates);
    return completed;
}

// A name style as given, or the running report's for 0.
std::int16_t ResolvedNameStyle(std::int16_t style) {
    if (style != kNameStyleReport) return style;
    return static_cast<std::int16_t>((state().ReportOptions.NameStyle & 3) + 1);
}

bool CapitalsStyle(std::int16_t style) {
    return style == kNameGivenFirstCapitals || style == kNameSurnameFirstCapitals;
}

// Puts the surname the current person is named by into PersonTexts.FormattedSurname. True when
// the married-name rule applies; the given names it makes are then in marriedGiven, otherwise
// the record's stand.
bool PutFormattedSurname(bool capitals, std::string& marriedGiven) {
    const PersonRecord& person = Store().CurrentPerson;
    std::string& surname = state().PersonTexts.FormattedSurname;
    if (MarriedNameApplies(person)) {
        surname.assign(TrimView(person.Surname));
        marriedGiven.assign(TrimView(person.GivenNames));
        ApplyMarriedName(marriedGiven, surname);
        if (capitals) TranslateToUpperInto(surname, surname);
        return true;
    }
    if (capitals) {
        TranslateToUpperInto(surname, TrimView(person.Surname));
    } else {
        // Written over the kept surname in the room it has.
        const std::string_view own = TrimView(person.Surname);
        FitInto(surname, own, own.size());
    }
    return false;
}

// The name in a style as its three parts (the first names or surname, what stands between, the
// other), handed to put while they are valid, which sizes the name once and copies them in; what
// put gives is given.
template <typename Put>
auto ComposePersonName(std::int16_t style, const Put& put) {
    style = ResolvedNameStyle(style);
    std::string marriedGiven;
    // The given names stay in the record unless the married-name rule reads other persons.
    const std::string_view given = PutFormattedSurname(CapitalsStyle(style), marriedGiven)
                                       ? std::string_view(marriedGiven)
                                       : TrimView(Store().CurrentPerson.GivenNames);
    const std::string& surname = state().PersonTexts.FormattedSurname;
    const bool surnameFirst = style == kNameSurnameFirst || style == kNameSurnameFirstCapitals;
    const std::string_view first = surnameFirst ? std::string_view(surname) : given;
    const std::string_view second = surnameFirst ? given : std::string_view(surname);
    const std::string_view between = surnameFirst ? std::string_view(", ") : std::string_view(" ");
    return put(first, between, second);
}

// The three parts copied into a name of their length: a name is composed for nearly every line.
void CopyNameParts(std::string& name, std::string_view first, std::string_view between,
                   std::string_view second) {
    char* at = std::copy(first.begin(), first.end(), name.data());
    at = std::copy(between.begin(), between.end(), at);
    std::copy(second.begin(), second.end(), at);
}

}  // namespace

std::string FormatPersonName(std::int16_t style) {
    return ComposePersonName(
        style, [](std::string_view first, std::string_view between, std::string_view second) {
            std::string name(first.size() + between.size() + second.size(), ' ');
            CopyNameParts(name, first, between, second);
            return name;
        });
}

void FormatPersonNameInto(std::string& name, std::int16_t style) {
    ComposePersonName(
        style, [&name](std::string_view first, std::string_view between, std::string_view second) {
            name.resize(first.size() + between.size() + second.size());
            CopyNameParts(name, first, between, second);
        });
}

void FormatPersonSurname(std::int16_t style) {
    std::string marriedGiven;
    static_cast<void>(PutFormattedSurname(CapitalsStyle(ResolvedNameStyle(style)), marriedGiven));
}

char GetQualifierMark(std::string_view fieldCode) {
    const SharedState& s = state();
    const PersonRecord& person = Store().CurrentPerson;
    if (fieldCode == kOwnSurnameMark) {
        const std::vector<std::string>& keys = s.SingleKeyTable;
        const bool ownSurname = (person.StatusBits & kOwnSurname) != 0;
        return ownSurname && keys.size() > 1 && !keys[1].empty() ? keys[1][0] : ' ';
    }
    const QualifierField* field = FindQualifierField(fieldCode);
    return field == nullptr ? ' ' : MarkOf(*field, person.QualifierBits);
}

std::uint8_t ApplyQualifierMark(std::string_view fieldCode, std::string_view mark) {
    const PersonRecord& person = Store().CurrentPerson;
    if (fieldCode == kOwnSurnameMark) {
        return mark == "Y" ? person.StatusBits | kOwnSurname
                           : person.StatusBits & static_cast<std::uint8_t>(~kOwnSurname);
    }
    const QualifierField* field = FindQualifierField(fieldCode);
    if (field == nullptr) return person.QualifierBits;
    const int value = mark == std::string_view(&field->markOne, 1)   ? 1
                      : mark == std::string_view(&field->markTwo, 1) ? 2
                                                                     : 0;
    const int cleared = person.QualifierBits & ~(3 << field->shift);
    return static_cast<std::uint8_t>(cleared | (value << field->shift));
}

VitalSource VitalSourceOf(const PersonRecordView& person) {
    return {{person.OwnId(), person.BirthYear(), person.BirthMonthDay(), person.DeathYear(),
             person.DeathMonthDay()},
            person.QualifierBits(),
            person.PlaceRecord(),
            person.EventsHead()};
}

CompletedVitals CompleteVitalEventsOf(const VitalSource& person, bool places) {
    return CompleteSource(person, places);
}

void PutCompletedDates(const VitalDates& completed) {
    PutDatesInto(Store().CurrentPerson, completed);
}

CompletedVitals CompleteVitalEvents(bool places) {
    return CompleteCurrentPerson(places);
}

std::string NumericVitalDate(std::int16_t monthDay, std::int16_t year, std::size_t width) {
    std::string date = FormatDateNumeric(monthDay, year);
    // Only a date wider than its room is cut.
    if (date.size() >= width) date = CutToWidth(date, width - 1);
    date.resize(width - 1, ' ');
    return date;
}

void FormatVitalEvents(std::string& birthDate, std::string& birthPlace, std::string& deathDate,
                       std::string& deathPlace, std::string& age) {
    const StoreState& store = Store();
    const CompletedVitals completed =
        CompleteCurrentPerson(!birthPlace.empty() || !deathPlace.empty());
    const VitalDates& dates = completed.Dates;
    const VitalMarks marks{completed.BirthMark, completed.DeathMark};

    const std::size_t dateWidth = birthDate.size();
    if (dateWidth == kNumericDateWidth || dateWidth == kMonthNameDateWidth) {
        PutDateWithMark(birthDate, dateWidth, dates.BirthMonthDay, dates.BirthYear, marks.birth);
        if (!deathDate.empty()) {
            const std::size_t deathWidth = deathDate.size();
            PutDateWithMark(deathDate, dateWidth, dates.DeathMonthDay, dates.DeathYear,
                            marks.death);
            deathDate.resize(deathWidth, ' ');
        }
    }
    if (!birthPlace.empty()) {
        FitInto(birthPlace, store.BirthPlaceText, birthPlace.size());
        if (!deathPlace.empty()) FitInto(deathPlace, store.DeathPlaceText, deathPlace.size());
    }
    if (!age.empty()) PutAge(age, dates);
}

std::string FlowingVitalDate(std::string_view date, VitalDate which) {
    std::string text;
    PutFlowingVitalDate(text, date, which);
    return text;
}

void PutFlowingVitalDate(std::string& text, std::string_view date, VitalDate which) {
    const PersonRecord& p = Store().CurrentPerson;
    const bool death = which == VitalDate::Death;
    const std::int16_t year = death ? p.DeathYear : p.BirthYear;
    const std::int16_t monthDay = death ? p.DeathMonthDay : p.BirthMonthDay;
    if (date.size() != kMonthNameDateWidth || year <= kYearNotRecorded) {
        // Put over the text in the room it has: the date never lies within it.
        const std::string_view trimmed = TrimView(date);
        FitInto(text, trimmed, trimmed.size());
        return;
    }
    text = FormatDateWithMonthName(monthDay, year, 0);
    if (date.back() != ' ') text += date.back();
}

void FindLatestResidence() {
    SharedState& s = state();
    StoreState& store = Store();
    PersonTextsState& result = s.PersonTexts;
    const PersonRecord person = store.CurrentPerson;

    // The person's own first address; one that cannot be read is not named.
    result.LatestResidence = 0;
    result.LatestResidenceSpouse = 0;
    std::int16_t ownYear = 0;
    std::int16_t ownMonthDay = 0;
    if (person.AddressHead != 0) {
        if (ReadAddressRecord(person.AddressHead)) {
            result.LatestResidence = person.AddressHead;
            ownYear = store.CurrentAddressPrefix.FromYear;
            ownMonthDay = store.CurrentAddressPrefix.FromMonthDay;
        }
    }

    RecordNumber spouse = 0;
    const RecordNumber familyAddress = FirstFamilyAddress(person, spouse);
    if (familyAddress == 0) return;
    if (ReadAddressRecord(familyAddress)) {
        const AddressRecordPrefix& address = store.CurrentAddressPrefix;
        const bool later = address.FromYear > ownYear ||
                           (address.FromYear == ownYear && address.FromMonthDay >= ownMonthDay);
        if (result.LatestResidence == 0 || later) {
            result.LatestResidence = familyAddress;
            result.LatestResidenceSpouse = spouse;
            return;
        }
    }
    // The person's own address stays the latest: put it back into the buffers.
    if (result.LatestResidence != 0) ReadAddressRecordOrKeep(result.LatestResidence);
}

}  // namespace jqv
