// Option defaults from RPTOPTS rows and the switches the options set.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportFixtures.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOptionSwitches.h"

namespace jqv {
namespace {

class ReportOptionSwitchesTest : public testing::ReportkitTest {};

std::string Option(const char* code, std::int16_t value) {
    return LoadedOptionEntry(MakeRdfOption(code, value));
}

struct DefaultCase {
    const char* row;
    int type;
    std::int16_t value;
};

TEST_F(ReportOptionSwitchesTest, DefaultsFollowTheTypeOfTheRow) {
    // Five single-key groups, the first Y N; SINGLKEY holds Y N D A ... H.
    const DefaultCase cases[] = {
        {"PRGL 1  Y", 1, 1},  // an answer: its SingleKeyTable index
        {"PRGL 1  A", 1, 4},  // any answer of the table, even outside the group
        {"PIDH 5  H", 5, 22},  {"PRGL 1  X", 1, 1},   // not in the table: the group's fallback
        {"MNGP22 +3", 22, -3},                        // a leading "+" stores the number negative
        {"MNGP22 35", 22, 35}, {"MNGP21 35", 21, 0},  // more digits than the type allows
        {"TLBL 0  .", 0, '.'},                        // one character
        {"XXXX 7  Y", 0, 'Y'},  // a group the table does not have: one character
        {"XXXX26  Y", 0, 'Y'},  // above 25: one character
        {"XXXX-1   ", 255, 0},  // no value
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.row);
        std::string entry = FreshOptionEntry(std::string(c.row).substr(0, 4));
        ParseOptionDefault(entry, c.row, 12);
        EXPECT_EQ(OptionEntryType(entry), c.type);
        EXPECT_EQ(OptionEntryDefault(entry), c.value);
        EXPECT_EQ(OptionEntryRowSlot(entry), 12);
        EXPECT_EQ(OptionEntryValue(entry), 0);
    }
}

struct SwitchCase {
    const char* code;
    std::int16_t value;
    std::int16_t ReportOptionFlags::*field;
    std::int16_t expected;
};

TEST_F(ReportOptionSwitchesTest, EachOptionSetsItsSwitch) {
    using F = ReportOptionFlags;
    const SwitchCase cases[] = {
        {"PRGL", 1, &F::GenerationLevels, -1},
        {"PRGL", 2, &F::GenerationLevels, 0},
        {"PRID", 1, &F::PersonIds, -1},
        {"PIDH", 22, &F::PersonIds, 2},
        {"RELA", 1, &F::Relationships, -1},
        {"SURF", 1, &F::NameStyle, 1},
        {"SURU", 1, &F::NameStyle, 2},
        {"SEX", 1, &F::Sex, -1},
        {"AGE", 1, &F::Age, 1},
        {"AGE", 3, &F::Age, 2},
        {"DATE", 1, &F::Dates, -1},
        {"PLAC", 1, &F::Places, -1},
        {"MARY", 1, &F::Marriages, 1},
        {"MARY", 4, &F::Marriages, 2},
        {"COMM", 3, &F::Comments, 3},
        {"COMM", 2, &F::Comments, 0},
        {"BRKT", 2, &F::BracesOmitted, -1},
        {"BRKT", 1, &F::BracesBlanked, -1},
        {"BLKL", 1, &F::BlankLines, -1},
        {"AREF", 1, &F::ReportReferences, -1},
        {"LREF", 1, &F::LineReferences, 1},
        {"REFL", 9, &F::LineReferences, 16},
        {"EVPG", 1, &F::OddPageSections, -1},
        {"HEAD", 1, &F::Headings, -1},
        {"FOOT", 1, &F::Footers, -1},
        {"CPRT", 1, &F::Copyright, -1},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.value));
        ReportOptionFlags switches;
        ApplyReportOptionSwitch(Option(c.code, c.value), switches);
        EXPECT_EQ(switches.*(c.field), c.expected);
    }
}

TEST_F(ReportOptionSwitchesTest, TheLastOfTwoOptionsOfOneSwitchDecides) {
    ReportOptionFlags switches;
    ApplyReportOptionSwitch(Option("PIDH", 22), switches);
    ApplyReportOptionSwitch(Option("PRID", 1), switches);
    EXPECT_EQ(switches.PersonIds, -1);
    // REFL keeps the bit of LREF: 1 + 6.
    ApplyReportOptionSwitch(Option("LREF", 1), switches);
    ApplyReportOptionSwitch(Option("REFL", 10), switches);
    EXPECT_EQ(switches.LineReferences, 7);
}

TEST_F(ReportOptionSwitchesTest, FourOptionsSetTargetsOutsideTheSwitches) {
    SharedState& s = state();
    s.ProgramContext.RelationshipSetting = 0x0c;
    ReportOptionFlags switches;
    ApplyReportOptionSwitch(Option("BGPP", 5), switches);
    ApplyReportOptionSwitch(Option("CMIN", 3), switches);
    ApplyReportOptionSwitch(Option("RRUL", 3), switches);
    ApplyReportOptionSwitch(Option("SURH", 1), switches);
    EXPECT_EQ(s.ReportOutput.FirstPrintedPage, 5);
    EXPECT_EQ(s.ReportPage.NotesIndent, 3);
    EXPECT_EQ(s.ProgramContext.RelationshipSetting, 0x0e);  // rule 2 (Latin), the other bits kept
    EXPECT_EQ(s.ProgramContext.HusbandSurname, -1);
}

TEST_F(ReportOptionSwitchesTest, OptionValuesAreTwosComplementPairsBothWays) {
    const struct Case {
        std::int16_t value;
        std::string bytes;  // low byte, then high byte
    } cases[] = {
        {-1, std::string("\xFF\xFF", 2)},
        {-5, std::string("\xFB\xFF", 2)},
        {-32768, std::string("\x00\x80", 2)},
        {5, std::string("\x05\x00", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MakeRdfOption("BGPP", c.value), "BGPP" + c.bytes);
        EXPECT_EQ(OptionEntryValue(LoadedOptionEntry("BGPP" + c.bytes)), c.value);
        std::string entry = FreshOptionEntry("BGPP");
        SetOptionEntryValue(entry, c.value);
        EXPECT_EQ(entry.substr(4, 2), c.bytes);
        EXPECT_EQ(OptionEntryValue(entry), c.value);
    }
    // A default typed with a leading "+" is stored negative, and reads back so.
    std::string entry = FreshOptionEntry("MNGP");
    ParseOptionDefault(entry, "MNGP22 +5", 3);
    EXPECT_EQ(entry.substr(9, 2), std::string("\xFB\xFF", 2));
    EXPECT_EQ(OptionEntryDefault(entry), -5);
}

}  // namespace
}  // namespace jqv
