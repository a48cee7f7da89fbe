#pragma once
// The mode words of the family file opens: a word ("READ", "WRITE", "INIT", "NEW", "VLDT")
// with an optional trailing "Q" that makes the open quiet.

#include <string>
#include <string_view>

namespace jqv {

struct TextModeWord {
    std::string Word;  // without the trailing "Q"
    bool Quiet = false;

    bool Is(std::string_view word) const { return Word == word; }
};

inline TextModeWord SplitModeWord(std::string_view mode) {
    TextModeWord m;
    m.Quiet = mode.size() > 1 && mode.back() == 'Q';
    m.Word = std::string(m.Quiet ? mode.substr(0, mode.size() - 1) : mode);
    return m;
}

}  // namespace jqv
