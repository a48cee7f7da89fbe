#include "core/SetupFolders.h"

#include <algorithm>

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

SetupFolder StoredSetupFolder(std::string_view dosFolder) {
    std::string folder = RTrim(dosFolder);
    while (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':')
        folder.pop_back();
    std::string current;
    try {
        current = DosCurrentDirectory();
    } catch (const RunTimeError&) {
        // No current folder: every folder is stored from its root.
    }
    if (!current.empty() && current.back() == '\\') current.pop_back();
    const std::string upper = UpperAscii(folder);
    SetupFolder stored;
    if (!current.empty() && upper.starts_with(UpperAscii(current)) &&
        (upper.size() == current.size() || upper[current.size()] == '\\')) {
        stored.Drive = ' ';
        stored.Path = folder.substr(std::min(current.size() + 1, folder.size()));
        return stored;
    }
    const bool drive = folder.size() >= 2 && folder[1] == ':';
    stored.Drive = drive ? UpperAscii(folder[0]) : ' ';
    stored.Path = WithFinalBackslash(drive ? folder.substr(2) : folder);
    return stored;
}

std::string SetupFolderText(const SetupFolder& folder) {
    const std::string path = Trim(folder.Path);
    return IsDriveLetter(folder.Drive) ? std::string(1, folder.Drive) + ":" + path : path;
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
