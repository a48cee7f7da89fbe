/*
 * Builds the symbol strings of the named sets from tables of character codes and copies them into
 * a printer setup. ApplySymbolSet asks NamedSymbolSet for the three strings and stores them only
 * when the name is known. The order of the codes in a table matters, because the symbols are
 * picked by position.
 */
#include "reportkit/PrinterSymbolSets.h"

#include "platform/Text.h"

namespace jqv {

namespace {

// The characters of a list of codes.
template <std::size_t N>
std::string Codes(const int (&codes)[N]) {
    std::string text;
    for (int code : codes)
        text += Chr(code);
    return text;
}

constexpr int kTypewriterBox[] = {43, 43, 43, 33, 43, 43, 45, 43, 43, 43};
constexpr int kSingleLineBox[] = {218, 193, 191, 179, 180, 195, 196, 192, 194, 217};
// Double lines whose tees join single lines (code page 437).
constexpr int kDoubleLineBox[] = {201, 207, 187, 186, 182, 199, 205, 200, 209, 188};
constexpr int kTypewriterCross = 43;
constexpr int kSingleLineCross = 197;

// The line string is the ten box symbols, then the cross, then a blank: 12 characters.
SymbolStrings Set(const std::string& box, int cross, const std::string& hilited) {
    return {box + Chr(cross) + " ", box, hilited};
}

}  // namespace

// The match is case-sensitive, and an unknown name leaves strings untouched.
bool NamedSymbolSet(std::string_view name, SymbolStrings& strings) {
    const std::string set = RTrim(name);
    if (set == "TYPEWRIT") {
        strings = Set(Codes(kTypewriterBox), kTypewriterCross, Codes(kTypewriterBox));
    } else if (set == "CP437") {
        strings = Set(Codes(kSingleLineBox), kSingleLineCross, Codes(kDoubleLineBox));
    } else if (set == "CP850") {
        // Code page 850 lacks the tees that join double with single lines, so the highlighted box
        // is drawn with single lines too.
        strings = Set(Codes(kSingleLineBox), kSingleLineCross, Codes(kSingleLineBox));
    } else {
        return false;
    }
    return true;
}

void ApplySymbolSet(PrinterSetup& setup) {
    SymbolStrings strings;
    if (!NamedSymbolSet(setup.SymbolSet, strings)) return;
    setup.LineSymbols = strings.Line;
    setup.RegularBoxSymbols = strings.RegularBox;
    setup.HilitedBoxSymbols = strings.HilitedBox;
}

std::string SetupLineSymbols(const PrinterSetup& setup) {
    return setup.LineSymbols + setup.RegularBoxSymbols + setup.HilitedBoxSymbols;
}

}  // namespace jqv
