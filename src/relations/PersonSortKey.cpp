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

// The dates and places of a person as FormatVitalEvents completes them.
struct VitalKeys {
    std::int16_t BirthMonthDay = 0;
    std::int16_t BirthYear = 0;
    std::int16_t DeathMonthDay = 0;
    std::int16_t DeathYear = 0;
    std::string BirthPlace;
    std::string DeathPlace;
};

// The date texts are read back in the configured format, as they were written.
VitalKeys ReadVitalKeys(bool places, std::int16_t format) {
    std::string birthDate(kDateTextWidth, ' ');
    std::string deathDate(kDateTextWidth, ' ');
    std::string birthPlace = places ? std::string(kPlaceTextWidth, ' ') : std::string();
    std::string deathPlace = birthPlace;
    std::string age;
    FormatVitalEvents(birthDate, birthPlace, deathDate, deathPlace, age);
    return {ParseDateMonthDay(birthDate, format),
            ParseDateYear(birthDate, format),
            ParseDateMonthDay(deathDate, format),
            ParseDateYear(deathDate, format),
            std::move(birthPlace),
            std::move(deathPlace)};
}

// The surname as the key takes it: trimmed, or the husband's where the married-name rule
// applies (FormatPersonName decides), left-justified in 34 characters.
std::string SurnameText(const PersonRecord& person) {
    SharedState& s = state();
    if (s.ProgramContext.HusbandSurname != 0 && person.FirstFamily != 0) {
        Store().CurrentPerson = person;
        FormatPersonName(kNameGivenFirst);
        return Fit(s.PersonTexts.FormattedSurname, kSurnameKeyWidth);
    }
    return Fit(Trim(person.Surname), kSurnameKeyWidth);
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
        vitalTexts_ = vitalTexts_ || field.Type == kBirthDateField ||
                      field.Type == kDeathDateField || field.Type == kBirthPlaceField ||
                      field.Type == kDeathPlaceField;
        places_ = places_ || field.Type == kBirthPlaceField || field.Type == kDeathPlaceField;
        marriage_ = marriage_ || field.Type == kMarriageDateField;
        fields_.push_back(field);
    }
    const std::string& digit = s.Configuration.DateFormatDigit;
    dateFormat_ = static_cast<std::int16_t>(digit.empty() ? 0 : Val(digit.substr(0, 1)));
}

void PersonSortKey::Build(std::int16_t id, unsigned char* key) const {
    if (!ReadPersonRecord(id)) throw RunTimeError(err::kBadRecordNumber);
    const PersonRecord person = Store().CurrentPerson;
    const VitalKeys vital = vitalTexts_ ? ReadVitalKeys(places_, dateFormat_) : VitalKeys{};
    const MarriageDate marriage = marriage_ ? FirstMarriage(person) : MarriageDate{};

    std::memset(key, ' ', static_cast<std::size_t>(length_));
    for (const Field& field : fields_) {
        unsigned char* at = key + field.Start;
        const std::int16_t ascending = Ascending(field.Descending);
        std::string bytes;
        switch (field.Type) {
            case kSurnameField:
                bytes = BuildTextKey(SurnameText(person), field.Length, ascending);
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
                bytes = BuildTextKey(vital.BirthPlace, field.Length, ascending);
                break;
            case kDeathPlaceField:
                bytes = BuildTextKey(vital.DeathPlace, field.Length, ascending);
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
    Store().CurrentPerson = person;
}

}  // namespace jqv
