/*
 * Checks how variables in a message text are replaced and how the key pressed at a message becomes
 * the answer. The values come from the shared state, so a test fills in MessageVars and the fields
 * beside it, then calls SubstituteMessageVariables or one of the Show functions. The key is handed
 * to the test's user interface before the message is shown, and Last reads back what was
 * displayed. LoadMessages supplies defined messages; without it the tests see the texts used when
 * nothing is loaded.
 */
#include "core/MessageFacility.h"

#include <filesystem>

#include "core/DefinitionFixtures.h"
#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/DosPath.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

using testing::Group;
using testing::Message;

// Nothing is loaded at the start of a test. Several tests use that state first and call
// LoadMessages halfway to compare the two.
class MessageFacilityTest : public testing::TestEnvironment {
protected:
    // Loads a message file holding these XXXX messages (and an empty LIST group).
    void LoadMessages(std::vector<std::string> common) {
        // Both files must be there before the calls below. The first lists the group names, the
        // second holds the messages; LIST is named only in the first, which is why it ends up
        // empty.
        WriteFile("JQVWINIT.DAT", BuildInitDataFile({testing::GroupsSection({"XXXX", "LIST"})}));
        WriteFile("JQVMSGS.MDF", BuildMessageDefinitionFile({Group("XXXX", std::move(common))}));
        OpenInitSection("INIT");
        ReadMessageGroupsSection();
        // -1 stands for true in the shared state's flags. With this one set, INITIAL loads all
        // listed groups and not just those needed at the start.
        state().ProgramContext.LoadAllDefinitions = -1;
        LoadMessageGroup("INITIAL");
        // A failed ASSERT leaves only this helper; the calling test goes on and will most likely
        // fail at its first defined message.
        ASSERT_EQ(state().LastStatus, -1);
    }
    // Needs at least one message shown before, because back() on an empty list is undefined.
    const testing::RecordedMessage& Last() const { return Ui().Shown().back(); }
};

// Each variable is known by its whole name, in capitals, and by nothing else.
TEST(MessageWords, AreNamedByTheirWholeNames) {
    // The rows that expect None are near misses: names cut short or lengthened, in small letters,
    // with a blank at either end, or with one letter changed at the same length, such as PGMXAME.
    // A comparison of length or first letters alone would let some of them through.
    const struct {
        const char* name;
        MessageWord word;
    } cases[] = {{"MVAR", MessageWord::Mvar},         {"NVAR1", MessageWord::Nvar1},
                 {"NVAR2", MessageWord::Nvar2},       {"NVAR3", MessageWord::Nvar3},
                 {"PAGE", MessageWord::Page},         {"LINE", MessageWord::Line},
                 {"TIME", MessageWord::Time},         {"FAMFILE", MessageWord::FamFile},
                 {"FILENAME", MessageWord::FileName}, {"PGMNAME", MessageWord::PgmName},
                 {"RPTNAME", MessageWord::RptName},   {"TABNAME", MessageWord::TabName},
                 {"CHARTID", MessageWord::ChartId},   {"SUBJECT", MessageWord::Subject},
                 {"DATE", MessageWord::Date},         {"PSFX", MessageWord::Psfx},
                 {"EMSG", MessageWord::Emsg},         {"", MessageWord::None},
                 {"MVA", MessageWord::None},          {"mvar", MessageWord::None},
                 {"NVAR4", MessageWord::None},        {"NVAR", MessageWord::None},
                 {"PGMXAME", MessageWord::None},      {"SUBJECTS", MessageWord::None},
                 {"FILENAMES", MessageWord::None},    {"FILENAME ", MessageWord::None},
                 {" PAGE", MessageWord::None},        {"FILEXAME", MessageWord::None}};
    for (const auto& c : cases)
        EXPECT_EQ(MessageWordNamed(c.name), c.word) << '"' << c.name << '"';
}

// Numbers are written in decimal, the negative ones after a minus sign, in a text and as a value.
TEST_F(MessageFacilityTest, NumbersAreWrittenInDecimal) {
    // The lowest value is written as a subtraction because 2147483648 does not fit an int. It is
    // also the number whose sign cannot simply be flipped before its digits are written.
    for (const std::int32_t n : {0, 7, 10, -5, -10, 2147483647, -2147483647 - 1}) {
        state().MessageVars.NVAR[3] = n;
        EXPECT_EQ(SubstituteMessageVariables("<[NVAR3]>"), "<" + std::to_string(n) + ">");
        // The old content shows that the value replaces the string and is not added to it.
        std::string value = "old";
        MessageWordValue(MessageWord::Nvar3, value);
        EXPECT_EQ(value, std::to_string(n));
    }
}

TEST_F(MessageFacilityTest, Substitution) {
    MessageVariables& v = state().MessageVars;
    // The blanks at the end are there to be dropped: "[MVAR]!" must give "ABC!". FILENAME is
    // treated the same way, while the error text below keeps its blank.
    v.MVAR = "ABC   ";
    v.NVAR[1] = -5;
    v.NVAR[2] = 42;
    v.NVAR[3] = 7;
    v.FILENAME = "SMITH.NAM   ";
    v.PGMNAME = "JQVLIST";
    // The date comes out with one blank after it, so "<[DATE]>" becomes "<12-15-2026 >".
    v.DATE = "12-15-2026";
    state().ErrorMessageText = "File not found ";
    state().ReportPage.PageNumber = 3;
    state().ReportPage.PageLineCount = 120;
    state().CurrentReport.Description = "Ancestor Report";
    // FAMFILE takes the entry at CurrentSetupIndex, here 1, and only the name before the run of
    // blanks: SMITH. Entry 0 is left empty, so a wrong index would show.
    state().SetupListKeys = {"", "SMITH   Smith family"};
    state().ProgramContext.CurrentSetupIndex = 1;
    // TIME reads the clock, so it is held at one reading. The single digits 9, 5 and 7 check that
    // each part is padded to two: 09:05:07.
    FixClock(ClockReading{2026, 12, 15, 9, 5, 7});

    // The bars, angle brackets and exclamation mark make blanks at the end of a value visible. The
    // last rows leave unknown names and unclosed brackets as they stand and cut the blanks at the
    // end of the whole text.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"[MVAR]!", "ABC!"},
        {"n=[NVAR1] [NVAR2] [NVAR3]", "n=-5 42 7"},
        {"[FILENAME] [PGMNAME]", "SMITH.NAM JQVLIST"},
        {"<[DATE]>", "<12-15-2026 >"},
        {"[PSFX]", ".EXE"},
        {"[EMSG]|", "File not found |"},
        {"page [PAGE] line [LINE]", "page 3 line 120"},
        {"[RPTNAME] of [FAMFILE]", "Ancestor Report of SMITH"},
        {"at [TIME]", "at 09:05:07"},
        {"[NOPE] [mvar] [MVAR]", "[NOPE] [mvar] ABC"},
        {"open [MVAR and more", "open [MVAR and more"},
        {"[MVAR] then [ unmatched", "ABC then [ unmatched"},
        {"trailing   ", "trailing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituteMessageVariables(c.in), c.out) << c.in;
    // Ends the fixed reading, which is set outside the fixture object.
    FixClock(std::nullopt);
}

TEST_F(MessageFacilityTest, PathsInTheVariablesAreShownAsTheDesktopWritesThem) {
    // Only this folder exists. FAMILY in a DOS path is shown as "family", the name on disk, while
    // WORK and FAMILY.NAM match nothing there and keep their capitals.
    std::filesystem::create_directories(Folder() / "family");
    const std::string here = DosCurrentDirectory();
    const std::string native = Folder().string();
    struct Case {
        std::string mvar;
        std::string filename;
        std::string shown;
    } cases[] = {
        {"Ancestor", here + "\\FAMILY\\FAMILY.NAM", "Ancestor " + native + "/family/FAMILY.NAM"},
        {"FAMILY\\WORK\\", "SMITH.NAM", native + "/family/WORK/ SMITH.NAM"},
        {"\\", "SCRN:", "/ SCRN:"},
        {"1 of 2", "Q:\\NOT\\MAPPED.TXT", "1 of 2 Q:\\NOT\\MAPPED.TXT"},
    };
    // Only values that lead to a place on disk are rewritten. Plain words, SCRN: and a path on the
    // unmapped drive Q: come through unchanged.
    for (const Case& c : cases) {
        state().MessageVars.MVAR = c.mvar;
        state().MessageVars.FILENAME = c.filename;
        EXPECT_EQ(SubstituteMessageVariables("[MVAR] [FILENAME]"), c.shown) << c.filename;
        EXPECT_EQ(state().MessageVars.FILENAME, c.filename) << "the variable keeps its DOS form";
    }
}

TEST_F(MessageFacilityTest, SubstitutionRunsAtMostFivePasses) {
    MessageVariables& v = state().MessageVars;
    v.MVAR = "[NVAR2]";
    v.NVAR[2] = 9;
    // Takes two passes: the first turns [MVAR] into [NVAR2], the second turns that into 9.
    EXPECT_EQ(SubstituteMessageVariables("x[MVAR]"), "x9");
    // A value that names itself is replaced again in each of the five passes and then left.
    v.MVAR = "a[MVAR]";
    // Each pass puts one more "a" in front, so five of them show five passes. Without the limit
    // this text would grow for ever.
    EXPECT_EQ(SubstituteMessageVariables("[MVAR]"), "aaaaa[MVAR]");
    // A variable that arises where two values meet is replaced in the next pass.
    v.MVAR = "[NVAR";
    // The first pass joins "[NVAR", "2" and the closing bracket left in the text into [NVAR2]. The
    // second replaces it with 9, the value still set from above.
    v.NVAR[1] = 2;
    EXPECT_EQ(SubstituteMessageVariables("[MVAR][NVAR1]]"), "9");
}

// A path deeper than the variables' old widths arrives whole, and the words after it too.
TEST_F(MessageFacilityTest, PathsAndNamesAreSubstitutedWhole) {
    // 171 characters long, so the file name below comes to 182 and is expected back with nothing
    // cut.
    const std::string folder = "/home/a-user/" + std::string(150, 'd') + "/runtime";
    MessageVariables& v = state().MessageVars;
    v.FILENAME = folder + "/FAMILY.NAM";
    v.MVAR = folder + "/";
    v.NVAR[1] = 53;
    EXPECT_EQ(
        SubstituteMessageVariables("(Error [NVAR1]): [FILENAME]...The Work on the File Stops"),
        "(Error 53): " + v.FILENAME + "...The Work on the File Stops");
    EXPECT_EQ(SubstituteMessageVariables("Create [MVAR]? (Y/N)"), "Create " + v.MVAR + "? (Y/N)");
}

// A path too long for any window keeps its file name and the message's end; the folder loses
// its middle.
TEST_F(MessageFacilityTest, APathBeyondAnyWindowLosesTheMiddleOfItsFolder) {
    // The folder alone has 602 characters. The letters a and b show which end of it a piece of the
    // result comes from.
    const std::string folder = "/" + std::string(300, 'a') + "/" + std::string(300, 'b');
    state().MessageVars.FILENAME = folder + "/LISTING.PDF";
    const std::string out = SubstituteMessageVariables("Printed into [FILENAME]...Press a Key");
    EXPECT_TRUE(out.starts_with("Printed into /aaa")) << out;
    EXPECT_TRUE(out.ends_with("bbb/LISTING.PDF...Press a Key")) << out;
    // The message has three dots of its own before "Press". If the first and last finds differ,
    // there is a second set, the one that marks the cut.
    EXPECT_NE(out.find("..."), out.rfind("...")) << "the cut shows";
    EXPECT_LT(out.size(), folder.size());
}

// The values may grow a text past its stored 255 characters, up to a bound.
TEST_F(MessageFacilityTest, SubstitutedTextKeepsTo1023Characters) {
    state().MessageVars.MVAR = std::string(200, 'm');
    // Six values of 200 characters make 1200, so the text is cut inside the sixth.
    const std::string out = SubstituteMessageVariables("[MVAR][MVAR][MVAR][MVAR][MVAR][MVAR]");
    EXPECT_EQ(out.size(), 1023u);
}

TEST_F(MessageFacilityTest, CodesWithoutAMessageFallBack) {
    // Nothing loaded: the built-in text, a question answered by Enter.
    Ui().Answer('Q');
    ShowMessage("LISTM005");
    EXPECT_EQ(Last().text, "Message LISTM005 Not Found");
    EXPECT_TRUE(Last().question);
    EXPECT_EQ(state().AnswerText, "Q");

    // Once M000 is defined in XXXX it supplies the text, and the code asked for reaches it through
    // MVAR. That overwrites whatever MVAR held before.
    LoadMessages({Message("M000", 'Q', '\r', "Message [MVAR] is missing")});
    Ui().AnswerEnter();
    ShowMessage("LISTM005");
    EXPECT_EQ(Last().text, "Message LISTM005 is missing");
    EXPECT_EQ(state().MessageVars.MVAR, "LISTM005");
    EXPECT_EQ(state().AnswerKey, 13);

    // A literal text of exactly eight characters is taken for a code.
    Ui().AnswerEnter();
    ShowMessage("Go on ok");
    EXPECT_EQ(Last().text, "Message Go on ok is missing");
}

TEST_F(MessageFacilityTest, TheBuiltInNotFoundTextIsShownAsItStands) {
    // Without XXXXM000 the code is shown as it was asked for, brackets and all.
    state().MessageVars.MVAR = "XYZ";
    Ui().AnswerEnter();
    ShowMessage("[MVAR]AB");
    // Had the variable been replaced, the code would read XYZAB. The text is eight characters long
    // and so is looked up as a code first.
    EXPECT_EQ(Last().text, "Message [MVAR]AB Not Found");
    EXPECT_EQ(state().AnswerKey, 13);
}

TEST_F(MessageFacilityTest, AnswerProtocol) {
    // The second argument tells whether a message waits for an answer ("Q") or only shows (blank);
    // the third is the answer that Enter stands for.
    LoadMessages({Message("M001", 'Q', 'Y', "Continue? (Y/N)"),
                  Message("M002", ' ', ' ', "Working..."),
                  Message("M003", 'Q', 'N', "Replace [MVAR]? (Y/N)")});
    // AnswerKey and AnswerText are checked apart because they can differ: "n" stays 110 as the key
    // but becomes "N" as the text.
    struct Case {
        const char* shown;
        int key;
        int answerKey;
        std::string answerText;
    } cases[] = {
        {"XXXXM001", 13, 'Y', "Y"},   // Enter takes the default
        {"XXXXM001", ' ', 'Y', "Y"},  // so does the space bar
        {"XXXXM003", 13, 'N', "N"},
        {"XXXXM001", 'n', 'n', "N"},               // the letter is upper-cased
        {"XXXXM001", 27, 27, std::string(1, 27)},  // Esc
        {"XXXXM001", 16, 16, std::string(1, 16)},  // a modifier key answers with its code
        {"Delete it all?", 13, 13, "\r"},          // a literal text's default is Enter
        {"Delete it all?", 32, 13, "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " " + std::to_string(c.key));
        // The key has to be waiting before ShowMessage, which returns only when the question is
        // answered.
        Ui().Answer(c.key);
        ShowMessage(c.shown);
        EXPECT_EQ(state().AnswerKey, c.answerKey);
        EXPECT_EQ(state().AnswerText, c.answerText);
    }

    // A message without a question returns at once and leaves its window open. The answer is
    // cleared to key 0 and to a string holding one zero character, which is not an empty string.
    // An empty message then closes the window.
    ShowMessage("XXXXM002");
    EXPECT_FALSE(Last().question);
    EXPECT_EQ(state().AnswerKey, 0);
    EXPECT_EQ(state().AnswerText, std::string(1, '\0'));
    EXPECT_TRUE(Ui().MessageWindowOpen());
    ShowMessage("");
    EXPECT_FALSE(Ui().MessageWindowOpen());
}

TEST_F(MessageFacilityTest, ErrorMessagesTakeTheirTextFromErrmsgs) {
    LoadMessages({Message("M030", 'Q', '\r', "Error [NVAR1] at [NVAR2]: [EMSG]")});
    // Each entry starts with its number, right-aligned in three columns, and the text follows
    // directly. Entry 0 serves numbers that are not in the table, as 76 shows below.
    state().Tables.ErrorMessages = {"  0Unexpected error", " 53File not found", " 62Past the end"};

    Ui().AnswerEsc();
    // The two numbers reach the text as NVAR1 and NVAR2, and the table's text for the first one as
    // EMSG.
    ShowErrorMessage("XXXXM030", 53, 4);
    EXPECT_EQ(Last().text, "Error 53 at 4: File not found");
    Ui().AnswerEsc();
    ShowErrorMessage("XXXXM030", 76, 1);
    EXPECT_EQ(Last().text, "Error 76 at 1: Unexpected error");
}

TEST_F(MessageFacilityTest, FileErrorsBeforeAnyMessageUseTheLiteralText) {
    state().MessageVars.FILENAME = "JQVTABLE.TDF";
    Ui().AnswerEsc();
    ShowFileErrorMessage("XXXXM030", 53, 0, "Cannot open [FILENAME] (error [NVAR1]).");
    EXPECT_EQ(Last().text, "Cannot open JQVTABLE.TDF (error 53).");
    // The empty code shows that the literal text was displayed in its own right and not as message
    // XXXXM030.
    EXPECT_EQ(Last().code, "");

    LoadMessages({Message("M030", 'Q', '\r', "File error [NVAR1]")});
    Ui().AnswerEsc();
    // The same call as before: now that the message is defined, its text wins and the literal one
    // is not used.
    ShowFileErrorMessage("XXXXM030", 53, 0, "Cannot open [FILENAME] (error [NVAR1]).");
    EXPECT_EQ(Last().text, "File error 53");
}

}  // namespace
}  // namespace jqv
