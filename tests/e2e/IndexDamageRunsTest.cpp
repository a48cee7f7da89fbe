// The index file of the small family of the looped-chain runs, made by the index program and
// then flipped as disks and copies damage files: an id out of range or naming another person, a
// key word turned over, the person count past the file's size, two persons swapped. The list in
// index order and the index listing each read it: the run shows the damage once, exits 1 and
// prints no more than the same run on the sound index; on the sound index both run clean.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ChainsFamilyRuns.h"

namespace jqv {
namespace {

using testing::Count;
using testing::FamilyRun;

const char* const kIndexPath = "FAMILY/FAMILY.NDX";
const char* const kDamage = "XXXXM076";

// The index of the runs' setup: surname, given names and birth date, then the ID (four key
// words), over the six persons.
constexpr std::size_t kCountAt = 14;
constexpr std::size_t kFirstWordAt = 16;
constexpr std::size_t kFirstIdAt = 24;

const FamilyRun kIndexOrderList{
    "LIST", {"--work", "1:4", "--answers", "1,1", "--rest", "ENTER", "LIST", "LIST", "OUT.TXT"}};
const FamilyRun kIndexListing{"INDX", {"--work", "1:4", "--rest", "Y", "LIST", "INDX", "OUT.TXT"}};

std::uint16_t WordAt(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::string WithWord(std::string bytes, std::size_t at, std::uint16_t word) {
    bytes[at] = static_cast<char>(word & 0xFF);
    bytes[at + 1] = static_cast<char>(word >> 8);
    return bytes;
}

struct Flip {
    const char* Name;
    std::string (*Apply)(const std::string& sound);
};

const Flip kFlips[] = {
    {"an id out of range", [](const std::string& s) { return WithWord(s, kFirstIdAt, 7); }},
    {"the id of another person",
     [](const std::string& s) { return WithWord(s, kFirstIdAt, WordAt(s, kFirstIdAt + 2)); }},
    {"the first key word turned over",
     [](const std::string& s) {
         return WithWord(s, kFirstWordAt, static_cast<std::uint16_t>(~WordAt(s, kFirstWordAt)));
     }},
    {"the surname descending",
     [](const std::string& s) {
         return WithWord(s, kFirstWordAt,
                         static_cast<std::uint16_t>(WordAt(s, kFirstWordAt) ^ 128));
     }},
    {"the count past the size",
     [](const std::string& s) {
         return WithWord(s, kCountAt, static_cast<std::uint16_t>(WordAt(s, kCountAt) + 1));
     }},
    {"two persons swapped",
     [](const std::string& s) {
         return WithWord(WithWord(s, kFirstIdAt, WordAt(s, kFirstIdAt + 2)), kFirstIdAt + 2,
                         WordAt(s, kFirstIdAt));
     }},
};

class IndexDamageRuns : public testing::ChainsFamilyRuns {
protected:
    // The index the index program makes of the family file with its offered definition.
    std::string MakeIndex() const {
        const testing::RunnerFolder folder;
        Prepare(folder);
        const testing::CommandResult made = folder.Run({"--rest", "ENTER", "INDX", "INDX"});
        EXPECT_EQ(made.Exit, 0) << made.Out << made.Err;
        return folder.Read(kIndexPath);
    }

    // The program run in a fresh folder holding the family file and this index.
    Outcome RunWithIndex(const FamilyRun& run, const std::string& index) const {
        const testing::RunnerFolder folder;
        Prepare(folder);
        folder.Write(kIndexPath, index);
        Outcome outcome{folder.Run(run.Arguments), {}};
        outcome.Report = folder.Read("OUT.TXT");
        return outcome;
    }
};

TEST_F(IndexDamageRuns, EachFlippedIndexShowsItsDamageOnceAndFailsTheRun) {
    const std::string sound = MakeIndex();
    ASSERT_EQ(sound.size(), kFirstIdAt + 2 * 6);
    for (const FamilyRun& run : {kIndexOrderList, kIndexListing}) {
        SCOPED_TRACE(run.Name);
        const Outcome clean = RunWithIndex(run, sound);
        EXPECT_EQ(clean.Result.Exit, 0) << clean.Result.Out << clean.Result.Err;
        EXPECT_EQ(Count(clean.Result.Out, kDamage), 0u);
        EXPECT_NE(clean.Report.find("MILLER"), std::string::npos) << clean.Report;
        for (const Flip& flip : kFlips) {
            SCOPED_TRACE(flip.Name);
            const std::string flipped = flip.Apply(sound);
            ASSERT_NE(flipped, sound);
            const Outcome damaged = RunWithIndex(run, flipped);
            EXPECT_EQ(damaged.Result.Exit, 1) << damaged.Result.Out << damaged.Result.Err;
            EXPECT_EQ(Count(damaged.Result.Out, kDamage), 1u) << damaged.Result.Out;
            EXPECT_LE(damaged.Report.size(), clean.Report.size()) << damaged.Report;
        }
    }
}

}  // namespace
}  // namespace jqv
