/*
 * Checks how texts given at start-up become configuration values: language prefixes, definition
 * file names, the configuration name and the date format. Each table-driven loop calls
 * ResetState() before it applies a case, so a field that the text leaves alone shows its default
 * and nothing carries over from the case before. ConfigurationName() returns its result; the other
 * functions write the shared state, which the tests then read.
 */
#include "core/StartupEnvironment.h"

#include "core/SharedState.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

using StartupEnvironmentTest = testing::TestEnvironment;

TEST_F(StartupEnvironmentTest, LanguagePrefixes) {
    // The first part between colons sets all four prefixes; the second, third and fourth parts
    // then replace the table, third and message prefix. A part that is not exactly three letters
    // or digits changes nothing, so "AB:CDE" gives CDE for the tables and leaves JQV elsewhere.
    struct Case {
        const char* value;
        const char* table;
        const char* third;
        const char* message;
        const char* report;
    } cases[] = {
        {"", "JQV", "JQV", "JQV", "JQV"},
        {"ABC", "ABC", "ABC", "ABC", "ABC"},
        {"abc:def", "DEF", "ABC", "ABC", "ABC"},
        {"ABCD", "JQV", "JQV", "JQV", "JQV"},
        {":::XYZ", "JQV", "JQV", "XYZ", "JQV"},
        {"::XYZ", "JQV", "XYZ", "JQV", "JQV"},
        {"AB:CDE", "CDE", "JQV", "JQV", "JQV"},
        {"ENG:DEU:FRA:ITA", "DEU", "FRA", "ITA", "ENG"},
        {"ENG:DEU:FRA:ITA:ESP", "DEU", "FRA", "ITA", "ENG"},
        {"A/B", "JQV", "JQV", "JQV", "JQV"},  // not letters or digits
        {"..\\:X\\Y", "JQV", "JQV", "JQV", "JQV"},
        {"de1", "DE1", "DE1", "DE1", "DE1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ResetState();
        ApplyLanguagePrefixes(c.value);
        const ConfigRecord& r = state().Configuration;
        EXPECT_EQ(r.TablePrefix, c.table);
        EXPECT_EQ(r.ThirdPrefix, c.third);
        EXPECT_EQ(r.MessagePrefix, c.message);
        EXPECT_EQ(r.ReportPrefix, c.report);
    }
}

TEST_F(StartupEnvironmentTest, DefinitionFileNames) {
    // A usable name is cut or padded to eight characters, and the default it replaces moves to the
    // saved field. A refused or empty name keeps the default and leaves the saved field blank.
    struct Case {
        const char* files;
        const char* print;
        const char* fdf;
        const char* savedFdf;
        const char* pdf;
        const char* savedPdf;
    } cases[] = {
        {"", "", "JQVFILES", "        ", "JQVPRINT", "        "},
        {"", "MYPRINT", "JQVFILES", "        ", "MYPRINT ", "JQVPRINT"},
        {"FAMILIES", "", "FAMILIES", "JQVFILES", "JQVPRINT", "        "},
        {"AVERYLONGNAME", "", "AVERYLON", "JQVFILES", "JQVPRINT", "        "},
        {"..\\X", "A B", "JQVFILES", "        ", "JQVPRINT", "        "},
        {"MY_$-1", "", "MY_$-1  ", "JQVFILES", "JQVPRINT", "        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.files) + "/" + c.print);
        ResetState();
        ApplyDefinitionFileNames(c.files, c.print);
        EXPECT_EQ(state().Configuration.FdfName, c.fdf);
        EXPECT_EQ(state().ProgramContext.SavedFdfName, c.savedFdf);
        EXPECT_EQ(state().Configuration.PdfName, c.pdf);
        EXPECT_EQ(state().ProgramContext.SavedPdfName, c.savedPdf);
    }
}

TEST_F(StartupEnvironmentTest, ConfigurationNameAndDateFormat) {
    EXPECT_EQ(ConfigurationName(""), "JQVCONFG");
    EXPECT_EQ(ConfigurationName("MINE"), "MINE");
    EXPECT_EQ(ConfigurationName("../etc/x"), "JQVCONFG");

    // The comparison respects letter case: "dd.mm.yyyy" gets digit 0, not 1.
    struct Case {
        const char* value;
        const char* digit;
    } cases[] = {{"MM-DD-YYYY", "0"}, {"DD.MM.YYYY", "1"}, {"YYYY.MM.DD", "2"},
                 {"dd.mm.yyyy", "0"}, {"YYYY-MM-DD", "0"}, {"", "0"}};
    for (const Case& c : cases) {
        ResetState();
        ApplyDateFormat(c.value);
        EXPECT_EQ(state().Configuration.DateFormatDigit, c.digit) << c.value;
    }
}

}  // namespace
}  // namespace jqv
