#include "relations/PersonSortKey.h"

#include <algorithm>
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

// The date texts are read back in the configured format, as they were written. Only the texts
// the key takes are asked for: FormatVitalEvents fills a death date only together with a birth
// date, and the death place only together with the birth place.
VitalKeys ReadVitalKeys(bool dates, bool deathDate, std::string& birthPlace,
                        std::string& deathPlace, std::int16_t format) {
    std::string birthText(dates ? kDateTextWidth : 0, ' ');
    std::string deathText(deathDate ? kDateTextWidth : 0, ' ');
    std::string age;
    FormatVitalEvents(birthText, birthPlace, deathText, deathPlace, age);
    if (!dates) return {};
    return {ParseDateMonthDay(birthText, format), ParseDateYear(birthText, format),
            deathDate ? ParseDateMonthDay(deathText, format) : std::int16_t{0},
            deathDate ? ParseDateYear(deathText, format) : std::int16_t{0}};
}

// The surname as the key takes it: trimmed, or the husband's where the married-name rule
// applies (FormatPersonName decides), left-justified in 34 characters.
void PutSurnameText(std::string& text, const PersonRecord& person) {
    SharedState& s = state();
    if (s.ProgramContext.HusbandSurname != 0 && person.FirstFamily != 0) {
        Store().CurrentPerson = person;
        FormatPersonName(kNameGivenFirst);
        FitInto(text, s.PersonTexts.FormattedSurname, kSurnameKeyWidth);
        return;
    }
    FitInto(text, TrimView(person.Surname), kSurnameKeyWidth);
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
    const std::string& digit = s.Configuration.DateFormatDigit;
    dateFormat_ = static_cast<std::int16_t>(digit.empty() ? 0 : Val(digit.substr(0, 1)));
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
    scratch.BirthPlace.assign(places_ ? kPlaceTextWidth : 0, ' ');
    scratch.DeathPlace.assign(places_ ? kPlaceTextWidth : 0, ' ');
    const VitalKeys vital =
        dates_ || places_
            ? ReadVitalKeys(dates_, deathDate_, scratch.BirthPlace, scratch.DeathPlace, dateFormat_)
            : VitalKeys{};
    const MarriageDate marriage = marriage_ ? FirstMarriage(person) : MarriageDate{};

    std::memset(key, ' ', static_cast<std::size_t>(length_));
    for (const Field& field : fields_) {
        unsigned char* at = key + field.Start;
        const std::int16_t ascending = Ascending(field.Descending);
        std::string bytes;
        switch (field.Type) {
            case kSurnameField:
                PutSurnameText(scratch.Surname, person);
                bytes = BuildTextKey(scratch.Surname, field.Length, ascending);
                break;
            case kGivenNameField:
                bytes = BuildTextKey(person.GivenNames, field.Length, ascending);
                break;
            case kBirthDateField:
                bytes = BuildDateKey(vital.BirthMonthDay, vital.BirthYear, ascending);
                break;
            case kMarriageDateField:
                bytes = BuildDateKey(marriage.MonthDay, marriage.Year, ascending);
                break;
            case kDeathDateField:
                bytes = BuildDateKey(vital.DeathMonthDay, vital.DeathYear, ascending);
                break;
            case kBirthPlaceField:
                bytes = BuildTextKey(scratch.BirthPlace, field.Length, ascending);
                break;
            case kDeathPlaceField:
                bytes = BuildTextKey(scratch.DeathPlace, field.Length, ascending);
                break;
            case kSexCodeField:
                bytes = std::string(1, person.Sex);
                break;
            case kIdNumberField:
                bytes = {HighByteChar(id), LowByteChar(id)};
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
