#pragma once
// What the fuzz targets of the editors' record sides share: arbitrary bytes as the three
// datasets of a family file, opened for writing, with every question answered yes; and the seed
// each writes of its tests' fixture family when JQV_FUZZ_SEED names a path. For targets that
// are built with the tests' family file builder.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/SharedState.h"
#include "platform/UserInterface.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::fuzz {

class AnswersYes : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override { return MessageAnswer{'Y', "Y"}; }
};

inline std::string ReadWholeFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With JQV_FUZZ_SEED set: writes the datasets of the layout there, as one input, and ends the
// program.
inline void WriteSeedWhenAsked(testing::TestFamilyFile layout) {
    const char* path = std::getenv("JQV_FUZZ_SEED");
    if (path == nullptr) return;
    EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    layout.Name = "SEED";
    testing::BuildFamilyFile(layout);
    std::ofstream(path, std::ios::binary) << JoinDatasets(
        ReadWholeFile("SEED.NAM"), ReadWholeFile("SEED.ADR"), ReadWholeFile("SEED.OTH"));
    std::exit(0);
}

// Opens the input as a family file for writing and, when it opened, runs edit over it.
template <typename Edit>
void EditFamilyFile(const std::uint8_t* data, std::size_t size, Edit edit) {
    EnterScratchFolder();
    FreshState();
    InstallUserInterface(std::make_unique<AnswersYes>());
    state().SingleKeyTable = {std::string(1, '\x02'), "Y", "N"};
    UseScratchFamilyFile("FUZZ", SplitDatasets(data, size));
    OpenFamilyFile("WRITEQ");
    if (state().Store.FamilyFileOpen == -1) edit();
    CloseFamilyFile();
    InstallUserInterface(nullptr);
}

}  // namespace jqv::fuzz
