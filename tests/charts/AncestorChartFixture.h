#pragma once
// The ancestor chart tests' own node table and definitions of the chart and the map, their
// pedigree, and the fixture that prints either through the program.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charts/AncestorChartProgram.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReferenceFileScan.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"
#include "reports/ReportsFixture.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

// Six generations above Ben:
//   1 BEN, his first family without a wife; parents 2 ADAM + 3 ALMA (first cousins)
//   2's parents 4 CARL + 5 CORA, whose marriage is not recorded; 3's parents 6 DAVE + 7 DORA
//   4 and 6 are brothers, sons of 8 EMIL + 9 EVA; 5's parents 10 FRED + 11 FAYE,
//   7's parents 14 HUGO + 15 HEDI; 8's parents 16 IVAN + 17 INGA; 16's parents 18 JAN + 19 JUNE
TestFamilyFile PedigreeFile();

// The test folder's init data file holds only the charts' node table, and its report definition
// file the charts' own definitions of ACHT and AMAP; both are read again.
void InstallFixtureDefinitions();

// Ben's pedigree with its work file of ten generations, the fixture's definitions installed; a
// setup's options set in memory, and the chart or the map printed into the report file.
class AncestorChart : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        InstallFixtureDefinitions();
        ASSERT_TRUE(BuildFamilyFile(PedigreeFile()));
        ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 10, 0));
    }
    void SetOption(std::string_view setup, std::string_view option, std::int16_t value) {
        LoadReportDefinitions(setup);
        for (std::string& entry : Reports().OptionStrings.Texts)
            if (entry.size() >= 4 && OptionEntryCode(entry) == option)
                SetOptionEntryValue(entry, value);
        optionsSet_ = true;
    }
    std::string Print(const char* code) {
        state().Programs.ReportSetupCode = code;
        if (!optionsSet_) LoadReportDefinitions(code);
        RunAncestorChartProgram(ProgramPhase::Print);
        return ReadFile(kReportFile);
    }
    // Every chart of the work file filled in, in the layout ('1' the short one, '2' the full
    // one), in strips where it is wider than the page; nothing else is asked.
    std::string PrintEveryChart(char layout) {
        Ui().Clear();
        for (const char a : {'2', layout, 'Y', 'A'})
            Ui().Answer(a);
        std::string report = Print("ACHT");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        return report;
    }
    // Report references into TEST.REF, asked when the output opens (queue 'Y' in its place
    // among the answers).
    void WithReferences(std::string_view setup) {
        SharedState& s = state();
        s.ProgramContext.ReferenceFilesAllowed = 1;
        s.Setups.FileNameTable[9] = Fit("TEST.REF", 12);
        SetOption(setup, "AREF", 1);
    }
    // Each entry of the reference file as "person page position kind generation text".
    std::vector<std::string> References() const {
        const std::string bytes = ReadFile("TEST.REF");
        std::vector<std::string> entries;
        const bool read = ScanReferenceFile(
            bytes, DecodeReferenceFileHeader(bytes), [](const ReferenceReportAt&) {},
            [&entries](const ReferenceEntryAt& at) {
                const ReferenceEntry& e = at.Entry;
                entries.push_back(Decimal(e.PersonId) + " " + Decimal(e.Page) + " " +
                                  Decimal(static_cast<std::int64_t>(e.Position)) + " " +
                                  Decimal(e.Kind & kReferenceKindMask) + " " + Decimal(e.Code1) +
                                  (at.Text.empty() ? "" : " " + RTrim(at.Text)));
            });
        EXPECT_TRUE(read);
        return entries;
    }
    bool optionsSet_ = false;
};

}  // namespace jqv::testing
