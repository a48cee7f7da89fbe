// Arbitrary bytes as the node work file of a small fixture family file, the file's stamp taken
// as the family file's so that the open reads on. The file is opened "READQ" and every record
// the header declares is read; then it is opened "UPDTQ" and the alignment pass runs on it. All
// must end without a crash, a hang, a sanitizer report or a write past the file's records.
//
// With JQV_FUZZ_SEED set to a path, the target writes the node file it builds for the fixture
// (the family path between two cousins, with siblings) there and stops: the seed of its corpus.

#include <cstdlib>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "charts/NodeAlignment.h"
#include "charts/NodeWorkBuilder.h"
#include "charts/NodeWorkFile.h"
#include "charts/NodeWorkState.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;

constexpr const char* kNodeFile = "NODE.WRK";

// Two brothers under a couple, each with two children; the cousins marry and have a child.
testing::TestFamilyFile Fixture() {
    testing::TestFamilyFile layout;
    layout.Name = "FUZZ";
    for (int n = 1; n <= 12; ++n) {
        layout.Persons.push_back({.Surname = "FUZZ",
                                  .GivenNames = "P" + std::to_string(n),
                                  .Sex = n % 2 == 0 ? 'F' : 'M',
                                  .BirthYear = static_cast<std::int16_t>(1800 + 10 * n)});
    }
    layout.Persons[6].QualifierBits = 0x05;  // 7's links are "*"
    layout.Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3, 5}},
                       {.FirstSpouse = 3, .SecondSpouse = 4, .Children = {7, 8}},
                       {.FirstSpouse = 5, .SecondSpouse = 6, .Children = {9, 10}},
                       {.FirstSpouse = 9, .SecondSpouse = 8, .Children = {11}},
                       {.FirstSpouse = 7, .SecondSpouse = 0, .Children = {12}}};
    return layout;
}

class Silent : public SilentUserInterface {};

void Prepare() {
    fuzz::EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    testing::BuildFamilyFile(Fixture());
    SharedState& s = state();
    s.Setups.WorkFilePath.clear();
    s.Setups.FileNameTable[8] = Fit(kNodeFile, 12);
    NodeBuildChoices choices{.ChartType = NodeChartType::FamilyPath,
                             .BaseId = 12,
                             .Id2 = 11,
                             .Alignment = kAlignBetween};
    choices.Changed = kIdChanged;
    // Yes, not Esc, at the common ancestor.
    InstallUserInterface(std::make_unique<fuzz::AnswersYes>());
    BuildNodeWorkFile(choices);
    InstallUserInterface(nullptr);
    fuzz::WriteSeedBytesWhenAsked(fuzz::ReadWholeFile(kNodeFile));
    CloseAllChannels();
    fuzz::Saved() = TakeStateSnapshot();
}

void ReadEveryRecord() {
    const NodeFileHeader header = NodeWork().NodeHeader;
    try {
        ReadNodeWorkRecord(NodeRecordKind::Header, 0);
        NodeWork().NodeHeader = header;
        for (std::int32_t g = 0; g <= header.MaxGL; ++g)
            ReadNodeWorkRecord(NodeRecordKind::Level, g);
        for (std::int32_t n = 1; n <= header.NodeCount + 1; ++n)
            ReadNodeWorkRecord(NodeRecordKind::Node, n);
    } catch (const RunTimeError&) {
        std::abort();  // the open checked that the header's records lie within the file
    }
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
    const std::string file(reinterpret_cast<const char*>(data), size);
    // The file's stamp becomes the family file's, so that the open reads on.
    if (file.size() >= kNodeFileHeaderSize)
        Store().NameHeader.Created = DecodeNodeFileHeader(file).Stamp;
    fuzz::WriteScratchFile(kNodeFile, file);

    OpenNodeWorkFile(Quietly(NodeWorkFileMode::Read));
    if (s.LastStatus == -1) ReadEveryRecord();
    CloseNodeWorkChannel();
    OpenNodeWorkFile(Quietly(NodeWorkFileMode::Update));
    if (s.LastStatus == -1) {
        const std::int16_t alignment = NodeWork().NodeHeader.AlignmentState();
        AlignNodeWorkFile(alignment >= 1 && alignment <= 8 ? alignment : 3);
        CloseNodeWorkChannel();
        // The pass writes only within the records the header declares.
        if (fuzz::ReadWholeFile(kNodeFile).size() != file.size()) std::abort();
    }
    CloseAllChannels();
    InstallUserInterface(nullptr);
    return 0;
}
