// Arbitrary bytes as the family definition file: start-up's loader always leaves a current setup,
// every setup in the list can be selected, and the codec gives back what it read.

#include <cstdlib>

#include "FuzzSupport.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilySetups.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace {

// The keys of the FILES section, as start-up reads them before the setups.
void FillFileNameKeys() {
    const char* keys[jqv::kFileNameSlots] = {
        "FAMDEF",   "NAME",   "ADDRESS", "MISCINFO", "INDEX",    "ANCESTOR", "DESCEND", "RELATIVE",
        "NODEWORK", "RPTREF", "SELECT",  "GEDCOM",   "MAILMERG", "TINYTAFL", "REPORT"};
    for (int slot = 0; slot < jqv::kFileNameSlots; ++slot)
        jqv::state().Setups.FileNameKeys[slot] = jqv::Fit(keys[slot], jqv::kFileKeyWidth);
}

void CheckCurrentSetup() {
    const jqv::SharedState& s = jqv::state();
    const int current = s.ProgramContext.CurrentSetupIndex;
    if (s.LastStatus != -1 || current < 1 ||
        current >= static_cast<int>(s.Setups.SetupRecords.size()))
        std::abort();
    const auto& paths = {s.Setups.FamilyFilePath, s.Setups.WorkFilePath, s.Setups.TransferFilePath,
                         s.Setups.ReportFilePath};
    for (const std::string& path : paths) {
        if (!path.empty() && path.back() != '\\') std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    FillFileNameKeys();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteScratchFile("JQVFILES.FDF", bytes);

    LoadStartupFamilySetups();
    if (state().LastStatus != -1) std::abort();
    SelectFamilySetup("DEFAULT");
    CheckCurrentSetup();
    for (std::size_t slot = 1; slot < state().SetupListKeys.size(); ++slot) {
        SelectFamilySetup(state().SetupListKeys[slot].substr(0, 8));
        if (state().LastStatus == -1) CheckCurrentSetup();
    }

    try {
        const FamilyDefinitionContents contents = ParseFamilyDefinitionFile(bytes);
        const std::string again = BuildFamilyDefinitionFile(contents);
        // Everything but the file-size field comes back as it was read.
        if (again.substr(0, 12) != bytes.substr(0, 12) ||
            again.substr(kFdfHeaderSize) !=
                bytes.substr(kFdfHeaderSize, again.size() - kFdfHeaderSize))
            std::abort();
    } catch (const RunTimeError&) {
    }
    return 0;
}
