#pragma once
// The kinds of file and folder that the path/file dialog locates, and what a choice stores. A
// caller names the kind ("REPORT", "ANCESTOR", "FDF", "FAMFPATH", ...) and a mode ("PATH" the
// folder only, "FILE" the file name only, "FULL" both); the kind gives the dialog's caption, the
// folder it opens on, the name it offers and the extension of the files it lists. On OK the
// choice goes back where the system keeps that kind's name or folder.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

struct PathFileKind {
    std::string Kind;               // the kind word after the mapping ("RELATIVE" for all three)
    std::int16_t WorkFileKind = 0;  // RELATIVE: 1 ancestors, 2 descendants, 3 relatives
    std::string Caption;            // "Report File", "Ancestor Work File", ...
    std::string BaseFolder;         // the folder the dialog opens on
    std::string DefaultName;        // the stored name it offers ("" for the path kinds)
    std::string Extension;          // three letters, no dot
    // The tag the kind's files begin with, where other files share the extension ("PDF" for the
    // printer definition files beside printed PDF documents); "" for any file.
    std::string FileTag;
};

enum class LocateMode { Path, File, Full };

// The kind word's entry; "ANCESTOR", "DESCENDANT" and "RELATIVE" map to "RELATIVE" with work-file
// kind 1, 2 and 3. Any other word gives an entry with everything empty.
PathFileKind LookUpPathFileKind(std::string_view xType);
// "PATH" and "FILE"; any other mode word behaves like "FULL".
LocateMode LocateModeOf(std::string_view OPT);
// The name the dialog offers: the default name cut at its first ".", then "." and the extension.
std::string OfferedFileName(const PathFileKind& kind);

// What the person chose: the drive list's drive letter, the folder list's path ("C:\" or
// "C:\FAMILY\WORK") and the text of the file-name box.
struct PathFileChoice {
    char Drive = 'C';
    std::string Folder;
    std::string FileName;
};

// The full path: the folder alone in "PATH" mode, else the folder, a backslash and the name.
std::string ChosenPath(LocateMode mode, const PathFileChoice& choice);

// Tests that the choice fits where it is stored: file names of the file-name table 12
// characters, definition names 8, report names 14 and setup folders 25 as the setup stores them
// (a folder inside the run-time folder relative to it, so it fits at any depth; XXXXM095 says what
// to choose instead); in "FILE" mode the name must stay inside the kind's folder (no separators,
// no ".."). When it does not, shows why and returns false: the dialog stays open.
bool ChoiceFits(const PathFileKind& kind, LocateMode mode, const PathFileChoice& choice);

// OK: stores the full path into [FILENAME] and the choice into the kind's places.
void StorePathFileChoice(const PathFileKind& kind, LocateMode mode, const PathFileChoice& choice);
// A name chosen in the folder the kind opens on: only the name goes to the kind's place, the
// folder stays as it is; [FILENAME] takes that folder and the name.
void StoreChosenName(const PathFileKind& kind, std::string_view name);

}  // namespace jqv
