// The Tiny Tafel file of the fixture's groups: the header lines from the header dialog, the F,
// Z, group and W lines with the standard's Soundex codes, the order of the groups and the
// options that list them, and a file without margins, headings or page breaks under every
// shipped printer setup.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/SharedState.h"
#include "exchange/TinyTafelFile.h"
#include "exchange/TinyTafelFixture.h"
#include "exchange/TinyTafelState.h"
#include "platform/Text.h"
#include "relations/IndexKeys.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ReportState.h"
#include "support/Golden.h"

namespace jqv {
namespace {

// The header dialog's boxes of the index-order file.
const std::vector<std::string> kIndexOrderHeader = {"Ann Example",
                                                    "1 Main Street",
                                                    "Springfield",
                                                    "",
                                                    "(000)000-0000",
                                                    "",
                                                    "",
                                                    "Surnames of the Example family",
                                                    "",
                                                    ""};

class TinyTafelFileTest : public testing::TinyTafelTest {
protected:
    void SetUp() override {
        TinyTafelTest::SetUp();
        Index(kTextUnchanged);
        Build();
    }
    // PRINT with the order answer and the header dialog's boxes.
    void Print(char order, std::vector<std::string> header) {
        Ui().Answer(order);
        Ui().AnswerGetData(std::move(header));
        Run(ProgramPhase::Print);
    }
    // The file's line that starts with the type letter and a blank.
    std::string LineOf(char type) const {
        const std::string file = TafelFile();
        const std::string start = std::string(1, type) + " ";
        std::size_t at = file.rfind("\n" + start) + 1;
        if (file.compare(0, start.size(), start) == 0) at = 0;
        return file.substr(at, file.find("\r\n", at) - at);
    }
};

TEST_F(TinyTafelFileTest, InTheIndexOrderWithoutCounts) {
    // The phone left as the bare pattern gives no T line. Öberg's code is the standard's O162,
    // not the system's own with its first letter.
    Print('1', kIndexOrderHeader);
    testing::ExpectGolden("tinytafel/index-order.tt", TafelFile());
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(TinyTafelFileTest, APrintInTheIndexOrderAfterOneInSoundexOrderFollowsTheIndex) {
    // The fixture's index order is nearly its Soundex order: a key past every other puts the
    // first group (BROWN) last in Soundex order.
    TinyTafel().SurnameGroups[1].SoundexKey = 999999;
    Print('2', {});
    EXPECT_EQ(LineOf('W'), "W 15 Jun 2026");
    EXPECT_NE(TafelFile().find("BROWN\r\nW "), std::string::npos) << "BROWN comes last";
    Print('1', kIndexOrderHeader);
    testing::ExpectGolden("tinytafel/index-order.tt", TafelFile());
}

TEST_F(TinyTafelFileTest, TheLinesStartInColumnOneUnderEveryShippedPrinterSetup) {
    std::filesystem::copy_file(testing::RuntimeFolder() / "JQVPRINT.PDF",
                               Folder() / "JQVPRINT.PDF");
    SharedState& s = state();
    s.Configuration.PdfName = "JQVPRINT";
    OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
    ASSERT_EQ(s.LastStatus, -1);
    for (const char* name : {"SCREEN", "LETTER", "LETTER-WIDE", "LINEDRAW"}) {
        SCOPED_TRACE(name);
        SelectPrinterSetup(Fit(name, 15));
        ASSERT_EQ(s.LastStatus, -1);
        const PrinterSetup chosen = Reports().CurrentPrinterSetup;
        ASSERT_GT(chosen.InsideMargin, 0) << "a setup with a margin to leave out";
        Print('1', kIndexOrderHeader);
        testing::ExpectGolden("tinytafel/index-order.tt", TafelFile());
        EXPECT_EQ(Reports().CurrentPrinterSetup.InsideMargin, chosen.InsideMargin);
        EXPECT_EQ(Reports().CurrentPrinterSetup.SetupOptions, chosen.SetupOptions);
    }
    // Nor do options of the setup that would give headings, page breaks or a cut bring them.
    SetOptions({{"HEAD", 1}, {"FOOT", 1}, {"CFRM", 2}, {"EVPG", 1}, {"FOFS", 2}});
    Print('1', kIndexOrderHeader);
    testing::ExpectGolden("tinytafel/index-order.tt", TafelFile());
}

TEST_F(TinyTafelFileTest, InSoundexOrderWithCounts) {
    SetOptions({{"TTCT", 1}});
    Print('2', {"Ann Example", "1 Main Street", "Springfield", "Box 12", "(555)123-4567",
                "CompuServe 12345,678", "Example BBS", "First remark", "", "Third remark"});
    // Öberg's letter lies beyond Z in the system's codes, by which the groups are sorted: its
    // group comes last.
    testing::ExpectGolden("tinytafel/soundex-counted.tt", TafelFile());
}

TEST_F(TinyTafelFileTest, TheCountLineNamesTheLevelOrTheGroupSize) {
    struct Case {
        std::int16_t mnlv;
        std::int16_t mnsg;
        std::string line;
    };
    for (const Case& c :
         {Case{1, 1, "Z 2     I=1  T=3  F=12"}, Case{0, 2, "Z 2     M=2  T=4  F=12"},
          Case{0, 1, "Z 9     T=11  F=12"}, Case{-1, -3, "Z 9     T=11  F=12"}}) {
        SetOptions({{"MNLV", c.mnlv}, {"MNSG", c.mnsg}});
        Print('1', {});
        EXPECT_EQ(LineOf('Z'), c.line) << c.mnlv << " " << c.mnsg;
    }
    // A deleted group is neither listed nor counted.
    TinyTafel().SurnameGroups[1].Flags |= kGroupDeleted;
    Print('1', {});
    EXPECT_EQ(LineOf('Z'), "Z 8     T=9  F=12");
    EXPECT_EQ(TafelFile().find("BROWN"), std::string::npos);
}

TEST_F(TinyTafelFileTest, EscStopsBeforeAnyLine) {
    Ui().AnswerEsc();
    Run(ProgramPhase::Print);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TINYTAFL.TT"));

    Ui().Answer('1');
    Ui().CancelGetData();
    Run(ProgramPhase::Print);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TINYTAFL.TT"));
}

TEST_F(TinyTafelFileTest, NoGroupsNoFile) {
    TinyTafel().SurnameGroupCount = 0;
    Ui().AnswerEnter();
    Run(ProgramPhase::Print);
    EXPECT_TRUE(Ui().WasShown("TTFLM009"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TINYTAFL.TT"));
}

TEST(TinyTafelSortTest, ShellSortPutsTheKeysInOrder) {
    TinyTafelState& t = TinyTafel();
    const std::vector<std::int32_t> keys = {19200, 2650, 150162, 19530, 2650, 8400, 23300, 1000};
    t.SurnameGroups.assign(1, SurnameGroup{});
    for (std::size_t i = 0; i < keys.size(); ++i)
        t.SurnameGroups.push_back(
            {.Order = static_cast<std::int16_t>(i + 1), .SoundexKey = keys[i]});
    t.SurnameGroupCount = static_cast<std::int16_t>(keys.size());
    SortGroupsBySoundex();
    std::vector<std::int16_t> order;
    for (std::size_t i = 1; i <= keys.size(); ++i)
        order.push_back(t.SurnameGroups[i].Order);
    EXPECT_EQ(order, (std::vector<std::int16_t>{8, 2, 5, 6, 1, 4, 7, 3}));
}

}  // namespace
}  // namespace jqv
