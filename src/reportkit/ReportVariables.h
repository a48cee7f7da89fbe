#pragma once
// Report variables: bracketed names such as [PAGE] and [SUBJECT] and the dot commands [.ALn],
// [.PPn], [.RSn text], [.RV name] and [.RFx key], filled into a text in up to five passes.
//
// Only texts of the report definitions are scanned again by a later pass: named texts, labels,
// the report's description and the title's own text. Every other value (a name, a file name,
// the date, an address line) is literal: it is marked so, and its characters never form a
// variable or a layout marker, however they read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// A text with its literal mask: Literal[i] is '\1' for a literal character. A mask shorter than
// the text marks nothing beyond its end.
struct MarkedText {
    std::string Text;
    std::string Literal;

    bool IsLiteral(std::size_t i) const { return i < Literal.size() && Literal[i] != '\0'; }
    // Cut or blank-pads the text (and its mask) to n characters.
    void Fit(std::size_t n);
};

constexpr std::int16_t kSubstituteAtStart = 0;  // keeps what is only known when a line prints
constexpr std::int16_t kSubstituteAll = 1;

// Fills in the variables of a text; the result stays within the text's own length, and no more
// than PrintWidth + 50 characters are ever filled.
void SubstituteMarkedVariables(MarkedText& text, std::int16_t mode);
// The same (mode 1) for a text no longer than length, read as if blank-padded to length with
// plain marks: the result, blank-padded to length, is the padded text's result, with the same
// marks up to its last character that is not a blank (none past it is read by a layout). The
// passes alternate between text and the rooms given; the result is one of the two.
// The values a fill took, in the order it took them: a later fill of the same text that would
// take the same values gives the same result.
struct FilledValue {
    std::string Name;
    std::size_t Room = 0;      // the pass's room left at the variable
    std::size_t LineRoom = 0;  // the line's room for the value
    bool Substituted = false;
    bool Literal = false;
    std::string Text;
    std::string Mask;
    std::optional<std::size_t> Column;
};
// Count characters of a value (its number among those taken, plus 1), from its character Offset
// on, at position At of a fill's text.
struct ValueRun {
    std::size_t At = 0;
    std::uint32_t Value = 0;
    std::uint32_t Offset = 0;
    std::size_t Count = 0;
};
struct FilledValues {
    std::vector<FilledValue> Values;  // the first Count are the last fill's; the rest keep room
    std::size_t Count = 0;
    // Where the characters of the result came from, as runs of a value's characters.
    std::vector<ValueRun> Runs;
};
// Rooms for a fill's passes to follow where the characters of values go: the runs of the text a
// pass reads, and of the text it writes.
struct ValueSpots {
    std::vector<ValueRun> Read;
    std::vector<ValueRun> Written;
};
struct UnpaddedRooms {
    MarkedText& Pass;
    std::string& Value;
    // When given, the values the fill takes are kept there, where they went followed in spots.
    FilledValues* Taken = nullptr;
    ValueSpots* Spots = nullptr;
};
const MarkedText& SubstituteUnpaddedVariables(MarkedText& text, std::size_t length,
                                              UnpaddedRooms rooms);
// How the values a fill took stand when looked up again (RefreshFilledValues).
enum class FilledValuesNow { Same, Refreshed, Changed };
// Looks each value kept up again as the fill looked it up (into room, and into fresh, rooms kept
// for them): Same when each is the same. When those that differ are literal texts of their
// former lengths that differ only in characters that are not blanks, their new characters are
// put where the fill put them in filled (the fill's result) and kept as the values taken: filled
// is then what the fill would give now (Refreshed), as literal characters are only ever moved or
// cut by a fill, and where the fill moves them depends only on the lengths of values and on
// where the text ends. Otherwise (Changed) nothing is touched.
FilledValuesNow RefreshFilledValues(FilledValues& values, FilledValues& fresh, std::string& room,
                                    MarkedText& filled);
// The same as SubstituteMarkedVariables for a text of the report definitions (nothing in it
// literal).
void SubstituteReportVariables(std::string& text, std::int16_t mode);

// The report title: set from a definition's text with a literal part after it (a name), and
// its variables filled in (mode 1) keeping the mask.
void SetReportTitle(std::string_view definitionText, std::string_view literalText = {});
void SubstituteReportTitle();

}  // namespace jqv
