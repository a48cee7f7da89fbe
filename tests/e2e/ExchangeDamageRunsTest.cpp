// The GEDCOM export, the mail merge and the Tiny Tafel on damaged variants of the small family of
// the looped-chain runs: a chain of each kind that loops, a dataset cut short, links turned past
// their datasets, a person who is their own ancestor, a name header that counts half the
// persons. Each program runs through the runner on each variant it reads: the run ends, writes
// each record once and no more than on the sound file, shows the damage once and exits 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ChainsFamilyRuns.h"
#include "store/FamilyFileBuilder.h"
#include "store/LoopedChains.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"

namespace jqv {
namespace {

using testing::ChainKind;
using testing::ChainsFamilyRuns;
using testing::CommandResult;
using testing::Count;
using testing::kNextFrom;
using testing::kNextTo;
using testing::kPersonLinksFrom;
using testing::kPersonLinksTo;
using testing::kUnreadNote;
using testing::LoopTarget;
using testing::RunnerFolder;

// A program's run, the file it writes, and the message by which it ends on a damaged family
// file, after the runs that prepare its folder on the sound family file.
struct ExchangeRun {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* Output;
    const char* DamagedEnd;
    std::vector<std::vector<std::string>> Preparing{};
};

const ExchangeRun kGedcomExport{
    "GDEX",
    {"--answers", "1,1,N", "--rest", "ENTER", "GDCM", "GDEX", "OUT.GED"},
    "OUT.GED",
    "GDCMM010"};
const ExchangeRun kMailMerge{
    "MMEX", {"--rest", "ENTER", "MLMG", "MMEX", "OUT.CSV"}, "OUT.CSV", "MLMGM016"};
// The Tiny Tafel groups the persons by an index on their surnames, built before the damage.
const ExchangeRun kTinyTafel{"TTFL",
                             {"--rest", "ENTER", "TTFL", "TTFL", "FAMILY.TT"},
                             "FAMILY.TT",
                             "TTFLM015",
                             {{"--answers", "2", "--rest", "ENTER", "INDX", "INDX"}}};

// The messages by which a run shows the family file's damage.
const char* const kDamageMessages[] = {"XXXXM050", "XXXXM052", "XXXXM054",
                                       "XXXXM055", "XXXXM057", "XXXXM075"};

std::size_t DamageShown(const std::string& out) {
    std::size_t n = 0;
    for (const char* code : kDamageMessages)
        n += Count(out, code);
    return n;
}

// The lines that open a record of the written file: each person and family once.
std::size_t RecordLines(const ExchangeRun& run, const std::string& file) {
    if (std::string(run.Name) != kGedcomExport.Name) return 0;
    return Count(file, "\n0 @I") + Count(file, "\n0 @F");
}

// A damaged variant of the family, the programs that read what it damages, and the change it
// makes to the test folder's datasets.
struct Variant {
    std::string Name;
    std::vector<ExchangeRun> Programs;
    std::function<bool(ChainsFamilyRuns&)> Damage;
};

class ExchangeDamageRuns : public ChainsFamilyRuns {
protected:
    static constexpr std::array<const char*, 3> kExtensions = {"NAM", "ADR", "OTH"};

    struct Outcome {
        CommandResult Result;  // of the last run
        std::string File;
    };

    // The run on the datasets given, its folder prepared on the sound ones.
    Outcome RunOnFile(const ExchangeRun& run, const std::vector<std::string>& sound,
                      const std::vector<std::string>& datasets) const {
        const RunnerFolder folder;
        Prepare(folder);
        const auto write = [&](const std::vector<std::string>& bytes) {
            for (std::size_t i = 0; i < kExtensions.size(); ++i)
                folder.Write(std::string("FAMILY/FAMILY.") + kExtensions[i], bytes[i]);
        };
        write(sound);
        for (const std::vector<std::string>& step : run.Preparing)
            EXPECT_EQ(folder.Run(step).Exit, 0);
        write(datasets);
        return {folder.Run(run.Arguments), folder.Read(run.Output)};
    }

    std::vector<std::string> Datasets() const {
        std::vector<std::string> bytes;
        for (const char* extension : kExtensions)
            bytes.push_back(Dataset(extension));
        return bytes;
    }

    // Each program on the sound file as it stands and then on the file damaged by damage.
    void ExpectDamageMetOnce(const std::vector<ExchangeRun>& programs,
                             const std::function<bool()>& damage) {
        const std::vector<std::string> soundFile = Datasets();
        std::vector<Outcome> sound;
        for (const ExchangeRun& run : programs) {
            SCOPED_TRACE(std::string(run.Name) + " on the sound file");
            sound.push_back(RunOnFile(run, soundFile, soundFile));
            EXPECT_EQ(sound.back().Result.Exit, 0) << sound.back().Result.Out;
            EXPECT_EQ(DamageShown(sound.back().Result.Out), 0u);
            EXPECT_EQ(Count(sound.back().Result.Out, run.DamagedEnd), 0u);
            EXPECT_FALSE(sound.back().File.empty());
        }
        ASSERT_TRUE(damage());
        const std::vector<std::string> damagedFile = Datasets();
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const ExchangeRun& run = programs[i];
            SCOPED_TRACE(run.Name);
            const Outcome damaged = RunOnFile(run, soundFile, damagedFile);
            EXPECT_EQ(damaged.Result.Exit, 1) << damaged.Result.Out << damaged.Result.Err;
            EXPECT_EQ(DamageShown(damaged.Result.Out), 1u) << damaged.Result.Out;
            EXPECT_EQ(Count(damaged.Result.Out, run.DamagedEnd), 1u) << damaged.Result.Out;
            EXPECT_FALSE(damaged.File.empty()) << damaged.Result.Out;
            EXPECT_EQ(damaged.File.find(kUnreadNote), std::string::npos) << damaged.File;
            EXPECT_LE(damaged.File.size(), sound[i].File.size()) << damaged.File;
            EXPECT_LE(RecordLines(run, damaged.File), RecordLines(run, sound[i].File))
                << damaged.File << "\n"
                << sound[i].File;
        }
    }

    // The name header counts half the persons; the dataset still holds them all.
    bool HalvePersonCount() {
        constexpr std::size_t kPersonCountAt = 3;
        PatchInt16("NAM", kPersonCountAt,
                   static_cast<std::int16_t>(Int16At("NAM", kPersonCountAt) / 2));
        return true;
    }

    // Turns over the bytes from..to of each record of the dataset: every link there then names
    // a record past the dataset's end.
    void FlipRecords(const char* extension, std::size_t size, std::size_t from, std::size_t to) {
        std::string bytes = Dataset(extension);
        for (std::size_t at = size; at + size <= bytes.size(); at += size)
            for (std::size_t i = from; i < to; ++i)
                bytes[at + i] = static_cast<char>(~static_cast<unsigned char>(bytes[at + i]));
        WriteFile(std::string("TEST.") + extension, bytes);
    }
};

struct LoopCase {
    ChainKind Kind;
    std::vector<ExchangeRun> Programs;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << testing::ChainKindName(c.Kind);
}

class ExchangeLoopRuns : public ExchangeDamageRuns,
                         public ::testing::WithParamInterface<LoopCase> {};

TEST_P(ExchangeLoopRuns, EveryProgramThatWalksTheChainWritesItOnceAndFails) {
    const LoopCase& c = GetParam();
    for (const LoopTarget target : {LoopTarget::Itself, LoopTarget::First}) {
        SCOPED_TRACE(target == LoopTarget::Itself ? "looping to itself"
                                                  : "looping to the chain's first record");
        ASSERT_TRUE(testing::BuildChainsFamily("TEST"));
        ExpectDamageMetOnce(c.Programs,
                            [&] { return testing::LoopChain(Folder(), "TEST", c.Kind, target); });
    }
}

// The mail merge and the Tiny Tafel read a person's first family, first address and places
// alone: they walk none of the chains.
INSTANTIATE_TEST_SUITE_P(EachChain, ExchangeLoopRuns,
                         ::testing::Values(LoopCase{ChainKind::Family, {kGedcomExport}},
                                           LoopCase{ChainKind::Child, {kGedcomExport}},
                                           LoopCase{ChainKind::Sibling, {kGedcomExport}},
                                           LoopCase{ChainKind::Event, {kGedcomExport}},
                                           LoopCase{ChainKind::Note, {kGedcomExport}},
                                           LoopCase{ChainKind::Address, {kGedcomExport}},
                                           LoopCase{ChainKind::Misc, {kGedcomExport}}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                             return testing::ChainKindName(info.param.Kind);
                         });

TEST_F(ExchangeDamageRuns, LinksPastTheirDatasetsAreShownOnceAndTheRunsFail) {
    const std::string sound = Dataset("NAM");
    ExpectDamageMetOnce({kGedcomExport, kMailMerge, kTinyTafel}, [&] {
        FlipRecords("NAM", kPersonRecordSize, kPersonLinksFrom, kPersonLinksTo);
        return true;
    });
    WriteFile("TEST.NAM", sound);
    ExpectDamageMetOnce({kGedcomExport}, [&] {
        FlipRecords("OTH", kMiscRecordSize, kNextFrom, kNextTo);
        return true;
    });
}

TEST_F(ExchangeDamageRuns, ANameDatasetCutShortIsShownOnceAndTheRunsFail) {
    // The last two persons' records are gone; the header still counts six.
    ExpectDamageMetOnce({kGedcomExport, kMailMerge, kTinyTafel}, [&] {
        const std::string names = Dataset("NAM");
        WriteFile("TEST.NAM", names.substr(0, names.size() - 2 * kPersonRecordSize));
        return true;
    });
}

// Carl is John's son, and John is made the son of Carl and Eve as well, the child chains and
// the parent links agreeing. The export writes the links as the file holds them, each record
// once, shows the loop once and fails; the sound file is the same with Carl and Eve childless.
TEST_F(ExchangeDamageRuns, APersonWhoIsTheirOwnAncestorIsShownOnceAndTheExportFails) {
    testing::TestFamilyFile layout = testing::ChainsFamily();
    layout.Name = "TEST";
    layout.Families.push_back({.FirstSpouse = 4, .SecondSpouse = 6});
    ASSERT_TRUE(testing::BuildFamilyFile(layout));
    const std::vector<std::string> soundFile = Datasets();
    layout.Families.back().Children = {1};
    ASSERT_TRUE(testing::BuildFamilyFile(layout));
    const Outcome sound = RunOnFile(kGedcomExport, soundFile, soundFile);
    const Outcome damaged = RunOnFile(kGedcomExport, soundFile, Datasets());
    EXPECT_EQ(sound.Result.Exit, 0) << sound.Result.Out;
    EXPECT_EQ(damaged.Result.Exit, 1) << damaged.Result.Out;
    EXPECT_EQ(Count(damaged.Result.Out, "XXXXM057"), 1u) << damaged.Result.Out;
    std::vector<std::string> lines = testing::LinesOf(damaged.File);
    for (const char* link : {"1 FAMC @F3@", "1 CHIL @I1@"}) {
        const auto at = std::find(lines.begin(), lines.end(), link);
        ASSERT_NE(at, lines.end()) << link << "\n" << damaged.File;
        lines.erase(at);
    }
    EXPECT_EQ(lines, testing::LinesOf(sound.File));
}

// The name dataset still holds every person; its header counts half of them. The export meets
// the persons past the count through the links that name them.
TEST_F(ExchangeDamageRuns, ANameHeaderThatCountsHalfThePersonsFailsTheExport) {
    ExpectDamageMetOnce({kGedcomExport}, [&] { return HalvePersonCount(); });
}

// The mail merge and the Tiny Tafel go by the count alone: reading the dataset against its size
// as well as its header is the store's, when it opens the dataset.
TEST_F(ExchangeDamageRuns, ANameHeaderThatCountsHalfThePersonsFailsEveryRun) {
    ExpectDamageMetOnce({kMailMerge, kTinyTafel}, [&] { return HalvePersonCount(); });
}

}  // namespace
}  // namespace jqv
