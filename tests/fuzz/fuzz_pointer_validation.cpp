// Arbitrary bytes as the three datasets of a family file, every person selected, validated
// without repair, then with repair, then once more over the repaired bytes. The program's own
// definitions are loaded once; every question is answered by the first key of the input.

#include <memory>

#include "FuzzSupport.h"
#include "ValidationFuzzing.h"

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

void Prepare() {
    fuzz::PrepareValidationRuns("PVLD.TXT");
}

void Validate(char repair) {
    fuzz::RunValidationSetup("PVLD", std::make_unique<Answers>(repair));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = (Prepare(), true);
    static_cast<void>(prepared);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::size_t sizes[3] = {size, 0, 0};
    if (size >= 4) {
        rest.remove_prefix(4);
        sizes[0] = fuzz::SplitSize(data, rest.size());
        sizes[1] = fuzz::SplitSize(data + 2, rest.size() - sizes[0]);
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
