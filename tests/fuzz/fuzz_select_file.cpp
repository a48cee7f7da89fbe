// Arbitrary bytes as the select file of a small family file: loaded, merged, intersected and
// excluded into a full selection, read as the select-file base set, and its rules and secondary
// choices applied. The family file's stamp is patched into the bytes, so the checks after it are
// reached too. Every question is answered yes, every file dialog accepted.

#include <memory>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/BaseSet.h"
#include "relations/SelectFile.h"
#include "relations/SelectFileOperations.h"
#include "relations/SelectSet.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;
using fuzz::AnswersYes;

constexpr std::size_t kStampOffset = 3;

// Six persons in two generations with places, notes, events and an address, so that every
// criterion and every kind of relative has something to read.
void PrepareOnce() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    testing::TestFamilyFile layout;
    layout.Name = "FUZZSL";
    layout.Persons = {
        {.Surname = "SMITH",
         .GivenNames = "John",
         .Sex = 'M',
         .BirthYear = 1900,
         .BirthPlace = "Boston",
         .Notes = "A note",
         .Addresses = {{.Line1 = "1 Main St", .FromYear = 1930}}},
        {.Surname = "BROWN",
         .GivenNames = "Mary",
         .Sex = 'F',
         .DeathYear = 1970,
         .DeathPlace = "Salem",
         .Events = {{.Code = "BIRTH", .Year = 1905}}},
        {.Surname = "SMITH", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1926},
        {.Surname = "JONES", .GivenNames = "Karl", .Sex = 'M'},
        {.Surname = "SMITH", .GivenNames = "Eva", .Sex = 'F', .QualifierBits = 0x41},
        {.Surname = "JONES", .GivenNames = "Tom", .Sex = 'M'},
    };
    layout.Families = {
        {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925, .Children = {3, 5}},
        {.FirstSpouse = 4, .SecondSpouse = 3, .MarriageYear = 1950, .Children = {6}}};
    testing::BuildFamilyFile(layout);
    state().Setups.FileNameTable[10] = Fit("FUZZSL.SEL", kFileNameWidth);
    InstallUserInterface(std::make_unique<AnswersYes>());
    InstallLocateDialog([](std::string_view, std::string_view) {
        state().LastStatus = -1;
        state().AnswerKey = 0;
    });
    InstallSelectFileBaseSet();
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
    fuzz::WriteScratchFile("FUZZSL.SEL", bytes);

    SelectRuleModel rules;
    rules.Reset();
    std::int16_t kind = 0;
    for (const char* operation : {"LOAD", "MERG", "AND", "EXCL"}) {
        BuildBaseSet(kind);
        SelectFILE(operation, rules);
    }
    kind = 4;
    BuildBaseSet(kind);
    SelectSET("AppRule", rules);
    SelectSET("App2ndS", rules);
    return 0;
}
