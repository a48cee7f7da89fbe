#include "relations/CalculatorFields.h"

#include <cmath>
#include <cstdio>

#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr double kLargestFullNumber = 1e15;
constexpr int kOverflowError = 6;

// The relationship word list's style for the calculator: long words separated by blanks.
constexpr std::string_view kLongStyle = "L";

// A date of the current person with the month name, followed by its qualifier mark.
std::string DateWithMark(std::int16_t mmdd, std::int16_t year, std::string_view mark) {
    return FormatDateWithMonthName(mmdd, year, 0) + GetQualifierMark(mark);
}

struct Distances {
    std::int16_t A = 0;  // AGL1: minus the ancestor's generation above person 1
    std::int16_t B = 0;  // RGL: its generation above person 2 less that above person 1
};

Distances DistancesOf(const RelationshipCalculation& calc, const CommonAncestor& common) {
    const CalculatorAncestor* first = FirstListEntry(calc, common.PersonId);
    const std::int16_t g1 = first != nullptr ? first->Generation : 0;
    return {static_cast<std::int16_t>(-g1),
            static_cast<std::int16_t>(common.SearchGeneration - g1)};
}

std::string NoRelationshipText() {
    return FormatRelationshipName(kLongStyle, "", 0, -1, state().Tables.RelationshipCodes);
}

}  // namespace

std::optional<std::string> TakePersonId(RelationshipCalculation& calc, int which, std::int64_t id) {
    if (state().FamilyFileOpen != -1) OpenFamilyFile(FamilyFileMode::Read);
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    if (id <= 0 || id > count || id > kMaxPersonCount) return std::nullopt;
    const auto person = static_cast<std::int16_t>(id);
    if (!ReadPersonRecord(person)) return std::nullopt;
    const char sex = Store().CurrentPerson.Sex;
    std::string name = FormatPersonName(kNameGivenFirst);
    if (which == 0) {
        SetPerson1(calc, person);
    } else {
        SetPerson2(calc, person, sex);
    }
    return name;
}

std::string CalculatorRelationshipText(const RelationshipCalculation& calc) {
    const CommonAncestor* common = ShownCommonAncestor(calc);
    if (common == nullptr) return NoRelationshipText();
    const Distances d = DistancesOf(calc, *common);
    return FormatRelationshipName(kLongStyle, std::string(1, calc.Person2Sex), d.A, d.B,
                                  state().Tables.RelationshipCodes);
}

CalculatorResults CalculatorResultFields(const RelationshipCalculation& calc) {
    CalculatorResults fields;
    const CommonAncestor* common = ShownCommonAncestor(calc);
    if (common == nullptr) {
        fields[kRelationshipField] = NoRelationshipText();
        return fields;
    }
    const Distances d = DistancesOf(calc, *common);
    const CalculatorAncestor* first = FirstListEntry(calc, common->PersonId);
    fields[2] = Decimal(calc.ShownNumber);
    fields[3] = CalculatorRelationshipText(calc);
    fields[4] = SignedNumberText(d.B);
    fields[5] = Decimal(common->PersonId);
    if (ReadPersonRecord(common->PersonId)) {
        const PersonRecord& person = Store().CurrentPerson;
        fields[7] = DateWithMark(person.BirthMonthDay, person.BirthYear, kBirthDateMark);
        fields[8] = DateWithMark(person.DeathMonthDay, person.DeathYear, kDeathDateMark);
        fields[6] = FormatPersonName(kNameGivenFirst);
    }
    fields[9] = SignedNumberText(d.A);
    fields[10] = SignedNumberText(first != nullptr ? first->Lineage : 0);
    fields[11] = SignedNumberText(-common->SearchGeneration);
    fields[12] = SignedNumberText(common->Lineage);
    return fields;
}

std::string SignedNumberText(double value) {
    const std::string sign = value < 0 ? "-" : " ";
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude)) {
        SetErrorMessageText(kOverflowError);
        return sign + state().ErrorMessageText;
    }
    char text[40];
    if (magnitude < kLargestFullNumber) {
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return sign + text;
    }
    // 15 significant digits, trailing zeros of the mantissa dropped: 1E+15, 1.5E+16.
    std::snprintf(text, sizeof text, "%.14E", magnitude);
    std::string digits(text);
    const std::size_t e = digits.find('E');
    std::string mantissa = digits.substr(0, e);
    while (mantissa.back() == '0')
        mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    return sign + mantissa + digits.substr(e);
}

}  // namespace jqv
