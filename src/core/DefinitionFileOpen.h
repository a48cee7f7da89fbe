#pragma once
// Opening a binary definition file (table, message, printer) on channel #1 for "READ", "WRITE"
// or "NEW", with the existence test, the replace question and the header checks they share.

#include <string>
#include <string_view>

#include "core/SharedState.h"

namespace jqv {

struct DefinitionFileKind {
    std::string fileName;             // the full name
    std::string tag;                  // the header tag, "TDF", "MDF", ...
    std::string mvar;                 // put into [MVAR] before the header check; empty leaves it
    std::string tagMessage;           // shown when the tag is wrong
    std::string versionMessage;       // asked when the version is not 0
    DefFileHeader* header = nullptr;  // receives the header read
};

// Literal texts shown instead of the coded messages while no message group is loaded: a file
// error that ends the work (XXXXM030) or is tested again unless the answer is Esc (XXXXM049), a
// file of another kind (XXXXM033), and a version that is asked about (XXXXM036) or refused
// (XXXXM037).
extern const std::string_view kDefinitionFileErrorText;
extern const std::string_view kDefinitionFileRetryText;
extern const std::string_view kDefinitionFileTagText;
extern const std::string_view kDefinitionFileVersionText;
extern const std::string_view kDefinitionFileVersionRefusedText;

// True when the file is open on channel #1 (the header checked for "READ" and "WRITE").
// The caller closes all files on false.
bool OpenDefinitionFile(const DefinitionFileKind& kind, std::string_view mode);

}  // namespace jqv
