#pragma once
// The runner's runs over the small family of the looped-chain fixtures (John and his two wives,
// his children Carl and Dora, Eve apart), each in a fresh run-time folder holding the test
// folder's family file as it stands, with the report options that make the reports print every
// marriage, the events, the notes, the children's count and the occupations.

#include <cstddef>
#include <string>
#include <vector>

#include "RunnerFolder.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {

// A program run of the runner: its options, program and setup; the report goes to OUT.TXT.
struct FamilyRun {
    const char* Name;
    std::vector<std::string> Arguments;
};

// The ancestors of Carl select him, John and Mary; the builder of that work file walks no chain
// but the parents' links.
extern const FamilyRun kList;
extern const FamilyRun kSheets;
extern const FamilyRun kRegister;
extern const FamilyRun kAncestors;
extern const FamilyRun kDecades;
extern const FamilyRun kFileSummary;
extern const FamilyRun kVerticalBoxes;
extern const FamilyRun kHorizontalBoxes;
// The descendants and the relatives of John, each on the work file its run builds.
extern const FamilyRun kDescendants;
extern const FamilyRun kRelatives;
extern const FamilyRun kRelativesSummary;
// The register of John's descendants, and of his relatives (both sections); the register of
// Mary's descendants, and of Carl's relatives, whose blocks walk Mary's children.
extern const FamilyRun kDescendantRegister;
extern const FamilyRun kRelativesRegister;
extern const FamilyRun kMothersDescendantRegister;
extern const FamilyRun kChildsRelativesRegister;

// How often part occurs in text.
std::size_t Count(const std::string& text, const std::string& part);

// The links of a person record, flipped to damage them all at once.
inline constexpr std::size_t kPersonLinksFrom = 3;
inline constexpr std::size_t kPersonLinksTo = 33;
// The next link of an address, and of a misc record (a family's first spouse's next family).
inline constexpr std::size_t kNextFrom = 6;
inline constexpr std::size_t kNextTo = 8;

// The last line of a report that could not read all of the family file.
inline const std::string kUnreadNote = "This Report Is Not Whole";

class ChainsFamilyRuns : public StoreTestEnvironment {
protected:
    void SetUp() override;

    // A fresh run-time folder holding the test folder's family file and the option changes.
    void Prepare(const RunnerFolder& folder) const;

    // The program run in a fresh folder on the test folder's family file as it stands now.
    struct Outcome {
        CommandResult Result;
        std::string Report;
    };
    Outcome RunOnFile(const FamilyRun& run) const;
};

}  // namespace jqv::testing
