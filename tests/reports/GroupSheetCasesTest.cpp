// The behaviours of the family group sheets, each on the small family of GroupSheetFixture.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexState.h"
#include "reportkit/ReportState.h"
#include "reports/GroupSheetFixture.h"
#include "reports/GroupSheetProgram.h"
#include "reports/TextReportState.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv::testing {
namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(RTrim(line));
    }
    return lines;
}

std::size_t CountContaining(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.find(text) != std::string::npos;
    }));
}

std::size_t IndexOf(const std::vector<std::string>& lines, std::string_view text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
}

class GroupSheetCases : public GroupSheetRun {
protected:
    // Writes the index file TEST.NDX of the setup in id order, its persons in the list's order
    // from entry 1 (it holds as many persons as the list).
    static void WriteIndex(const std::vector<std::int16_t>& list) {
        SharedState& s = state();
        s.Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
        OpenFamilyFile(FamilyFileMode::Read);
        const RecordNumber persons = Store().NameHeader.PersonCount;
        Store().NameHeader.PersonCount =
            EncodeRecordNumber(static_cast<std::int32_t>(list.size()) - 1);
        IndexState& index = Index();
        // Given names ascending, then the ID.
        index.IndexKeyWords = {};
        index.IndexKeyWords[1] = 2 * 256 + 15;
        index.IndexKeyWords[2] = kIdKeyWord;
        index.IndexKeyCount = 2;
        index.IndexOptionsWord = 0;
        index.PersonList = list;
        OpenIndexFile(IndexFileMode::Create);
        Store().NameHeader.PersonCount = persons;
        CloseFamilyFile();
    }
    // Gives the person no death date and an events link out of the misc dataset, so that each
    // fill of the person's dates reports the damage; each report is answered with Enter.
    void DamageEventsOf(std::int16_t person) {
        OpenFamilyFile(FamilyFileMode::Write);
        ASSERT_TRUE(ReadPersonRecord(person));
        Store().CurrentPerson.DeathYear = 0;
        Store().CurrentPerson.EventsHead = 30000;
        WritePersonRecord();
        CloseFamilyFile();
        Ui().AnswerEachTime("XXXXM054", 13);
    }
    // The damage reports shown so far.
    std::int64_t DamageShown() {
        const auto& shown = Ui().Shown();
        return std::count_if(shown.begin(), shown.end(),
                             [](const RecordedMessage& m) { return m.code == "XXXXM054"; });
    }
    // The fixed form of one person's sheet (page mode, no questions but the width).
    std::vector<std::string> FixedSheetOf(std::int16_t person) {
        Select({person});
        Ui().Answer('Y');
        return Lines(Print("FXGR"));
    }
};

TEST_F(GroupSheetCases, AddressesPrintNewestFirstAndUndatedLast) {
    const std::vector<std::string> lines = FixedSheetOf(3);
    std::vector<std::string> years;
    for (const std::string& line : lines)
        if (line.find("From: ") != std::string::npos && line.find("Phone:") != std::string::npos)
            years.push_back(Trim(line.substr(line.find("From: ") + 6, 11)));
    EXPECT_EQ(years, (std::vector<std::string>{"1980", "1965", "1950", "___________"}));
}

TEST_F(GroupSheetCases, AMarriageWithoutEndDateTakesFourLinesAndOneWithoutPartnerFive) {
    const std::vector<std::string> lines = FixedSheetOf(3);
    const std::size_t ann = IndexOf(lines, "Spouse: Ann GREEN");
    ASSERT_LT(ann + 4, lines.size());
    EXPECT_NE(lines[ann + 3].find("Died:        1960"), std::string::npos);
    EXPECT_NE(lines[ann + 4].find("Comments: Married in the old church."), std::string::npos);
    const std::size_t unknown = IndexOf(lines, "Spouse: (Unknown)");
    ASSERT_LT(unknown + 4, lines.size());
    EXPECT_NE(lines[unknown + 3].find("Ended: "), std::string::npos);
    EXPECT_NE(lines[unknown + 4].find("Died: "), std::string::npos);
}

TEST_F(GroupSheetCases, AChildNotNaturalToThePersonIsMarkedInColumnThree) {
    const std::vector<std::string> lines = FixedSheetOf(3);
    const std::size_t eveAt = IndexOf(lines, "Eve SMITH");
    const std::size_t carlAt = IndexOf(lines, "Carl SMITH");
    ASSERT_LT(eveAt, lines.size());
    ASSERT_LT(carlAt, lines.size());
    const std::string& eve = lines[eveAt];
    const std::string& carl = lines[carlAt];
    const std::size_t margin = eve.find_first_not_of(' ');
    EXPECT_EQ(eve.substr(margin, 5), "2* F ");
    EXPECT_EQ(carl.substr(margin - 1, 6), " 1. M ");
}

TEST_F(GroupSheetCases, AChildShowsOnEachParentsSheetAsOnThatSheetAlone) {
    // Tom's and Ann's children show on both sheets of a page-mode run, each with the sheet's
    // other parent and link marks (Eve is not Tom's natural child), in either form.
    const auto children = [](const std::vector<std::string>& lines, std::size_t from) {
        const auto holding = [](std::string_view text) {
            return [text](const std::string& line) { return line.find(text) != std::string::npos; };
        };
        const auto start = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                        lines.end(), holding("Children"));
        return std::vector<std::string>(start,
                                        std::find_if(start, lines.end(), holding("Addresses")));
    };
    for (const char* setup : {"FXGR", "FFGR"}) {
        SCOPED_TRACE(setup);
        // Only the fixed form asks whether to print wider than the page.
        const auto askWider = [&] {
            if (std::string_view(setup) == "FXGR") Ui().Answer('Y');
        };
        std::vector<std::vector<std::string>> alone;
        for (const std::int16_t person : {3, 4}) {
            Select({person});
            askWider();
            alone.push_back(children(Lines(Print(setup)), 0));
            ASSERT_EQ(CountContaining(alone.back(), "Eve SMITH"), 1u);
        }
        EXPECT_NE(alone[0], alone[1]);
        Select({3, 4});
        askWider();
        Ui().Answer('1');  // id order
        Ui().Answer('1');  // page mode
        Ui().Answer('Y');  // from the first person
        Ui().Answer('A');  // every sheet
        const std::vector<std::string> both = Lines(Print(setup));
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(children(both, 0), alone[0]);
        const auto ann = std::find_if(both.begin(), both.end(), [](const std::string& line) {
            return line.find("Person:") != std::string::npos &&
                   line.find("Ann GREEN") != std::string::npos;
        });
        EXPECT_EQ(children(both, static_cast<std::size_t>(ann - both.begin())), alone[1]);
    }
}

TEST_F(GroupSheetCases, TheFreeFormCountsAChildsChildrenInTheSingularOrPlural) {
    Select({3});
    const std::string bytes = Print("FFGR");
    EXPECT_NE(bytes.find("Carl SMITH, born 1906, 1 child"), std::string::npos);
    EXPECT_NE(bytes.find("died 1990, 2 children"), std::string::npos);
}

struct CountCase {
    std::int16_t count;  // negative: entered with "+"
    std::size_t eventLines;
};

TEST_F(GroupSheetCases, EventCountsFillUpToOrAddFillerLines) {
    // Tom has one event.
    for (const CountCase& c : {CountCase{2, 2}, CountCase{-2, 3}, CountCase{0, 1}}) {
        SCOPED_TRACE(c.count);
        SetOptions("FXGR", {{"NMEV", c.count}});
        const std::vector<std::string> lines = FixedSheetOf(3);
        EXPECT_EQ(CountContaining(lines, "Event: "), c.eventLines);
        EXPECT_NE(IndexOf(lines, "Event: VOYAGE"), lines.size());
    }
}

TEST_F(GroupSheetCases, ARecordCountIsTheLeastNumberOfEntriesWithOrWithoutPlus) {
    for (const std::int16_t count : {3, -3}) {
        SCOPED_TRACE(count);
        SetOptions("FXGR", {{"PRED", 1}, {"NMED", count}});
        const std::vector<std::string> lines = FixedSheetOf(3);
        EXPECT_EQ(CountContaining(lines, "Level: "), 3u);
        EXPECT_EQ(CountContaining(lines, "Level: College"), 1u);
        EXPECT_EQ(CountContaining(lines, ". . . . ."), 2u);
    }
}

TEST_F(GroupSheetCases, RecordAddressesEnteredWithPlusAddFillerBlocks) {
    SetOptions("FXGR", {{"PRED", 1}, {"PRXA", 1}, {"NMXA", -2}});
    const std::vector<std::string> lines = FixedSheetOf(3);
    const std::size_t education = IndexOf(lines, "Education");
    ASSERT_LT(education, lines.size());
    const std::vector<std::string> section(lines.begin() + static_cast<std::ptrdiff_t>(education),
                                           lines.end());
    EXPECT_EQ(CountContaining(section, "Address: "), 3u);
    EXPECT_EQ(CountContaining(section, "Address: 1 College Way"), 1u);
}

struct BypassCase {
    std::int16_t rule;
    std::vector<std::int16_t> selected;
    const char* person;
    bool printed;
};

TEST_F(GroupSheetCases, BypassRulesLeaveOutPersonsShownOnAnotherSheet) {
    const std::vector<BypassCase> cases = {
        // A childless daughter of a selected father, with nothing of her own.
        {11, {3, 6}, "Eve SMITH", false},
        {12, {3, 6}, "Eve SMITH", true},
        {0, {3, 6}, "Eve SMITH", true},
        // A wife all of whose children are her selected husband's.
        {12, {3, 4}, "Ann GREEN", false},
        {11, {3, 4}, "Ann GREEN", true},
        // A wife with a child by no known father.
        {12, {7, 8}, "Joan SMITH", true},
        {10, {3, 4, 6}, "Ann GREEN", false},
        {10, {3, 4, 6}, "Eve SMITH", false},
    };
    for (const BypassCase& c : cases) {
        SCOPED_TRACE(std::string(c.person) + " " + std::to_string(c.rule));
        SetOptions("FXGR", {{"BYPS", c.rule}});
        Select(c.selected);
        Ui().Answer('Y');  // wider
        Ui().Answer('1');  // id order
        Ui().Answer('2');  // continuous
        const std::string bytes = Print("FXGR");
        EXPECT_EQ(bytes.find(std::string("Person: ") + c.person) != std::string::npos, c.printed);
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

TEST_F(GroupSheetCases, TheResumeStartsAfterTheGivenPerson) {
    Select({3, 6, 7});
    Ui().Answer('Y');  // wider
    Ui().Answer('1');  // id order
    Ui().Answer('1');  // page mode
    Ui().Answer('N');  // not from the first person
    Ui().AnswerGetData({"0"});
    Ui().AnswerGetData({"3"});
    Ui().Answer('A');  // every sheet
    const std::string bytes = Print("FXGR");
    EXPECT_EQ(bytes.find("Person: Tom SMITH"), std::string::npos);
    EXPECT_NE(bytes.find("Person: Eve SMITH"), std::string::npos);
    EXPECT_NE(bytes.find("Person: Joan SMITH"), std::string::npos);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    // The id is asked for as the last sheet printed, not as a chart's base person.
    EXPECT_EQ(Ui().BaseIdPrompts(), std::vector<std::string>(2, "Enter ID of Last Sheet Printed:"));
}

TEST_F(GroupSheetCases, ThePerPersonQuestionSkipsOnNoAndStopsOnEsc) {
    Select({3, 6, 7});
    Ui().Answer('Y');
    Ui().Answer('1');
    Ui().Answer('1');
    Ui().Answer('Y');    // from the first person
    Ui().Answer('N');    // not Tom
    Ui().Answer('Y');    // Eve
    Ui().AnswerEsc();    // stop before Joan
    Ui().AnswerEnter();  // the report's cancel message
    const std::string bytes = Print("FXGR");
    EXPECT_EQ(bytes.find("Person: Tom SMITH"), std::string::npos);
    EXPECT_NE(bytes.find("Person: Eve SMITH"), std::string::npos);
    EXPECT_EQ(bytes.find("Person: Joan SMITH"), std::string::npos);
}

TEST_F(GroupSheetCases, ReversedSpouseOrderPrintsTheMarriagesFromTheChainsEnd) {
    const std::vector<std::string> inOrder = FixedSheetOf(3);
    EXPECT_LT(IndexOf(inOrder, "Spouse: (Unknown)"), IndexOf(inOrder, "Spouse: Ann GREEN"));
    SetOptions("FXGR", {{"SP12", 1}});
    const std::vector<std::string> reversed = FixedSheetOf(3);
    EXPECT_GT(IndexOf(reversed, "Spouse: (Unknown)"), IndexOf(reversed, "Spouse: Ann GREEN"));
}

TEST_F(GroupSheetCases, IndexOrderFollowsTheIndexFile) {
    // Ann, Carl, Eve, Ivan, Joan, John, Lucy, Mary, Paul, Rose, Tom.
    WriteIndex({0, 4, 5, 6, 11, 7, 1, 10, 2, 8, 9, 3});
    ASSERT_EQ(state().LastStatus, -1);
    Select({3, 6, 7});
    Ui().Answer('Y');  // wider
    Ui().Answer('3');  // index order
    Ui().Answer('2');  // continuous
    const std::vector<std::string> lines = Lines(Print("FXGR"));
    const std::size_t joan = IndexOf(lines, "Person: Joan SMITH");
    const std::size_t eve = IndexOf(lines, "Person: Eve SMITH");
    const std::size_t tom = IndexOf(lines, "Person: Tom SMITH");
    EXPECT_LT(eve, joan);
    EXPECT_LT(joan, tom);
    EXPECT_LT(tom, lines.size());
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

// An index refused at XXXXM074 closes the family file; the order question comes again, and the
// id order then prints every sheet from the family file opened again.
TEST_F(GroupSheetCases, AfterARefusedIndexTheSheetsPrintInIdOrder) {
    // An index of the first ten persons only.
    WriteIndex({0, 4, 5, 6, 7, 1, 10, 2, 8, 9, 3});
    ASSERT_EQ(state().LastStatus, -1);
    Select({3, 6, 7});
    Ui().Answer('Y');  // wider
    Ui().Answer('3');  // index order
    Ui().Answer('N');  // not the index of fewer persons
    Ui().Answer('1');  // id order
    Ui().Answer('2');  // continuous
    const std::vector<std::string> lines = Lines(Print("FXGR"));
    EXPECT_TRUE(Ui().WasShown("XXXXM074"));
    const std::size_t tom = IndexOf(lines, "Person: Tom SMITH");
    const std::size_t eve = IndexOf(lines, "Person: Eve SMITH");
    const std::size_t joan = IndexOf(lines, "Person: Joan SMITH");
    EXPECT_LT(tom, eve);
    EXPECT_LT(eve, joan);
    EXPECT_LT(joan, lines.size());
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(GroupSheetCases, ChainsThatLeadBackEndAtTheFirstRepeat) {
    // Tom's first address and first family link back to themselves.
    SharedState& s = state();
    OpenFamilyFile(FamilyFileMode::Write);
    ASSERT_EQ(s.LastStatus, -1);
    ASSERT_TRUE(ReadPersonRecord(3));
    const RecordNumber address = Store().CurrentPerson.AddressHead;
    const RecordNumber family = Store().CurrentPerson.FirstFamily;
    ASSERT_TRUE(ReadAddressRecord(address));
    Store().CurrentAddressPrefix.Next = address;
    WriteAddressRecord();
    ASSERT_TRUE(ReadMiscRecord(family));
    ASSERT_TRUE(SameRecord(Store().CurrentFamily.FirstSpouse, 3));
    Store().CurrentFamily.FirstSpouseNextFamily = family;
    WriteMiscRecord();
    CloseFamilyFile();
    Select({3});
    Ui().Answer('Y');
    Ui().AnswerEnter();  // the damaged chain, reported once
    const std::vector<std::string> lines = Lines(Print("FXGR"));
    EXPECT_EQ(CountContaining(lines, "Spouse: "), 1u);
    EXPECT_EQ(CountContaining(lines, "Phone: "), 1u);
    EXPECT_EQ(CountContaining(lines, "Address: 12 Mill Road"), 1u);
}

TEST_F(GroupSheetCases, AParentWhoseReadMeetsDamageIsReadAgainOnEverySheet) {
    // Tom's death date is not known and his events link leads out of the misc dataset; he is
    // the father on Carl's and Eve's sheets, and each sheet reports the damage as it reads him.
    DamageEventsOf(3);
    Select({5});
    Ui().Answer('Y');
    Print("FXGR");
    const auto oneSheet = DamageShown();
    ASSERT_GT(oneSheet, 0);
    Select({5, 6});
    Ui().Answer('Y');  // wider
    Ui().Answer('1');  // id order
    Ui().Answer('2');  // continuous
    Print("FXGR");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(DamageShown() - oneSheet, 2 * oneSheet);
}

TEST_F(GroupSheetCases, APersonWhoseFillMeetsDamageIsFilledAgainOnEverySheet) {
    // Carl's death date is not known and his events link leads out of the misc dataset; he is
    // a child on Tom's sheet and the main person on his own, and each reports the damage.
    DamageEventsOf(5);
    std::vector<std::int64_t> alone;
    for (const std::int16_t person : {3, 5}) {
        const auto before = DamageShown();
        Select({person});
        Ui().Answer('Y');
        Print("FXGR");
        alone.push_back(DamageShown() - before);
        ASSERT_GT(alone.back(), 0);
    }
    const auto before = DamageShown();
    Select({3, 5});
    Ui().Answer('Y');  // wider
    Ui().Answer('1');  // id order
    Ui().Answer('2');  // continuous
    Print("FXGR");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(DamageShown() - before, alone[0] + alone[1]);
}

TEST_F(GroupSheetCases, AnEntryWhoseFillMeetsDamageIsFilledAgainOnEverySheetThatShowsIt) {
    // The damaged person shows on both sheets of each case: a child on both parents' sheets,
    // and a parent on both children's sheets in the free form; every sheet reports the damage
    // as its sheet alone does.
    struct Case {
        std::int16_t Damaged;
        std::int16_t First, Second;
        const char* Setup;
    };
    // Each case adds its damage to the cases before it, which every count below takes alike.
    const std::vector<Case> cases = {{5, 3, 4, "FXGR"}, {5, 3, 4, "FFGR"}, {3, 5, 6, "FFGR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Setup) + " " + std::to_string(c.Damaged));
        DamageEventsOf(c.Damaged);
        // Only the fixed form asks whether to print wider than the page.
        const auto askWider = [&] {
            if (std::string_view(c.Setup) == "FXGR") Ui().Answer('Y');
        };
        std::int64_t alone = 0;
        for (const std::int16_t person : {c.First, c.Second}) {
            const auto before = DamageShown();
            Select({person});
            askWider();
            Print(c.Setup);
            ASSERT_GT(DamageShown(), before);
            alone += DamageShown() - before;
        }
        const auto before = DamageShown();
        Select({c.First, c.Second});
        askWider();
        Ui().Answer('1');  // id order
        Ui().Answer('2');  // continuous
        Print(c.Setup);
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(DamageShown() - before, alone);
    }
}

TEST_F(GroupSheetCases, InitMakesTheProgramsOwnMessageGroupCurrent) {
    TextReports().ReportBaseRecordId = 7;  // a chart's last base person
    RunGroupReportProgram(ProgramPhase::Init);
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVGRPR");
    EXPECT_EQ(TextReports().ReportBaseRecordId, 0);
    Select({});
    Ui().Answer('Y');  // wider
    Ui().AnswerEnter();
    Print("FXGR");
    ASSERT_FALSE(Ui().Shown().empty());
    EXPECT_EQ(Ui().Shown().back().code, "GRPRM005");
    EXPECT_EQ(Ui().Shown().back().text.rfind("No Persons Are Selected", 0), 0u);
}

TEST_F(GroupSheetCases, ATwoSidedRunPrintsTheEvenPagesAfterTheOddOnes) {
    Reports().CurrentPrinterSetup.SetupOptions = kSetupFormFeed;  // two-sided
    Select({3, 6, 7});                                            // a page each
    Ui().Answer('Y');                                             // wider
    Ui().Answer('1');                                             // id order
    Ui().Answer('1');                                             // page mode
    Ui().Answer('Y');                                             // from the first person
    Ui().Answer('1');                                             // odd pages first
    Ui().Answer('A');                                             // every sheet
    Ui().Answer('Y');                                             // now the even pages
    const std::string bytes = Print("FXGR");
    EXPECT_TRUE(Ui().WasShown("XXXXM081"));
    const std::size_t page2 = bytes.find("Page 2");
    ASSERT_NE(page2, std::string::npos);
    EXPECT_LT(bytes.find("Page 3"), page2);
    EXPECT_LT(bytes.find("Family Group Sheet of Joan SMITH"),
              bytes.find("Family Group Sheet of Eve SMITH"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv::testing
