#include "exchange/GedcomTagText.h"

namespace jqv {

void GedcomTagText::FitOther(std::string_view text, std::size_t width) {
    // A tag is a few characters: put without a library call.
    if (text_.size() != width) text_.resize(width);
    char* to = text_.data();
    const std::size_t n = std::min(text.size(), width);
    for (std::size_t k = 0; k < n; ++k)
        to[k] = text[k];
    for (std::size_t k = n; k < width; ++k)
        to[k] = ' ';
    MakeWord();
}

}  // namespace jqv
