// Characters the code page lacks: a letter with a mark keeps its base letter, other letters and
// scripts become "?", and each line so changed is listed under its person with the line as
// written (the changed characters by their Unicode numbers); such a run is no success.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "platform/Text.h"

namespace jqv {
namespace {

class ImportCharactersTest : public testing::GedcomImportFixture {
protected:
    // Column 1, yes to the header, Enter at GDCMM070 when it comes, and Enter at the end.
    void ImportRecords(const std::vector<std::string>& records, bool changed = true) {
        Build(testing::TestFamilyFile{});
        Report().Lines.clear();
        std::vector<int> answers = {'1', 'Y', 13};
        if (changed) answers.push_back(13);
        Import(FileOf("LDSV55", Concat({"1 CHAR UTF-8"}, records)), answers);
    }
    static std::vector<std::string> Concat(std::vector<std::string> a,
                                           const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    std::string Name(int id) {
        const PersonRecord p = Person(id);
        return RTrim(p.GivenNames) + " /" + RTrim(p.Surname) + "/";
    }
    // The lines that hold the text, of the listing's entries or of its counts at the end.
    static std::vector<std::string> With(const std::string& text,
                                         const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) found.push_back(RTrim(line));
        }
        return found;
    }
};

TEST_F(ImportCharactersTest, EachChangedLineIsListedUnderItsPersonAsWritten) {
    ImportRecords({"0 @I1@ INDI", "1 NAME Jan /Zieli\xC5\x84ski/", "1 BIRT",
                   "2 PLAC \xC4\x8C\x65sk\xC3\xA9 Bud\xC4\x9Bjovice", "0 @I2@ INDI",
                   "1 NAME \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xC5\x81ukasz/", "0 @I3@ INDI",
                   "1 NAME Ren\xC3\xA9\x65 /Lee/"});
    EXPECT_EQ(Name(1), "Jan /Zielinski/");
    EXPECT_EQ(RTrim(Places(1)[0]), "Cesk\xE9 Budejovice");
    EXPECT_EQ(Name(2), "???? /?ukasz/");
    EXPECT_EQ(Name(3), "Ren\xE9\x65 /Lee/") << "the code page's letters are read as written";

    EXPECT_EQ(With("outside the character set", LogLines()),
              (std::vector<std::string>{
                  "    1     0   Letters outside the character set kept as their base letter: "
                  "1 NAME Jan /Zieli<U+0144>ski/",
                  "    1     0   Letters outside the character set kept as their base letter: "
                  "2 PLAC <U+010C>esk\xE9 Bud<U+011B>jovice",
                  "    2     0   Characters outside the character set read as \"?\": 1 NAME "
                  "<U+0418><U+0432><U+0430><U+043D> /<U+0141>ukasz/"}));
    EXPECT_EQ(With("outside the character set", EntryCountLines()),
              (std::vector<std::string>{
                  "      1  NAME  Characters outside the character set read as \"?\"",
                  "      1  NAME  Letters outside the character set kept as their base letter",
                  "      1  PLAC  Letters outside the character set kept as their base letter"}));
    EXPECT_TRUE(Ui().WasShown("GDCMM070"));
    EXPECT_EQ(state().MessageVars.NVAR[1], 8) << "characters, not lines";
    EXPECT_EQ(state().RunResult.SkippedCount, 3) << "the entries make the run no success";
}

TEST_F(ImportCharactersTest, AFileTheCodePageHoldsIsNoChange) {
    ImportRecords({"0 @I1@ INDI", "1 NAME Ren\xC3\xA9\x65 /M\xC3\xBCller/"}, false);
    EXPECT_EQ(Name(1), "Ren\xE9\x65 /M\xFCller/");
    EXPECT_TRUE(LogLines().empty());
    EXPECT_FALSE(Ui().WasShown("GDCMM070"));
    EXPECT_EQ(state().RunResult.SkippedCount, 0);
}

TEST_F(ImportCharactersTest, ALineThatCarriesNothingTheFileHoldsIsNotListed) {
    ImportRecords(
        {"0 @S1@ SUBM", "1 NAME Jan Zieli\xC5\x84ski", "0 @I1@ INDI", "1 NAME Ann /Lee/"});
    EXPECT_TRUE(Ui().WasShown("GDCMM070")) << "the character is counted";
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(state().RunResult.SkippedCount, 0);
}

}  // namespace
}  // namespace jqv
