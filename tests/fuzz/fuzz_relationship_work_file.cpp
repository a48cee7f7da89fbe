// Arbitrary bytes as the relatives work file of a small fixture family file, with the fixture's
// stamp patched in so that the open gets past it. The file is opened, walked from "BASE" with
// "NEXT" and "WRKREC" in turn, and every position the walk met is read again with "RELREC" and
// "PTRREC". The walk must end without a crash, a hang or a sanitizer report.
//
// With JQV_FUZZ_SEED set to a path, the target writes the work file it builds for the fixture
// there and stops: the seed of its corpus.

#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;

constexpr std::int16_t kRelatives = 3;
constexpr int kMostSteps = 20000;

// Three generations above person 1, two children and a grandchild below, a sibling, and a
// couple of cousins: repeats in the ancestor part and in the blocks.
testing::TestFamilyFile Fixture() {
    testing::TestFamilyFile layout;
    layout.Name = "FUZZ";
    for (int n = 1; n <= 14; ++n) {
        layout.Persons.push_back({.Surname = "FUZZ",
                                  .GivenNames = "P" + std::to_string(n),
                                  .Sex = n % 2 == 0 ? 'M' : 'F',
                                  .BirthYear = static_cast<std::int16_t>(1800 + 10 * n)});
    }
    layout.Persons[12].QualifierBits = 0x01;  // 13's father link is "*"
    layout.Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .Children = {1, 13}},
                       {.FirstSpouse = 4, .SecondSpouse = 5, .Children = {2}},
                       {.FirstSpouse = 6, .SecondSpouse = 7, .Children = {3}},
                       {.FirstSpouse = 8, .SecondSpouse = 9, .Children = {5, 6}},
                       {.FirstSpouse = 1, .SecondSpouse = 10, .Children = {11, 12}},
                       {.FirstSpouse = 12, .SecondSpouse = 14, .Children = {}}};
    return layout;
}

class Silent : public SilentUserInterface {};

void Prepare() {
    fuzz::EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    testing::BuildFamilyFile(Fixture());
    SharedState& s = state();
    s.Setups.WorkFilePath.clear();
    s.Setups.FileNameTable[7] = Fit("RELATIVE.WRK", 12);
    OpenFamilyFile(Quietly(FamilyFileMode::Read));
    CloseFamilyFile();
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    header.AncestorMaxGL = 53;
    header.DescendantMaxGL = 99;
    header.Options = EncodeRelWorkOptions({.Order = kOrderFamily, .Adoptions = true});
    RWRKBuild(kRelatives, 1);
    fuzz::WriteSeedBytesWhenAsked(fuzz::ReadWholeFile("RELATIVE.WRK"));
    fuzz::Saved() = TakeStateSnapshot();
}

// The positions a record names, to be read again by position.
void Collect(std::vector<std::int32_t>& positions, std::int32_t position) {
    const RelationshipWorkState& work = RelationshipWork();
    for (const std::int32_t at :
         {position, work.CurrentDescendantRecord.Parent,
          work.CurrentDescendantRecord.NextOccurrence, work.CurrentDescendantRecord.FirstChild,
          work.CurrentDescendantRecord.SameDepthNext})
        if (at != 0 && positions.size() < kMostSteps) positions.push_back(at);
}

}  // namespace

void jqv::fuzz::PrepareTarget() {
    Prepare();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CloseAllChannels();
    SharedState& s = state();
    RestoreStateSnapshot(fuzz::Saved());
    InstallUserInterface(std::make_unique<Silent>());
    std::string file(reinterpret_cast<const char*>(data), size);
    // The fixture's stamp, so that the open reads on.
    fuzz::PatchWorkFileStamp(file, Store().NameHeader.Created);
    fuzz::WriteScratchFile("RELATIVE.WRK", file);

    OpenFamilyFile(Quietly(FamilyFileMode::Read));
    std::int16_t kind = kRelatives;
    OpenRelationshipWorkFile(Quietly(WorkFileMode::Read), kind);
    if (s.LastStatus == -1) {
        std::vector<std::int32_t> positions;
        std::int32_t position = 0;
        ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
        for (int n = 0; n < kMostSteps && kind != 0 && kind != 9; ++n) {
            Collect(positions, position);
            ReadRelationshipWorkRecord(
                n % 2 == 0 ? WorkRecordRequest::Next : WorkRecordRequest::WorkRecord, kind,
                position);
        }
        for (const std::int32_t at : positions) {
            for (const WorkRecordRequest request :
                 {WorkRecordRequest::RelationRecord, WorkRecordRequest::PointerRecord}) {
                std::int32_t where = at;
                ReadRelationshipWorkRecord(request, kind, where);
            }
        }
    }
    CloseFamilyFile();
    InstallUserInterface(nullptr);
    return 0;
}
