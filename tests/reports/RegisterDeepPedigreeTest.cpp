// The register of a pedigree 70 generations deep: every ancestor's entry is headed by the
// Ahnentafel number the lineage real holds, in plain digits past 2^31, 2^53 and 2^63.

#include <string>

#include <gtest/gtest.h>

#include "reports/RegisterFixture.h"

namespace jqv::testing {
namespace {

class RegisterDeepPedigree : public RegisterRun {};

TEST_F(RegisterDeepPedigree, EachAncestorIsHeadedByItsWholeAhnentafelNumber) {
    ASSERT_TRUE(BuildFamilyFile(DeepPedigreeFamilyFile(70)));
    Build(1, 1, 99, 0);
    const std::string text = Print();
    for (const char* entry :
         {"2147483648. Father31 LINE", "2147483649. Mother31 WIFE",
          "9007199254740992. Father53 LINE", "9007199254740992. Mother53 WIFE",
          "9223372036854775808. Father63 LINE", "1180591620717411303424. Father70 LINE"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry << "\n" << text;
}

}  // namespace
}  // namespace jqv::testing
