/*
 * Carries out file and folder operations on the host disk for DOS-style paths. Each path goes
 * through HostPath first; the operations that can fail then check the disk, so that common
 * failures get their own run-time error, and report what the host call itself refuses as an access
 * error. ReplaceFileWith is built from the other operations and passes on their errors.
 */
#include "platform/FileSystem.h"

#include <filesystem>

#include "platform/Channels.h"
#include "platform/DosPath.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace fs = std::filesystem;

namespace {

// Whatever exists and is not a folder counts, a device included.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The folder that holds path, "." for a bare name.
fs::path FolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

bool FileExists(std::string_view dosPath) {
    return IsFile(HostPath(dosPath));
}

bool DirectoryExists(std::string_view dosPath) {
    return IsFolder(HostPath(dosPath));
}

void DeleteFile(std::string_view dosPath) {
    const fs::path path = HostPath(dosPath);
    if (!IsFile(path)) throw RunTimeError(err::kFileNotFound);
    std::error_code ec;
    // remove returns false without an error code when the file has vanished since the check.
    if (!fs::remove(path, ec) || ec) throw RunTimeError(err::kPathFileAccessError);
}

void RenameFile(std::string_view oldDosPath, std::string_view newDosPath) {
    const fs::path from = HostPath(oldDosPath);
    const fs::path to = HostPath(newDosPath);
    if (!IsFile(from)) throw RunTimeError(err::kFileNotFound);
    std::error_code ec;
    // A POSIX rename would silently replace an existing file. HostPath ignores case, so renaming
    // a.txt to A.TXT finds a.txt itself and stops here.
    if (fs::exists(to, ec)) throw RunTimeError(err::kFileAlreadyExists);
    if (!IsFolder(FolderOf(to))) throw RunTimeError(err::kPathNotFound);
    fs::rename(from, to, ec);
    if (!ec) return;
    if (ec == std::errc::cross_device_link) throw RunTimeError(err::kRenameAcrossDrives);
    throw RunTimeError(err::kPathFileAccessError);
}

void MakeDirectory(std::string_view dosPath) {
    const fs::path path = HostPath(dosPath);
    if (!IsFolder(FolderOf(path))) throw RunTimeError(err::kPathNotFound);
    std::error_code ec;
    if (!fs::create_directory(path, ec) || ec) throw RunTimeError(err::kPathFileAccessError);
}

std::int64_t FileLength(std::string_view dosPath) {
    // The file's length on the disk counts what the channels hold back of it.
    FlushHeldWrites();
    const fs::path path = HostPath(dosPath);
    if (!IsFile(path)) throw RunTimeError(err::kFileNotFound);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) throw RunTimeError(err::kPathFileAccessError);
    return static_cast<std::int64_t>(size);
}

void DeleteIfPresent(std::string_view dosPath) {
    if (FileExists(dosPath)) DeleteFile(dosPath);
}

void ReplaceFileWith(std::string_view temporary, std::string_view target, std::string_view backup) {
    if (!FileExists(target)) {
        RenameFile(temporary, target);
        return;
    }
    // A leftover backup must go first, since RenameFile refuses an existing new name.
    DeleteIfPresent(backup);
    RenameFile(target, backup);
    try {
        RenameFile(temporary, target);
    } catch (const RunTimeError&) {
        // The target's name is free again here; should this rename fail too, its error is thrown
        // instead.
        RenameFile(backup, target);
        throw;
    }
    // The new file is already in place, so an error here does not undo the replacement.
    DeleteFile(backup);
}

}  // namespace jqv
