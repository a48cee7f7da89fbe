#pragma once
// A test fixture for the record selection: the store fixture with the select file named
// TEST.SEL in the test folder, a path/file dialog that accepts what it offers (or is cancelled),
// and helpers to set and read SelectionFlags with their counters.

#include <cstdint>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "relations/SelectRuleModel.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {

using Flags = std::vector<std::int16_t>;

class SelectionFixture : public StoreTestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // A family file of persons "PERSON 1" to "PERSON count", the person count in memory.
    void BuildPersons(int count);
    // Builds the family file and reads its header into memory, as the main window leaves it.
    void BuildFamily(const TestFamilyFile& layout);

    // Sets SelectionFlags (element 0 included) and counts them as the select window does.
    static void SetSelection(const Flags& flags);
    static const Flags& Selection() { return state().Selection.SelectionFlags; }

    // Whether the next path/file dialogs are cancelled; the kinds and modes they were shown for.
    bool cancelDialog_ = false;
    std::vector<std::string> dialogs_;
    SelectRuleModel rules_;
};

// A rule that tests only the surname pattern.
SelectRule SurnameRule(const std::string& pattern);

}  // namespace jqv::testing
