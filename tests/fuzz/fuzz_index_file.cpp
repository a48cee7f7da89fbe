// Arbitrary bytes as the index file of a small family file (five persons): checked quietly,
// read quietly with yes to every question, then its key words turned into key fields and back.
// The family file's stamp is patched into the bytes, so the checks after it are reached too.

#include <memory>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/IndexFile.h"
#include "relations/IndexKeys.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;
using fuzz::AnswersYes;

constexpr std::size_t kStampOffset = 4;

// The program's own definitions and the family file, once; the name dataset's header stays in
// memory for the index opens.
void PrepareOnce() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    testing::TestFamilyFile layout;
    layout.Name = "FUZZIX";
    const char* names[][2] = {
        {"SMITH", "Anna"}, {"BROWN", "Bert"}, {"", "Carl"}, {"SMITH", "Dora"}, {"ADAMS", "Emil"}};
    for (const auto& name : names)
        layout.Persons.push_back({.Surname = name[0], .GivenNames = name[1], .BirthYear = 1900});
    testing::BuildFamilyFile(layout);
    state().Setups.FileNameTable[4] = Fit("FUZZIX.NDX", kFileNameWidth);
    InstallUserInterface(std::make_unique<AnswersYes>());
    OpenFamilyFile(Quietly(FamilyFileMode::Read));
    CloseFamilyFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareOnce();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const FamilyFileStamp& stamp = Store().NameHeader.Created;
    if (bytes.size() >= kStampOffset + 6) {
        const std::int16_t words[3] = {stamp.Year, stamp.MonthDay, stamp.Time};
        for (int i = 0; i < 3; ++i) {
            const auto u = static_cast<std::uint16_t>(words[i]);
            bytes[kStampOffset + 2 * i] = static_cast<char>(u & 0xFF);
            bytes[kStampOffset + 2 * i + 1] = static_cast<char>(u >> 8);
        }
    }
    fuzz::WriteScratchFile("FUZZIX.NDX", bytes);
    OpenIndexFile(Quietly(IndexFileMode::Check));
    OpenIndexFile(Quietly(IndexFileMode::Read));
    LoadIndexKeyFields();
    BuildIndexKeyWords();
    return 0;
}
