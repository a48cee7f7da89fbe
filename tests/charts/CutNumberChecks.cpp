#include "charts/CutNumberChecks.h"

#include <cctype>

#include "core/CutNumbers.h"
#include "reports/ReportsFixture.h"

namespace jqv::testing {

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// True when every place the digits stand as a run of their own is followed by the cut mark.
bool MarkedWherever(const std::string& text, const std::string& digits) {
    for (std::size_t at = text.find(digits); at != std::string::npos;
         at = text.find(digits, at + 1)) {
        const std::size_t end = at + digits.size();
        const bool alone =
            (at == 0 || !IsDigit(text[at - 1])) && (end == text.size() || !IsDigit(text[end]));
        if (alone && (end == text.size() || text[end] != kCutMark)) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> UnmarkedNumbers(const std::string& text,
                                         const std::vector<std::string>& allowed) {
    std::vector<std::string> unmarked;
    for (const std::string& digits : UnexpectedNumbers(text, allowed))
        if (!MarkedWherever(text, digits)) unmarked.push_back(digits);
    return unmarked;
}

bool HoldsWhole(const std::string& text, const std::string& needle) {
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + 1)) {
        const std::size_t end = at + needle.size();
        if (end == text.size() || (!IsDigit(text[end]) && text[end] != kCutMark)) return true;
    }
    return false;
}

}  // namespace jqv::testing
