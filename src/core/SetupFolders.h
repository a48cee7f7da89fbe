#pragma once
// Turning a setup's stored folder (a drive byte and a 25-character path text) into the DOS-style
// folder that file names are appended to.

#include <string>
#include <string_view>

#include "core/FamilySetupState.h"

namespace jqv {

// The current folder of a drive in DOS form ("C:\JQV\RUNTIME", "D:"), with no "\" at the end
// except for a root; drive '\0' is the current drive. The host has one current directory: any
// other drive's current folder is its root. Throws RunTimeError 68 for a drive that is not
// mapped, 76 when the current directory lies on no drive.
std::string DriveCurrentFolder(char drive);

// A drive byte "A" to "Z" gives the drive and a colon; any other byte (lower-case letters
// included) gives no drive. A path text beginning with "\" is taken from that drive's root, any
// other from its current folder. Trailing blanks are removed and a final "\" is added. When the
// current folder cannot be read, XXXXM097 reports it (with the drive in [FILENAME]) and the
// drive's root serves instead.
std::string SetupFolderPath(const SetupFolder& folder);

// How a setup stores a folder chosen as a whole DOS path ("C:\SRC\JQV\BUILD\RUNTIME\FAMILY"): a
// folder inside the current folder (the run-time folder) relative to it and without a drive (drive
// byte " ", "FAMILY"; "" for the current folder itself), which fits the setup's field at any depth;
// any other folder from its drive's root with a final "\" ("\DATA\GED\" on drive D). The path text
// is not padded: a caller first checks that it fits.
SetupFolder StoredSetupFolder(std::string_view dosFolder);

// The folder as the setup window's path boxes show it: "D:" before the path when the drive is set.
std::string SetupFolderText(const SetupFolder& folder);

}  // namespace jqv
