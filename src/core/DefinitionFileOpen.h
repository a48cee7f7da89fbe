#pragma once
// Opening a binary definition file (table, message, family, report, printer) on channel #1 in a
// DefinitionFileMode: the existence test with what a missing file
// brings, the replace question, the header read and its checks. Each kind of file says what it
// lacks from the others: its header's size and decoder, the versions it reads, its messages.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/DefinitionFileMode.h"
#include "core/SharedState.h"

namespace jqv {

// What a header says of its file.
struct DefinitionHeaderFacts {
    std::string Tag;
    int Version = 0;
};

struct DefinitionFileKind {
    std::string fileName;  // the full name
    std::string tag;       // the header tag, "TDF", "MDF", ...
    std::string mvar;      // put into [MVAR] before the header check; empty leaves it
    // Shown when the tag is wrong (the open fails), and when the version is not one of those
    // read; empty shows nothing.
    std::string tagMessage;
    std::string versionMessage;
    // Shown for a file error that ends the open; empty shows nothing.
    std::string errorMessage = "XXXXM030";

    // The header: up to headerSize bytes from byte 1 (fewer when the file is shorter, the whole
    // file for 0), decoded by decodeHeader, which keeps the header where its caller wants it.
    // Without a decoder the 10-byte head of the table and message files goes into *header.
    std::size_t headerSize = 10;
    std::function<DefinitionHeaderFacts(std::string_view bytes)> decodeHeader;
    DefFileHeader* header = nullptr;

    // The versions read as they stand; another is asked about (the yes key accepts the file)
    // when askUnknownVersion, else refused.
    int lowestVersion = 0;
    int highestVersion = 0;
    bool askUnknownVersion = true;

    // A file that is not there: onMissing tells whether to test again, and may name another
    // file. Without one, XXXXM049 is shown and the file tested again unless the answer is Esc
    // (or the message asked nothing).
    std::function<bool(std::string& fileName, int error)> onMissing;
};

enum class DefinitionFileOpened {
    Open,        // open on channel #1, its header read and accepted
    Missing,     // not there, and not tested again
    Unreadable,  // could not be opened, created or its header read
    Refused,     // another kind of file, an unknown version, or a replace that was not confirmed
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

// The kind of a file whose header has its own layout: headerSize bytes that decode() turns into
// header, which names its tag and version as Tag and Version. A wrong tag shows XXXXM033 with
// the tag in [MVAR].
template <typename Header>
DefinitionFileKind DecodedHeaderKind(std::string fileName, std::string_view tag,
                                     std::size_t headerSize, Header& header,
                                     Header (*decode)(std::string_view)) {
    DefinitionFileKind kind;
    kind.fileName = std::move(fileName);
    kind.tag = std::string(tag);
    kind.mvar = std::string(tag);
    kind.tagMessage = "XXXXM033";
    kind.headerSize = headerSize;
    kind.decodeHeader = [&header, decode](std::string_view bytes) {
        header = decode(bytes);
        return DefinitionHeaderFacts{header.Tag, header.Version};
    };
    return kind;
}

// The same kind without a single message: a missing file is not tested again. Start-up looks at
// its files this way and chooses what to use itself.
DefinitionFileKind Silent(DefinitionFileKind kind);

// Closes every open file through the family file's close first (channel #1 may hold it), puts
// the name into [FILENAME], then opens. The caller closes all files unless the file is Open.
DefinitionFileOpened OpenDefinitionFile(DefinitionFileKind kind, DefinitionFileMode mode);

}  // namespace jqv
