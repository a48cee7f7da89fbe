// The small family file of the looped-chain runs, damaged as disks and copies damage files: one
// dataset cut short (its header still counts every record) or a byte range flipped in each of
// its records (every link there then names a record past the dataset's end). Every report and
// chart setup that reads that dataset runs through the runner on the damaged file: the run ends,
// shows its read error once, exits 1 because it could not read the whole file, and writes no
// more than the same run on the sound file, apart from the one line that says the report is not
// whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChainsFamilyRuns.h"
#include "store/AddressRecords.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"

namespace jqv {
namespace {

using testing::ChainsFamilyRuns;
using testing::Count;
using testing::FamilyRun;

enum class Damage { Cut, Flipped };

struct DamageCase {
    const char* Name;
    const char* Extension;
    std::size_t RecordSize;
    // The bytes of each record that a flip turns over: the links of the record.
    std::size_t FlipFrom;
    std::size_t FlipTo;
    Damage Kind;
    // The runs that read the dataset.
    std::vector<FamilyRun> Programs;
};

// The runs are made when the cases are, after every file's constants: the runs they name are
// constants of another file, which a constant of this one could copy before they are made.
std::vector<FamilyRun> EveryRun() {
    return {testing::kList,
            testing::kSheets,
            testing::kRegister,
            testing::kAncestors,
            testing::kDecades,
            testing::kVerticalBoxes,
            testing::kHorizontalBoxes,
            testing::kDescendants,
            testing::kRelatives,
            testing::kRelativesSummary};
}
// The runs that read misc records: all but the horizontal box chart, which in its compact form
// shows the persons' numbers alone.
std::vector<FamilyRun> MiscRuns() {
    return {testing::kList,        testing::kSheets,    testing::kRegister,
            testing::kAncestors,   testing::kDecades,   testing::kVerticalBoxes,
            testing::kDescendants, testing::kRelatives, testing::kRelativesSummary};
}
// The runs that print addresses.
std::vector<FamilyRun> AddressRuns() {
    return {testing::kSheets, testing::kRegister};
}

constexpr std::size_t kPersonLinksFrom = 3;
constexpr std::size_t kPersonLinksTo = 33;
// The next link of an address, and of a misc record (a family's first spouse's next family).
constexpr std::size_t kNextFrom = 6;
constexpr std::size_t kNextTo = 8;

// The last line of a report that could not read all of the family file.
const std::string kUnreadNote = "This Report Is Not Whole";

const char* const kReadErrors[] = {"XXXXM050", "XXXXM052", "XXXXM054", "XXXXM055"};

std::size_t ReadErrorsShown(const std::string& out) {
    std::size_t n = 0;
    for (const char* code : kReadErrors)
        n += Count(out, code);
    return n;
}

// The report without the line that says it is not whole.
std::string WithoutUnreadNote(const std::string& report) {
    const std::size_t at = report.rfind(kUnreadNote);
    if (at == std::string::npos) return report;
    const std::size_t begin = report.rfind('\n', at);
    const std::size_t end = report.find('\n', at);
    return report.substr(0, begin == std::string::npos ? 0 : begin + 1) +
           (end == std::string::npos ? std::string() : report.substr(end + 1));
}

class ReadErrorRuns : public ChainsFamilyRuns, public ::testing::WithParamInterface<DamageCase> {
protected:
    // The dataset as the case damages it: cut after the header and the first record, or each
    // record's flip range turned over.
    void DamageDataset(const DamageCase& c) {
        std::string bytes = Dataset(c.Extension);
        if (c.Kind == Damage::Cut) {
            bytes.resize(std::min(bytes.size(), 2 * c.RecordSize));
        } else {
            for (std::size_t at = c.RecordSize; at + c.RecordSize <= bytes.size();
                 at += c.RecordSize) {
                for (std::size_t i = c.FlipFrom; i < c.FlipTo; ++i)
                    bytes[at + i] = static_cast<char>(~static_cast<unsigned char>(bytes[at + i]));
            }
        }
        WriteFile(std::string("TEST.") + c.Extension, bytes);
    }
};

TEST_P(ReadErrorRuns, EveryRunThatReadsTheDatasetShowsItsReadErrorOnceAndFails) {
    const DamageCase& c = GetParam();
    std::vector<Outcome> sound;
    for (const FamilyRun& run : c.Programs) {
        SCOPED_TRACE(std::string(run.Name) + " on the sound file");
        sound.push_back(RunOnFile(run));
        EXPECT_EQ(sound.back().Result.Exit, 0) << sound.back().Result.Out;
        EXPECT_EQ(ReadErrorsShown(sound.back().Result.Out), 0u);
    }
    DamageDataset(c);
    for (std::size_t i = 0; i < c.Programs.size(); ++i) {
        const FamilyRun& run = c.Programs[i];
        SCOPED_TRACE(run.Name);
        const Outcome damaged = RunOnFile(run);
        EXPECT_EQ(damaged.Result.Exit, 1) << damaged.Result.Out << damaged.Result.Err;
        EXPECT_EQ(ReadErrorsShown(damaged.Result.Out), 1u) << damaged.Result.Out;
        EXPECT_LE(WithoutUnreadNote(damaged.Report).size(), sound[i].Report.size())
            << damaged.Report;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachDataset, ReadErrorRuns,
    ::testing::Values(DamageCase{"NamesCut", "NAM", kPersonRecordSize, 0, 0, Damage::Cut,
                                 EveryRun()},
                      DamageCase{"NamesFlipped", "NAM", kPersonRecordSize, kPersonLinksFrom,
                                 kPersonLinksTo, Damage::Flipped, EveryRun()},
                      DamageCase{"AddressesCut", "ADR", kShortAddressRecordSize, 0, 0, Damage::Cut,
                                 AddressRuns()},
                      DamageCase{"AddressesFlipped", "ADR", kShortAddressRecordSize, kNextFrom,
                                 kNextTo, Damage::Flipped, AddressRuns()},
                      DamageCase{"MiscCut", "OTH", kMiscRecordSize, 0, 0, Damage::Cut, MiscRuns()},
                      DamageCase{"MiscFlipped", "OTH", kMiscRecordSize, kNextFrom, kNextTo,
                                 Damage::Flipped, MiscRuns()}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.Name; });

// A report that could not read all of the family file says so, once.
TEST_F(ChainsFamilyRuns, AReportThatCouldNotReadTheFileSaysItIsNotWhole) {
    const Outcome sound = RunOnFile(testing::kRegister);
    const std::string names = Dataset("NAM");
    WriteFile("TEST.NAM", names.substr(0, names.size() - 150));
    const Outcome damaged = RunOnFile(testing::kRegister);
    EXPECT_EQ(Count(sound.Report, kUnreadNote), 0u);
    ASSERT_EQ(Count(damaged.Report, kUnreadNote), 1u) << damaged.Report;
}

}  // namespace
}  // namespace jqv
