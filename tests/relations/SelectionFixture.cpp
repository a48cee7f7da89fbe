/*
 * Prepares the shared selection state for tests. SetUp replaces the locate dialog with a scripted
 * answer, and the build helpers leave a closed family file whose header has been read.
 * SetSelection stores flags together with counters derived from them. The dialog callback captures
 * this fixture, so TearDown removes it before the base class cleans up.
 */
#include "relations/SelectionFixture.h"

#include "core/LocateFile.h"
#include "platform/Text.h"
#include "relations/SelectFileLayout.h"
#include "store/FamilyFile.h"

namespace jqv::testing {

void SelectionFixture::SetUp() {
    StoreTestEnvironment::SetUp();
    state().Setups.FileNameTable[10] = Fit("TEST.SEL", 12);
    // cancelDialog_ is read at each call, so a test can change the answer between dialogs.
    InstallLocateDialog([this](std::string_view kind, std::string_view mode) {
        dialogs_.push_back(std::string(kind) + " " + std::string(mode));
        state().LastStatus = cancelDialog_ ? 0 : -1;
        state().AnswerKey = cancelDialog_ ? 27 : 0;
    });
    rules_.Reset();
}

void SelectionFixture::TearDown() {
    InstallLocateDialog({});
    StoreTestEnvironment::TearDown();
}

void SelectionFixture::BuildPersons(int count) {
    TestFamilyFile family;
    for (int i = 1; i <= count; ++i)
        family.Persons.push_back({.Surname = "PERSON", .GivenNames = std::to_string(i)});
    BuildFamily(family);
}

void SelectionFixture::BuildFamily(const TestFamilyFile& layout) {
    Build(layout);
    OpenFamilyFile(Quietly(FamilyFileMode::Read));
    CloseFamilyFile();
}

void SelectionFixture::SetSelection(const Flags& flags) {
    SelectionState& sel = state().Selection;
    sel.SelectionFlags = flags;
    SelectionTally tally;
    // The index is the record id: {1, 1, 0} tallies ids 1 and 2, and element 0 stays uncounted.
    for (std::size_t id = 1; id < flags.size(); ++id)
        tally.Count(static_cast<std::int32_t>(id), flags[id]);
    sel.SelectedPrimaryCount = tally.Primary;
    sel.SelectedSecondaryCount = tally.Secondary;
    sel.SelectedCount = tally.Total();
    sel.SelectedLowId = tally.Total() > 0 ? tally.Lowest : 0;
    sel.SelectedHighId = tally.Highest;
}

SelectRule SurnameRule(const std::string& pattern) {
    SelectRule rule;
    rule.Surname = Fit(pattern, kRuleSurnameWidth);
    return rule;
}

}  // namespace jqv::testing
