#include "core/Soundex.h"

#include <string>
#include <utility>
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

// The American Soundex of other genealogy programs, whatever the system's classes say.
TEST_F(SoundexTest, AmericanCodesFollowTheStandard) {
    SetClass('H', '5');  // a customised table changes the system's codes only
    const std::vector<std::pair<std::string, std::string>> cases = {
        // The standard's published examples.
        {"Robert", "R163"},
        {"Rupert", "R163"},
        {"Rubin", "R150"},
        {"Ashcraft", "A261"},  // H does not part the S and the C
        {"Ashcroft", "A261"},
        {"Tymczak", "T522"},   // a vowel parts the Z and the K
        {"Pfister", "P236"},   // the first letter's own digit is not coded again
        {"Honeyman", "H555"},  // Y parts like a vowel
        {"Washington", "W252"},
        {"Lee", "L000"},
        {"Gutierrez", "G362"},
        {"Jackson", "J250"},
        {"Lloyd", "L300"},
        {"Schmidt", "S530"},
        {"Burroughs", "B620"},
        {"Lukasiewicz", "L222"},
        // Letter case, punctuation, blanks and digits, accents.
        {"schmidt", "S530"},
        {"O'Brien", "O165"},
        {"Smith-Jones", "S532"},
        {"  12Smith", "S530"},
        {"SMITH               ", "S530"},
        {"\xd6"
         "berg",
         "O162"},  // the O with a diaeresis
        {"M\xfcller", "M460"},
        {"\xe7"
         "elik",
         "C420"},
        {"Nu\xf1"
         "ez",
         "N520"},
        {"\x8a"
         "imek",
         "S520"},  // S caron
        {"", "0000"},
        {"1234", "0000"},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(AmericanSoundex(name), code) << name;
    // The system's own codes differ where the standard's rules do.
    EXPECT_EQ(Code("Schmidt", 4), "S253");
    EXPECT_EQ(Code("Pfister", 4), "P123");
}

}  // namespace
}  // namespace jqv
