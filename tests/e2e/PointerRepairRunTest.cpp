// Pointer validation's repair of child chains that loop: a chain cut at its loop loses the
// children behind it, but each of them still names the parent in its own record, so the repair
// puts them back into the parent's chain. The repaired file holds the family the sound file
// held: its descendant report is the sound file's, and a second validation finds no errors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChainsFamilyRuns.h"
#include "RunnerFolder.h"
#include "store/PersonRecord.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using testing::Count;
using testing::RunnerFolder;

constexpr std::size_t kFirstChild = 7;
constexpr std::size_t kNextViaMother = 11;

// Adam and Beth's three children; their daughter Dina's two with Fred, their son Cal's three
// with Gina.
testing::TestFamilyFile ThreeGenerations() {
    testing::TestFamilyFile family;
    const struct {
        const char* Given;
        char Sex;
        std::int16_t Born;
    } persons[] = {{"Adam", 'M', 1900}, {"Beth", 'F', 1902}, {"Cal", 'M', 1925},
                   {"Dina", 'F', 1927}, {"Ed", 'M', 1930},   {"Fred", 'M', 1925},
                   {"Ida", 'F', 1950},  {"Jon", 'M', 1952},  {"Gina", 'F', 1926},
                   {"Kay", 'F', 1951},  {"Len", 'M', 1953},  {"Mia", 'F', 1955}};
    for (const auto& p : persons)
        family.Persons.push_back(
            {.Surname = "ROE", .GivenNames = p.Given, .Sex = p.Sex, .BirthYear = p.Born});
    // Dead, as the validation's age check would otherwise mark them.
    family.Persons[0].DeathYear = 1970;
    family.Persons[1].DeathYear = 1975;
    family.Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3, 4, 5}},
                       {.FirstSpouse = 6, .SecondSpouse = 4, .Children = {7, 8}},
                       {.FirstSpouse = 3, .SecondSpouse = 9, .Children = {10, 11, 12}}};
    return family;
}

class PointerRepairRun : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build(ThreeGenerations());
    }

    void CopyInto(const RunnerFolder& folder) const {
        for (const char* extension : {"NAM", "ADR", "OTH"})
            folder.Write(std::string("FAMILY/FAMILY.") + extension, Dataset(extension));
    }

    // Adam's descendant report in the folder.
    static std::string Descendants(const RunnerFolder& folder) {
        const testing::CommandResult printed = folder.Run(testing::kDescendants.Arguments);
        EXPECT_EQ(printed.Exit, 0) << printed.Out << printed.Err;
        return folder.Read("OUT.TXT");
    }
};

TEST_F(PointerRepairRun, EveryMothersChainLoopedToItselfRepairsToTheSoundFamily) {
    const RunnerFolder sound;
    CopyInto(sound);
    const std::string expected = Descendants(sound);
    ASSERT_NE(expected.find("Mia"), std::string::npos) << expected;

    // Each mother's first child names itself as her next child.
    for (const std::int16_t mother : {2, 4, 9}) {
        const std::int16_t first = Int16At("NAM", mother * kPersonRecordSize + kFirstChild);
        PatchInt16("NAM", first * kPersonRecordSize + kNextViaMother, first);
    }
    const RunnerFolder damaged;
    CopyInto(damaged);
    const testing::CommandResult repaired =
        damaged.Run({"--answers", "Y,ENTER", "--rest", "ENTER", "VLDT", "PVLD"});
    EXPECT_GT(Count(repaired.Out, "VLDT"), 0u) << repaired.Out << repaired.Err;
    EXPECT_EQ(Descendants(damaged), expected);
    const testing::CommandResult checked =
        damaged.Run({"--answers", "N,ENTER", "--rest", "ENTER", "VLDT", "PVLD"});
    EXPECT_EQ(checked.Exit, 0) << checked.Out << checked.Err;
    EXPECT_EQ(Count(checked.Out, "No Errors Found..."), 1u) << checked.Out;
}

}  // namespace
}  // namespace jqv
