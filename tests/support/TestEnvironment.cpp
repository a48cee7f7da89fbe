#include "support/TestEnvironment.h"

#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "BuildPaths.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/PrintDevice.h"
#include "platform/Settings.h"

namespace jqv::testing {

void TestEnvironment::SetUp() {
    CloseAllChannels();
    ResetState();
    // As start-up leaves it: reports may offer their reference file.
    state().ProgramContext.ReferenceFilesAllowed = 1;
    auto scripted = std::make_unique<ScriptedUserInterface>();
    // The pointer has to be taken before the move, which leaves scripted null.
    ui_ = scripted.get();
    InstallUserInterface(std::move(scripted));
    auto device = std::make_unique<FixedPrintDevice>();
    device_ = device.get();
    InstallPrintDevice(std::move(device));
    InstallSettingsStore(std::make_unique<MemorySettingsStore>());

    std::random_device rd;
    folder_ = std::filesystem::temp_directory_path() /
              ("jqvtest-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(folder_);
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
}

void TestEnvironment::UseUserInterface(std::unique_ptr<UserInterface> userInterface) {
    // Only the first call parks: a second one would otherwise put the replaced interface in
    // parked_ and lose the scripted one that ui_ points to.
    if (!parked_) parked_ = TakeUserInterface();
    InstallUserInterface(std::move(userInterface));
}

void TestEnvironment::TearDown() {
    CloseAllChannels();
    // Has to come before the interfaces are let go, as ui_ owns nothing.
    EXPECT_TRUE(ui_->AllAnswersUsed()) << "queued answers were not asked for";
    InstallUserInterface(nullptr);
    InstallPrintDevice(nullptr);
    device_ = nullptr;
    FixClock(std::nullopt);
    parked_.reset();
    ui_ = nullptr;
    // The process has to leave folder_ before it is deleted, as some systems refuse to remove a
    // current directory.
    std::filesystem::current_path(previousFolder_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

// Files are read and written here by other means than the channels: what the channels hold back
// goes to the files first.
void TestEnvironment::WriteFile(std::string_view name, std::string_view bytes) const {
    FlushHeldWrites();
    std::ofstream out(folder_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestEnvironment::ReadFile(std::string_view name) const {
    FlushHeldWrites();
    std::ifstream in(folder_ / std::string(name), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::filesystem::path RuntimeFolder() {
    return JQV_RUNTIME_DIR;
}

void CopyRuntimeFolder(const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(RuntimeFolder())) {
        if (entry.is_regular_file() && entry.path().extension() != "")
            fs::copy_file(entry.path(), to / entry.path().filename());
    }
    fs::create_directories(to / "FAMILY");
}

}  // namespace jqv::testing
