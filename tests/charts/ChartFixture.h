#pragma once
// The family file of the chart tests and a fixture that builds node work files from it.
//
//   1 ADAM + 2 EVE: 3 BEN, 4 CARA, 5 DAN
//   3 BEN + 6 FAY: 8 GUS          7 HAL + 4 CARA: 9 IDA
//   8 GUS + 9 IDA (cousins): 10 JON, who descends from ADAM and EVE twice
//   5 DAN + 12 LIZ: 11 KIM, linked "*" (not by blood) to both
//   5 DAN alone (a family without a second spouse): 13 MAX
//   14 NED: no links at all

#include <cstdint>
#include <string>
#include <string_view>

#include "charts/NodeBuildChoices.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {

TestFamilyFile ChartFamilyFile();
// The same with marriage and end places of both forms: Adam and Eve a pair ("Ur"), Ben and Fay
// a long marriage place and a short end place (two long places), Hal and Cara a long end place
// alone, Gus and Ida a pair of both, Dan alone a long marriage place alone; Dan and Liz none.
TestFamilyFile ChartFamilyFileWithPlaces();

inline constexpr std::string_view kNodeFileName = "NODE.WRK";

class ChartTest : public StoreTestEnvironment {
protected:
    // The report definitions loaded, the node work file named NODE.WRK in the test folder, and
    // the chart family file built.
    void SetUp() override;

    std::string NodeFileBytes() const { return ReadFile(kNodeFileName); }
    void WriteNodeFile(std::string_view bytes) const { WriteFile(kNodeFileName, bytes); }
    // Sets a report option of a setup in memory, as the setup's editor would.
    static void SetOption(std::string_view setup, std::string_view option, std::int16_t value);
};

// The node work file as text: the header, each level record and each node record on a line.
std::string DumpNodeFile(std::string_view bytes);

// The printed line of a chart's text that holds part, right-trimmed; empty when none does.
std::string LineHolding(const std::string& text, std::string_view part);

}  // namespace jqv::testing
