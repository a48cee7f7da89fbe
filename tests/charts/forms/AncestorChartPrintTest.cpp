// A filled ancestor chart on the shipped setup LINEDRAW (code page 437 line symbols, portrait
// Letter) printed by the program's print device into a PDF file: the 132 columns of the chart
// go onto two strips, each chart page a sheet of its own. The PDF and a picture of its first
// sheet are kept beside the screenshots, to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "charts/AncestorChartProgram.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "reportkit/PdfPages.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"
#include "reports/ReportsFixture.h"
#include "reports/forms/ReportPdf.h"
#include "store/FamilyFileBuilder.h"

namespace jqv {
namespace {

// Ben, his parents and his father's parents.
testing::TestFamilyFile SmallPedigree() {
    testing::TestFamilyFile f;
    for (const char* given : {"Ben", "Adam", "Alma", "Carl", "Cora"})
        f.Persons.push_back({.Surname = "KNOX", .GivenNames = given, .BirthYear = 1900});
    f.Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .MarriageYear = 1948, .Children = {1}},
                  {.FirstSpouse = 4, .SecondSpouse = 5, .MarriageYear = 1920, .Children = {2}}};
    return f;
}

// The chart set to print through the print device on the shipped setup LINEDRAW.
class AncestorChartPrint : public testing::ReportsRun {
protected:
    void PrepareLineDrawPdf() {
        testing::InstallPdfPrintDevice();
        SharedState& s = state();
        SelectPrinterSetup("LINEDRAW");
        s.Programs.ReportProgramCode = "ACHT";
        s.Programs.ReportSetupCode = "ACHT";
        s.ReportOutput.ReportFileName = "ACHT.TXT";
        s.ReportOutput.OutputDestination = kPrinterDestination;
        LoadReportDefinitions("ACHT");
    }
};

TEST_F(AncestorChartPrint, AChartOnLineDrawPrintsItsStripsOnSheetsOfTheirOwn) {
    ASSERT_TRUE(testing::BuildFamilyFile(SmallPedigree()));
    ASSERT_TRUE(testing::BuildRelationshipWorkFile(1, 1, 4, 0));
    PrepareLineDrawPdf();
    Ui().Answer('2');  // filled in
    Ui().Answer('1');  // four generations in full
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('A');  // all charts, all strips
    RunAncestorChartProgram(ProgramPhase::Print);
    const std::filesystem::path pdf = HostPath(ReportPdfPath());
    const testing::PdfFacts facts = testing::ReadPdfFacts(pdf);
    EXPECT_EQ(facts.Pages, 2);
    EXPECT_NEAR(facts.Width, 612, 1);
    EXPECT_NEAR(facts.Height, 792, 1);
    EXPECT_NE(testing::PdfSheetText(pdf, 1).find("Ancestor Chart 0-1"), std::string::npos);
    EXPECT_NE(testing::PdfSheetText(pdf, 1).find("Carl KNOX"), std::string::npos);
    // The second strip: the right ends of the great-grandparents' connectors, the code page's
    // tee and corners drawn as box characters.
    const std::string second = testing::PdfSheetText(pdf, 2);
    EXPECT_NE(second.find("\u2524"), std::string::npos);
    EXPECT_NE(second.find("\u250c"), std::string::npos);
    EXPECT_EQ(second.find("KNOX"), std::string::npos);
    testing::KeepPdfToLookAt(pdf, "AncestorChart");
}

// The chart of generation 100 of a line 104 generations deep, its numbers in full (ALIN): the
// numbers of 31 and 32 digits fill the name fields, cut there and ending in the cut mark.
TEST_F(AncestorChartPrint, ADeepChartMarksTheNumbersItCutsOnTheSheet) {
    constexpr int kGenerations = 104;
    ASSERT_TRUE(testing::BuildFamilyFile(testing::AlternatingPedigreeFamilyFile(kGenerations)));
    ASSERT_TRUE(testing::BuildRelationshipWorkFile(1, 1, kGenerations, 0));
    PrepareLineDrawPdf();
    for (std::string& entry : Reports().OptionStrings.Texts)
        if (entry.size() >= 4 && OptionEntryCode(entry) == "ALIN") SetOptionEntryValue(entry, 1);
    Ui().Answer('2');  // filled in
    Ui().Answer('1');  // four generations in full
    Ui().Answer('Y');  // wider than the page
    // The base's chart, those of generations 4 to 96 and that of the line's spouse of
    // generation 100 are passed over; the line's chart is printed, both strips; those of
    // generation 104 are not.
    for (int chart = 0; chart < 1 + 2 * 24 + 1; ++chart)
        Ui().Answer('N');
    for (const char a : {'Y', 'Y', 'N', 'N'})
        Ui().Answer(a);
    RunAncestorChartProgram(ProgramPhase::Print);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    const std::filesystem::path pdf = HostPath(ReportPdfPath());
    const testing::PdfFacts facts = testing::ReadPdfFacts(pdf);
    ASSERT_GE(facts.Pages, 2);
    const std::string first = testing::PdfSheetText(pdf, 1);
    EXPECT_NE(first.find("Ancestor Chart 100-"), std::string::npos) << first;
    // Node 2, the line's person of generation 101, numbered 3380401600608611737324541881002.
    EXPECT_NE(first.find("33804016006086117373245418810~"), std::string::npos) << first;
    testing::KeepPdfToLookAt(pdf, "AncestorChart-deep");
}

}  // namespace
}  // namespace jqv
