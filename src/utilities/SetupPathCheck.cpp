/*
 * Checks a typed folder in stages: the drive if one is given, then the folder as SetupFolderPath
 * resolves it, then, after a yes, its creation. Each rejection goes through Fail, which leaves the
 * shared answer looking like Esc, so a caller sees a missing drive, a refusal and a failed
 * creation alike.
 */
#include "utilities/SetupPathCheck.h"

#include <string>

#include "core/FamilySetupState.h"
#include "core/MessageFacility.h"
#include "core/SetupFolders.h"
#include "core/SharedState.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "utilities/FamilySetupEditing.h"

namespace jqv {

namespace {

constexpr std::string_view kDriveNotFoundText = "Drive [MVAR] Not Found...";
constexpr std::string_view kCreatePathText =
    "Path '[MVAR]' Does Not Exist...Create Path Now? (Y/N)";

bool Fail() {
    SharedState& s = state();
    s.AnswerKey = kEscKey;
    s.AnswerText = std::string(1, '\x1b');
    return false;
}

bool DriveExists(char drive) {
    // Anything but a capital letter is refused before the drive is queried; of the query, what
    // counts is whether it throws.
    if (drive < 'A' || drive > 'Z') return false;
    try {
        DriveCurrentFolder(drive);
    } catch (const RunTimeError&) {
        return false;
    }
    return true;
}

// Makes every missing level of folder (a full DOS path ending in "\"), from the one after the
// drive's root down.
bool MakeLevels(const std::string& folder) {
    std::size_t from = folder.find('\\');
    if (from == std::string::npos) return false;
    // For "C:\A\B\" the search starts after the root's backslash and tries "C:\A", then "C:\A\B".
    // Parents come first because a level needs its parent, and the closing backslash is what
    // brings in the last level.
    for (std::size_t at = folder.find('\\', from + 1); at != std::string::npos;
         at = folder.find('\\', at + 1)) {
        const std::string level = folder.substr(0, at);
        if (DirectoryExists(level)) continue;
        try {
            MakeDirectory(level);
        } catch (const RunTimeError&) {
            return false;
        }
    }
    return DirectoryExists(folder);
}

}  // namespace

bool CheckSetupPath(std::string_view text) {
    SharedState& s = state();
    SetupFolder folder;
    folder.Drive = ' ';
    std::string path = Trim(text);
    const std::size_t colon = path.find(':');
    if (colon != std::string::npos) {
        folder.Drive = UpperAscii(path[0]);
        path = Trim(path.substr(colon + 1));
        if (!DriveExists(folder.Drive)) {
            s.MessageVars.MVAR = std::string(1, folder.Drive);
            ShowMessage(kDriveNotFoundText);
            return Fail();
        }
    }
    // A drive with nothing after it, or a blank text, is accepted without a folder check.
    if (path.empty()) return true;
    folder.Path = SplitDriveText(path).Path;
    const std::string resolved = SetupFolderPath(folder);
    if (DirectoryExists(resolved)) return true;
    s.MessageVars.MVAR = path;
    ShowMessage(kCreatePathText);
    if (!AnsweredYes()) return Fail();
    if (!MakeLevels(resolved)) return Fail();
    return true;
}

}  // namespace jqv
