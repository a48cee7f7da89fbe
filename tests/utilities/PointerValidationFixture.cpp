/*
 * Prepares a test folder and the shared state for validation runs, drives the program through its
 * phases and turns the listing it writes back into lines. SetUp installs a dialog that records
 * what the counters panel shows. A test then builds its family file, selects the persons and calls
 * Run or RunSetup, which queue or expect the answers and leave the listing on disk. The line
 * readers take that listing apart afresh at each call, so they tell of the latest run.
 */
#include "PointerValidationFixture.h"

#include "ListingPrinter.h"
#include "SetupOptions.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/UtilityDialog.h"
#include "store/StoreState.h"
#include "utilities/ValidationProgram.h"

namespace jqv::testing {

namespace {

constexpr std::string_view kListing = "LISTING.TXT";

// Cuts at CR LF and trims each piece. A last line without CR LF is kept, and a closing CR LF adds
// no empty line: "a", CR LF, CR LF, "b" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(RTrim(bytes.substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

}  // namespace

TestPerson BornPerson(std::string surname, std::string given, char sex, std::int16_t year,
                      std::int16_t monthDay) {
    // The cast is needed because year + 60 is an int, which a braced initializer will not narrow
    // by itself.
    return {.Surname = std::move(surname),
            .GivenNames = std::move(given),
            .Sex = sex,
            .BirthYear = year,
            .BirthMonthDay = monthDay,
            .DeathYear = static_cast<std::int16_t>(year + 60)};
}

void PointerValidationTest::SetUp() {
    StoreTestEnvironment::SetUp();
    std::filesystem::copy_file(RuntimeFolder() / "JQVRPTS.RDF", Folder() / "JQVRPTS.RDF");
    ReadReportsSection();
    ASSERT_EQ(state().LastStatus, -1);
    SharedState& s = state();
    s.StartupDirectory.clear();
    s.MessageVars.DATE = "15 Jun 2026";
    UseListingFile(kListing);
    s.Setups.CurrentSetup.Name = Fit("FAMILY", 8);
    // Entry 0 is a filler, so CurrentSetupIndex 1 points at FAMILY.
    s.SetupListKeys = {"", Fit("FAMILY", 8)};
    s.ProgramContext.CurrentSetupIndex = 1;
    s.Programs.UtilityProgramCode = "VLDT";
    s.Programs.ReportSetupCode = "PVLD";
    InstallUtilityDialog(
        {nullptr, [this](std::string_view kind, std::int16_t row, std::string_view text) {
             // Row -1 empties the panel and row 99 closes it; another row overwrites its box, so
             // panel_ keeps the last text. panelEnds_ is not emptied here and grows over several
             // runs of one test.
             if (row == -1) {
                 panel_.clear();
                 panelEnds_.push_back("-1");
             } else if (row == 99) {
                 panelEnds_.push_back("99 " + std::string(text));
             } else {
                 panel_[row] = std::string(text);
             }
         }});
}

void PointerValidationTest::TearDown() {
    // The installed callback holds this, so it has to go before the fixture does.
    InstallUtilityDialog({});
    StoreTestEnvironment::TearDown();
}

void PointerValidationTest::SelectAll() {
    const std::int16_t count = Int16At("NAM", field::kHighest);
    // Flags are indexed by person id from 1, hence one more than the count: 4 persons need 5
    // flags. The family file must be built first.
    state().Selection.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    state().Selection.SelectedCount = count;
}

void PointerValidationTest::Run(bool repair) {
    SharedState& s = state();
    Store().NameHeader.PersonCount = Int16At("NAM", field::kHighest);
    RunFileValidationProgram(ProgramPhase::Init);
    // A key left over from before must not reach the Process phase; the answers are queued ahead
    // because that phase takes them while it runs.
    s.AnswerKey = 0;
    Ui().Answer(repair ? 'Y' : 'N');
    Ui().AnswerEnter();
    RunFileValidationProgram(ProgramPhase::Process);
}

void PointerValidationTest::RunSetup(std::string_view setup) {
    SharedState& s = state();
    Store().NameHeader.PersonCount = Int16At("NAM", field::kHighest);
    // The setup code stays changed afterwards, so a later Run in the same test would use this
    // setup too.
    s.Programs.ReportSetupCode = std::string(setup);
    RunFileValidationProgram(ProgramPhase::Init);
    s.AnswerKey = 0;
    RunFileValidationProgram(ProgramPhase::Process);
}

void PointerValidationTest::SetOptions(
    std::string_view setup, const std::vector<std::pair<std::string, std::int16_t>>& options) {
    SetSetupOptions(Folder() / "JQVRPTS.RDF", setup, options);
}

std::string PointerValidationTest::Listing() const {
    return ReadFile(kListing);
}

std::vector<std::string> PointerValidationTest::ListingLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(Listing()))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> PointerValidationTest::ErrorLines() const {
    std::vector<std::string> all = ListingLines();
    std::vector<std::string> errors;
    bool inside = false;
    for (const std::string& line : all) {
        if (line.rfind("Count  Errors by Kind", 0) == 0) break;
        // The heading's rule is indented by two blanks and is skipped, while lines such as "-----
        // Misc record 1" start at the margin and are kept. The flag is set after this check, so
        // the heading itself stays out.
        if (inside && line.rfind("  -----", 0) != 0) errors.push_back(line);
        if (line.rfind("   ID  Error", 0) == 0) inside = true;
    }
    return errors;
}

std::vector<std::string> PointerValidationTest::SummaryLines() const {
    std::vector<std::string> all = ListingLines();
    std::vector<std::string> summary;
    bool inside = false;
    for (const std::string& line : all) {
        // Leaves out the rule under the heading and the page's closing line with the report title.
        if (inside && line.rfind("-----", 0) != 0 &&
            line.find("Pointer Validation") == std::string::npos)
            summary.push_back(line);
        if (line.rfind("Count  Errors by Kind", 0) == 0) inside = true;
    }
    return summary;
}

}  // namespace jqv::testing
