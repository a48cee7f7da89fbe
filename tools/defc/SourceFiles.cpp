#include "defc/SourceFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "defc/DefcError.h"

namespace jqv::defc {

std::map<std::string, std::filesystem::path> SourceFilesIn(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == kSourceExtension)
            files.emplace(entry.path().stem().string(), entry.path());
    }
    return files;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw DefcError(path.string(), 0, "file not found");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // An empty file sets the fail state of bytes, not of in, so it gives an empty string and no
    // error.
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) throw DefcError(path.string(), 0, "cannot be read");
    return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    // The error code is dropped because a folder that could not be made lets the open fail, which
    // the test after close reports.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error is seen by the test below.
    out.close();
    if (!out) throw DefcError(path.string(), 0, "cannot be written");
}

}  // namespace jqv::defc
