#include "reports/LineCells.h"

#include <algorithm>

#include "core/NumberTexts.h"
#include "platform/Text.h"
#include "reportkit/ReportRunState.h"

namespace jqv {

namespace {

constexpr std::int32_t kFlagShift = 256;

std::int32_t ChildNumber(std::int16_t code) {
    return static_cast<std::uint16_t>(code) % kFlagShift;
}

std::int32_t Flags(std::int16_t code) {
    return static_cast<std::uint16_t>(code) / kFlagShift;
}

// A number in two characters, right-aligned; larger numbers keep their last two digits.
std::string TwoDigits(std::int32_t n) {
    std::string digits = FormatLong(n);
    if (digits.size() > 2) digits = digits.substr(digits.size() - 2);
    return std::string(2 - digits.size(), ' ') + digits;
}

// The levels of the path that exist: to the depth, the path's size and the first zero entry.
std::int32_t PathLength(std::span<const std::int16_t> pathCodes, std::int32_t depth) {
    std::int32_t n = 0;
    while (n < depth && static_cast<std::size_t>(n + 1) < pathCodes.size() &&
           pathCodes[static_cast<std::size_t>(n + 1)] != 0)
        ++n;
    return n;
}

}  // namespace

char LinkMark(std::int32_t flags) {
    return static_cast<char>(32 + ((flags & 1) != 0 ? 10 : 0) + ((flags & 2) != 0 ? 31 : 0));
}

std::int64_t FindBlankRun(std::string_view text, std::int64_t from, std::size_t n) {
    if (from < 1) from = 1;
    const std::size_t at = FindBlanks(text, static_cast<std::size_t>(from - 1), n);
    return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

std::string IndentationCells(std::span<const std::int16_t> pathCodes, std::int32_t depth,
                             bool personLine) {
    const std::int32_t levels = PathLength(pathCodes, depth);
    std::string cells(static_cast<std::size_t>(3 * levels), ' ');
    if (!personLine) return cells;
    for (std::int32_t j = 1; j <= levels; ++j) {
        const auto at = static_cast<std::size_t>(3 * (j - 1));
        if (j < depth) {
            cells[at + 1] = '.';
        } else {
            const std::int16_t code = pathCodes[static_cast<std::size_t>(j)];
            cells.replace(at, 2, TwoDigits(ChildNumber(code)));
            cells[at + 2] = LinkMark(Flags(code));
        }
    }
    return cells;
}

std::string PathColumnCells(std::span<const std::int16_t> pathCodes, std::int32_t depth) {
    const std::int32_t levels = PathLength(pathCodes, depth);
    std::string cells;
    for (std::int32_t j = 1; j <= levels; ++j) {
        const std::int16_t code = pathCodes[static_cast<std::size_t>(j)];
        cells += TwoDigits(ChildNumber(code));
        cells += LinkMark(Flags(code));
    }
    return cells;
}

std::string AppearancePointer(std::int32_t page, std::int32_t line) {
    return ">" + FormatLong(page) + " " + FormatLong(line);
}

std::string RelIdPathText(std::span<const std::int16_t> childNumbers) {
    if (childNumbers.empty()) return {};
    std::string text = "(";
    for (std::size_t i = 0; i < childNumbers.size(); ++i) {
        if (i > 0) text += ',';
        text += FormatLong(ChildNumber(childNumbers[i]));
    }
    return text + ")";
}

std::string RightAligned(std::string_view text, std::int64_t width) {
    if (width <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) return std::string(text.substr(text.size() - w));
    return std::string(w - text.size(), ' ') + std::string(text);
}

std::string MarriageYearsCells(std::string_view years, char endMark, std::string_view word) {
    constexpr std::size_t kYearsWidth = 3;
    const std::string_view trimmed = TrimView(years);
    const std::string_view kept = word.substr(0, 5);
    std::string cells;
    cells.reserve(kYearsWidth + 2 + kept.size());
    if (trimmed.size() >= kYearsWidth) {
        cells.append(trimmed.substr(trimmed.size() - kYearsWidth));
    } else {
        cells.append(kYearsWidth - trimmed.size(), ' ');
        cells.append(trimmed);
    }
    cells += endMark;
    cells += ' ';
    cells.append(kept);
    return cells;
}

std::string Id5(std::int32_t id) {
    // At most five digits (65534): the text stays within the string's own room.
    std::string text(5, ' ');
    PutUnsignedRightAligned(text, Clamp16(id));
    return text;
}

std::string LifeYearsCell(std::int16_t birthYear, std::int16_t deathYear) {
    std::string years = birthYear > 0 ? FormatUnsignedRightAligned(birthYear, 4) : "    ";
    years += '-';
    if (deathYear == 9999)
        years += " ???";
    else if (deathYear > 0)
        years += FormatUnsignedRightAligned(deathYear, 4);
    return Fit(years, std::max<std::size_t>(years.size(), 9));
}

}  // namespace jqv
