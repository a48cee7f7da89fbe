#include "relations/PersonSortKey.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kSurnameKeyWidth = 34;
constexpr std::size_t kDateTextWidth = 11;
constexpr std::size_t kPlaceTextWidth = 41;

std::int16_t Ascending(bool descending) {
    return descending ? 0 : -1;
}

// The dates of a person as FormatVitalEvents completes them.
struct VitalKeys {
    std::int16_t BirthMonthDay = 0;
    std::int16_t BirthYear = 0;
    std::int16_t DeathMonthDay = 0;
    std::int16_t DeathYear = 0;
};

// A completed date as the key takes it: written as FormatVitalEvents writes it into its numeric
// field and read back in the configured format. A date of parts that fill their room exactly,
// in one of the three numeric orders, reads back as it was.
struct KeyDate {
    std::int16_t MonthDay = 0;
    std::int16_t Year = 0;
};
KeyDate ReadBackDate(std::int16_t monthDay, std::int16_t year, std::int16_t format) {
    const std::string& digit = state().Configuration.DateFormatDigit;
    const bool numericOrder = !digit.empty() && digit[0] >= '0' && digit[0] <= '2';
    constexpr std::int16_t kLastFourDigit = 9999;
    if (numericOrder && monthDay >= 0 && monthDay <= kLastFourDigit && year >= 0 &&
        year <= kLastFourDigit)
        return {monthDay, year};
    const std::string text = NumericVitalDate(monthDay, year, kDateTextWidth);
    return {ParseDateMonthDay(text, format), ParseDateYear(text, format)};
}

// The dates the key takes from the dates completed as FormatVitalEvents completes them.
VitalKeys KeyDates(const VitalDates& d, bool deathDate, std::int16_t format) {
    const KeyDate birth = ReadBackDate(d.BirthMonthDay, d.BirthYear, format);
    const KeyDate death =
        deathDate ? ReadBackDate(d.DeathMonthDay, d.DeathYear, format) : KeyDate{};
    return {birth.MonthDay, birth.Year, death.MonthDay, death.Year};
}

// The dates the key takes, completed from the events as FormatVitalEvents completes them, and
// the place texts when asked for (FormatVitalEvents fills the death place only together with
// the birth place).
VitalKeys ReadVitalKeys(bool dates, bool deathDate, bool places, std::string& birthPlace,
                        std::string& deathPlace, std::int16_t format) {
    const CompletedVitals completed = CompleteVitalEvents(places);
    if (places) {
        const StoreState& store = Store();
        FitInto(birthPlace, store.BirthPlaceText, kPlaceTextWidth);
        FitInto(deathPlace, store.DeathPlaceText, kPlaceTextWidth);
    }
    if (!dates) return {};
    return KeyDates(completed.Dates, deathDate, format);
}

struct MarriageDate {
    std::int16_t MonthDay = 0;
    std::int16_t Year = 0;
};

MarriageDate FirstMarriage(const PersonRecord& person) {
    if (person.FirstFamily == 0) return {};
    const StoreState& store = Store();
    if (!ReadMiscRecord(person.FirstFamily) || store.CurrentMiscPrefix.RecordType != kFamilyType)
        return {};
    return {store.CurrentFamily.MarriageMonthDay, store.CurrentFamily.MarriageYear};
}

}  // namespace

PersonSortKey::PersonSortKey() {
    const SharedState& s = state();
    const IndexState& index = Index();
    const int count = std::clamp<int>(index.IndexKeyCount, 0, 12);
    for (int k = 1; k <= count; ++k) {
        const std::int16_t word = index.IndexKeyWords[static_cast<std::size_t>(k)];
        Field field{HighByteOf(word), length_, AdjustedKeyLength(word, index.IndexOptionsWord),
                    IsDescending(word)};
        // The ID always sorts ascending.
        if (field.Type == kIdNumberField) field.Descending = false;
        length_ += field.Length;
        dates_ = dates_ || field.Type == kBirthDateField || field.Type == kDeathDateField;
        deathDate_ = deathDate_ || field.Type == kDeathDateField;
        places_ = places_ || field.Type == kBirthPlaceField || field.Type == kDeathPlaceField;
        marriage_ = marriage_ || field.Type == kMarriageDateField;
        surname_ = surname_ || field.Type == kSurnameField;
        fields_.push_back(field);
    }
    memos_.resize(fields_.size());
    memoOptions_ = index.IndexOptionsWord;
    memoTable_ = index.CollatingTable;
    const std::string& digit = s.Configuration.DateFormatDigit;
    dateFormat_ = static_cast<std::int16_t>(digit.empty() ? 0 : Val(digit.substr(0, 1)));
}

void PersonSortKey::KeepMemosValid() const {
    const IndexState& index = Index();
    if (index.IndexOptionsWord == memoOptions_ && index.CollatingTable == memoTable_) return;
    for (TextKeyMemo& memo : memos_)
        memo.Filled = false;
    memoOptions_ = index.IndexOptionsWord;
    memoTable_ = index.CollatingTable;
}

void PersonSortKey::PutSurnameText(const PersonRecord& person) const {
    SharedState& s = state();
    Scratch& scratch = scratch_;
    if (s.ProgramContext.HusbandSurname != 0 && person.FirstFamily != 0) {
        Store().CurrentPerson = person;
        FormatPersonSurname(kNameGivenFirst);
        FitInto(scratch.Surname, s.PersonTexts.FormattedSurname, kSurnameKeyWidth);
        scratch.SurnameFromRecord = false;
        return;
    }
    if (scratch.SurnameFromRecord && scratch.SurnameRead == person.Surname) return;
    FitInto(scratch.Surname, TrimView(person.Surname), kSurnameKeyWidth);
    scratch.SurnameRead.assign(person.Surname);
    scratch.SurnameFromRecord = true;
}

void PersonSortKey::FillTextKey(std::size_t field, std::string_view text) const {
    TextKeyMemo& memo = memos_[field];
    const Field& f = fields_[field];
    PutTextKey(memo.Key, text, f.Length, Ascending(f.Descending));
    memo.Text.assign(text);
    memo.Filled = true;
}

// Laid out where it is called: the key of a text is taken as it stands far more often than it
// is made.
[[gnu::always_inline]] inline std::string_view PersonSortKey::TextKey(std::size_t field,
                                                                      std::string_view text) const {
    const TextKeyMemo& memo = memos_[field];
    if (!memo.Filled || memo.Text != text) FillTextKey(field, text);
    return memo.Key;
}

void PersonSortKey::Build(std::int16_t id, unsigned char* key) const {
    Put(id, key, false);
}

void PersonSortKey::BuildInWalk(std::int16_t id, unsigned char* key) const {
    Put(id, key, true);
}

void PersonSortKey::FinishWalk() const {
    if (!datesLeft_) return;
    datesLeft_ = false;
    PersonRecord& current = Store().CurrentPerson;
    const VitalKeys read{current.BirthMonthDay, current.BirthYear, current.DeathMonthDay,
                         current.DeathYear};
    CompleteVitalEvents(false);
    current.BirthMonthDay = read.BirthMonthDay;
    current.BirthYear = read.BirthYear;
    current.DeathMonthDay = read.DeathMonthDay;
    current.DeathYear = read.DeathYear;
}

bool PersonSortKey::DatesAsRecorded(const PersonRecord& person) const {
    return dates_ && !places_ && !marriage_ &&
           !(surname_ && state().ProgramContext.HusbandSurname != 0) && person.EventsHead == 0;
}

void PersonSortKey::Put(std::int16_t id, unsigned char* key, bool walk) const {
    if (!ReadPersonRecord(id)) throw RunTimeError(err::kBadRecordNumber);
    Scratch& scratch = scratch_;
    PersonRecord& current = Store().CurrentPerson;
    // The person read is left as it was read. The completion of the dates changes only its four
    // dates (FormatVitalEvents); the husband's surname is found through other records, which may
    // pass through it, so that then it is kept whole.
    const bool keptWhole =
        surname_ && state().ProgramContext.HusbandSurname != 0 && current.FirstFamily != 0;
    if (keptWhole) scratch.Person = current;
    const PersonRecord& person = keptWhole ? scratch.Person : current;
    const VitalKeys read{current.BirthMonthDay, current.BirthYear, current.DeathMonthDay,
                         current.DeathYear};
    // In a walk, the dates of a person without events are those of the record: completing them
    // reads nothing and sets only what the next person's completion sets again, so that it is
    // left to FinishWalk for the last person built.
    datesLeft_ = walk && DatesAsRecorded(current);
    const VitalKeys vital =
        datesLeft_          ? KeyDates({current.OwnId, current.BirthYear, current.BirthMonthDay,
                                        current.DeathYear, current.DeathMonthDay},
                                       deathDate_, dateFormat_)
        : dates_ || places_ ? ReadVitalKeys(dates_, deathDate_, places_, scratch.BirthPlace,
                                            scratch.DeathPlace, dateFormat_)
                            : VitalKeys{};
    const MarriageDate marriage = marriage_ ? FirstMarriage(person) : MarriageDate{};

    KeepMemosValid();
    std::memset(key, ' ', static_cast<std::size_t>(length_));
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const Field& field = fields_[k];
        unsigned char* at = key + field.Start;
        const std::int16_t ascending = Ascending(field.Descending);
        std::string_view bytes;
        std::array<char, kDateKeyBytes> small{};
        const auto date = [&](std::int16_t monthDay, std::int16_t year) {
            PutDateKey(small, monthDay, year, ascending);
            return std::string_view(small.data(), small.size());
        };
        switch (field.Type) {
            case kSurnameField:
                PutSurnameText(person);
                bytes = TextKey(k, scratch.Surname);
                break;
            case kGivenNameField:
                bytes = TextKey(k, person.GivenNames);
                break;
            case kBirthDateField:
                bytes = date(vital.BirthMonthDay, vital.BirthYear);
                break;
            case kMarriageDateField:
                bytes = date(marriage.MonthDay, marriage.Year);
                break;
            case kDeathDateField:
                bytes = date(vital.DeathMonthDay, vital.DeathYear);
                break;
            case kBirthPlaceField:
                bytes = TextKey(k, scratch.BirthPlace);
                break;
            case kDeathPlaceField:
                bytes = TextKey(k, scratch.DeathPlace);
                break;
            case kSexCodeField:
                bytes = std::string_view(&person.Sex, 1);
                break;
            case kIdNumberField:
                small = {HighByteChar(id), LowByteChar(id)};
                bytes = std::string_view(small.data(), 2);
                break;
            default:
                break;
        }
        std::memcpy(at, bytes.data(), std::min<std::size_t>(bytes.size(), field.Length));
        if (field.Descending) {
            for (int i = 0; i < field.Length; ++i)
                at[i] ^= 0xFF;
        }
    }
    if (keptWhole) {
        current = scratch.Person;
        return;
    }
    current.BirthMonthDay = read.BirthMonthDay;
    current.BirthYear = read.BirthYear;
    current.DeathMonthDay = read.DeathMonthDay;
    current.DeathYear = read.DeathYear;
}

}  // namespace jqv
