// The import run: header identifiers, GEDC with VERS, the question of the line form of column
// 5, the answers to its questions, the short exit and the end sequence, the month table put
// back, the header fields, and a file refused before pass 2 when it does not fit.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomPointerFiles.h"
#include "platform/Text.h"

namespace jqv {
namespace {

using ImportRunTest = testing::GedcomImportFixture;
using testing::TestFamilyFile;
using testing::TestPerson;

constexpr int kEnter = 13;
const std::string kNoTrailer = "No Trailer Record...Continue? (Y/N)";

struct RunCase {
    std::string Name;
    std::string Text;
    int ExistingPersons;
    std::vector<int> Answers;
    std::vector<std::string> Shown;
    std::int16_t Dialect;
    int Created;
};

TEST_F(ImportRunTest, TheRunAsksItsQuestionsAndEndsByTheShortExitOrTheEndSequence) {
    const std::vector<std::string> person = {"0 @I1@ INDI", "1 NAME Ann /Lee/"};
    const std::string noHeader = Lines({"0 @I1@ INDI", "1 NAME Ann /Lee/", "0 TRLR"});
    const RunCase cases[] = {
        {"an identifier decides the dialect, whatever the column",
         FileOf("PAFV21", person),
         0,
         {'1', 'Y', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM025", "GDCMM033", "GDCMM034", "GDCMM035", "GDCMM036"},
         2,
         1},
        {"GEDC with VERS is dialect 1; the VERS line is consumed",
         Lines({"0 HEAD", "1 GEDC", "2 VERS 5.5", "0 @I1@ INDI", "1 NAME Ann /Lee/", "0 TRLR"}),
         0,
         {'5', 'Y', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM025", "GDCMM033", "GDCMM034", "GDCMM035", "GDCMM036"},
         1,
         1},
        {"column 5 without an identifier asks; 4 is dialect 5",
         FileOf("", person),
         0,
         {'5', '4', 'Y', kEnter},
         {"GDCMM005", "GDCMM006", "GDCMM024", "GDCMM025", "GDCMM034", "GDCMM035", "GDCMM036"},
         5,
         1},
        {"without an identifier the column is the dialect",
         FileOf("", person),
         0,
         {'2', 'Y', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM025", "GDCMM033", "GDCMM034", "GDCMM035", "GDCMM036"},
         2,
         1},
        {"a family file with persons is told where the new ones start",
         FileOf("LDSV55", person),
         2,
         {kEnter, '1', 'Y', kEnter},
         {"GDCMM020", "GDCMM005", "GDCMM024", "GDCMM025", "GDCMM033", "GDCMM034", "GDCMM035",
          "GDCMM036"},
         1,
         1},
        {"Esc at GDCMM020 is a short exit", FileOf("LDSV55", person), 2, {27}, {"GDCMM020"}, 0, 0},
        {"a file without a header is read through when asked",
         noHeader,
         0,
         {'1', 'Y', kEnter},
         {"GDCMM005", "GDCMM022", "GDCMM036"},
         0,
         0},
        {"or not read at all", noHeader, 0, {'1', 'N'}, {"GDCMM005", "GDCMM022"}, 0, 0},
        {"declining GDCMM024 ends by the end sequence",
         FileOf("LDSV55", person),
         0,
         {'1', 'N', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM036"},
         1,
         0},
        {"a trailer right after the header is a short exit",
         FileOf("LDSV55", {}),
         0,
         {'1'},
         {"GDCMM005"},
         1,
         0},
        {"a file cut off in the header is a short exit",
         Lines({"0 HEAD", "1 SOUR X"}),
         0,
         {'1'},
         {"GDCMM005"},
         0,
         0},
        {"no trailer after persons asks once",
         FileOf("LDSV55", person, false),
         0,
         {'1', 'Y', 'Y', kEnter},
         {"GDCMM005", "GDCMM024", "GDCMM025", kNoTrailer, "GDCMM033", "GDCMM034", "GDCMM035",
          "GDCMM036"},
         1,
         1},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestFamilyFile layout;
        layout.Persons.resize(static_cast<std::size_t>(c.ExistingPersons), TestPerson{});
        Build(layout);
        const std::vector<std::string> months = {"14", " 0   ", " 1Jän", " 2Feb"};
        state().MonthTable = months;
        state().Gedcom.GedcomDialect = 0;
        Import(c.Text, c.Answers);
        EXPECT_EQ(Ui().ShownCodes(), c.Shown);
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(state().Gedcom.GedcomDialect, c.Dialect);
        EXPECT_EQ(PersonCount(), c.ExistingPersons + c.Created);
        EXPECT_EQ(state().MonthTable, months);
        if (c.Created > 0) {
            EXPECT_EQ(RTrim(Person(c.ExistingPersons + 1).Surname), "Lee");
            EXPECT_EQ(state().Selection.SelectionFlags.size(),
                      static_cast<std::size_t>(c.ExistingPersons + c.Created + 1));
        }
        Ui().Clear();
    }
}

TEST_F(ImportRunTest, TheHeaderFillsTheFieldsOfTheHeaderDialog) {
    ImportWithColumn(Lines({"0 HEAD", "1 SOUR JQV", "1 DEST ANY", "1 NOTE First comment",
                            "2 CONT Second comment", "2 CONT Third comment", "1 CHAR ANSEL",
                            "0 @S1@ SUBM", "1 NAME Ann Lee", "1 ADDR 1 Main St",
                            "2 CONT Springfield", "1 PHON 555-1234", "0 @I1@ INDI", "0 TRLR"}),
                     1);
    const std::vector<std::string>& fields = state().Gedcom.GedcomHeaderFields;
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 1, fields.begin() + 9),
              (std::vector<std::string>{"Ann Lee", "1 Main St", "Springfield", "555-1234", "JQV",
                                        "ANY", "First comment", "Second comment"}));
    EXPECT_EQ(Ui().GetDataAsked(), std::vector<std::string>{"GetGCHdrInfo SHOW"});
    EXPECT_EQ(state().Gedcom.GedcomCounters[11], 1) << "the third comment line is skipped";
}

// Whoever started the import (the headless runner) learns from the run what it skipped.
TEST_F(ImportRunTest, TheRunLeavesTheCountOfTheLinesItSkippedForItsCaller) {
    ImportWithColumn(Lines({"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME Ann /Lee/", "0 TRLR"}),
                     1);
    EXPECT_EQ(state().RunResult.SkippedCount, 0);
    Ui().Clear();
    // The family file holds Ann now: GDCMM020 names the first id of the import.
    Import(Lines({"0 HEAD", "1 NOTE First comment", "2 CONT Second comment", "2 CONT Third comment",
                  "1 CHAR ANSEL", "0 @I1@ INDI", "0 TRLR"}),
           {kEnter, '1', 'Y', kEnter});
    EXPECT_TRUE(Ui().WasShown("GDCMM036"));
    EXPECT_EQ(state().RunResult.SkippedCount, 1);
}

TEST_F(ImportRunTest, AFileOnePersonTooLargeIsRefusedAndTheFamilyFileStaysAsItWas) {
    TestFamilyFile layout;
    layout.Persons.resize(32764, TestPerson{});
    Build(layout);
    const std::vector<std::string> datasets = {"TEST.NAM", "TEST.ADR", "TEST.OTH"};
    std::vector<std::string> before;
    for (const std::string& name : datasets)
        before.push_back(ReadFile(name));
    Import(FileOf("LDSV55", {"0 @I1@ INDI", "0 @I2@ INDI", "0 @I3@ INDI"}),
           {kEnter, '1', 'Y', kEnter, kEnter});
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"GDCMM020", "GDCMM005", "GDCMM024",
                                                           "GDCMM025", "GDCMM071", "GDCMM036"}));
    EXPECT_EQ(state().MessageVars.NVAR[1], 1);
    for (std::size_t i = 0; i < datasets.size(); ++i)
        EXPECT_EQ(ReadFile(datasets[i]), before[i]) << datasets[i];
}

}  // namespace
}  // namespace jqv
