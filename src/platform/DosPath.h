#pragma once
// DOS-style paths onto the host file system. A path "C:\FAMILY\SMITH.NAM" has a drive letter,
// backslashes and upper-case 8.3 names. Each drive letter maps to a host folder: drive C is the
// user's home folder unless the settings say otherwise (section "Drives", key = the letter), and
// drive Z is the root of the file system. A path without a drive is relative to the current
// directory. Each name is matched to what is on disk without regard to case; names that do not
// exist yet are created as written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

class SettingsStore;

// The host path for a DOS-style path (forward slashes are accepted too).
std::filesystem::path HostPath(std::string_view dosPath);

// A text as the desktop writes paths: a DOS-style path (one that begins with a drive letter and
// a colon, or holds a backslash) as its host path in the code page, a final backslash kept as a
// final "/"; any other text, and a path on no mapped drive, as it stands.
std::string NativePathText(std::string_view text);

// A path for a place of a fixed width: the path itself when it fits, else its file name whole
// with as much of the folder's start and end as fits around "..." in the folder's middle. A
// file name wider than the place keeps its end.
std::string PathCutInTheMiddle(std::string_view path, std::size_t width);

// The current directory as a DOS-style path without a trailing backslash ("C:\JQV\RUNTIME").
std::string DosCurrentDirectory();

// Drive letters with their host folders.
void MapDrive(char letter, const std::filesystem::path& root);
void UnmapDrive(char letter);
// Reads the drive map from the settings (application "JQVWIN", section "Drives") on top of the
// defaults C = home folder and Z = "/".
void LoadDriveMap(SettingsStore& settings);
// The mapped letters in ascending order.
std::vector<char> MappedDrives();
std::filesystem::path DriveRoot(char letter);
// Back to the defaults (used by tests).
void ResetDriveMap();

}  // namespace jqv
