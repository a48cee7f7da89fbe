#pragma once
// The checks of a dataset header just read, in the order tag, version word, stamp. Questions
// that a quiet open skips count as "no". Corrections are made to the header in memory.

#include <string_view>

namespace jqv {

// Asks a yes/no question when shown is true and tells whether it was answered yes; a question a
// quiet open does not show counts as "no".
bool AskedYes(std::string_view code, bool shown);

struct HeaderCheckMode {
    bool Quiet = false;
    bool Write = false;  // "WRITE": an accepted correction also sets the change mark
};

// Each returns false when the open must fail. The name check reads and corrects
// Store.NameHeader, the address check Store.AddressHeader (and sets LongAddressFormat), the misc
// check Store.MiscHeader; the stamps are compared with Store.NameHeader.
bool CheckNameHeader(const HeaderCheckMode& mode);
bool CheckAddressHeader(const HeaderCheckMode& mode);
bool CheckMiscHeader(const HeaderCheckMode& mode);

}  // namespace jqv
