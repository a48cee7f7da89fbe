// The register of a pedigree 70 generations deep: every ancestor's entry is headed by the
// Ahnentafel number the lineage real holds, in plain digits past 2^31; from 2^53 on, where the
// real may have rounded a mother's number onto her husband's, with an exponent.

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
          "4503599627370497. Mother52 WIFE", "9.00719925474099E+15. Father53 LINE",
          "9.00719925474099E+15. Mother53 WIFE", "9.22337203685478E+18. Father63 LINE",
          "1.18059162071741E+21. Father70 LINE"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry << "\n" << text;
    EXPECT_EQ(text.find("9007199254740992"), std::string::npos) << text;
}

}  // namespace
}  // namespace jqv::testing
