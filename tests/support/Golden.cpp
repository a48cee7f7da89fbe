#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildPaths.h"

namespace jqv::testing {

namespace {

std::filesystem::path FixturePath(const std::string& relative) {
    return std::filesystem::path(JQV_FIXTURE_DIR) / relative;
}

std::string LineAt(const std::string& bytes, std::size_t offset) {
    const std::size_t start = bytes.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t from = start == std::string::npos || offset == 0 ? 0 : start + 1;
    const std::size_t end = bytes.find('\n', offset);
    return bytes.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
}

// JQV_WRITE_GOLDEN=1 asks each comparison that differs to write what it produced instead.
bool RewriteAsked() {
    const char* write = std::getenv("JQV_WRITE_GOLDEN");
    return write && std::string(write) == "1";
}

void Rewrite(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string Visible(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\f') {
            out += "\\f";
        } else if (u < 32) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

void ExpectGolden(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = FixturePath(relative);
    std::ifstream in(path, std::ios::binary);
    const bool kept = in.good();
    std::ostringstream ss;
    if (kept) ss << in.rdbuf();
    const std::string expected = ss.str();
    if (kept && expected == bytes) return;
    if (RewriteAsked()) {
        Rewrite(path, bytes);
        ADD_FAILURE() << "rewrote " << relative << ": read its diff, then run again without "
                      << "JQV_WRITE_GOLDEN to compare";
        return;
    }
    ASSERT_TRUE(kept) << "no expected file " << path;
    std::size_t at = 0;
    while (at < expected.size() && at < bytes.size() && expected[at] == bytes[at])
        ++at;
    ADD_FAILURE() << relative << " differs at byte " << at << " (expected " << expected.size()
                  << " bytes, got " << bytes.size()
                  << ")\n  expected: " << Visible(LineAt(expected, at))
                  << "\n  actual:   " << Visible(LineAt(bytes, at));
}

}  // namespace jqv::testing
