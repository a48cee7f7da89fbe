/*
 * Runs data validation from opening the report to the closing statistics. StartRun opens the
 * files, sizes the run's tables, reads the checks and prints the headings. RunPrePass then
 * collects birth years and sex codes without regard to the selection, because relatives are looked
 * up whether selected or not, and RunMainPass hands each selected person to CheckPersonData.
 * DataRun carries what the passes share, while the error counts live in the shared validation
 * state. RunProgress records what was opened, so that EndRun can finish after a full run, an Esc
 * or a failure.
 */
#include "utilities/DataValidation.h"

#include <string>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/UtilityDialog.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "utilities/DataValidationRun.h"
#include "utilities/FamilyFileSizes.h"
#include "utilities/PointerRun.h"
#include "utilities/SexCodeFile.h"
#include "utilities/ValidationErrors.h"
#include "utilities/ValidationListing.h"
#include "utilities/ValidationState.h"

namespace jqv {

namespace {

constexpr std::string_view kPanel = "DATVLDT";
constexpr std::int16_t kProcessedRow = 11;
// Slot 0 counts the persons in error, slots 1 to 11 the error kinds and slot 12 the total, which
// makes 13.
constexpr std::size_t kCounterSlots = 13;
constexpr std::size_t kCategorySlots = 10;
constexpr std::size_t kTotalSlot = 12;
constexpr std::size_t kPersonsInErrorSlot = 0;
constexpr std::size_t kShortestLine = 100;
constexpr std::size_t kCountWidth = 6;
constexpr std::size_t kLastErrorWord = 11;
constexpr std::int16_t kOptionOn = 1;

// How far a run got: its output open, its work file created.
struct RunProgress {
    bool OutputOpen = false;
    bool SexCodeFileUsed = false;
    bool Ended = false;  // an early end: no summary
};

// Any value but 1 counts as off.
bool On(std::string_view option) {
    return GetReportOption(option) == kOptionOn;
}

void SetSelector(char selector) {
    state().ReportOutput.HeadingSelector.assign(1, selector);
}

void PrintTitles(char selector) {
    SetSelector(selector);
    PrintTitleBlock();
}

// The blanks overwrite the buffer in place, so the line keeps its length and nothing of the
// previous line remains.
void OutputBlankLine() {
    std::string& line = ReportRun().LineBuffer;
    std::fill(line.begin(), line.end(), ' ');
    OutputReportLine();
}

// The text of a report word followed by a blank, empty when the report has none.
std::string Word(std::string_view name) {
    const std::int16_t cell = FindReportText(name);
    return cell == 0 ? std::string() : ReportTextAt(cell) + " ";
}

// Both loops start at 1 so that the indexes match RT1 to RT7 and DT1 to DT4; entry 0 stays empty.
void LoadWords(DataRun& run) {
    for (std::size_t k = 1; k < run.KindWords.size(); ++k)
        run.KindWords[k] = Word("RT" + Decimal(static_cast<int>(k)));
    run.AddressWord = Word("ADDRESS");
    for (std::size_t d = 1; d < run.DateWords.size(); ++d)
        run.DateWords[d] = Word("DT" + Decimal(static_cast<int>(d)));
}

// A missing or empty table entry gives the fallback; of a longer code only the first character
// counts.
char GenderCode(std::size_t entry, char fallback) {
    const std::vector<std::string>& codes = state().Tables.GenderCodes;
    return entry < codes.size() && !codes[entry].empty() ? codes[entry][0] : fallback;
}

// The sex codes are taken first, since the father and mother words are formatted from them.
void TakeParentWords(DataRun& run) {
    run.Male = GenderCode(1, 'M');
    run.Female = GenderCode(2, 'F');
    run.ThirdSex = GenderCode(3, 'U');
    const std::vector<std::string>& words = state().RelationWords;
    run.FatherWord = FormatRelationshipName("L", std::string(1, run.Male), -1, -1, words);
    run.MotherWord = FormatRelationshipName("L", std::string(1, run.Female), -1, -1, words);
}

// The headings: the page with selector "0", the titles "W", those of each check that is on, a
// blank line and the column titles "X".
void PrintHeadings(const DataChecks& c) {
    SetSelector('0');
    StartReportPage();
    PrintTitles('W');
    if (c.PersonDates || c.FamilyDates || c.AddressDates || c.RecordDates) PrintTitles('1');
    const std::pair<bool, char> plain[] = {{c.OtherParentCheck(), '6'}, {c.BlankMarriages, '7'},
                                           {c.FatherSurnames, '8'},     {c.SexCodes, '9'},
                                           {c.ParentSexes, 'A'},        {c.SpouseSexes, 'B'}};
    if (c.Ages) {
        // Number slots 1 and 2 are reused by the titles below, so each limit is set right before
        // its own title is printed.
        SetNvar(1, c.HighestAge);
        PrintTitles('2');
    }
    if (c.MarriageAges) {
        SetNvar(1, c.LowestMarriageAge);
        SetNvar(2, c.HighestMarriageAge);
        PrintTitles('3');
    }
    if (c.SpouseAgeGaps) {
        SetNvar(1, c.LargestAgeGap);
        PrintTitles('4');
    }
    if (c.ParentAges) {
        SetNvar(1, c.LowestParentAge);
        SetNvar(2, c.HighestParentAge);
        PrintTitles('5');
    }
    // Printed after the titles with limits, so that the selectors come out in the order 1 to 9, A,
    // B.
    for (const auto& [on, selector] : plain)
        if (on) PrintTitles(selector);
    OutputBlankLine();
    PrintTitles('X');
}

// The birth year of every person, and the sex bytes into JQ$VDTMP when a sex check needs them.
void RunPrePass(DataRun& run, RunProgress& progress) {
    // Sized even when no check needs the years, so that a lookup of any id up to P finds 0, an
    // unknown year.
    run.BirthYears.assign(static_cast<std::size_t>(run.P) + 1, 0);
    if (!run.Checks.NeedsBirthYears()) return;
    if (run.Checks.NeedsSexCodes()) {
        // Set before the file is created, so that EndRun also asks for its deletion when the
        // creation fails.
        progress.SexCodeFileUsed = true;
        try {
            CreateSexCodeFile();
        } catch (const RunTimeError& e) {
            ShowErrorMessage("XXXXM097", e.Number(), e.Line());
            progress.Ended = true;
            return;
        }
        run.SexCodeFileOpen = true;
    }
    ShowMessage("VLDTM018");
    std::string sexes;
    if (run.SexCodeFileOpen) sexes.assign(static_cast<std::size_t>(run.P), ' ');
    for (std::int32_t id = 1; id <= run.P; ++id) {
        // An unreadable person keeps birth year 0 and a blank sex code, and the positions of the
        // others don't shift.
        if (!ReadPersonRecord(static_cast<RecordNumber>(id))) continue;
        const PersonRecord& person = Store().CurrentPerson;
        run.BirthYears[static_cast<std::size_t>(id)] = person.BirthYear;
        // Ids start at 1 and string positions at 0: the code of person 5 goes to position 4.
        if (run.SexCodeFileOpen) sexes[static_cast<std::size_t>(id - 1)] = person.Sex;
    }
    if (run.SexCodeFileOpen) WriteSexCodes(sexes);
    CloseMessageWindow();
}

// Ids beyond the end of the flags count as not selected.
bool Selected(std::int32_t id) {
    const std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
    return static_cast<std::size_t>(id) < flags.size() && flags[static_cast<std::size_t>(id)] != 0;
}

void RunMainPass(DataRun& run) {
    ValidationState& v = Validation();
    for (std::int32_t id = 1; id <= run.P; ++id) {
        if (!Selected(id)) continue;
        ++run.Processed;
        ShowUtilityCount(kPanel, kProcessedRow, run.Processed);
        // Set before the checks, which report their errors without passing the id.
        v.ErrorIdText = ErrorIdColumn(id);
        // Esc leaves before this person is checked, although the count shown already includes it.
        // EndRun then skips the summary.
        if (AnsweredEsc()) return;
        CheckPersonData(run, id);
    }
}

// Steps 2 to 5 of the start; false for an early end.
bool StartRun(DataRun& run, RunProgress& progress) {
    // Each opening step reports through LastStatus, where -1 means success, and the next one is
    // tried only after that.
    SharedState& s = state();
    BeginReport("DVLD");
    if (s.LastStatus != -1) return false;
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    OpenValidationListing(kShortestLine);
    if (s.LastStatus != -1) return false;
    // From here on EndRun must also end the listing; the returns above leave it out.
    progress.OutputOpen = true;
    const FamilyFileSizes sizes = TakeFamilyFileSizes();
    run.P = sizes.P;
    run.A = sizes.A;
    run.M = sizes.M;
    run.PersonWalks.Size(run.P);
    run.MiscWalks.Size(run.M);
    run.AddressWalks.Size(run.A);
    ValidationState& v = Validation();
    // One entry more than there are persons, so that ids index it directly. Entry 0 is the one
    // EndRun tests for the result.
    v.ErrorCountById.assign(static_cast<std::size_t>(run.P) + 1, 0);
    v.ErrorCounters.assign(kCounterSlots, 0);
    v.DataCategoryCounters.assign(kCategorySlots, 0);
    v.LastErrorPersonId = 0;
    LoadWords(run);
    // Must come before PrintHeadings, which prints a title only for a check that is on.
    run.Checks = ReadDataChecks();
    TakeParentWords(run);
    run.CurrentYear = Now().year;
    PrintHeadings(run.Checks);
    return !AnsweredEsc();
}

void WriteSummary() {
    const std::vector<std::int16_t>& counters = Validation().ErrorCounters;
    const std::int16_t total = CounterAt(counters, kTotalSlot);
    const std::int16_t persons = CounterAt(counters, kPersonsInErrorSlot);
    if (total > 0) {
        SetNvar(1, total);
        SetNvar(2, persons);
        ShowMessage("VLDTM019");
        // Esc at the totals message leaves before any summary line is printed.
        if (AnsweredEsc()) return;
    }
    OutputBlankLine();
    SetNvar(1, total);
    SetNvar(2, persons);
    PrintTitles('Y');
    // Without errors the totals line is still printed, but not the lines by error kind.
    if (total <= 0) return;
    OutputBlankLine();
    PrintTitles('Z');
    WriteErrorKindLines(counters, 1, kLastErrorWord, kCountWidth);
}

// Called however the run went. The summary needs an open listing and a run that neither ended
// early nor was left with Esc; closing the family file and showing the statistics depend on
// neither.
void EndRun(const RunProgress& progress) {
    if (progress.OutputOpen) {
        if (!progress.Ended && !AnsweredEsc()) WriteSummary();
        EndValidationListing();
    }
    CloseFamilyFile();
    ShowMessage("");
    if (progress.SexCodeFileUsed) DeleteSexCodeFile();
    const std::vector<std::int16_t>& errors = Validation().ErrorCountById;
    const bool result = !errors.empty() && errors[0] >= 1;
    ShowUtilityStats(kPanel, 99, result ? "DataErrs" : "");
}

}  // namespace

DataChecks ReadDataChecks() {
    DataChecks c;
    c.PersonDates = On("CKND");
    c.FamilyDates = On("CKMD");
    c.AddressDates = On("CKAD");
    c.RecordDates = On("CKOD");
    c.Ages = On("CKAG");
    // With CKAG off, the three fields below stay false whatever the setup holds for them.
    if (c.Ages) {
        c.MarriageAges = On("CKMA");
        c.SpouseAgeGaps = On("CKSA");
        c.ParentAges = On("CKAB");
    }
    // The estimates of birth years are read and change nothing.
    if (On("ESBY")) {
        GetReportOption("ESMA");
        GetReportOption("ESPA");
    }
    // Kept as a number because both 1 and 4 switch the check on, with different strictness.
    c.OtherParent = GetReportOption("CKUP");
    c.BlankMarriages = On("CKBM");
    c.FatherSurnames = On("CKFS");
    if (c.FatherSurnames) c.SoundexSurnames = On("CKSN");
    c.SexCodes = On("CKSX");
    if (c.SexCodes) {
        c.ParentSexes = On("CKPS");
        c.SpouseSexes = On("CKSS");
    }
    // The limits are read whether or not their checks are on.
    c.HighestAge = GetReportOption("HIAG");
    c.LargestAgeGap = GetReportOption("MDIF");
    c.LowestMarriageAge = GetReportOption("LOMA");
    c.HighestMarriageAge = GetReportOption("HIMA");
    c.LowestParentAge = GetReportOption("LOAB");
    c.HighestParentAge = GetReportOption("HIAB");
    return c;
}

void RunDataValidation() {
    SharedState& s = state();
    DataRun run;
    RunProgress progress;
    ShowUtilityStats(kPanel, -1, "");
    s.MessageVars.SUBJECT = RTrim(s.Setups.CurrentSetup.Name);
    try {
        if (StartRun(run, progress)) {
            RunPrePass(run, progress);
            if (!progress.Ended) RunMainPass(run);
        } else {
            // A failed opening and an Esc at the headings both count as an early end.
            progress.Ended = true;
        }
    } catch (const RunTimeError& e) {
        // A run-time error from the start or either pass ends up here, so EndRun still gets its
        // turn.
        ShowErrorMessage("VLDTM027", e.Number(), e.Line());
        progress.Ended = true;
    }
    EndRun(progress);
}

}  // namespace jqv
