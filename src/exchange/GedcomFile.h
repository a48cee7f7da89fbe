#pragma once
// The GEDCOM transfer file on channel 5: choosing it, replacing it, and the volumes of a file
// that spans removable disks (drives A and B): NAME.GED, then NAME.G00, NAME.G01, ...

#include <string>
#include <string_view>

#include "exchange/TransferFileMode.h"

namespace jqv {

inline constexpr int kGedcomChannel = 5;

// The volume an open takes: the first, or the next one of the file.
enum class GedcomVolume { First, Next };

// mode Read or Write, loud or quiet (quiet: no path/file dialog). A quiet open, and every next
// volume, follows the file as it was chosen. LastStatus -1 and GedcomEndFlag 0 when the file is
// open; LastStatus 0 and GedcomEndFlag -1 when not.
void OpenGedcomFile(ModeWord<TransferFileMode> mode, GedcomVolume volume = GedcomVolume::First);

// The path of a volume of the file chosen as firstVolume: volume 0 is that path, volume k the
// path with its file name's extension (or none) replaced by ".G" and k - 1 in two digits. Empty
// past the last volume (".G99").
std::string GedcomVolumePath(std::string_view firstVolume, int volume);

// A path on drive A or B, whose disk the user may change. Inline: the writer asks it for every
// line.
inline bool IsRemovableGedcomPath(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return false;
    // A, B, a and b, and no other byte, become a or b with the lower-case bit set.
    const auto lower = static_cast<unsigned char>(path[0] | 0x20);
    return static_cast<unsigned char>(lower - 'a') < 2;
}

// Puts the file as chosen (its first volume) into [FILENAME] for the headings of the report that
// lists it or its skipped lines; the report output names its own file there when it opens.
void NameGedcomFileInHeadings();

}  // namespace jqv
