#include "exchange/GedcomText.h"

namespace jqv {

std::string PrintableGedcomText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto code = static_cast<unsigned char>(c);
        if ((code < 32 && c != '\t') || code == 127) c = ' ';
    }
    return out;
}

}  // namespace jqv
