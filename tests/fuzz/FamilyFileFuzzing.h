#pragma once
// What the targets that run editors over a fuzzed family file share: their seed, the datasets of
// a sound family file built with the tests' builder and written where JQV_FUZZ_SEED points, and
// each input split into the three datasets, opened for writing and worked on with every
// question answered yes. The including target defines JQV_RUNTIME_DIR.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "core/SharedState.h"
#include "platform/UserInterface.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/LoopedChains.h"
#include "store/StoreState.h"

namespace jqv::fuzz {

// With JQV_FUZZ_SEED set to a path, writes there the datasets of the layout's family file,
// joined as one input, and ends the program. finish, when given, works on the built family file
// (closed) before its datasets are read.
inline void WriteSeedWhenAsked(testing::TestFamilyFile layout,
                               const std::function<void()>& finish = {}) {
    const char* path = std::getenv("JQV_FUZZ_SEED");
    if (path == nullptr) return;
    EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    layout.Name = "SEED";
    testing::BuildFamilyFile(layout);
    if (finish) finish();
    std::ofstream(path, std::ios::binary) << JoinDatasets(
        ReadWholeFile("SEED.NAM"), ReadWholeFile("SEED.ADR"), ReadWholeFile("SEED.OTH"));
    std::exit(0);
}

// With JQV_FUZZ_SEED set to a path, writes beside it (PATH.loop-KIND-itself and
// PATH.loop-KIND-first) the datasets of the family of every chain kind with that chain looping
// back to its own last record or to its first, joined as inputs: seeds of the targets whose
// programs walk the chains. Goes on afterwards.
inline void WriteLoopedChainSeedsWhenAsked() {
    const char* path = std::getenv("JQV_FUZZ_SEED");
    if (path == nullptr) return;
    EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    if (!testing::BuildChainsFamily("LOOP")) return;
    const std::string sound[] = {ReadWholeFile("LOOP.NAM"), ReadWholeFile("LOOP.ADR"),
                                 ReadWholeFile("LOOP.OTH")};
    for (const testing::ChainKind kind : testing::kEveryChainKind) {
        for (const testing::LoopTarget target :
             {testing::LoopTarget::Itself, testing::LoopTarget::First}) {
            WriteScratchFile("LOOP.NAM", sound[0]);
            WriteScratchFile("LOOP.ADR", sound[1]);
            WriteScratchFile("LOOP.OTH", sound[2]);
            if (!testing::LoopChain(std::filesystem::current_path(), "LOOP", kind, target))
                continue;
            const std::string name = std::string(path) + ".loop-" + testing::ChainKindName(kind) +
                                     (target == testing::LoopTarget::Itself ? "-itself" : "-first");
            std::ofstream(name, std::ios::binary) << JoinDatasets(
                ReadWholeFile("LOOP.NAM"), ReadWholeFile("LOOP.ADR"), ReadWholeFile("LOOP.OTH"));
        }
    }
}

// Opens the input's datasets for writing and runs work on them, every question answered yes.
inline void RunOnFamilyFile(const std::uint8_t* data, std::size_t size,
                            const std::function<void()>& work) {
    EnterScratchFolder();
    FreshState();
    InstallUserInterface(std::make_unique<AnswersYes>());
    state().SingleKeyTable = {std::string(1, '\x02'), "Y", "N"};
    UseScratchFamilyFile("FUZZ", SplitDatasets(data, size));
    OpenFamilyFile(Quietly(FamilyFileMode::Write));
    if (state().FamilyFileOpen == -1) work();
    CloseFamilyFile();
    InstallUserInterface(nullptr);
}

}  // namespace jqv::fuzz
