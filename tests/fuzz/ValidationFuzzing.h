#pragma once
// What the file validation targets share: the program's own report definitions copied into the
// scratch folder (where a target may change a setup's options) and read, the listing sent to a
// file, the datasets named FUZZ, and one validation run of a setup over the scratch family file
// with every person selected, each run starting from the prepared state.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "ListingPrinter.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportsSection.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"
#include "utilities/ValidationProgram.h"

namespace jqv::fuzz {

inline StateSnapshot& PreparedValidationState() {
    static StateSnapshot prepared;
    return prepared;
}

// Loads the definitions; adjust, when given, may change the copied report definitions file
// before it is read.
inline void PrepareValidationRuns(
    const std::string& listing,
    const std::function<void(const std::filesystem::path&)>& adjust = {}) {
    EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    const std::filesystem::path definitions = std::filesystem::current_path() / "JQVRPTS.RDF";
    std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / "JQVRPTS.RDF", definitions,
                               std::filesystem::copy_options::overwrite_existing);
    if (adjust) adjust(definitions);
    ReadReportsSection();
    SharedState& s = state();
    s.StartupDirectory.clear();
    testing::UseListingFile(listing);
    s.Setups.FileNameTable[1] = "FUZZ.NAM";
    s.Setups.FileNameTable[2] = "FUZZ.ADR";
    s.Setups.FileNameTable[3] = "FUZZ.OTH";
    s.Setups.FileNameTable[4] = "FUZZ.NDX";
    PreparedValidationState() = TakeStateSnapshot();
}

// A size taken from two bytes of the input, at most left.
inline std::size_t SplitSize(const std::uint8_t* data, std::size_t left) {
    return (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) %
           (left + 1);
}

// Runs the validation program's setup over the scratch family file, every person selected,
// with answers as the user interface.
inline void RunValidationSetup(std::string_view setup, std::unique_ptr<UserInterface> answers) {
    RestoreStateSnapshot(PreparedValidationState());
    InstallUserInterface(std::move(answers));
    SharedState& s = state();
    OpenFamilyFile(Quietly(FamilyFileMode::Read));
    const std::int32_t count = std::max<std::int32_t>(Store().NameHeader.PersonCount, 0);
    CloseAllChannels();
    state().FamilyFileOpen = 0;
    s.Selection.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    s.Programs.ReportSetupCode = std::string(setup);
    RunFileValidationProgram(ProgramPhase::Init);
    s.AnswerKey = 0;
    RunFileValidationProgram(ProgramPhase::Process);
    CloseAllChannels();
}

}  // namespace jqv::fuzz
