/*
 * Turns the keys of the current index into texts by which persons can be compared for duplicates.
 * DuplicateKeyFields reads the index's key words and decides which fields count and how many
 * leading characters of each; DuplicateKeyValues builds the matching texts for the person now in
 * the store, in the same order. KeyValuesAgree then compares two such texts over the field's
 * length. Name and date styles come from the shared index options word, so lengths and values
 * agree only while that word stays the same.
 */
#include "utilities/DuplicateKeys.h"

#include <algorithm>

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "core/Soundex.h"
#include "core/UpperCase.h"
#include "platform/Text.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kLongestValue = 57;
constexpr std::size_t kSoundexLength = 4;
constexpr std::size_t kSurnameLength = 20;
constexpr std::size_t kGivenNamesLength = 30;
constexpr std::size_t kPlaceLength = 22;
constexpr std::size_t kVitalDateLength = 11;

int NameKeyStyle() {
    return TextOptionOf(Index().IndexOptionsWord);
}

std::size_t NaturalLength(int type) {
    switch (type) {
        case kSurnameField:
            return kSurnameLength;
        case kGivenNameField:
            return kGivenNamesLength;
        default:
            return kPlaceLength;
    }
}

// Trailing blanks are dropped so that padding does not count in a comparison, and the text is held
// to 57 characters.
std::string Value(std::string text) {
    text = RTrim(text);
    if (text.size() > kLongestValue) text.resize(kLongestValue);
    return text;
}

// The texts of FormatVitalEvents, formatted only when a date or place key needs them.
struct VitalTexts {
    std::string BirthDate = std::string(kVitalDateLength, ' ');
    std::string BirthPlace = std::string(kPlaceLength, ' ');
    std::string DeathDate = std::string(kVitalDateLength, ' ');
    std::string DeathPlace = std::string(kPlaceLength, ' ');
};

bool NeedsVitalTexts(const std::vector<DuplicateKeyField>& fields) {
    return std::any_of(fields.begin(), fields.end(), [](const DuplicateKeyField& f) {
        return f.Type == kBirthDateField || f.Type == kDeathDateField ||
               f.Type == kBirthPlaceField || f.Type == kDeathPlaceField;
    });
}

// The marriage date of the person's first family, blank without one.
std::string MarriageDate(const PersonRecord& person, std::int32_t m) {
    // A missing family, or a number above m, gives an empty date without reading the store.
    const std::int32_t family = DecodeRecordNumber(person.FirstFamily);
    if (family < 1 || family > m) return "";
    const StoreState& store = Store();
    // The read fills the store's shared record, so its type is checked before CurrentFamily is
    // used.
    if (!ReadMiscRecord(person.FirstFamily) || store.CurrentMiscPrefix.RecordType != kFamilyType)
        return "";
    const std::string date =
        FormatDateNumeric(store.CurrentFamily.MarriageMonthDay, store.CurrentFamily.MarriageYear);
    // Leading blanks are removed because values are compared from their first character.
    const std::size_t first = date.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : date.substr(first);
}

// The surname: with the husband's-surname switch the one FormatPersonName names the person by.
std::string Surname(const PersonRecord& person) {
    if (state().ProgramContext.HusbandSurname == 0) return person.Surname;
    // The formatter is given only a style, not the record, and leaves its result in shared state;
    // the caller puts the current person back afterwards.
    FormatPersonName(kNameStyleReport);
    return state().PersonTexts.FormattedSurname;
}

}  // namespace

std::string ConvertNameForMatch(std::string_view text) {
    switch (NameKeyStyle()) {
        case kTextUnchanged:
            return std::string(text);
        case kTextCaps:
            return TranslateToUpper(text);
        // The remaining styles start with the four-character Soundex code followed by the full
        // text. When only the code is to count, the compared length of 4 cuts the text off.
        default: {
            std::string code(kSoundexLength, ' ');
            ComputeSoundex(text, code);
            return code + std::string(text);
        }
    }
}

// The second value is a count of leading characters: 4 for kDateY, 7 for kDateYM and 10 for the
// full styles. Shorter styles therefore work only if the date text begins with the parts that
// matter.
DateStyle DateStyleOf(int dateStyle) {
    switch (dateStyle) {
        case kDateMDY:
            return {'0', 10};
        case kDateDMY:
            return {'1', 10};
        case kDateYM:
            return {'2', 7};
        case kDateMD:
            return {'0', 5};
        case kDateY:
            return {'2', 4};
        case kDateM:
            return {'0', 2};
        case kDateD:
            return {'1', 2};
        default:
            return {'2', 10};
    }
}

std::vector<DuplicateKeyField> DuplicateKeyFields() {
    const IndexState& index = Index();
    const int style = NameKeyStyle();
    const std::size_t dateLength = DateStyleOf(DateOptionOf(index.IndexOptionsWord)).ComparedLength;
    std::vector<DuplicateKeyField> fields;
    // The clamp keeps the loop inside the array even when the stored count is too large.
    const int count =
        std::clamp<int>(index.IndexKeyCount, 0, static_cast<int>(index.IndexKeyWords.size()) - 1);
    // Word 0 and the word at the count itself are not read: a count of 4 takes words 1 to 3.
    for (int k = 1; k < count; ++k) {
        const std::int16_t word = index.IndexKeyWords[static_cast<std::size_t>(k)];
        const int type = HighByteOf(word);
        // Skipped keys get no entry, so positions in the result can differ from positions in the
        // index.
        if (type < kSurnameField || type > kSexCodeField) continue;
        // The length of 1 stands for fields that are neither text nor date, such as the sex code.
        DuplicateKeyField field{type, 1};
        if (IsTextField(type)) {
            // Plain Soundex compares 4 characters. Otherwise the entered length is limited to the
            // field's own, with 4 more when the code precedes the text: a surname entered as 10
            // compares 14, and one entered as 25 compares 20 + 4.
            field.ComparedLength =
                style == kTextSoundex
                    ? kSoundexLength
                    : std::min<std::size_t>(static_cast<std::size_t>(EnteredLength(word)),
                                            NaturalLength(type)) +
                          (style == kTextSoundexText ? kSoundexLength : 0);
        } else if (IsDateField(type)) {
            field.ComparedLength = dateLength;
        }
        fields.push_back(field);
    }
    return fields;
}

std::vector<std::string> DuplicateKeyValues(const std::vector<DuplicateKeyField>& fields,
                                            std::int32_t m) {
    // A copy, not a reference, because it is also used to restore the store's current person
    // below.
    const PersonRecord person = Store().CurrentPerson;
    VitalTexts vital;
    // Formatting is skipped when no birth or death key asks for these texts.
    if (NeedsVitalTexts(fields)) {
        std::string age;
        FormatVitalEvents(vital.BirthDate, vital.BirthPlace, vital.DeathDate, vital.DeathPlace,
                          age);
        Store().CurrentPerson = person;
    }
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (const DuplicateKeyField& field : fields) {
        switch (field.Type) {
            case kSurnameField:
                values.push_back(Value(ConvertNameForMatch(Fit(Surname(person), kSurnameLength))));
                // Surname may have called the formatter, so the current person is restored before
                // the next field.
                Store().CurrentPerson = person;
                break;
            case kGivenNameField:
                values.push_back(Value(ConvertNameForMatch(person.GivenNames)));
                break;
            case kBirthDateField:
                values.push_back(Value(vital.BirthDate));
                break;
            case kMarriageDateField:
                values.push_back(Value(MarriageDate(person, m)));
                break;
            case kDeathDateField:
                values.push_back(Value(vital.DeathDate));
                break;
            case kBirthPlaceField:
                values.push_back(Value(ConvertNameForMatch(vital.BirthPlace)));
                break;
            case kDeathPlaceField:
                values.push_back(Value(ConvertNameForMatch(vital.DeathPlace)));
                break;
            default:
                // A one-character text, matching the compared length of 1.
                values.push_back(std::string(1, person.Sex));
                break;
        }
    }
    return values;
}

bool KeyValuesAgree(const std::string& a, const std::string& b, std::size_t length) {
    // Compares prefixes, and shorter texts are allowed: "SMITH" and "SMITHSON" agree over 5
    // characters but not over 8. Two empty values agree at any length.
    return a.compare(0, length, b, 0, length) == 0;
}

}  // namespace jqv
