#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    const char* write = std::getenv("JQV_WRITE_GOLDEN");
    if (write && std::string(write) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no expected file " << path;
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string expected = ss.str();
    if (expected == bytes) return;
    std::size_t at = 0;
    while (at < expected.size() && at < bytes.size() && expected[at] == bytes[at])
        ++at;
    ADD_FAILURE() << relative << " differs at byte " << at << " (expected " << expected.size()
                  << " bytes, got " << bytes.size()
                  << ")\n  expected: " << Visible(LineAt(expected, at))
                  << "\n  actual:   " << Visible(LineAt(bytes, at));
}

}  // namespace jqv::testing
