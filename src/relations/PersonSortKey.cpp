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

// The dates the key takes from dates completed as FormatVitalEvents completes them, and the
// place texts when asked for (FormatVitalEvents fills the death place only together with the
// birth place).
VitalKeys TakeVitalKeys(const CompletedVitals& completed, bool dates, bool deathDate, bool places,
                        std::string& birthPlace, std::string& deathPlace, std::int16_t format) {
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

MarriageDate FirstMarriage(RecordNumber firstFamily) {
    if (firstFamily == 0) return {};
    const StoreState& store = Store();
    if (!ReadMiscRecord(firstFamily) || store.CurrentMiscPrefix.RecordType != kFamilyType)
        return {};
    return {store.CurrentFamily.MarriageMonthDay, store.CurrentFamily.MarriageYear};
}

}  // namespace

// What one key is written from: the texts and the dates its fields take.
struct PersonSortKey::KeyInputs {
    std::string_view Surname;  // as the key takes it (PutSurnameText)
    std::string_view GivenNames;
    char Sex = ' ';
    VitalKeys Vital;
    MarriageDate Marriage;
};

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
    PutRecordSurname(person.Surname);
}

void PersonSortKey::PutRecordSurname(std::string_view surname) const {
    Scratch& scratch = scratch_;
    if (scratch.SurnameFromRecord && scratch.SurnameRead == surname) return;
    FitInto(scratch.Surname, TrimView(surname), kSurnameKeyWidth);
    scratch.SurnameRead.assign(surname);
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
    const VitalKeys vital =
        dates_ || places_ ? TakeVitalKeys(CompleteVitalEvents(places_), dates_, deathDate_, places_,
                                          scratch.BirthPlace, scratch.DeathPlace, dateFormat_)
                          : VitalKeys{};
    const MarriageDate marriage = marriage_ ? FirstMarriage(person.FirstFamily) : MarriageDate{};
    if (surname_) PutSurnameText(person);
    WriteKey(id, {scratch.Surname, person.GivenNames, person.Sex, vital, marriage}, key);
    if (keptWhole) {
        current = scratch.Person;
        return;
    }
    current.BirthMonthDay = read.BirthMonthDay;
    current.BirthYear = read.BirthYear;
    current.DeathMonthDay = read.DeathMonthDay;
    current.DeathYear = read.DeathYear;
}

void PersonSortKey::BuildInWalk(std::int16_t id, unsigned char* key) const {
    // The husband's surname is found through CurrentPerson.
    if (surname_ && state().ProgramContext.HusbandSurname != 0) {
        Build(id, key);
        return;
    }
    PersonScratch room;
    const std::optional<PersonRecordView> view = ViewPersonRecord(id, room);
    if (!view) throw RunTimeError(err::kBadRecordNumber);
    // The view lasts only until the next read: the record is kept for FinishWalk.
    WalkPerson& last = walk_;
    std::memcpy(last.Bytes.data(), view->Bytes().data(), kPersonRecordSize);
    last.Seen = true;
    last.Dates = WalkDates::None;
    const PersonRecordView p(std::string_view(last.Bytes.data(), last.Bytes.size()));
    const VitalSource source = VitalSourceOf(p);
    Scratch& scratch = scratch_;
    VitalKeys vital{};
    if (dates_ && !places_ && !marriage_ && source.EventsHead == 0) {
        // Without events the dates are those of the record: completing them reads nothing and
        // sets only what the next person's completion sets again, so that it is left to
        // FinishWalk for the last person.
        vital = KeyDates(source.Stored, deathDate_, dateFormat_);
        last.Dates = WalkDates::Left;
    } else if (dates_ || places_) {
        vital = TakeVitalKeys(CompleteVitalEventsOf(source, places_), dates_, deathDate_, places_,
                              scratch.BirthPlace, scratch.DeathPlace, dateFormat_);
        last.Dates = WalkDates::Completed;
    }
    const MarriageDate marriage = marriage_ ? FirstMarriage(p.FirstFamily()) : MarriageDate{};
    if (surname_) PutRecordSurname(p.Surname());
    WriteKey(id, {scratch.Surname, p.GivenNames(), p.Sex(), vital, marriage}, key);
}

void PersonSortKey::FinishWalk() const {
    WalkPerson& last = walk_;
    if (!last.Seen) return;
    last.Seen = false;
    const PersonRecordView p(std::string_view(last.Bytes.data(), last.Bytes.size()));
    // As Build leaves it: the person read, and then the completion of its dates.
    if (last.Dates == WalkDates::Completed)
        DecodePersonRecordInto(p.Bytes(), Store().CurrentPerson);
    else
        TakePersonRecord(p);
    if (last.Dates == WalkDates::Left) CompleteVitalEventsOf(VitalSourceOf(p), false);
}

void PersonSortKey::WriteKey(std::int16_t id, const KeyInputs& in, unsigned char* key) const {
    const VitalKeys& vital = in.Vital;
    const MarriageDate& marriage = in.Marriage;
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
                bytes = TextKey(k, in.Surname);
                break;
            case kGivenNameField:
                bytes = TextKey(k, in.GivenNames);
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
                bytes = TextKey(k, scratch_.BirthPlace);
                break;
            case kDeathPlaceField:
                bytes = TextKey(k, scratch_.DeathPlace);
                break;
            case kSexCodeField:
                bytes = std::string_view(&in.Sex, 1);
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
}

}  // namespace jqv
