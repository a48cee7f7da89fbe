#include "entry/forms/PersonListLines.h"

#include <algorithm>

#include "core/NumberTexts.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kLineWidth = 100;
constexpr std::size_t kRelationshipWidth = 15;

// " (birth-death)" with the years above 0; empty when neither is.
std::string LifeYears(std::int16_t birthYear, std::int16_t deathYear) {
    if (birthYear <= 0 && deathYear <= 0) return "";
    std::string years = " (";
    if (birthYear > 0) years += Decimal(birthYear);
    years += "-";
    if (deathYear > 0) years += Decimal(deathYear);
    return years + ")";
}

std::int16_t CodeOf(std::int16_t id) {
    const std::vector<std::int16_t>& codes = state().MainWindow.RelationshipWorkCodes;
    return id >= 0 && static_cast<std::size_t>(id) < codes.size() ? codes[id] : 0;
}

bool Selected(std::int16_t id) {
    const std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
    return id >= 0 && static_cast<std::size_t>(id) < flags.size() && flags[id] != 0;
}

}  // namespace

std::string RelationshipText(std::int16_t code, char sex) {
    if (code == 0) return "";
    const std::int16_t a = static_cast<std::int16_t>(-(code / 256));
    const std::int16_t b = static_cast<std::int16_t>(a + (code & 0x7F));
    std::string text = FormatRelationshipName("M", std::string(1, sex), a, b, state().RelationWords)
                           .substr(0, kRelationshipWidth);
    if (code & 0x80) text = ("*" + text).substr(0, kRelationshipWidth);
    return text;
}

std::string PersonLineText(std::int16_t sequence, std::int16_t id, bool relationships) {
    const PersonRecord& person = Store().CurrentPerson;
    const std::string years = LifeYears(person.BirthYear, person.DeathYear);
    std::string relation;
    if (relationships) {
        const std::string text = RelationshipText(CodeOf(id), person.Sex);
        if (!RTrim(text).empty()) relation = " [" + text + "]";
    }
    std::string line;
    if (sequence == 0) {
        line = FormatUnsignedRightAligned(id, 5) + " " + FormatPersonName(kNameGivenFirst) + years;
    } else {
        line = FormatPersonName(sequence == 1 ? kNameSurnameFirst : kNameGivenFirst) + years +
               " [" + FormatInteger(id) + "]";
    }
    line += relation;
    return RTrim(line.substr(0, kLineWidth));
}

bool ListOrder(const PersonListLine& a, const PersonListLine& b) {
    const std::string& x = a.Text;
    const std::string& y = b.Text;
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char cx = UpperAscii(x[i]);
        const char cy = UpperAscii(y[i]);
        if (cx != cy) return static_cast<unsigned char>(cx) < static_cast<unsigned char>(cy);
    }
    if (x.size() != y.size()) return x.size() < y.size();
    return x < y;
}

std::int16_t PersonCount() {
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(count, 0, kMaxPersonCount));
}

std::vector<PersonListLine> BuildPersonListLines(
    std::int16_t sequence, bool selectListOnly, bool relationships,
    const std::function<void(std::int16_t, std::size_t)>& progress) {
    std::vector<PersonListLine> lines;
    const std::int16_t count = PersonCount();
    lines.reserve(static_cast<std::size_t>(count));
    for (std::int32_t n = 1; n <= count; ++n) {
        const auto id = static_cast<std::int16_t>(n);
        if (!selectListOnly || Selected(id)) {
            if (!ReadPersonRecord(id)) break;
            lines.push_back({PersonLineText(sequence, id, relationships), id});
        }
        if (progress && id % 100 == 0) progress(id, lines.size());
    }
    std::stable_sort(lines.begin(), lines.end(), ListOrder);
    return lines;
}

}  // namespace jqv
