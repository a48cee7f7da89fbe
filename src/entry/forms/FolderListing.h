#pragma once
// What the path/file dialog's lists show, read from the host file system through the DOS-style
// path layer: the folders and the files of a folder, file names matched against a pattern
// without regard to case, and folder paths in the form the folder list gives them ("C:\" at a
// drive's root, "C:\FAMILY\WORK" below it).

#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// A DOS-style pattern: "*" stands for any run of characters, "?" for one; case is ignored.
// "*.*" matches every name, also one without a dot; "*.TXT" only names ending in ".TXT";
// "*." the names without an extension.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// The folder path as the folder list gives it: an upper-case drive letter, backslashes, no
// trailing backslash except at a drive's root. A path without a drive is taken from the
// current directory.
std::string FolderListPath(std::string_view dosFolder);
// The folder list's path followed by a name (one backslash between them).
std::string JoinFolderPath(std::string_view folder, std::string_view name);
// The folder above (the root stays the root).
std::string ParentFolder(std::string_view folder);
// The names from the root down: "C:\", then each folder name.
std::vector<std::string> FolderSteps(std::string_view folder);

// True when the folder exists and can be listed.
bool FolderReadable(std::string_view dosFolder);
// The subfolders and the files (matching pattern) of a folder, sorted without regard to case.
// Names beginning with a dot are the host's hidden entries and are left out, and so are names
// the code page cannot hold. A folder that cannot be read lists nothing.
std::vector<std::string> SubfolderNames(std::string_view dosFolder);
// With a head, only the files that begin with those bytes: a definition file's tag keeps other
// files of the same extension out (a printed report "REPORT.PDF" beside "JQVPRINT.PDF").
std::vector<std::string> FileNames(std::string_view dosFolder, std::string_view pattern,
                                   std::string_view head = {});

}  // namespace jqv
