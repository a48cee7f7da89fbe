#include "core/Soundex.h"

#include <string>
#include <vector>

#include "core/SharedState.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class SoundexTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        // The standard classes of the letters A to Z, as start-up sets them without a table.
        const std::string digits = "01230120022455012623010202";
        std::string& classes = state().Tables.SoundexClasses;
        for (int k = 0; k < 26; ++k) {
            classes['A' + k - 1] = digits[k];
            classes['a' + k - 1] = digits[k];
        }
    }
    static void SetClass(char c, char cls) {
        state().Tables.SoundexClasses[static_cast<unsigned char>(c) - 1] = cls;
    }
    static std::string Code(const std::string& name, std::size_t length) {
        std::string code(length, '?');
        ComputeSoundex(name, code);
        return code;
    }
};

struct SoundexCase {
    std::string name;
    std::size_t length;
    std::string code;
};

TEST_F(SoundexTest, CodesFollowTheClassesOfTheLetters) {
    const std::vector<SoundexCase> cases = {
        {"Pfister", 4, "P123"},  // the first letter's class does not suppress the next
        {"Tymczak", 4, "T520"},  // a vowel does not separate repeated classes
        {"Robert", 4, "R163"},      {"Rupert", 4, "R163"},
        {"Ashcraft", 4, "A261"},     // H does not separate either
        {"Lee", 4, "L000"},          // unfilled positions keep "0"
        {"washington", 4, "W252"},   // the first letter is upper-cased
        {"  12Smith", 4, "S530"},    // blanks and digits before the first letter are skipped
        {"Smith-Jones", 4, "S530"},  // a character without a class after it ends the code
        {"O'Brien", 4, "O000"},     {"Washington", 6, "W25235"},
        {"Lee", 6, "L00000"},       {"Pfister", 1, "P"},
        {"Pfister", 0, ""},         {"", 4, "0000"},
        {"--", 4, "0000"},          {std::string("\0Kant", 5), 4, "K530"},  // code 0 has no class
    };
    for (const SoundexCase& c : cases)
        EXPECT_EQ(Code(c.name, c.length), c.code) << c.name << " in " << c.length;
}

TEST_F(SoundexTest, TableClassesAndUpperCasingApplyToTheFirstLetter) {
    SetClass('\xfc', '0');  // u-diaeresis: a vowel
    SetClass('\xe7', '2');  // c-cedilla
    EXPECT_EQ(Code("M\xfcller", 4), "M460");
    EXPECT_EQ(Code("\xe7"
                   "elik",
                   4),
              "\xc7"
              "420");  // code page upper case of the first letter
    state().Tables.UpperCaseTexts = {"", "C"};
    state().Tables.UpperCaseIndex[0xe7 - 1] = '\x01';
    EXPECT_EQ(Code("\xe7"
                   "elik",
                   4),
              "C420");  // the UCTRAN text of the first letter
}

}  // namespace
}  // namespace jqv
