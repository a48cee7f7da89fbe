// Arbitrary bytes as the three datasets of a family file and its index file, every person
// selected: data validation with every check on, then the duplicate search over the index with
// both selections the whole file. The program's own definitions are loaded once; the selection
// questions are answered with 1 (all persons), every other question with Enter.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "ListingPrinter.h"
#include "SetupOptions.h"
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

class Answers : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        if (message.code == "VLDTM030") return MessageAnswer{'1', "1"};
        return MessageAnswer{13, std::string(1, '\r')};
    }
};

SharedState& Saved() {
    static SharedState saved;
    return saved;
}

void Prepare() {
    fuzz::EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    const std::filesystem::path definitions = std::filesystem::current_path() / "JQVRPTS.RDF";
    std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / "JQVRPTS.RDF", definitions,
                               std::filesystem::copy_options::overwrite_existing);
    testing::SetSetupOptions(definitions, "DVLD", testing::EveryDataCheck());
    ReadReportsSection();
    SharedState& s = state();
    s.StartupDirectory.clear();
    testing::UseListingFile("LISTING.TXT");
    s.Setups.FileNameTable[1] = "FUZZ.NAM";
    s.Setups.FileNameTable[2] = "FUZZ.ADR";
    s.Setups.FileNameTable[3] = "FUZZ.OTH";
    s.Setups.FileNameTable[4] = "FUZZ.NDX";
    Saved() = s;
}

std::size_t Split(const std::uint8_t* data, std::size_t left) {
    return (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) %
           (left + 1);
}

void Run(std::string_view setup) {
    state() = Saved();
    InstallUserInterface(std::make_unique<Answers>());
    SharedState& s = state();
    OpenFamilyFile("READQ");
    const std::int32_t count = std::max<std::int32_t>(s.Store.NameHeader.PersonCount, 0);
    CloseAllChannels();
    s.Store.FamilyFileOpen = 0;
    s.Selection.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    s.Programs.ReportSetupCode = std::string(setup);
    RunFileValidationProgram("INIT");
    s.AnswerKey = 0;
    RunFileValidationProgram("PROCESS");
    CloseAllChannels();
}

}  // namespace

// The input: three 16-bit sizes (name dataset, address dataset, index file), then the bytes of
// the name dataset, the address dataset, the index file and, the rest, the misc dataset.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = (Prepare(), true);
    static_cast<void>(prepared);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::size_t sizes[3] = {size, 0, 0};
    if (size >= 6) {
        rest.remove_prefix(6);
        sizes[0] = Split(data, rest.size());
        sizes[1] = Split(data + 2, rest.size() - sizes[0]);
        sizes[2] = Split(data + 4, rest.size() - sizes[0] - sizes[1]);
    }
    fuzz::WriteScratchFile("FUZZ.NAM", rest.substr(0, sizes[0]));
    fuzz::WriteScratchFile("FUZZ.ADR", rest.substr(sizes[0], sizes[1]));
    fuzz::WriteScratchFile("FUZZ.NDX", rest.substr(sizes[0] + sizes[1], sizes[2]));
    fuzz::WriteScratchFile("FUZZ.OTH", rest.substr(sizes[0] + sizes[1] + sizes[2]));
    Run("DVLD");
    Run("MDAT");
    InstallUserInterface(nullptr);
    return 0;
}
