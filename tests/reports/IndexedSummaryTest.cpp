#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexGeneration.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "reports/ListProgram.h"
#include "reports/ListProgramState.h"
#include "reports/ListSummaryFixture.h"
#include "reports/ReportsFixture.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"
#include "support/Golden.h"

namespace jqv::testing {
namespace {

// Births in the 1900s (two), the 1910s and the 1920s, one in 1930 and one without a year; two
// surnames that differ only in letter case (Smith, SMITH); a sex that is neither code; John
// born 1900 and dead 1950 (age 50), married twice.
TestFamilyFile SummaryPersons() {
    return {.Persons = {{.Surname = "SMITH",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1900,
                         .DeathYear = 1950,
                         .BirthPlace = "Boston"},
                        {.Surname = "BROWN", .GivenNames = "Mary", .Sex = 'F', .BirthYear = 1905},
                        {.Surname = "Smith",
                         .GivenNames = "Tom",
                         .Sex = 'M',
                         .BirthYear = 1912,
                         .DeathYear = 1990},
                        {.Surname = "GREEN", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1925},
                        {.Surname = "SMITH", .GivenNames = "Lee", .Sex = 'X', .BirthYear = 1930},
                        {.Surname = "WHITE", .GivenNames = "Sue", .Sex = 'F'}},
            .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925},
                         {.FirstSpouse = 1, .SecondSpouse = 6, .MarriageYear = 1940}}};
}

class IndexedSummary : public ReportsRun {
protected:
    // Runs the setup with options narrow enough for the page of the fixed-metrics device (one
    // blank between columns, no first and last years, no places and no marriages) and those of
    // more.
    static void Run(const char* code, const std::map<std::string, std::int16_t>& more = {}) {
        state().Programs.ReportSetupCode = code;
        LoadReportDefinitions(code);
        std::map<std::string, std::int16_t> options = {{"MNGP", 1}, {"DTRG", 2}, {"DTCT", 1},
                                                       {"PLCT", 2}, {"MCNT", 2}, {"AGES", 1}};
        for (const auto& [name, value] : more)
            options[name] = value;
        ReplaceReportOptions(code, {options.begin(), options.end()});
        RunListProgram(ProgramPhase::Print);
    }
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(SummaryPersons()));
        SelectFirstPersons(6);
    }
    void BuildIndex(const std::vector<KeyField>& fields, std::int16_t options = 0) {
        ASSERT_TRUE(BuildReportIndex(Ui(), fields, options));
    }
    // The setup run into a fresh report file: its text, empty when none was written.
    std::string Print(const char* code, const std::map<std::string, std::int16_t>& more = {}) {
        std::filesystem::remove(kReportFile);
        Run(code, more);
        return std::filesystem::exists(kReportFile) ? ReadFile(kReportFile) : std::string();
    }
};

TEST_F(IndexedSummary, BySurnameTheNameFormDecidesWhetherLetterCaseParts) {
    const struct {
        std::int16_t Form;
        const char* Golden;
    } cases[] = {{0, "reports/ISUM-surname.txt"}, {1, "reports/ISUM-surname-capitals.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        BuildIndex({{1, false, 10}, {2, false, 15}}, c.Form);
        const std::string keptDigit = state().Configuration.DateFormatDigit;
        ExpectGolden(c.Golden, Print("ISUM"));
        EXPECT_EQ(state().Configuration.DateFormatDigit, keptDigit);
    }
}

TEST_F(IndexedSummary, AnIndexInIdOrderIsNoGroupKey) {
    BuildIndex({{9, false, 0}});
    Ui().AnswerEnter();
    EXPECT_EQ(Print("ISUM"), "");
    EXPECT_TRUE(Ui().WasShown("LISTM025"));
}

TEST_F(IndexedSummary, DecadesFromARoundedDownFirstYearInLinesAndAsATable) {
    const struct {
        char Form;
        const char* Golden;
    } cases[] = {{'1', "reports/YSUM-lines.txt"}, {'2', "reports/YSUM-table.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        Ui().AnswerGetData({"1905", "3"});
        Ui().Answer(c.Form);
        ExpectGolden(c.Golden, Print("YSUM"));
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(ListProgram().FirstDecade, 1900);
    }
}

// With the year ranges on, a first or last year prints in its slot's width of 4 ("1900", not
// "01900"), right-aligned in its column and in the table's cells.
TEST_F(IndexedSummary, YearRangesPrintInFourDigitsRightAlignedInTheirColumns) {
    const std::map<std::string, std::int16_t> years = {{"DTRG", 1}, {"AGES", 2}, {"DTCT", 2}};
    BuildIndex({{1, false, 10}, {2, false, 15}});
    ExpectGolden("reports/ISUM-years.txt", Print("ISUM", years));
    const struct {
        char Form;
        const char* Golden;
    } cases[] = {{'1', "reports/YSUM-years-lines.txt"}, {'2', "reports/YSUM-years-table.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        Ui().AnswerGetData({"1900", "3"});
        Ui().Answer(c.Form);
        ExpectGolden(c.Golden, Print("YSUM", years));
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

TEST_F(IndexedSummary, ANumberOfDecadesOutsideOneTo99GivesTen) {
    for (const char* number : {"0", "150"}) {
        SCOPED_TRACE(number);
        Ui().AnswerGetData({"1800", number});
        Ui().Answer('2');
        Ui().Answer('Y');
        const std::string text = Print("YSUM");
        EXPECT_EQ(ListProgram().DecadeCount, 10);
        EXPECT_NE(text.find("1890"), std::string::npos) << text;
        EXPECT_EQ(text.find("1900 "), std::string::npos) << text;
    }
}

// A person record that cannot be read while the decades are counted ends the run before the
// output opens: the report file of an earlier run is left as it was.
TEST_F(IndexedSummary, APersonThatCannotBeReadLeavesNoDecadeSummary) {
    std::filesystem::resize_file(Folder() / "TEST.NAM", 5 * 100 + 40);
    WriteFile(kReportFile, "kept\r\n");
    Ui().AnswerGetData({"1900", "3"});
    Ui().Answer('1');
    Ui().AnswerEnter();  // the damaged family file
    Run("YSUM");
    EXPECT_EQ(ReadFile(kReportFile), "kept\r\n");
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM044", "XXXXM055"}));
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(IndexedSummary, EscAtTheDecadesEndsTheRunWithoutAReport) {
    Ui().CancelGetData();
    EXPECT_EQ(Print("YSUM"), "");
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

// The summary by birth date in day-month-year order counts with the configuration's date format
// replaced; it is put back whether the run ends, the wider layout is refused with Esc, or a print
// fails and is given up with Esc.
TEST_F(IndexedSummary, TheDateFormatIsPutBackAtEveryEnd) {
    enum class End { Printed, WiderRefused, FailedPrint };
    const struct {
        const char* Name;
        End How;
    } cases[] = {{"printed", End::Printed},
                 {"wider layout refused", End::WiderRefused},
                 {"a failed print given up", End::FailedPrint}};
    BuildIndex({{3, false, 0}}, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SharedState& s = state();
        s.Configuration.DateFormatDigit = "0";
        s.ReportOutput.OutputDestination = kFileDestination;
        std::map<std::string, std::int16_t> more;
        if (c.How == End::WiderRefused) {
            more = {{"MNGP", 9}};
            Ui().AnswerEsc();
        } else if (c.How == End::FailedPrint) {
            s.ReportOutput.OutputDestination = kPrinterDestination;
            Device().FailNext(1);
            Ui().AnswerEsc();
            Ui().AnswerEnter();  // the summary was cancelled
        }
        const std::string text = Print("ISUM", more);
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(s.Configuration.DateFormatDigit, "0");
        EXPECT_EQ(state().FamilyFileOpen, 0);
        if (c.How == End::WiderRefused) {
            EXPECT_TRUE(Ui().WasShown("XXXXM009"));
        }
        if (c.How == End::Printed) {
            EXPECT_NE(text.find("1905"), std::string::npos) << text;
        }
    }
}

// The words of the report's line that starts with the word.
std::vector<std::string> Row(const std::string& text, const std::string& first) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;)
            row.push_back(word);
        if (!row.empty() && row[0] == first) return row;
    }
    return {};
}

// John SMITH died at 50, Tom Smith at 78: the indexed summary's totals show no ages, the decade
// summary's the youngest and the oldest.
TEST_F(IndexedSummary, OnlyTheDecadeSummaryTotalsTheAges) {
    BuildIndex({{1, false, 10}, {2, false, 15}});
    const std::string indexed = Print("ISUM");
    EXPECT_EQ(Row(indexed, "3"),
              (std::vector<std::string>{"3", "SMITH", "1", "0", "2*", "2", "1", "1", "50", "50"}))
        << indexed;
    EXPECT_EQ(Row(indexed, "Total"),
              (std::vector<std::string>{"Total", "2", "3", "6*", "5", "2", "2"}))
        << indexed;
    Ui().AnswerGetData({"1900", "3"});
    Ui().Answer('1');
    const std::string decades = Print("YSUM");
    EXPECT_EQ(Row(decades, "Total"),
              (std::vector<std::string>{"Total", "2", "2", "4", "4", "2", "2", "50", "78"}))
        << decades;
}

// An entry of 0 or past the persons in the index is damage of the index: XXXXM076 says so once
// and nothing is counted or printed.
TEST_F(IndexedSummary, AnIndexEntryOfZeroOrPastThePersonsIsDamage) {
    for (const std::int16_t bad : {std::int16_t{0}, std::int16_t{7}}) {
        SCOPED_TRACE(bad);
        BuildIndex({{1, false, 10}, {2, false, 15}});
        std::vector<std::int16_t> ids = IdsOfIndex(ReadFile("TEST.NDX"));
        ASSERT_EQ(ids.size(), 6u);
        ids[2] = bad;
        ReplaceIndexIds("TEST.NDX", ids);
        Ui().Clear();
        Ui().AnswerEnter();
        EXPECT_EQ(Print("ISUM"), "");
        EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM076"});
        EXPECT_EQ(state().FamilyFileOpen, 0);
    }
}

// A decade table wider than the printer, printed wider after XXXXM009: the second strip, after
// the yes to XXXXM007, holds the last decades and the heading's end; the document is ended.
TEST_F(IndexedSummary, ADecadeTableWiderThanThePrinterPrintsBothStrips) {
    PrinterSetupEntry narrow = SamplePrinterSetup();
    narrow.Setup.FormWidth = 500;
    narrow.Setup.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), narrow));
    state().ReportOutput.OutputDestination = kPrinterDestination;
    Ui().AnswerGetData({"1900", "6"});
    Ui().Answer('2');  // the table
    Ui().Answer('Y');  // print it wider
    Ui().Answer('Y');  // the next strip
    Print("YSUM", {{"APST", 1}});
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_TRUE(Ui().WasShown("XXXXM007"));
    EXPECT_EQ(Device().EndedDocuments(), 1);
    ASSERT_EQ(Device().Documents().size(), 1u);
    const auto& pages = Device().Documents()[0];
    // The device's new page after the last footer starts an empty page.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[2].empty());
    EXPECT_TRUE(PageHolds(pages[0], "Males"));
    EXPECT_FALSE(PageHolds(pages[0], "1950"));
    EXPECT_TRUE(PageHolds(pages[1], "1950"));
    EXPECT_TRUE(PageHolds(pages[1], "Page 1"));
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

}  // namespace
}  // namespace jqv::testing
