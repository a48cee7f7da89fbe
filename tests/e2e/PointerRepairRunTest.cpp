// Pointer validation's repair of chains that loop or hold links outside the persons: a chain cut
// at its damage loses the records behind it, but each of them still names its owner (a child its
// parents, a family its spouses, an event, item, address or note line its owner), so the repair
// puts them back into the owner's chain. The repaired file holds the family the sound file held:
// its reports are the sound file's, and a second validation finds no errors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChainsFamilyRuns.h"
#include "RunnerFolder.h"
#include "store/FamilyFileLinkFaults.h"
#include "store/LoopedChains.h"
#include "store/PersonRecord.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using testing::Count;
using testing::RunnerFolder;

constexpr std::size_t kFather = 3;
constexpr std::size_t kMother = 5;
constexpr std::size_t kFirstChild = 7;
constexpr std::size_t kNextViaMother = 11;
constexpr std::size_t kFirstFamily = 15;
constexpr std::size_t kMiscRecord = 50;
constexpr std::size_t kFirstSpouse = 4;
constexpr std::size_t kSecondSpouse = 22;

const std::vector<std::string> kRepair = {"--answers", "Y,ENTER", "--rest",
                                          "ENTER",     "VLDT",    "PVLD"};
const std::vector<std::string> kCheck = {"--answers", "N,ENTER", "--rest", "ENTER", "VLDT", "PVLD"};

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
    const testing::CommandResult repaired = damaged.Run(kRepair);
    EXPECT_GT(Count(repaired.Out, "VLDT"), 0u) << repaired.Out << repaired.Err;
    EXPECT_EQ(Descendants(damaged), expected);
    const testing::CommandResult checked = damaged.Run(kCheck);
    EXPECT_EQ(checked.Exit, 0) << checked.Out << checked.Err;
    EXPECT_EQ(Count(checked.Out, "No Errors Found..."), 1u) << checked.Out;
}

// One damage of the chains family per case.
struct LostLinkCase {
    const char* Name;
    void (*Damage)(testing::ChainsFamilyRuns& family, const std::filesystem::path& folder);
};

class LostLinkRepair : public testing::ChainsFamilyRuns,
                       public ::testing::WithParamInterface<LostLinkCase> {
public:
    void PatchPerson(int id, std::size_t field, std::int16_t value) {
        PatchInt16("NAM", static_cast<std::size_t>(id) * kPersonRecordSize + field, value);
    }
    // A field of the family the person's family chain starts with.
    void PatchFirstFamilyOf(int id, std::size_t field, std::int16_t value) {
        const std::int16_t family =
            Int16At("NAM", static_cast<std::size_t>(id) * kPersonRecordSize + kFirstFamily);
        PatchInt16("OTH", static_cast<std::size_t>(family) * kMiscRecord + field, value);
    }
};

// The reports that show what the damage lost: John's descendants, Carl's ancestors with their
// events, the list with events, notes and children, the group sheets with the occupations.
const testing::FamilyRun* const kShowingReports[] = {&testing::kDescendants, &testing::kAncestors,
                                                     &testing::kList, &testing::kSheets};

TEST_P(LostLinkRepair, RepairsToTheSoundFamilyAndASecondValidationFindsNothing) {
    std::vector<std::string> sound;
    for (const testing::FamilyRun* report : kShowingReports) {
        const Outcome outcome = RunOnFile(*report);
        ASSERT_EQ(outcome.Result.Exit, 0) << report->Name << outcome.Result.Out;
        sound.push_back(outcome.Report);
    }
    GetParam().Damage(*this, Folder());
    {
        const RunnerFolder folder;
        Prepare(folder);
        const testing::CommandResult repaired = folder.Run(kRepair);
        EXPECT_GT(Count(repaired.Out, "VLDT"), 0u) << repaired.Out << repaired.Err;
        EXPECT_EQ(testing::FamilyFileLinkFaults(folder.Path() / "FAMILY", "FAMILY"), "");
        // The repaired file becomes the one every later run starts from.
        for (const char* extension : {"NAM", "ADR", "OTH"})
            WriteFile(std::string("TEST.") + extension,
                      folder.Read(std::string("FAMILY/FAMILY.") + extension));
    }
    for (std::size_t i = 0; i < sound.size(); ++i) {
        SCOPED_TRACE(kShowingReports[i]->Name);
        const Outcome printed = RunOnFile(*kShowingReports[i]);
        EXPECT_EQ(printed.Result.Exit, 0) << printed.Result.Out << printed.Result.Err;
        EXPECT_EQ(printed.Report, sound[i]);
    }
    const Outcome checked = RunOnFile({"PVLD", kCheck});
    EXPECT_EQ(checked.Result.Exit, 0) << checked.Result.Out << checked.Result.Err;
    EXPECT_EQ(Count(checked.Result.Out, "No Errors Found..."), 1u) << checked.Result.Out;
}

template <testing::ChainKind Kind>
void LoopAtFirst(testing::ChainsFamilyRuns&, const std::filesystem::path& folder) {
    ASSERT_TRUE(testing::LoopChainAtItsFirst(folder, "TEST", Kind));
}

template <testing::ChainKind Kind>
void LoopToFirst(testing::ChainsFamilyRuns&, const std::filesystem::path& folder) {
    ASSERT_TRUE(testing::LoopChain(folder, "TEST", Kind, testing::LoopTarget::First));
}

LostLinkRepair& Of(testing::ChainsFamilyRuns& family) {
    return static_cast<LostLinkRepair&>(family);
}

const LostLinkCase kLostLinkCases[] = {
    {"FamilyLoopsAtItsFirst", &LoopAtFirst<testing::ChainKind::Family>},
    {"FamilyLoopsToItsFirst", &LoopToFirst<testing::ChainKind::Family>},
    {"ChildLoopsAtItsFirst", &LoopAtFirst<testing::ChainKind::Child>},
    {"SiblingLoopsAtItsFirst", &LoopAtFirst<testing::ChainKind::Sibling>},
    {"EventLoopsAtItsFirst", &LoopAtFirst<testing::ChainKind::Event>},
    {"NoteLoopsAtItsFirst", &LoopAtFirst<testing::ChainKind::Note>},
    {"NoteLoopsToItsFirst", &LoopToFirst<testing::ChainKind::Note>},
    {"AddressLoopsAtItsFirst", &LoopAtFirst<testing::ChainKind::Address>},
    {"ItemLoopsAtItsFirst", &LoopAtFirst<testing::ChainKind::Misc>},
    {"FreeLoopsAtItsFirst", &LoopAtFirst<testing::ChainKind::Free>},
    // Dora's father and Carl's mother lie outside the persons.
    {"ParentLinksOutOfRange",
     [](testing::ChainsFamilyRuns& family, const std::filesystem::path&) {
         Of(family).PatchPerson(5, kFather, 30000);
         Of(family).PatchPerson(4, kMother, -7);
     }},
    // John's side of his first family (with Ann), Mary's side of hers.
    {"SpouseLinksOutOfRange",
     [](testing::ChainsFamilyRuns& family, const std::filesystem::path&) {
         Of(family).PatchFirstFamilyOf(1, kFirstSpouse, 30000);
         Of(family).PatchFirstFamilyOf(2, kSecondSpouse, -7);
     }},
};

INSTANTIATE_TEST_SUITE_P(EachChain, LostLinkRepair, ::testing::ValuesIn(kLostLinkCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace jqv
