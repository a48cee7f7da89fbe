#pragma once
// What the fuzz targets of the editors' record sides share: a user who answers every question
// yes, and the seed of their corpus, the datasets of a small sound family file built with the
// tests' family file builder and the program's own definitions.

#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "platform/UserInterface.h"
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

// Builds the family file in the scratch folder and writes its three datasets to path as one
// input.
inline void WriteFamilySeed(const char* path, testing::TestFamilyFile layout,
                            const char* runtimeDir) {
    EnterScratchFolder();
    testing::LoadStoreDefinitions(runtimeDir);
    layout.Name = "SEED";
    testing::BuildFamilyFile(layout);
    std::ofstream(path, std::ios::binary) << JoinDatasets(
        ReadWholeFile("SEED.NAM"), ReadWholeFile("SEED.ADR"), ReadWholeFile("SEED.OTH"));
}

}  // namespace jqv::fuzz
