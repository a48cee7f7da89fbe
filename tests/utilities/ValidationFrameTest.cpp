// The frame every validation run shares: the error lines with their ID blocks and counting, the
// program entry, the owner-marker work file, and the ends of a run (Esc, a partial selection, a
// damaged dataset).

#include <gtest/gtest.h>

#include <algorithm>

#include "PointerValidationFixture.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportState.h"
#include "reportkit/UtilityDialog.h"
#include "store/StoreState.h"
#include "utilities/OwnerMarkerFile.h"
#include "utilities/ValidationErrors.h"
#include "utilities/ValidationListing.h"
#include "utilities/ValidationProgram.h"
#include "utilities/ValidationState.h"

namespace jqv {
namespace {

using Lines = std::vector<std::string>;
using testing::PointerValidationTest;
namespace f = testing::field;

testing::TestFamilyFile ThreeGenerations() {
    return {.Persons = {{.Surname = "OLD",
                         .GivenNames = "Adam",
                         .Sex = 'M',
                         .BirthYear = 1850,
                         .DeathYear = 1920},
                        {.Surname = "OLD",
                         .GivenNames = "Eve",
                         .Sex = 'F',
                         .BirthYear = 1852,
                         .DeathYear = 1930},
                        {.Surname = "OLD",
                         .GivenNames = "Cain",
                         .Sex = 'M',
                         .BirthYear = 1880,
                         .DeathYear = 1950}},
            .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3}}}};
}

class FrameTest : public PointerValidationTest {
protected:
    // Begins the report PVLD and opens its output, as a run does before its first check.
    void BeginListing() {
        RunFileValidationProgram(ProgramPhase::Init);
        BeginReport("PVLD");
        ASSERT_EQ(state().LastStatus, -1);
        OpenValidationListing(0);
        ASSERT_EQ(state().LastStatus, -1);
        ValidationState& v = Validation();
        v.ErrorCountById.assign(20, 0);
        v.ErrorCounters.assign(21, 0);
        v.DataCategoryCounters.assign(10, 0);
        v.LastErrorPersonId = 0;
        ReportRun().LineBuffer.resize(100, ' ');
    }
    Lines EndListing() {
        EndValidationListing();
        return ListingLines();
    }
};

// The error lines of a sequence of errors: the persons 12, 12, 12, 15, 12 and then two errors
// of no person, in pointer and in data validation.
struct SequenceCase {
    const char* Name;
    bool Pointer;
    std::int16_t PersonsInError;  // entry 0 afterwards
};

class ErrorSequenceTest : public FrameTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ErrorSequenceTest, PrintsEachPersonsErrorsAsABlock) {
    Build(ThreeGenerations());
    BeginListing();
    SharedState& s = state();
    ValidationState& v = Validation();
    const std::int16_t ids[] = {12, 12, 12, 15, 12, 0, 0};
    const std::int16_t errors[] = {7, 13, 70, 4, 5, 62, 63};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        s.MessageVars.NVAR[1] = 100 + static_cast<int>(i);
        const std::int16_t category = errors[i] == 63 ? 0 : 1;
        if (GetParam().Pointer) {
            v.ErrorPersonId = ids[i];
            ReportPointerError(category, errors[i]);
        } else {
            v.ErrorIdText = ids[i] == 0 ? "-----" : ErrorIdColumn(ids[i]);
            ReportDataError(category, errors[i]);
        }
    }
    const Lines lines = EndListing();
    ASSERT_GE(lines.size(), 8u);
    const Lines body(lines.begin() + 1, lines.begin() + 8);
    EXPECT_EQ(body,
              (Lines{"   12  Next sibling through the mother 100 is not in the file: link cleared",
                     "       Error Message EM13 Not Found", "       NUL character in the name",
                     "   15  Father 103 is not in the file: link cleared",
                     "   12  First child 104 is not in the file: link cleared",
                     "-----  Address record 105 (type 0, owner 0, kind 0) is not referenced",
                     "       106 address records are not referenced"}));
    EXPECT_EQ(v.ErrorCountById[12], 4);
    EXPECT_EQ(v.ErrorCountById[15], 1);
    EXPECT_EQ(v.ErrorCountById[0], GetParam().PersonsInError);
    if (GetParam().Pointer) {
        EXPECT_EQ(v.ErrorCounters[1], 6);
        EXPECT_EQ(v.ErrorCounters[0], 1);  // the category-0 note
        EXPECT_EQ(v.ErrorCounters[12], 6);
        EXPECT_EQ(panel_[1], "6");
        EXPECT_EQ(panel_[10], "6");
        EXPECT_EQ(panel_[12], "3");
    } else {
        EXPECT_EQ(v.ErrorCounters[12], 6);
        EXPECT_EQ(v.ErrorCounters[0], 4);  // the changes of the ID column
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, ErrorSequenceTest,
                         ::testing::Values(SequenceCase{"Pointer", true, 3},
                                           SequenceCase{"Data", false, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FrameTest, AnEmptyFamilyFileIsNotValidated) {
    Build({});
    Store().NameHeader.PersonCount = 0;
    Ui().AnswerEnter();
    RunFileValidationProgram(ProgramPhase::Process);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"VLDTM015"}));
    EXPECT_TRUE(panelEnds_.empty());
}

TEST_F(FrameTest, ListingTheProgramDiscardsTheLastResult) {
    Build(ThreeGenerations());
    Validation().ErrorCountById.assign(4, 3);
    std::vector<std::string> shown;
    InstallUtilityDialog(
        {[&shown](const std::vector<std::string>& codes) { shown = codes; }, nullptr});
    RunFileValidationProgram(ProgramPhase::Print);
    EXPECT_EQ(Validation().ErrorCountById, (std::vector<std::int16_t>{0, 0}));
    EXPECT_EQ(shown, (std::vector<std::string>{"PVLD"}));
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVVLDT");
}

TEST_F(FrameTest, TheMarkerFileOfAnEmptyMiscDatasetHoldsOneBlock) {
    std::int16_t mark = 0;
    AccessOwnerMarkerFile(OwnerMarkerAccess::Open, 0, mark);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(ReadFile("JQ$PTCK3"), std::string(200, '\0'));
    mark = -2;
    AccessOwnerMarkerFile(OwnerMarkerAccess::Put, 100, mark);
    AccessOwnerMarkerFile(OwnerMarkerAccess::Open, 101, mark);
    EXPECT_EQ(ReadFile("JQ$PTCK3"), std::string(400, '\0'));
    mark = 1089;
    AccessOwnerMarkerFile(OwnerMarkerAccess::Put, 3, mark);
    EXPECT_EQ(ReadFile("JQ$PTCK3").substr(4, 2), "\x41\x04");
    mark = 0;
    AccessOwnerMarkerFile(OwnerMarkerAccess::Get, 3, mark);
    EXPECT_EQ(mark, 1089);
    AccessOwnerMarkerFile(OwnerMarkerAccess::Delete, 0, mark);
    EXPECT_FALSE(FileExists("JQ$PTCK3"));
    EXPECT_TRUE(Ui().ShownCodes().empty());
}

TEST_F(FrameTest, AMarkerFileThatCannotBeMadeEndsTheRun) {
    Build(ThreeGenerations());
    SelectAll();
    std::filesystem::create_directory(Folder() / "JQ$PTCK3");
    Run(false);
    EXPECT_TRUE(Ui().WasShown("XXXXM097"));
    EXPECT_FALSE(Ui().WasShown("VLDTM003"));
    EXPECT_EQ(panelEnds_, (Lines{"-1", "99 "}));
}

TEST_F(FrameTest, AShortMiscDatasetEndsTheRunWithItsError) {
    Build(ThreeGenerations());
    SelectAll();
    const std::string oth = Dataset("OTH");
    WriteFile("TEST.OTH", oth.substr(0, oth.size() - 20));
    Run(false);
    EXPECT_TRUE(Ui().WasShown("VLDTM027"));
    EXPECT_EQ(state().MessageVars.NVAR[1], err::kInvalidFileFormat);
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_EQ(panelEnds_, (Lines{"-1", "99 "}));
    EXPECT_FALSE(Ui().WasShown("No Errors Found..."));
}

// A header whose count the dataset's length contradicts, or a person count below 0: the file is
// damaged, and a run on it would take records in use for unreferenced ones and links into them
// for links out of range. The run ends at once, with repair or without, and changes nothing.
struct DamagedHeaderCase {
    const char* Name;
    const char* Extension;
    std::int16_t HighestRecord;
};

class DamagedHeaderTest : public FrameTest,
                          public ::testing::WithParamInterface<DamagedHeaderCase> {};

TEST_P(DamagedHeaderTest, EndsTheRunBeforeAnyCheck) {
    Build(ThreeGenerations());  // 3 persons, 1 misc record, no address record
    PatchInt16(GetParam().Extension, f::kHighest, GetParam().HighestRecord);
    SelectAll();  // as many persons as the name header counts
    const std::string files = Dataset("NAM") + Dataset("ADR") + Dataset("OTH");
    for (const bool repair : {true, false}) {
        Ui().Clear();
        panelEnds_.clear();
        Run(repair);
        const auto shown = std::find_if(Ui().Shown().begin(), Ui().Shown().end(),
                                        [](const auto& m) { return m.code == "VLDTM027"; });
        ASSERT_NE(shown, Ui().Shown().end());
        EXPECT_EQ(shown->text,
                  "Damaged file: a header miscounts its records (Error 321, Line 0) During "
                  "Validation...The Run Is Ended");
        EXPECT_FALSE(Ui().WasShown("VLDTM003"));
        EXPECT_FALSE(Ui().WasShown("VLDTM008"));
        EXPECT_EQ(Dataset("NAM") + Dataset("ADR") + Dataset("OTH"), files);
        EXPECT_EQ(state().FamilyFileOpen, 0);
        EXPECT_EQ(panelEnds_, (Lines{"-1", "99 "}));
        EXPECT_FALSE(FileExists("JQ$PTCK3"));
    }
    // Data validation reads the same sizes and ends the same way.
    Ui().Clear();
    Ui().AnswerEnter();
    RunSetup("DVLD");
    EXPECT_TRUE(Ui().WasShown("VLDTM027"));
    EXPECT_FALSE(Ui().WasShown("VLDTM019"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

const DamagedHeaderCase kDamagedHeaderCases[] = {
    {"NegativePersonCount", "NAM", -1},
    {"MorePersonsThanRecords", "NAM", 4},
    {"MoreAddressesThanRecords", "ADR", 2},
};

INSTANTIATE_TEST_SUITE_P(Headers, DamagedHeaderTest, ::testing::ValuesIn(kDamagedHeaderCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A header that counts fewer records than its dataset holds: the family file opens with the
// count of the size. A repair run offers to write that count; declined, the run ends and
// changes nothing, accepted, the count is written and the run goes on. A run without repair
// goes on with the size's count and changes nothing.
TEST_F(FrameTest, AHeaderCountingFewerRecordsThanItsDatasetHoldsIsOfferedItsCount) {
    const struct {
        const char* Extension;
        std::int16_t Counted;
    } headers[] = {{"NAM", 2}, {"OTH", 0}};
    const struct {
        const char* Case;
        bool Repair;
        char CountAnswer;  // 0: no question
        bool Ends;
        bool Written;
    } cases[] = {
        {"repair, count declined", true, 'N', true, false},
        {"repair, count accepted", true, 'Y', false, true},
        {"no repair", false, 0, false, false},
    };
    for (const auto& h : headers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(h.Extension) + ", " + c.Case);
            Build(ThreeGenerations());  // 3 persons, 1 misc record, no address record
            const std::int16_t held = Int16At(h.Extension, f::kHighest);
            PatchInt16(h.Extension, f::kHighest, h.Counted);
            SelectAll();
            const std::string files = Dataset("NAM") + Dataset("ADR") + Dataset("OTH");
            Ui().Clear();
            // The messages the run ends with; a literal text (No Errors Found...) has no code.
            for (const char* acknowledged : {"XXXXM075", "VLDTM027", "VLDTM019", "VLDTM020", ""})
                Ui().AnswerEachTime(acknowledged, 13);
            Store().NameHeader.PersonCount = Int16At("NAM", f::kHighest);
            RunFileValidationProgram(ProgramPhase::Init);
            state().AnswerKey = 0;
            Ui().Answer(c.Repair ? 'Y' : 'N');
            if (c.CountAnswer != 0) Ui().Answer(c.CountAnswer);
            RunFileValidationProgram(ProgramPhase::Process);
            EXPECT_TRUE(Ui().AllAnswersUsed());
            EXPECT_TRUE(Ui().WasShown("XXXXM075"));
            EXPECT_EQ(Ui().WasShown("VLDTM031"), c.CountAnswer != 0);
            EXPECT_EQ(Ui().WasShown("VLDTM027"), c.Ends);
            EXPECT_EQ(Ui().WasShown("VLDTM003"), !c.Ends);
            EXPECT_EQ(Int16At(h.Extension, f::kHighest), c.Written ? held : h.Counted);
            if (!c.Repair || c.Ends) {
                EXPECT_EQ(Dataset("NAM") + Dataset("ADR") + Dataset("OTH"), files);
            }
        }
    }
}

TEST_F(FrameTest, EscAtTheRepairQuestionEndsBeforeTheReport) {
    Build(ThreeGenerations());
    SelectAll();
    Store().NameHeader.PersonCount = 3;
    RunFileValidationProgram(ProgramPhase::Init);
    Ui().AnswerEsc();
    RunFileValidationProgram(ProgramPhase::Process);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"VLDTM002"}));
    EXPECT_EQ(panelEnds_, (Lines{"99 "}));
    EXPECT_FALSE(FileExists("PVLD.TXT"));
}

TEST_F(FrameTest, APartialSelectionChecksOnlyTheSelectedPersons) {
    Build(ThreeGenerations());
    PatchInt16("NAM", 1 * 100 + f::kFather, 900);  // not selected
    PatchInt16("NAM", 3 * 100 + f::kFather, 800);  // selected
    PatchInt16("OTH", f::kFreeCount, 7);           // a whole-file error
    SharedState& s = state();
    s.Selection.SelectionFlags = {0, 0, 0, 2};
    s.Selection.SelectedCount = 3;  // a stale count: the flags decide
    Store().NameHeader.PersonCount = 3;
    RunFileValidationProgram(ProgramPhase::Init);
    Ui().AnswerEnter();  // "Checking 1 of 3 records..."
    Ui().Answer('N');
    Ui().AnswerEnter();
    RunFileValidationProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().WasShown("Checking 1 of 3 records..."));
    // Person 1 is not examined, and no whole-file phase runs.
    EXPECT_EQ(ErrorLines(), (Lines{"    3  Father 800 is not in the file: link would be cleared"}));
    EXPECT_EQ(Validation().ErrorCountById, (std::vector<std::int16_t>{1, 0, 0, 1}));
}

TEST_F(FrameTest, EscAtAPageWaitEndsTheRunWithoutItsSummary) {
    Build(ThreeGenerations());
    SelectAll();
    for (int id = 1; id <= 3; ++id) {
        PatchInt16("NAM", id * 100 + f::kBirthYear, -1);
        PatchInt16("NAM", id * 100 + 44, -1);
    }
    PrinterSetup& p = Reports().CurrentPrinterSetup;
    p.FormLength = 100;  // 6 lines: the heading, the titles and three error lines to a page
    p.TopMargin = 0;
    p.BottomMargin = 0;
    p.SetupOptions = kSetupSingleSide | kSetupPageWait;
    Store().NameHeader.PersonCount = 3;
    RunFileValidationProgram(ProgramPhase::Init);
    Ui().Answer('N');
    Ui().AnswerEsc();    // the first page wait
    Ui().AnswerEnter();  // the report's cancel message
    RunFileValidationProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().WasShown("XXXXM018"));
    EXPECT_FALSE(Ui().WasShown("No Errors Found..."));
    EXPECT_FALSE(Ui().WasShown("VLDTM019"));
    EXPECT_FALSE(FileExists("JQ$PTCK3"));
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_LT(Validation().ErrorCountById[0], 3);
}

}  // namespace
}  // namespace jqv
