#pragma once
// The register report on a small family file of four generations around Adam KNOX (id 1):
//   1 Adam KNOX 1800-1870 (Dover; notes; an address) x 2 Eva LANE 1805-1880, married 1825 in
//     Dover, with a family address: children 3 Ben, 4 Cora and 5 Dan (1830-1850, nothing of
//     his own).
//   3 Ben KNOX 1826-1890 (a baptism event) x 6 Fay MOSS 1830-1895, married 1850: child 7 Gus.
//     Fay also has 11 Kit MOSS 1855 by 10 Jed ROSS, outside any family.
//   8 Hal PIKE 1825-1880 x 4 Cora KNOX 1828-1900, married 1848 in Salem: child 9 Ida PIKE
//     1849-1930 (unmarried, childless).
//   7 Gus KNOX 1851-1920 (an education record with an address; an address of his own) married
//     three times: 12 Lea ROSS 1855-1878 in 1875, 13 May DUNN 1860-1930 in 1880 (child 14 Ned
//     KNOX 1882, unmarried, childless) and in 1890 a partner not recorded.
// Under BYPS 10 with NGSA off, Dan, Ida and Ned are printed with their parents only; in Gus's
// ancestors Eva is printed with Adam only, while Fay, with Kit by another father, keeps an
// entry.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "reports/ReportsFixture.h"

namespace jqv::testing {

TestFamilyFile RegisterFamilyFile();

class RegisterRun : public ReportsRun {
protected:
    void SetUp() override;
    // Builds the work file of the kind (1 ancestors, 2 descendants, 3 relatives), with or
    // without the children whose links are not natural, and makes it the register's kind.
    static void Build(std::int16_t kind, std::int16_t base, int up, int down,
                      bool adoptions = true);
    // The options of the REGR setup set (or replaced) in the report definition file.
    static void SetOptions(const std::vector<std::pair<std::string, std::int16_t>>& options);
    // Loads the REGR definition and runs the PRINT phase; the report file's bytes.
    std::string Print();
};

}  // namespace jqv::testing
