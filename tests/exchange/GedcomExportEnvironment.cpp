/*
 * Runs the GEDCOM export and import through RunGedcomProgram, with all answers queued before the
 * run starts. A test first calls Build, which writes the family file and fills the selection in
 * the shared state, then one of the export calls, which return what the run wrote to the test
 * folder. ImportIntoNewFile feeds such bytes back into a second family file and leaves that one
 * current and selected, so an export after it shows the round trip.
 */
#include "exchange/GedcomExportEnvironment.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/GedcomProgram.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "store/FamilyFile.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv::testing {

void GedcomExportEnvironment::SetUp() {
    GedcomTestEnvironment::SetUp();
    // A fixed time keeps what the export takes from the clock the same on each run, which a
    // byte-for-byte comparison needs.
    FixClock(ClockReading{2024, 3, 5, 10, 30, 0});
    UseFamilyFileNames("TEST");
    state().Setups.TransferFilePath.clear();
    state().Setups.WorkFilePath.clear();
}

void GedcomExportEnvironment::TearDown() {
    FixClock(std::nullopt);
    GedcomTestEnvironment::TearDown();
}

// The ids in unselected must be distinct and lie between 1 and the number of persons, as they
// index the flags and their number is taken off the count. A failed ASSERT leaves only this
// helper, not the test.
void GedcomExportEnvironment::Build(const TestFamilyFile& layout,
                                    const std::vector<int>& unselected) {
    ASSERT_TRUE(BuildFamilyFile(layout));
    SharedState& s = state();
    const std::size_t count = layout.Persons.size();
    // The flags are indexed by person id, so slot 0 belongs to nobody and stays 0. Nine persons
    // with {4} left out give ten slots and a count of 8.
    s.Selection.SelectionFlags.assign(count + 1, 1);
    s.Selection.SelectionFlags[0] = 0;
    for (int id : unselected)
        s.Selection.SelectionFlags[static_cast<std::size_t>(id)] = 0;
    s.Selection.SelectedCount = static_cast<std::int32_t>(count - unselected.size());
}

std::string GedcomExportEnvironment::ExportInColumn(int column) {
    ExportAnswers answers;
    answers.Column = column;
    answers.LineForm = 4;
    // Without an old file, the bytes returned can only come from this run.
    std::filesystem::remove(Folder() / answers.File);
    return Export(answers);
}

// The answers must be queued in the order the program asks its questions.
std::string GedcomExportEnvironment::Export(const ExportAnswers& answers) {
    Ui().Answer(answers.Order);
    for (char key : answers.AfterOrder)
        Ui().Answer(key);
    Ui().Answer(static_cast<char>('0' + answers.Column));
    // Queued for column 5 only; elsewhere it would answer the next question instead and put the
    // script out of step.
    if (answers.Column == 5) Ui().Answer(static_cast<char>('0' + answers.LineForm));
    Ui().Answer(answers.MixedCase ? 'Y' : 'N');
    Ui().AnswerGetData(answers.Header);
    Choose(answers.File);
    Ui().AnswerEnter();  // the end of the export
    state().Programs.ReportSetupCode = "GDEX";
    RunGedcomProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    return ReadFile(answers.File);
}

std::vector<std::string> GedcomExportEnvironment::ExportLines(const ExportAnswers& answers) {
    return SplitLines(Export(answers));
}

void GedcomExportEnvironment::ImportIntoNewFile(const TestFamilyFile& formats,
                                                const std::string& bytes, int column, int lineForm,
                                                int laterQuestions) {
    TestFamilyFile empty;
    empty.LongPlaceNames = formats.LongPlaceNames;
    empty.LongAddresses = formats.LongAddresses;
    empty.Name = "BACK";
    UseFamilyFileNames(empty.Name);
    ASSERT_TRUE(BuildFamilyFile(empty));
    WriteFile("IN.GED", bytes);
    Choose("IN.GED");
    Ui().Answer(static_cast<char>('0' + column));
    if (lineForm != 0) Ui().Answer(static_cast<char>('0' + lineForm));
    Ui().Answer('Y');
    // Runs once more than laterQuestions, since the end of the import takes an Enter too: 0 gives
    // one, 2 gives three.
    for (int n = 0; n <= laterQuestions; ++n)
        Ui().AnswerEnter();
    state().Programs.ReportSetupCode = "GDIM";
    LoadReportDefinitions("GDIM");
    RunGedcomProgram(ProgramPhase::Process);
    // With later questions the number is only an upper limit, so answers may be left over.
    if (laterQuestions == 0) {
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
    OpenFamilyFile(FamilyFileMode::Read);
    const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
    CloseFamilyFile();
    // A negative count would turn into a huge size in the cast, hence the floor of 0.
    SelectAll(static_cast<std::size_t>(std::max(persons, 0)));
    std::filesystem::remove(Folder() / "OUT.GED");
    Ui().Clear();
}

void GedcomExportEnvironment::SelectAll(std::size_t persons) {
    SharedState& s = state();
    s.Selection.SelectionFlags.assign(persons + 1, 1);
    s.Selection.SelectionFlags[0] = 0;
    s.Selection.SelectedCount = static_cast<std::int32_t>(persons);
}

// A CR LF at the very end adds no empty line, but an empty line between two others is kept. Text
// after the last CR LF still counts as a line.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(at));
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string StoredNote(int id) {
    StoreState& store = Store();
    OpenFamilyFile(FamilyFileMode::Read);
    EXPECT_TRUE(ReadPersonRecord(static_cast<RecordNumber>(id)));
    std::string text;
    RecordNumber next = store.CurrentPerson.NotesHead;
    // The limit of 100 records ends the walk if the chain runs in a circle.
    for (int guard = 0; next != 0 && guard < 100; ++guard) {
        EXPECT_TRUE(ReadMiscRecord(next));
        // Each piece is padded to its stored width, so blanks at its end survive the join; only
        // the end of the whole note is trimmed.
        text += Fit(store.CurrentNoteLine.Text, kNoteTextWidth);
        next = store.CurrentNoteLine.Next;
    }
    CloseFamilyFile();
    return RTrim(text);
}

}  // namespace jqv::testing
