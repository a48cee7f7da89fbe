/*
 * Checks the names and codes used in the init data file, and builds and takes apart the lines of
 * its table section. Each public check runs CheckItem first, which refuses an empty text and the
 * characters that would split an item, and then adds the limits of its own kind.
 */
#include "defc/InitSections.h"

#include "defc/DefcError.h"
#include "defc/SourceLines.h"
#include "platform/Text.h"

namespace jqv::defc {

namespace {

constexpr std::size_t kGroupCodeLength = 4;
constexpr std::size_t kMaxTableName = 8;

// Characters that would split or quote a free-format item, or break a source line.
bool IsItemBreaker(char c) {
    return IsWhiteSpace(c) || c == ',' || c == '"';
}

// The what text opens the error message, so each caller passes its kind with an article, such as
// "a table name".
void CheckItem(std::string_view text, std::string_view what) {
    if (text.empty()) throw SourceProblem(std::string(what) + " is empty");
    for (char c : text) {
        if (IsItemBreaker(c))
            throw SourceProblem(std::string(what) + " must not hold blanks, commas or quotes");
    }
}

}  // namespace

void CheckSectionName(std::string_view name) {
    CheckItem(name, "a section name");
    if (name.find_first_of("[]") != std::string_view::npos)
        throw SourceProblem("a section name must not hold brackets");
}

void CheckGroupCode(std::string_view code) {
    CheckItem(code, "a group code");
    if (code.size() != kGroupCodeLength) throw SourceProblem("a group code must be 4 characters");
}

void CheckReportCode(std::string_view code) {
    CheckItem(code, "a report code");
}

// The name also becomes a file name, so path separators and dots are refused along with the item
// breakers.
void CheckTableName(std::string_view name) {
    CheckItem(name, "a table name");
    if (name.size() > kMaxTableName) throw SourceProblem("a table name has at most 8 characters");
    if (name.find_first_of("/\\.") != std::string_view::npos)
        throw SourceProblem("a table name must not hold '/', '\\' or '.'");
}

std::string TableLine(std::string_view name, std::int16_t entryCount, std::int16_t width) {
    return std::string(name) + ',' + Decimal(entryCount) + ',' + Decimal(width);
}

// CheckTableName refuses commas, so the first comma ends the name: RATES,12,40 gives RATES.
std::string TableLineName(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) throw SourceProblem("expected NAME,entrycount,width");
    return std::string(line.substr(0, comma));
}

}  // namespace jqv::defc
