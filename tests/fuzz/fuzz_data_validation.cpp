// Arbitrary bytes as the three datasets of a family file and its index file, every person
// selected: data validation with every check on, then the duplicate search over the index with
// both selections the whole file. The program's own definitions are loaded once; the selection
// questions are answered with 1 (all persons), every other question with Enter.

#include <filesystem>
#include <memory>

#include "FuzzSupport.h"
#include "SetupOptions.h"
#include "ValidationFuzzing.h"

namespace {

using namespace jqv;

class Answers : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        if (message.code == "VLDTM030") return MessageAnswer{'1', "1"};
        return MessageAnswer{13, std::string(1, '\r')};
    }
};

void Prepare() {
    fuzz::PrepareValidationRuns("LISTING.TXT", [](const std::filesystem::path& definitions) {
        testing::SetSetupOptions(definitions, "DVLD", testing::EveryDataCheck());
    });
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
        sizes[0] = fuzz::SplitSize(data, rest.size());
        sizes[1] = fuzz::SplitSize(data + 2, rest.size() - sizes[0]);
        sizes[2] = fuzz::SplitSize(data + 4, rest.size() - sizes[0] - sizes[1]);
    }
    fuzz::WriteScratchFile("FUZZ.NAM", rest.substr(0, sizes[0]));
    fuzz::WriteScratchFile("FUZZ.ADR", rest.substr(sizes[0], sizes[1]));
    fuzz::WriteScratchFile("FUZZ.NDX", rest.substr(sizes[0] + sizes[1], sizes[2]));
    fuzz::WriteScratchFile("FUZZ.OTH", rest.substr(sizes[0] + sizes[1] + sizes[2]));
    fuzz::RunValidationSetup("DVLD", std::make_unique<Answers>());
    fuzz::RunValidationSetup("MDAT", std::make_unique<Answers>());
    InstallUserInterface(nullptr);
    return 0;
}
