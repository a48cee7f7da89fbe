// Arbitrary bytes as the three datasets of a family file, every person selected, validated
// without repair, then with repair, then once more over the repaired bytes. The program's own
// definitions are loaded once; every question is answered by the first key of the input.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "ListingPrinter.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportsSection.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "utilities/ValidationProgram.h"

namespace {

using namespace jqv;

// Answers the repair question with the key it was given, every other question with Enter.
class Answers : public SilentUserInterface {
public:
    explicit Answers(char repair) : repair_(repair) {}
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        if (message.code == "VLDTM002") return MessageAnswer{repair_, std::string(1, repair_)};
        return MessageAnswer{13, std::string(1, '\r')};
    }

private:
    char repair_;
};

SharedState& Saved() {
    static SharedState saved;
    return saved;
}

void Prepare() {
    fuzz::EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / "JQVRPTS.RDF",
                               std::filesystem::current_path() / "JQVRPTS.RDF",
                               std::filesystem::copy_options::overwrite_existing);
    ReadReportsSection();
    SharedState& s = state();
    s.StartupDirectory.clear();
    testing::UseListingFile("PVLD.TXT");
    s.Programs.ReportSetupCode = "PVLD";
    s.Setups.FileNameTable[1] = "FUZZ.NAM";
    s.Setups.FileNameTable[2] = "FUZZ.ADR";
    s.Setups.FileNameTable[3] = "FUZZ.OTH";
    Saved() = s;
}

std::size_t Split(const std::uint8_t* data, std::size_t left) {
    return (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) %
           (left + 1);
}

void Validate(char repair) {
    state() = Saved();
    InstallUserInterface(std::make_unique<Answers>(repair));
    SharedState& s = state();
    OpenFamilyFile("READQ");
    const std::int32_t count = std::max<std::int32_t>(s.Store.NameHeader.PersonCount, 0);
    CloseAllChannels();
    s.Store.FamilyFileOpen = 0;
    s.Selection.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    RunFileValidationProgram("INIT");
    s.AnswerKey = 0;
    RunFileValidationProgram("PROCESS");
    CloseAllChannels();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = (Prepare(), true);
    static_cast<void>(prepared);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::size_t sizes[3] = {size, 0, 0};
    if (size >= 4) {
        rest.remove_prefix(4);
        sizes[0] = Split(data, rest.size());
        sizes[1] = Split(data + 2, rest.size() - sizes[0]);
        sizes[2] = rest.size() - sizes[0] - sizes[1];
    }
    fuzz::WriteScratchFile("FUZZ.NAM", rest.substr(0, sizes[0]));
    fuzz::WriteScratchFile("FUZZ.ADR", rest.substr(sizes[0], sizes[1]));
    fuzz::WriteScratchFile("FUZZ.OTH", rest.substr(sizes[0] + sizes[1]));
    Validate('N');
    Validate('Y');
    Validate('Y');
    InstallUserInterface(nullptr);
    return 0;
}
