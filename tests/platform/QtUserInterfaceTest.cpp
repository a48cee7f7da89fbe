// The desktop's open-document call through the desktop's opener (xdg-open): an opener that
// ends with an error, as it does where no browser is set up, is a failed open that the program
// can tell the person about.

#include "platform/qt/QtUserInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace jqv {
namespace {

// Only the desktop services are looked at; questions are not asked here.
class DesktopServices : public QtUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override { return {}; }
    void ShowNotice(const ShownMessage&) override {}
    void UnloadMessageWindow() override {}
    bool MessageWindowOpen() const override { return false; }
};

// A stand-in opener first on the PATH, ending with the given exit code; the PATH is put back
// afterwards.
class FakeOpener {
public:
    explicit FakeOpener(int exitCode) {
        namespace fs = std::filesystem;
        folder_ = fs::temp_directory_path() / ("jqv-opener-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        const fs::path script = folder_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nexit " << exitCode << "\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        saved_ = path != nullptr ? path : "";
        ::setenv("PATH", (folder_.string() + ":" + saved_).c_str(), 1);
    }
    ~FakeOpener() {
        ::setenv("PATH", saved_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
    std::string saved_;
};

TEST(QtUserInterfaceTest, AnOpenerThatEndsWithAnErrorIsAFailedOpen) {
    const struct Case {
        int exitCode;
        bool opened;
    } cases[] = {{0, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitCode);
        const FakeOpener opener(c.exitCode);
        DesktopServices desktop;
        EXPECT_EQ(desktop.OpenDocument("https://example.org/start"), c.opened);
    }
}

}  // namespace
}  // namespace jqv
