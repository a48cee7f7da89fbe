#include "entry/forms/FolderListing.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/CodePage.h"
#include "platform/DosPath.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace fs = std::filesystem;

namespace {

bool SameLetter(char a, char b) {
    return UpperAscii(a) == UpperAscii(b);
}

bool Matches(std::string_view name, std::string_view pattern) {
    // Iterative wildcard matching with one backtrack point for the last "*".
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}

bool IsRoot(std::string_view folder) {
    return folder.size() == 3 && HasDrive(folder) && folder[2] == '\\';
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return UpperAscii(x) < UpperAscii(y);
    });
}

// The entries of a folder that pass keep, by their code-page names.
template <typename Keep>
std::vector<std::string> Entries(std::string_view dosFolder, Keep keep) {
    std::vector<std::string> names;
    try {
        std::error_code ec;
        fs::directory_iterator it(HostPath(dosFolder), ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string host = it->path().filename().string();
            const std::string name = Utf8ToCp1252(host);
            if (name.empty() || name[0] == '.' || Cp1252ToUtf8(name) != host) continue;
            if (keep(*it, name)) names.push_back(name);
        }
    } catch (const RunTimeError&) {
        return {};
    }
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    return names;
}

// True when the file's first bytes are head (always for an empty head).
bool BeginsWith(const fs::path& file, std::string_view head) {
    if (head.empty()) return true;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(head.size(), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return in.gcount() == static_cast<std::streamsize>(head.size()) && bytes == head;
}

}  // namespace

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*") return true;
    // A pattern ending in a dot ("*.") also takes the names without an extension.
    if (!pattern.empty() && pattern.back() == '.' && name.find('.') == std::string_view::npos)
        return Matches(name, pattern.substr(0, pattern.size() - 1));
    return Matches(name, pattern);
}

std::string FolderListPath(std::string_view dosFolder) {
    std::string path(dosFolder);
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!HasDrive(path)) {
        const std::string current = DosCurrentDirectory();
        path = path.empty()      ? current
               : path[0] == '\\' ? current.substr(0, 2) + path
                                 : JoinFolderPath(current, path);
    }
    path[0] = UpperAscii(path[0]);
    // "C:" and "C:NAME" are taken from the drive's root.
    if (path.size() == 2 || path[2] != '\\') path = path.substr(0, 2) + '\\' + path.substr(2);
    // Resolve "." and ".." steps, and drop empty ones.
    std::vector<std::string> names;
    std::size_t start = 3;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(start, end - start);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string out = path.substr(0, 3);
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : "\\") + names[i];
    return out;
}

std::string JoinFolderPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + std::string(name);
}

std::string ParentFolder(std::string_view folder) {
    const std::string path = FolderListPath(folder);
    if (IsRoot(path)) return path;
    const std::size_t slash = path.rfind('\\');
    return slash <= 2 ? path.substr(0, 3) : path.substr(0, slash);
}

std::vector<std::string> FolderSteps(std::string_view folder) {
    const std::string path = FolderListPath(folder);
    std::vector<std::string> steps{path.substr(0, 3)};
    std::size_t start = 3;
    while (start < path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        steps.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return steps;
}

bool FolderReadable(std::string_view dosFolder) {
    try {
        std::error_code ec;
        const fs::path host = HostPath(dosFolder);
        if (!fs::is_directory(host, ec)) return false;
        fs::directory_iterator it(host, ec);
        return !ec;
    } catch (const RunTimeError&) {
        return false;
    }
}

std::vector<std::string> SubfolderNames(std::string_view dosFolder) {
    return Entries(dosFolder, [](const fs::directory_entry& entry, const std::string&) {
        std::error_code ec;
        return entry.is_directory(ec);
    });
}

std::vector<std::string> FileNames(std::string_view dosFolder, std::string_view pattern,
                                   std::string_view head) {
    return Entries(dosFolder,
                   [pattern, head](const fs::directory_entry& entry, const std::string& name) {
                       std::error_code ec;
                       return entry.is_regular_file(ec) && MatchesFilePattern(name, pattern) &&
                              BeginsWith(entry.path(), head);
                   });
}

}  // namespace jqv
