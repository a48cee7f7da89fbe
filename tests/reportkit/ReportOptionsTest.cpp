// Report options as programs and dialogs use them: values with their fallbacks, defaults,
// display and checking, the switches of a report, and the named texts and labels.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "reportkit/OptionGrid.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportFixtures.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTexts.h"

namespace jqv {
namespace {

class ReportOptionsTest : public testing::ReportkitTest {
protected:
    void SetUp() override {
        ReportkitTest::SetUp();
        Load(testing::SampleReportContents(), "INITIAL");
    }
    void Current(const char* code) {
        LoadReportDefinitions(code);
        ASSERT_EQ(state().LastStatus, -1);
    }
    // An entry as a dialog shows it: its defaults looked up and its value displayed.
    static std::string Shown(const char* code, std::int16_t value) {
        std::string entry = FreshOptionEntry(code);
        FindOptionDefault(entry);
        SetOptionEntryValue(entry, value);
        FormatOptionValue(entry);
        return entry;
    }
    static std::string Display(const std::string& entry) { return entry.substr(11, 5); }
    static void Type(std::string& entry, const std::string& text) {
        entry.replace(11, 5, std::string(5 - text.size(), ' ') + text);
        ValidateOptionValue(entry);
    }
};

TEST_F(ReportOptionsTest, AValueComesFromTheSetupThenTheCommonOptionsThenTheTable) {
    Current("ARPT");
    SharedState& s = state();
    EXPECT_EQ(GetReportOption("MNGP"), 4);  // the setup's own, over the common 3
    EXPECT_EQ(s.FoundFlag, -1);
    Current("FSUM");
    EXPECT_EQ(GetReportOption("MNGP"), 3);   // the common option
    EXPECT_EQ(GetReportOption("GAPS"), -3);  // only in RPTOPTS: "+3" of type 22
    EXPECT_EQ(s.FoundFlag, -1);
    EXPECT_EQ(GetReportOption("NONE"), 0);
    EXPECT_EQ(s.FoundFlag, 0);
    // An option found in a definition is applied to the running switches.
    s.ReportOptions.Headings = 0;
    EXPECT_EQ(GetReportOption("HEAD"), 2);
    EXPECT_EQ(s.ReportOptions.Headings, 0);
    Current("ARPT");
    GetReportOption("BGPP");
    EXPECT_EQ(s.ReportOutput.FirstPrintedPage, 5);
}

TEST_F(ReportOptionsTest, DefaultsAndDisplayFollowTheType) {
    const std::string gaps = Shown("GAPS", -3);
    EXPECT_EQ(OptionEntryType(gaps), 22);
    EXPECT_EQ(OptionEntryDefault(gaps), -3);
    EXPECT_EQ(Display(gaps), "   +3");
    EXPECT_EQ(Display(Shown("PRGL", 1)), "    Y");
    EXPECT_EQ(Display(Shown("MNGP", 12)), "   12");
    // Type 7 with five single-key groups: one character.
    const std::string seven = Shown("SEVN", 'Q');
    EXPECT_EQ(OptionEntryType(seven), 0);
    EXPECT_EQ(Display(seven), "    Q");
    // A code that RPTOPTS lacks: type 0, a blank default, no row.
    std::string unknown = FreshOptionEntry("NONE");
    FindOptionDefault(unknown);
    EXPECT_EQ(state().FoundFlag, 0);
    EXPECT_EQ(OptionEntryRowSlot(unknown), 0);
    EXPECT_EQ(OptionEntryDefault(unknown), ' ');
}

struct TypedCase {
    const char* code;
    std::int16_t before;
    const char* typed;
    std::int16_t status;
    std::int16_t value;
    const char* display;
    const char* message;  // shown, or "" for none
    const char* mvar;
};

TEST_F(ReportOptionsTest, TypedValuesAreCheckedAgainstTheType) {
    const TypedCase cases[] = {
        {"GAPS", 7, "+5", -1, -5, "   +5", "", ""},  // a marked number is stored negative
        {"GAPS", 7, "-5", -1, -5, "   +5", "", ""},  // and so is a typed minus
        {"GAPS", 7, "123", 0, 7, "    7", "XXXXM042", "99"},
        {"WIDE", 7, "99999", -1, 32767, "32767", "", ""},
        {"GAPS", 7, "", -1, -3, "   +3", "", ""},  // empty: the default again
        {"PRGL", 2, "", -1, 1, "    Y", "", ""},
        {"PRGL", 2, "Y", -1, 1, "    Y", "", ""},
        {"PRGL", 2, "A", 0, 2, "    N", "XXXXM041", "Y,N"},  // a key outside the group
        {"PIDH", 2, "H", -1, 22, "    H", "", ""},
        {"REFL", 6, "X", 0, 6, "    L", "XXXXM041", "L,R,I,O,B"},
        {"SEVN", 'Q', "Z", -1, 'Z', "    Z", "", ""},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " typed '" + c.typed + "'");
        Ui().Clear();
        if (*c.message) Ui().AnswerEnter();
        std::string entry = Shown(c.code, c.before);
        Type(entry, c.typed);
        EXPECT_EQ(state().LastStatus, c.status);
        EXPECT_EQ(OptionEntryValue(entry), c.value);
        EXPECT_EQ(Display(entry), c.display);
        EXPECT_EQ(Ui().WasShown(c.message), *c.message != '\0');
        if (*c.message) {
            EXPECT_EQ(state().MessageVars.MVAR, c.mvar);
        }
    }
}

TEST_F(ReportOptionsTest, TheSwitchesOfAReportAreBuiltOnceFromTheCommonOnesAndItsOptions) {
    SharedState& s = state();
    Current("ARPT");
    BuildReportOptionSwitches();
    EXPECT_EQ(s.ReportOptions.Built, -1);
    EXPECT_EQ(s.ReportOptions.Headings, -1);         // the common HEAD 1
    EXPECT_EQ(s.ReportOptions.GenerationLevels, 0);  // ARPT's PRGL 2 over the table's Y
    const std::int16_t arpt = Reports().CurrentReportIndex;
    EXPECT_EQ(Reports().ReportOptionSets[arpt].GenerationLevels, 0);
    // Once built, the stored set is taken as it is.
    Reports().ReportOptionSets[arpt].Sex = -1;
    BuildReportOptionSwitches();
    EXPECT_EQ(s.ReportOptions.Sex, -1);
    Current("FSUM");
    BuildReportOptionSwitches();
    EXPECT_EQ(s.ReportOptions.Headings, 0);  // FSUM's HEAD 2
    EXPECT_EQ(s.ReportOptions.GenerationLevels, -1);
}

TEST_F(ReportOptionsTest, AnOptionEditedInTheGridReachesTheSwitchesOfTheReportsStart) {
    SharedState& s = state();
    Current("ARPT");
    const std::vector<OptionGridRow> rows = FillOptionRows();
    EXPECT_EQ(s.ReportOptions.GenerationLevels, 0);  // PRGL 2
    const auto prgl = std::find_if(rows.begin(), rows.end(), [](const OptionGridRow& row) {
        return OptionEntryCode(Reports().OptionStrings.Texts[row.Cell]) == "PRGL";
    });
    ASSERT_NE(prgl, rows.end());
    OptionEdit edit;
    SelectOptionRow(edit, prgl->Cell, prgl->Display);
    ASSERT_TRUE(TakeOptionKey(edit, 'Y'));
    std::string shown;
    ASSERT_TRUE(CommitOptionText(edit, shown));
    EXPECT_EQ(s.ReportOptions.GenerationLevels, -1);
    // Print: the report begins with its definition loaded and its switches built again.
    Current("FSUM");
    BuildReportOptionSwitches();
    Current("ARPT");
    BuildReportOptionSwitches();
    EXPECT_EQ(s.ReportOptions.GenerationLevels, -1);
}

TEST_F(ReportOptionsTest, NamedTextsAndLabelsOfTheReportOverrideTheCommonOnes) {
    Current("ARPT");
    const std::int16_t own = FindReportText("UNKNOWN");
    EXPECT_EQ(state().FoundFlag, -1);
    EXPECT_EQ(ReportTextAt(own), "unknown");
    // Only in the common list, though ARPT has texts of its own.
    EXPECT_EQ(ReportTextAt(FindReportText("COPYRITE")), "(c) [DATE]");
    EXPECT_EQ(FindReportText("NOSUCH"), 0);
    EXPECT_EQ(state().FoundFlag, 0);
    EXPECT_EQ(FindReportText("COPYRITEX"), 0);  // longer than a name

    const std::int16_t born = FindReportField("01020");
    EXPECT_EQ(FieldLabelWidth(born), 11);
    EXPECT_EQ(FieldLabelVariant(born, 'L'), "Birth date");
    const std::int16_t name = FindReportField("01010");
    EXPECT_EQ(FieldLabelVariant(name, 'A'), "Name");
    EXPECT_EQ(FieldLabelVariant(name, 'H'), "NAME");
    EXPECT_EQ(FieldLabelVariant(name, 'X'), "");
    Current("FSUM");
    EXPECT_EQ(FindReportField("01020"), 0);
    EXPECT_EQ(ReportTextAt(FindReportText("UNKNOWN")), "?");
}

TEST_F(ReportOptionsTest, NamedTextsAreFoundAfreshWhenTheDefinitionsChange) {
    Current("ARPT");
    ASSERT_EQ(ReportTextAt(FindReportText("UNKNOWN")), "unknown");
    ASSERT_EQ(ReportTextAt(FindReportText("COPYRITE")), "(c) [DATE]");
    // The same shape of file with the common texts in the other order: after a new load, each
    // name is in the other's cell.
    ReportDefinitionContents changed = testing::SampleReportContents();
    changed.CommonTexts = {MakeReportText("UNKNOWN", "?"), MakeReportText("COPYRITE", "(c) 2001")};
    changed.Reports[0].Texts = {MakeReportText("UNKNOWN", "not known")};
    Load(changed, "INITIAL");
    Current("ARPT");
    EXPECT_EQ(ReportTextAt(FindReportText("UNKNOWN")), "not known");
    EXPECT_EQ(ReportTextAt(FindReportText("COPYRITE")), "(c) 2001");
    // A released definition's texts are no longer found, the common ones are; loaded again, it
    // reads its texts into the freed cells.
    state().ProgramContext.LoadAllDefinitions = 0;
    ReleaseReportDefinition("ARPT");
    EXPECT_EQ(ReportTextAt(FindReportText("UNKNOWN")), "?");
    EXPECT_EQ(state().FoundFlag, -1);
    changed.Reports[0].Texts = {MakeReportText("MISSING", "not there")};
    WriteReportFile(changed);
    Current("ARPT");
    EXPECT_EQ(ReportTextAt(FindReportText("MISSING")), "not there");
    EXPECT_EQ(ReportTextAt(FindReportText("UNKNOWN")), "?");
}

}  // namespace
}  // namespace jqv
