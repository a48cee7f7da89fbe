// The Tiny Tafel file of the fixture's groups: the header lines from the header dialog, the F,
// Z, group and W lines, the order of the groups and the options that list them.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/SharedState.h"
#include "exchange/TinyTafelFile.h"
#include "exchange/TinyTafelFixture.h"
#include "relations/IndexKeys.h"
#include "support/Golden.h"

namespace jqv {
namespace {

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
        Run("PRINT");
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
    // The phone left as the bare pattern gives no T line.
    Print('1', {"Ann Example", "1 Main Street", "Springfield", "", "(000)000-0000", "", "",
                "Surnames of the Example family", "", ""});
    testing::ExpectGolden("tinytafel/index-order.tt", TafelFile());
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(TinyTafelFileTest, InSoundexOrderWithCounts) {
    SetOptions({{"TTCT", 1}});
    Print('2', {"Ann Example", "1 Main Street", "Springfield", "Box 12", "(555)123-4567",
                "CompuServe 12345,678", "Example BBS", "First remark", "", "Third remark"});
    // Öberg's letter lies beyond Z: its group comes last.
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
    state().TinyTafel.SurnameGroups[1].Flags |= kGroupDeleted;
    Print('1', {});
    EXPECT_EQ(LineOf('Z'), "Z 8     T=9  F=12");
    EXPECT_EQ(TafelFile().find("BROWN"), std::string::npos);
}

TEST_F(TinyTafelFileTest, EscStopsBeforeAnyLine) {
    Ui().AnswerEsc();
    Run("PRINT");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TINYTAFL.TT"));

    Ui().Answer('1');
    Ui().CancelGetData();
    Run("PRINT");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TINYTAFL.TT"));
}

TEST_F(TinyTafelFileTest, NoGroupsNoFile) {
    state().TinyTafel.SurnameGroupCount = 0;
    Ui().AnswerEnter();
    Run("PRINT");
    EXPECT_TRUE(Ui().WasShown("TTFLM009"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TINYTAFL.TT"));
}

TEST(TinyTafelSortTest, ShellSortPutsTheKeysInOrder) {
    TinyTafelState& t = state().TinyTafel;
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
