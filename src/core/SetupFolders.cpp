#include "core/SetupFolders.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

bool IsDriveLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

std::string WithFinalBackslash(std::string text) {
    if (text.empty() || text.back() != '\\') text += '\\';
    return text;
}

}  // namespace

std::string DriveCurrentFolder(char drive) {
    const std::string current = DosCurrentDirectory();
    if (drive == '\0' || UpperAscii(drive) == current[0]) return current;
    DriveRoot(drive);  // throws when the drive is not mapped
    return std::string(1, UpperAscii(drive)) + ":";
}

std::string SetupFolderPath(const SetupFolder& folder) {
    const std::string drivePart =
        IsDriveLetter(folder.Drive) ? std::string(1, folder.Drive) + ":" : std::string();
    const std::string& text = folder.Path;
    std::string path;
    if (!text.empty() && text[0] == '\\') {
        path = drivePart + text;
    } else {
        state().MessageVars.FILENAME = drivePart;
        std::string base;
        try {
            base = DriveCurrentFolder(drivePart.empty() ? '\0' : folder.Drive);
        } catch (const RunTimeError& e) {
            ShowErrorMessage("XXXXM097", e.Number(), 0);
            base = drivePart;
        }
        path = WithFinalBackslash(base) + text;
    }
    return WithFinalBackslash(RTrim(path));
}

}  // namespace jqv
