#include "platform/DosPath.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

#include "platform/CodePage.h"
#include "platform/RunTimeError.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace jqv {

namespace fs = std::filesystem;

namespace {

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
        return pw->pw_dir;
    return "/";
}

// An absolute, lexically normal folder without a trailing slash.
fs::path NormalRoot(const fs::path& root) {
    std::error_code ec;
    fs::path normal = fs::absolute(root, ec);
    if (ec) normal = root;
    normal = normal.lexically_normal();
    if (normal.has_relative_path() && !normal.has_filename()) normal = normal.parent_path();
    return normal;
}

std::map<char, fs::path> DefaultDrives() {
    return {{'C', NormalRoot(HomeFolder())}, {'Z', fs::path("/")}};
}

std::map<char, fs::path>& Drives() {
    static std::map<char, fs::path> drives = DefaultDrives();
    return drives;
}

// One name of a path: its host form (UTF-8) and its DOS form (code page 1252). Names taken from
// the current directory are known to be on disk as they stand.
struct PathName {
    std::string host;
    std::string dos;
    bool onDisk = false;
};

// A place on a drive: the drive letter and the names below its root.
struct DriveLocation {
    char drive = 'C';
    std::vector<PathName> names;
};

// What is worked out from the drive map once per map: the drive roots with their symbolic links
// resolved (the current directory is matched against them), and the place of the current
// directory last found, with the directory it was found for.
struct DriveMapFindings {
    std::map<char, fs::path> resolved;
    std::string currentDirectory;
    DriveLocation current;
    bool haveCurrent = false;
};

DriveMapFindings& Findings() {
    static DriveMapFindings findings;
    return findings;
}

void ForgetFindings() {
    Findings() = DriveMapFindings{};
}

const fs::path& ResolvedRoot(char letter, const fs::path& root) {
    std::map<char, fs::path>& resolved = Findings().resolved;
    const auto found = resolved.find(letter);
    if (found != resolved.end()) return found->second;
    std::error_code ec;
    fs::path path = fs::weakly_canonical(root, ec);
    return resolved.emplace(letter, ec ? root : std::move(path)).first->second;
}

char DriveLetter(char letter) {
    const char upper = UpperAscii(letter);
    if (upper < 'A' || upper > 'Z') throw RunTimeError(err::kIllegalFunctionCall);
    return upper;
}

bool StartsWithDriveLetter(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return false;
    const char upper = UpperAscii(path[0]);
    return upper >= 'A' && upper <= 'Z';
}

// Upper case in code page 1252: the ASCII letters and the accented letters that have a pair.
unsigned char FoldCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A:
            return 0x8A;  // s caron
        case 0x9C:
            return 0x8C;  // oe
        case 0x9E:
            return 0x8E;  // z caron
        case 0xFF:
            return 0x9F;  // y diaeresis
        default:
            return c;
    }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(static_cast<unsigned char>(a[i])) !=
            FoldCase(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The number of components of a root path ("/" has one).
std::ptrdiff_t Depth(const fs::path& root) {
    return std::distance(root.begin(), root.end());
}

// The names of path below root, or false when path is not inside root.
bool NamesBelow(const fs::path& root, const fs::path& path, std::vector<PathName>& names) {
    const fs::path relative = path.lexically_relative(root);
    if (relative.empty()) return false;
    std::vector<PathName> found;
    for (const fs::path& part : relative) {
        const std::string host = part.string();
        if (host == "..") return false;
        if (host == "." || host.empty()) continue;
        found.push_back({host, Utf8ToCp1252(host), true});
    }
    names = std::move(found);
    return true;
}

// The place of the directory cwd on the drive whose root holds it most closely.
DriveLocation LocationOf(const fs::path& cwd) {
    DriveLocation best;
    std::ptrdiff_t bestDepth = -1;
    for (const auto& [letter, root] : Drives()) {
        // The current directory comes without symbolic links, so the root is tried both as
        // written and resolved.
        const fs::path& resolved = ResolvedRoot(letter, root);
        for (const fs::path& form : {root, resolved}) {
            std::vector<PathName> names;
            if (Depth(form) > bestDepth && NamesBelow(form, cwd, names)) {
                bestDepth = Depth(form);
                best.drive = letter;
                best.names = std::move(names);
            }
        }
    }
    if (bestDepth < 0) throw RunTimeError(err::kPathNotFound);
    return best;
}

// The current directory on the drive whose root holds it most closely; worked out again only
// when the directory or the drive map has changed since the last time.
const DriveLocation& CurrentLocation() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec) throw RunTimeError(err::kPathNotFound);
    DriveMapFindings& findings = Findings();
    if (!findings.haveCurrent || findings.currentDirectory != cwd.native()) {
        findings.haveCurrent = false;
        findings.current = LocationOf(cwd);
        findings.currentDirectory = cwd.native();
        findings.haveCurrent = true;
    }
    return findings.current;
}

// Applies the names of a relative DOS path ("A\..\B") to a location. ".." stops at the root.
void Walk(DriveLocation& location, std::string_view relative) {
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('\\', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view name = relative.substr(start, end - start);
        if (name == "..") {
            if (!location.names.empty()) location.names.pop_back();
        } else if (!name.empty() && name != ".") {
            location.names.push_back({Cp1252ToUtf8(name), std::string(name), false});
        }
        start = end + 1;
    }
}

DriveLocation ParseDosPath(std::string_view dosPath) {
    std::string path(dosPath);
    if (path.find('\0') != std::string::npos) throw RunTimeError(err::kBadFileName);
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    DriveLocation location;
    std::string_view rest = path;
    if (StartsWithDriveLetter(rest)) {
        // "C:NAME" is taken from the root, as is "C:\NAME".
        location.drive = UpperAscii(rest[0]);
        rest.remove_prefix(2);
    } else if (!rest.empty() && rest[0] == '\\') {
        location.drive = CurrentLocation().drive;
    } else {
        location = CurrentLocation();
    }
    Walk(location, rest);
    return location;
}

// The name in folder that matches dosName without regard to case; the first one by name when
// there are several, empty when none. Host names the code page cannot hold never match.
std::string FindIgnoringCase(const std::string& folder, std::string_view dosName) {
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) return {};
    std::string best;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view host = entry->d_name;
        if (host == "." || host == "..") continue;
        // A name of plain ASCII is its own code page form, so its length alone can rule it out.
        const bool ascii = std::all_of(host.begin(), host.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii && host.size() != dosName.size()) continue;
        const std::string dos = Utf8ToCp1252(host);
        if (!SameIgnoringCase(dos, dosName) || Cp1252ToUtf8(dos) != host) continue;
        if (best.empty() || host < best) best = host;
    }
    ::closedir(listing);
    return best;
}

// Something is on disk at the host path (a symbolic link counts when what it leads to is).
bool ExistsOnDisk(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Appends a name to a host path as fs::path's operator/= does for a name without a slash: after
// a separator unless the path ends with one.
void AppendName(std::string& path, std::string_view name) {
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
}

// The path is composed as text and made an fs::path once: each fs::path append parses the
// whole path again.
fs::path Resolve(const fs::path& root, const std::vector<PathName>& names) {
    std::string path = root.native();
    // When the whole path is on disk as written, so is each folder on the way to it: every name
    // stands as written, and one look at the disk answers for all of them.
    for (const PathName& name : names)
        AppendName(path, name.host);
    if (ExistsOnDisk(path)) return fs::path(std::move(path));
    path = root.native();
    bool existing = true;  // the names so far are on disk
    for (const PathName& name : names) {
        const std::size_t folderEnd = path.size();
        AppendName(path, name.host);
        if (!existing || name.onDisk || ExistsOnDisk(path)) continue;
        const std::string match = FindIgnoringCase(path.substr(0, folderEnd), name.dos);
        existing = !match.empty();
        if (existing) {
            path.resize(folderEnd);
            AppendName(path, match);
        }
    }
    return fs::path(std::move(path));
}

}  // namespace

fs::path HostPath(std::string_view dosPath) {
    const DriveLocation location = ParseDosPath(dosPath);
    return Resolve(DriveRoot(location.drive), location.names);
}

std::string NativePathText(std::string_view text) {
    const bool drive = text.size() >= 2 && text[1] == ':' &&
                       ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    if (!drive && text.find('\\') == std::string_view::npos) return std::string(text);
    try {
        std::string native = Utf8ToCp1252(HostPath(text).string());
        if (text.back() == '\\' && (native.empty() || native.back() != '/')) native += '/';
        return native;
    } catch (const RunTimeError&) {
        return std::string(text);
    }
}

std::string PathCutInTheMiddle(std::string_view path, std::size_t width) {
    constexpr std::string_view kCut = "...";
    if (path.size() <= width) return std::string(path);
    if (width <= kCut.size()) return std::string(path.substr(path.size() - width));
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash;
    const std::string_view name = path.substr(nameStart);  // with its slash
    if (name.size() + kCut.size() >= width) {
        std::string out(kCut);
        out += path.substr(path.size() - (width - kCut.size()));
        return out;
    }
    // The folder's start and end share what the name leaves, the start taking the odd one.
    const std::size_t room = width - kCut.size() - name.size();
    const std::size_t tail = room / 2;
    const std::size_t head = room - tail;
    std::string out(path.substr(0, head));
    out += kCut;
    out += path.substr(nameStart - tail, tail);
    out += name;
    return out;
}

std::string DosCurrentDirectory() {
    const DriveLocation& location = CurrentLocation();
    std::string out(1, location.drive);
    out += ":\\";
    for (std::size_t i = 0; i < location.names.size(); ++i) {
        if (i > 0) out += '\\';
        out += location.names[i].dos;
    }
    return out;
}

void MapDrive(char letter, const fs::path& root) {
    if (root.empty()) throw RunTimeError(err::kIllegalFunctionCall);
    Drives()[DriveLetter(letter)] = NormalRoot(root);
    ForgetFindings();
}

void UnmapDrive(char letter) {
    Drives().erase(DriveLetter(letter));
    ForgetFindings();
}

void LoadDriveMap(SettingsStore& store) {
    ResetDriveMap();
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const std::string folder =
            store.GetSetting(kApplicationName, "Drives", std::string(1, letter), "");
        if (!folder.empty()) MapDrive(letter, fs::path(Cp1252ToUtf8(folder)));
    }
}

std::vector<char> MappedDrives() {
    std::vector<char> letters;
    for (const auto& entry : Drives())
        letters.push_back(entry.first);
    return letters;
}

fs::path DriveRoot(char letter) {
    const char upper = UpperAscii(letter);
    const auto found = Drives().find(upper);
    if (found == Drives().end()) throw RunTimeError(err::kDeviceUnavailable);
    return found->second;
}

void ResetDriveMap() {
    Drives() = DefaultDrives();
    ForgetFindings();
}

}  // namespace jqv
