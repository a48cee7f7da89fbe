#include "core/Soundex.h"

#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr char kNoClass = '\xff';

// The Soundex class of a character, kNoClass when it has none.
char SoundexClass(char c) {
    const std::string& classes = state().Tables.SoundexClasses;
    const int code = Asc(c);
    if (code < 1 || static_cast<std::size_t>(code) > classes.size()) return kNoClass;
    return classes[code - 1];
}

}  // namespace

void ComputeSoundex(std::string_view name, std::string& code) {
    code.assign(code.size(), '0');
    std::size_t i = 0;  // next position to fill, 0-based
    char lastClass = kNoClass;
    for (char c : name) {
        if (i >= code.size()) break;
        const char cls = SoundexClass(c);
        if (cls == kNoClass) {
            if (i == 0) continue;
            break;
        }
        if (i == 0) {
            // An entry that upper-cases the letter to nothing leaves the "0" in place.
            if (const std::optional<char> upper = UpperCaseInitial(c)) code[0] = *upper;
            i = 1;
            continue;
        }
        if (cls == '0' || cls == lastClass) continue;
        code[i++] = cls;
        lastClass = cls;
    }
}

}  // namespace jqv
