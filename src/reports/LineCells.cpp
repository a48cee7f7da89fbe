#include "reports/LineCells.h"

#include <algorithm>
#include <array>
#include <charconv>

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

// A child number's last two digits right-aligned in two characters, by child number (0-255).
constexpr auto kChildDigits = [] {
    std::array<std::array<char, 2>, kFlagShift> digits{};
    for (std::int32_t n = 0; n < kFlagShift; ++n)
        digits[static_cast<std::size_t>(n)] = {n >= 10 ? static_cast<char>('0' + n / 10 % 10) : ' ',
                                               static_cast<char>('0' + n % 10)};
    return digits;
}();

// The cells of levels above a person's own, " . " each, copied a run of them at a time.
constexpr auto kDots = [] {
    std::array<char, 3 * 64> dots{};
    for (std::size_t i = 0; i < dots.size(); ++i)
        dots[i] = i % 3 == 1 ? '.' : ' ';
    return dots;
}();

// Puts single characters into a line from its 1-based column first to last, those outside the
// line left unwritten, as PutText writes a text.
struct CellWriter {
    std::string& Line;
    std::int64_t First;
    std::int64_t Last;

    void Blank() const {
        if (Last >= First) std::fill(Line.begin() + First - 1, Line.begin() + Last, ' ');
    }
    void Put(std::int64_t at, char c) const {
        if (at >= First && at <= Last) Line[static_cast<std::size_t>(at - 1)] = c;
    }
    // The cells " . " from the column on, those from First to last written, a run of them at a
    // time.
    void PutDots(std::int64_t column, std::int64_t last) const {
        for (std::int64_t at = First; at <= last;) {
            const auto phase = static_cast<std::size_t>((at - column) % 3);
            const auto n = std::min<std::int64_t>(static_cast<std::int64_t>(kDots.size() - phase),
                                                  last - at + 1);
            std::copy_n(kDots.begin() + static_cast<std::ptrdiff_t>(phase), n,
                        Line.begin() + (at - 1));
            at += n;
        }
    }
    // A level's cell at the column: the child number's last two digits right-aligned in two
    // characters and the link mark.
    void PutLevel(std::int64_t at, std::int16_t code) const {
        const std::array<char, 2>& digits =
            kChildDigits[static_cast<std::size_t>(ChildNumber(code))];
        const char mark = LinkMark(Flags(code));
        if (at >= First && at + 2 <= Last) {
            // The whole cell lies within the columns: written without a check per character.
            char* cell = Line.data() + (at - 1);
            cell[0] = digits[0];
            cell[1] = digits[1];
            cell[2] = mark;
            return;
        }
        Put(at, digits[0]);
        Put(at + 1, digits[1]);
        Put(at + 2, mark);
    }
};

CellWriter WriterTo(std::string& line, std::int64_t first, std::int64_t last) {
    return CellWriter{line, std::max<std::int64_t>(first, 1),
                      std::min<std::int64_t>(last, static_cast<std::int64_t>(line.size()))};
}

// The levels of the path that exist: to the depth, the path's size and the first zero entry.
std::int32_t PathLength(std::span<const std::int16_t> pathCodes, std::int32_t depth) {
    if (depth <= 0 || pathCodes.size() < 2) return 0;
    const std::span<const std::int16_t> levels =
        pathCodes.subspan(1, std::min(static_cast<std::size_t>(depth), pathCodes.size() - 1));
    return static_cast<std::int32_t>(std::find(levels.begin(), levels.end(), 0) - levels.begin());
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

std::int64_t PutIndentationCells(std::string& line, std::int64_t column,
                                 std::span<const std::int16_t> pathCodes, std::int32_t depth,
                                 bool personLine) {
    const std::int32_t levels = PathLength(pathCodes, depth);
    const auto width = static_cast<std::int64_t>(3) * levels;
    const CellWriter cells = WriterTo(line, column, column + width - 1);
    // The levels above the person's own show " . " (a path that ends above the person's level
    // is dotted to its end), the rest of the cells are blank.
    const std::int32_t dotted = personLine ? std::min(levels, depth - 1) : 0;
    const std::int64_t dotsEnd = std::min<std::int64_t>(cells.Last, column + 3 * dotted - 1);
    cells.PutDots(column, dotsEnd);
    if (dotsEnd < cells.Last)
        CellWriter{line, std::max(cells.First, dotsEnd + 1), cells.Last}.Blank();
    if (personLine && levels > 0 && levels == depth)
        cells.PutLevel(column + 3 * (levels - 1), pathCodes[static_cast<std::size_t>(levels)]);
    return width;
}

std::string IndentationCells(std::span<const std::int16_t> pathCodes, std::int32_t depth,
                             bool personLine) {
    std::string cells(static_cast<std::size_t>(3 * PathLength(pathCodes, depth)), ' ');
    PutIndentationCells(cells, 1, pathCodes, depth, personLine);
    return cells;
}

void PutPathColumnCells(std::string& line, std::int64_t column,
                        std::span<const std::int16_t> pathCodes, std::int32_t depth,
                        std::int64_t width) {
    PathColumnCellsMemo().Put(line, column, pathCodes, depth, width);
}

std::string_view PathColumnCellsMemo::Cells(std::span<const std::int16_t> pathCodes,
                                            std::int32_t depth) {
    const auto levels = static_cast<std::size_t>(PathLength(pathCodes, depth));
    std::size_t same = 0;
    while (same < levels && same < codes_.size() && codes_[same] == pathCodes[same + 1])
        ++same;
    if (codes_.size() != levels) {
        codes_.resize(levels);
        cells_.resize(3 * levels);
    }
    const CellWriter cells = WriterTo(cells_, 1, static_cast<std::int64_t>(cells_.size()));
    for (std::size_t level = same; level < levels; ++level) {
        codes_[level] = pathCodes[level + 1];
        cells.PutLevel(static_cast<std::int64_t>(3 * level) + 1, codes_[level]);
    }
    return cells_;
}

void PathColumnCellsMemo::Put(std::string& line, std::int64_t column,
                              std::span<const std::int16_t> pathCodes, std::int32_t depth,
                              std::int64_t width) {
    if (width <= 0 || column < 1) return;
    // The cells run left to right from the column: those up to the width and the line's end.
    const std::string_view cells = Cells(pathCodes, depth);
    PutText(line, column,
            cells.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(
                                width, static_cast<std::int64_t>(cells.size())))));
}

std::string PathColumnCells(std::span<const std::int16_t> pathCodes, std::int32_t depth) {
    const auto size = static_cast<std::size_t>(3 * PathLength(pathCodes, depth));
    std::string cells(size, ' ');
    PutPathColumnCells(cells, 1, pathCodes, depth, static_cast<std::int64_t>(size));
    return cells;
}

void AssignAppearancePointer(std::string& text, std::int32_t page, std::int32_t line) {
    // ">", two numbers of at most eleven characters each and the blank between them.
    std::array<char, 24> chars;
    chars[0] = '>';
    char* end = std::to_chars(chars.data() + 1, chars.data() + chars.size(), page).ptr;
    *end++ = ' ';
    end = std::to_chars(end, chars.data() + chars.size(), line).ptr;
    text.assign(chars.data(), end);
}

std::string AppearancePointer(std::int32_t page, std::int32_t line) {
    std::string text;
    AssignAppearancePointer(text, page, line);
    return text;
}

void AppendRelIdPath(std::string& text, std::span<const std::int16_t> childNumbers) {
    if (childNumbers.empty()) return;
    // Each child number is below 256: at most three digits and a comma or the parenthesis. The
    // room is made first and the digits written into it, the text cut to them at the end.
    const std::size_t from = text.size();
    text.resize(from + 4 * childNumbers.size() + 1);
    char* at = text.data() + from;
    char separator = '(';
    for (const std::int16_t code : childNumbers) {
        *at++ = separator;
        separator = ',';
        const std::int32_t n = ChildNumber(code);
        if (n >= 100) *at++ = static_cast<char>('0' + n / 100);
        if (n >= 10) *at++ = static_cast<char>('0' + n / 10 % 10);
        *at++ = static_cast<char>('0' + n % 10);
    }
    *at++ = ')';
    text.resize(static_cast<std::size_t>(at - text.data()));
}

std::string RelIdPathText(std::span<const std::int16_t> childNumbers) {
    std::string text;
    AppendRelIdPath(text, childNumbers);
    return text;
}

std::string RightAligned(std::string_view text, std::int64_t width) {
    if (width <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) return std::string(text.substr(text.size() - w));
    return std::string(w - text.size(), ' ') + std::string(text);
}

void PutRightAligned(std::string& line, std::int64_t column, std::string_view text,
                     std::int64_t width) {
    if (width <= 0 || column < 1) return;
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) {
        PutText(line, column, text.substr(text.size() - w));
        return;
    }
    const auto blanks = static_cast<std::int64_t>(w - text.size());
    const std::int64_t last =
        std::min<std::int64_t>(column + blanks - 1, static_cast<std::int64_t>(line.size()));
    if (last >= column) std::fill(line.begin() + (column - 1), line.begin() + last, ' ');
    PutText(line, column + blanks, text);
}

std::size_t PutMarriageYearsCells(std::span<char, kMarriageYearsCellsLength> cells,
                                  std::string_view years, char endMark, std::string_view word) {
    constexpr std::size_t kYearsWidth = 3;
    const std::string_view trimmed = TrimView(years);
    const std::string_view kept = word.substr(0, 5);
    char* at = cells.data();
    if (trimmed.size() >= kYearsWidth) {
        at = std::copy_n(trimmed.end() - kYearsWidth, kYearsWidth, at);
    } else {
        at = std::fill_n(at, kYearsWidth - trimmed.size(), ' ');
        at = std::copy(trimmed.begin(), trimmed.end(), at);
    }
    *at++ = endMark;
    *at++ = ' ';
    at = std::copy(kept.begin(), kept.end(), at);
    return static_cast<std::size_t>(at - cells.data());
}

std::string MarriageYearsCells(std::string_view years, char endMark, std::string_view word) {
    std::array<char, kMarriageYearsCellsLength> cells;
    const std::size_t n = PutMarriageYearsCells(cells, years, endMark, word);
    return std::string(cells.data(), n);
}

void PutId5(std::string& line, std::int64_t column, std::int32_t id) {
    if (column < 1) return;
    std::array<char, 5> cell;
    cell.fill(' ');
    PutUnsignedRightAligned(cell, Clamp16(id));
    PutText(line, column, std::string_view(cell.data(), cell.size()));
}

void PutId5(std::string& line, std::int64_t column, std::int32_t id, char mark) {
    if (column < 1) return;
    PutId5(line, column, id);
    PutText(line, column + 5, std::string_view(&mark, 1));
}

std::string Id5(std::int32_t id) {
    // At most five digits (65534): the text stays within the string's own room.
    std::string text(5, ' ');
    PutUnsignedRightAligned(text, Clamp16(id));
    return text;
}

std::string LifeYearsCell(std::int16_t birthYear, std::int16_t deathYear) {
    std::array<char, kLifeYearsCellLength> cells;
    const std::size_t n = PutLifeYearsCell(cells, birthYear, deathYear);
    return std::string(cells.data(), n);
}

namespace {

// A year above 0 right-aligned in four characters (a longer one whole) from out on; the
// characters written.
std::size_t PutYearOfFour(char* out, std::int16_t year) {
    std::array<char, 5> digits;
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), year).ptr;
    const auto n = static_cast<std::size_t>(end - digits.data());
    const std::size_t blanks = n < 4 ? 4 - n : 0;
    std::fill_n(out, blanks, ' ');
    std::copy_n(digits.data(), n, out + blanks);
    return blanks + n;
}

}  // namespace

std::size_t PutLifeYearsCell(std::span<char, kLifeYearsCellLength> cells, std::int16_t birthYear,
                             std::int16_t deathYear) {
    constexpr std::size_t kLeast = 9;
    char* at = cells.data();
    if (birthYear > 0) {
        at += PutYearOfFour(at, birthYear);
    } else {
        at = std::fill_n(at, 4, ' ');
    }
    *at++ = '-';
    if (deathYear == 9999) {
        at = std::copy_n(" ???", 4, at);
    } else if (deathYear > 0) {
        at += PutYearOfFour(at, deathYear);
    }
    auto n = static_cast<std::size_t>(at - cells.data());
    if (n < kLeast) {
        std::fill_n(at, kLeast - n, ' ');
        n = kLeast;
    }
    return n;
}

}  // namespace jqv
