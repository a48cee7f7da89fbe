/*
 * Cuts texts and numbers to a given width so that a broken number shows the cut mark instead of
 * passing for a shorter one. CutToWidth goes through AppendCutToWidth, which asks CutSplitsNumber
 * whether the cut falls inside a number; that walks the text from its start, with NumberEnd
 * finding where a number stops. FitNumber handles a lone number without that walk.
 */
#include "core/CutNumbers.h"

#include <cctype>

#include "platform/Text.h"

namespace jqv {

namespace {

bool IsDigit(char c) {
    // std::isdigit is undefined for a negative char, hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The end of the number that starts with the digit at `from`: digits, a "." or "-" with a
// digit after it, an "E" with a sign and a digit after it.
std::size_t NumberEnd(std::string_view text, std::size_t from) {
    std::size_t at = from;
    while (at < text.size()) {
        const char c = text[at];
        if (IsDigit(c)) {
            ++at;
        } else if ((c == '.' || c == '-') && at + 1 < text.size() && IsDigit(text[at + 1])) {
            // Separator and digit are taken together, so in "12." the number ends before the full
            // stop.
            at += 2;
        } else if (c == 'E' && at + 2 < text.size() &&
                   (text[at + 1] == '+' || text[at + 1] == '-') && IsDigit(text[at + 2])) {
            at += 3;
        } else {
            break;
        }
    }
    return at;
}

}  // namespace

bool CutSplitsNumber(std::string_view text, std::size_t kept) {
    if (kept == 0 || kept >= text.size()) return false;
    for (std::size_t at = 0; at < kept;) {
        if (!IsDigit(text[at])) {
            ++at;
            continue;
        }
        const std::size_t end = NumberEnd(text, at);
        // "Town129" with kept 5: the number runs from 4 to 7, past the cut, so it splits. An end
        // equal to kept leaves the number whole.
        if (end > kept) return true;
        at = end;
    }
    return false;
}

void AppendCutToWidth(std::string& out, std::string_view text, std::size_t width) {
    const std::string_view shown = RTrimView(text);
    if (shown.size() <= width) {
        // Trailing blanks stay as far as the width allows, so this branch takes from text, not
        // from shown.
        out.append(text.substr(0, std::min(text.size(), width)));
        return;
    }
    out.append(shown.substr(0, width));
    if (width > 0 && CutSplitsNumber(shown, width)) out.back() = kCutMark;
}

std::string CutToWidth(std::string_view text, std::size_t width) {
    std::string cut;
    AppendCutToWidth(cut, text, width);
    return cut;
}

std::string FitNumber(std::string_view number, std::size_t width) {
    if (number.size() <= width) return std::string(number);
    const std::size_t e = number.find('E');
    if (e != std::string_view::npos) {
        // "9.25E+15" in 7 characters: the exponent takes 4 and the mark 1, leaving "9." for
        // "9.~E+15".
        const std::string_view exponent = number.substr(e);
        // A digit, the mark and the exponent.
        if (width >= exponent.size() + 2)
            return std::string(number.substr(0, width - exponent.size() - 1)) + kCutMark +
                   std::string(exponent);
    }
    if (width == 0) return {};
    return std::string(number.substr(0, width - 1)) + kCutMark;
}

}  // namespace jqv
