/*
 * Makes control bytes visible for the dump: a tab, code 9, becomes \x09.
 */
#include "defc/PrintableText.h"

#include <cstdio>

#include "platform/Text.h"

namespace jqv::defc {

std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const int code = Asc(c);
        if (code < 0x20 || code == 0x7f) {
            // An escape takes four characters and the closing null, so eight bytes are enough.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace jqv::defc
