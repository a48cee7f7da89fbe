/*
 * Cuts blank-separated words off the front of a view and converts them to 16-bit numbers,
 * reporting failures as SourceProblem.
 */
#include "defc/SourceWords.h"

#include "defc/DefcError.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv::defc {

std::string TakeWord(std::string_view& text) {
    const std::size_t blank = text.find(' ');
    std::string word(text.substr(0, blank));
    // Just one blank is dropped, so "5  7" gives "5", then an empty word, then "7".
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    return word;
}

std::int16_t SourceNumber(const std::string& word) {
    try {
        return ParseInt16(word);
    } catch (const RunTimeError&) {
        throw SourceProblem("'" + word + "' is not a number from -32768 to 32767");
    }
}

std::vector<std::int16_t> Numbers(std::string_view rest, std::size_t count,
                                  const std::string& keyword) {
    std::vector<std::int16_t> numbers;
    while (!rest.empty()) {
        const std::string word = TakeWord(rest);
        // Skipping the empty words that doubled blanks produce makes "5  7" count as two numbers.
        if (!word.empty()) numbers.push_back(SourceNumber(word));
    }
    if (numbers.size() != count)
        throw SourceProblem(keyword + " takes " + std::to_string(count) + " number(s)");
    return numbers;
}

}  // namespace jqv::defc
