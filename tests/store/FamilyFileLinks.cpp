/*
 * Turns the fault text into a gtest result: an empty text is success, and anything else becomes
 * the failure message under the family file's name.
 */
#include "store/FamilyFileLinks.h"

namespace jqv::testing {

::testing::AssertionResult FamilyFileLinksAgree(const std::filesystem::path& folder,
                                                const std::string& name, LinkOrder order) {
    const std::string faults = FamilyFileLinkFaults(folder, name, order);
    if (faults.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the links of " << name << " disagree:\n" << faults;
}

}  // namespace jqv::testing
