/*
 * Runs a pointer validation from its prompts to its closing message. ValidatePointers asks whether
 * to go on and whether to repair, StartRun opens what the run needs, RunPhases examines the
 * selected persons and then the whole file, and EndRun sums up and closes. PointerRun carries the
 * sizes, switches and marks between the steps, while error counts sit in Validation() and records
 * in Store(). An Esc in AnswerKey stops the work between persons or phases and suppresses the
 * summary.
 */
#include "utilities/PointerValidation.h"

#include <algorithm>
#include <numeric>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/UtilityDialog.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "utilities/FamilyFileSizes.h"
#include "utilities/OwnerMarkerFile.h"
#include "utilities/PointerRun.h"
#include "utilities/ValidationErrors.h"
#include "utilities/ValidationListing.h"
#include "utilities/ValidationState.h"

namespace jqv {

namespace {

constexpr std::string_view kPanel = "PTRVLDT";
constexpr std::int16_t kExaminedRow = 11;
constexpr std::size_t kCounterSlots = 21;
// The slot of ErrorCounters from which the summary takes the total.
constexpr std::size_t kTotalSlot = 12;
constexpr std::size_t kShortestLine = 100;
constexpr std::size_t kCountWidth = 5;
constexpr std::size_t kSetupNameWidth = 8;
constexpr std::int32_t kUnknownHighestAge = 9999;
constexpr std::int16_t kNoLineYet = -1;

// How a run ended: its report begun, its output open.
struct RunProgress {
    bool ReportBegun = false;
    bool OutputOpen = false;
    // Lets EndRun delete the marker file only if it was opened; a run-time error clears it again.
    bool MarkerFileOpen = false;
    bool Failed = false;  // a run-time error ended it
};

std::int32_t CountSelected(std::int32_t personCount) {
    const std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
    std::int32_t counted = 0;
    // Slot 0 belongs to no person. With 10 persons and 8 flags, ids 1 to 7 are looked at and the
    // rest count as unselected, as in Selected; with no flags the limit is -1 and nothing is
    // counted.
    const std::int32_t last =
        std::min<std::int32_t>(personCount, static_cast<std::int32_t>(flags.size()) - 1);
    for (std::int32_t id = 1; id <= last; ++id)
        if (flags[static_cast<std::size_t>(id)] != 0) ++counted;
    return counted;
}

bool Selected(std::int32_t id) {
    const std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
    return static_cast<std::size_t>(id) < flags.size() && flags[static_cast<std::size_t>(id)] != 0;
}

// RT01 to RT10, each followed by a blank.
void LoadRecordTypeWords(PointerRun& run) {
    for (std::size_t i = 1; i <= 10; ++i) {
        const std::string name = std::string(i < 10 ? "RT0" : "RT") + Decimal(static_cast<int>(i));
        // Cell 0 means the text was not found, which leaves an empty word.
        const std::int16_t cell = FindReportText(name);
        run.RecordTypeWords[i] = cell == 0 ? std::string() : ReportTextAt(cell) + " ";
    }
}

void ReadAgeOptions(PointerRun& run) {
    SharedState& s = state();
    const std::int16_t check = GetReportOption("CKDD");
    // FoundFlag tells of the latest GetReportOption call, so it must be read before HIAG is looked
    // up.
    run.AgeCheck = s.FoundFlag != 0 && check == 1;
    if (!run.AgeCheck) return;
    const std::int16_t highest = GetReportOption("HIAG");
    run.HighestAge = s.FoundFlag != 0 ? highest : kUnknownHighestAge;
}

void TakeSizes(PointerRun& run) {
    const FamilyFileSizes sizes = TakeFamilyFileSizes();
    run.P = sizes.P;
    run.A = sizes.A;
    run.M = sizes.M;
    // Each array has one slot more than its count, so a record number is its own index: with P = 3
    // the slots are 0 to 3.
    run.ParentLinkMarks.assign(static_cast<std::size_t>(run.P) + 1, 0);
    run.AddressMarks.assign(static_cast<std::size_t>(run.A) + 1, 0);
    run.PersonWalk.assign(static_cast<std::size_t>(run.P) + 1, 0);
    run.MiscWalk.assign(static_cast<std::size_t>(run.M) + 1, 0);
    run.DisputedMisc.assign(static_cast<std::size_t>(run.M) + 1, false);
    run.DisputedAddresses.assign(static_cast<std::size_t>(run.A) + 1, false);
    // These counts live outside the run and must be reset. Slot 0 of ErrorCountById holds the
    // number of persons in error, not a person's count.
    ValidationState& v = Validation();
    v.ErrorCounters.assign(kCounterSlots, 0);
    v.ErrorCountById.assign(static_cast<std::size_t>(run.P) + 1, 0);
}

// Steps 4 to 9 of the start: the report, the family file, the marks, the output and the first
// page. False when one of them failed.
bool StartRun(PointerRun& run, RunProgress& progress) {
    SharedState& s = state();
    // Each step leaves -1 in LastStatus when it succeeds. The flags in progress are set as soon as
    // a step is done, so that EndRun can close a start that stopped halfway.
    BeginReport("PVLD");
    if (s.LastStatus != -1) return false;
    progress.ReportBegun = true;
    OpenFamilyFile(run.Repair ? FamilyFileMode::Validate : FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    TakeSizes(run);
    std::int16_t unused = 0;
    // Comes after TakeSizes because it needs the highest misc record number.
    AccessOwnerMarkerFile(OwnerMarkerAccess::Open, run.M, unused);
    if (s.LastStatus != -1) return false;
    progress.MarkerFileOpen = true;
    run.CurrentYear = Now().year;
    ReadAgeOptions(run);
    // No line has been listed yet: the first line shows its ID column, "-----" included.
    Validation().LastErrorPersonId = kNoLineYet;
    Validation().ErrorIdText = std::string(5, ' ');
    OpenValidationListing(kShortestLine);
    if (s.LastStatus != -1) return false;
    progress.OutputOpen = true;
    ShowMessage("VLDTM003");
    LoadRecordTypeWords(run);
    s.ReportOutput.HeadingSelector.assign(1, ' ');
    StartReportPage();
    s.ReportOutput.HeadingSelector.assign(1, 'E');
    PrintTitleBlock();
    return true;
}

void CheckPerson(PointerRun& run, std::int32_t id) {
    ++run.PersonsBegun;
    ShowUtilityCount(kPanel, kExaminedRow, run.PersonsBegun);
    Validation().ErrorPersonId = static_cast<std::int16_t>(id);
    Validation().ErrorIdText = ErrorIdColumn(id);
    Store().PersonLinksChanged = 0;
    run.ExaminedId = id;
    run.Examined = LoadPerson(id);
    // A reference, not a copy: each check sees what earlier ones corrected, and the heads passed
    // below are read only when their walk begins.
    PersonRecord& self = run.Examined;
    CheckPersonRecord(run, id, self);
    WalkChildChain(run, id, self);
    CheckBirthAndDeathYears(run, id, self);
    WalkPersonPlaceChain(run, id, self);
    WalkNotesChain(run, ChainOwner{kOwnerPerson, id}, self.NotesHead);
    WalkAddressChain(run, ChainOwner{kOwnerPerson, id}, self.AddressHead);
    WalkFamilyChain(run, id, self);
    WalkEventAndItemChains(run, id, self);
    // Writes back the record as read again from the store, not self, and WritePerson then
    // refreshes the run's copy. ExaminedId must still be set for that.
    if (run.Repair && Store().PersonLinksChanged != 0) WritePerson(run, id, LoadPerson(id));
    // No person has id 0, so from here OwnerHeadField reads every person afresh instead of using
    // this copy.
    run.ExaminedId = 0;
}

void RunPhases(PointerRun& run) {
    for (std::int32_t id = 1; id <= run.P; ++id) {
        if (!Selected(id)) continue;
        if (AnsweredEsc()) return;
        CheckPerson(run, id);
    }
    // With a partial selection, records owned by unselected persons were never reached and would
    // look unreferenced, so the whole-file phases are left out.
    if (!run.AllPersonsSelected) return;
    // The order matters: lost records are rejoined to their owners before the checks for
    // unreferenced ones.
    const std::pair<const char*, void (*)(PointerRun&)> phases[] = {
        {"VLDTM004", &CheckParentLinks},          {nullptr, &RejoinLostRecords},
        {nullptr, &CheckAncestorLoops},           {nullptr, &CheckAddressFreeChain},
        {nullptr, &CheckUnreferencedAddresses},   {nullptr, &CheckMiscFreeChain},
        {nullptr, &CheckUnreferencedMiscRecords},
    };
    for (const auto& [message, phase] : phases) {
        if (AnsweredEsc()) return;
        if (message != nullptr) ShowMessage(message);
        phase(run);
    }
}

void WriteSummary() {
    SharedState& s = state();
    const std::vector<std::int16_t>& counters = Validation().ErrorCounters;
    std::string& line = ReportRun().LineBuffer;
    // Blanks the line without changing its length, which puts an empty line before the summary.
    std::fill(line.begin(), line.end(), ' ');
    OutputReportLine();
    s.ReportOutput.HeadingSelector.assign(1, 'T');
    PrintTitleBlock();
    WriteErrorKindLines(counters, 1, 9, kCountWidth);
    const std::int16_t total = FindReportText("ETOT");
    if (total != 0)
        WriteCountLine(kCountWidth, CounterAt(counters, kTotalSlot), ReportTextAt(total));
    const std::vector<std::int16_t>& byId = Validation().ErrorCountById;
    // Slot 0 is the number of persons in error, so the sum below starts at slot 1. Counts of 2, 3,
    // 0, 1 mean 4 errors in 2 persons.
    const std::int16_t inError = byId.empty() ? 0 : byId[0];
    if (inError > 0) {
        // The errors charged to the persons, duplicate references among them, so that a person
        // in error never has 0 of them.
        const std::int32_t personErrors =
            std::accumulate(byId.begin() + 1, byId.end(), std::int32_t{0});
        SetNvar(1, personErrors);
        SetNvar(2, inError);
        ShowMessage("VLDTM019");
    } else if (CounterAt(counters, kTotalSlot) > 0) {
        // Reached when errors were counted but none was charged to a person.
        SetNvar(1, CounterAt(counters, kTotalSlot));
        ShowMessage("VLDTM020");
    } else {
        ShowMessage("No Errors Found...");
    }
}

void EndRun(const PointerRun& run, const RunProgress& progress) {
    if (progress.OutputOpen) {
        if (!AnsweredEsc()) WriteSummary();
        EndValidationListing();
        // Must come before the file is closed. Esc is tested again because WriteSummary shows
        // messages after the first test.
        if (run.Repair && state().FamilyFileOpen != 0 && !AnsweredEsc())
            Store().FamilyFileChanged = -1;
    }
    CloseFamilyFile();
    std::int16_t unused = 0;
    if (progress.MarkerFileOpen) AccessOwnerMarkerFile(OwnerMarkerAccess::Delete, 0, unused);
    const std::vector<std::int16_t>& errors = Validation().ErrorCountById;
    // Errors charged to no person do not give "PtrErrs"; neither does a run that ended in a
    // run-time error.
    const bool result = !progress.Failed && !errors.empty() && errors[0] > 0;
    ShowUtilityStats(kPanel, 99, result ? "PtrErrs" : "");
    CloseMessageWindow();
    Validation().RepairDeclined = false;
}

}  // namespace

void ValidatePointers() {
    SharedState& s = state();
    PointerRun run;
    RunProgress progress;
    const std::int32_t personCount =
        std::clamp<std::int32_t>(Store().NameHeader.PersonCount, 0, kMaxPersonCount);
    const std::int32_t selected = CountSelected(personCount);
    // With no persons at all, 0 equals 0, so the run counts as complete and the whole-file phases
    // still take place.
    run.AllPersonsSelected = selected == personCount;
    // Only an Esc at the run's own prompts ends it: an Esc another window left in AnswerKey
    // is no answer to them.
    bool declined = false;
    if (!run.AllPersonsSelected) {
        SetNvar(1, selected);
        SetNvar(2, personCount);
        ShowMessage("Checking [NVAR1] of [NVAR2] records...");
        declined = AnsweredEsc();
    }
    bool started = false;
    if (!declined) {
        ShowMessage("VLDTM002");
        started = !AnsweredEsc();
        // One prompt gives both answers: Esc cancels, Yes repairs, and any other answer checks
        // without writing.
        run.Repair = AnsweredYes();
    }
    Validation().RepairDeclined = !run.Repair;
    if (!started) {
        // This path never reaches EndRun, so it closes the family file and ends the statistics
        // itself.
        CloseFamilyFile();
        ShowUtilityStats(kPanel, 99, "");
        return;
    }
    ShowUtilityStats(kPanel, -1, "");
    s.MessageVars.SUBJECT = Fit(s.Setups.CurrentSetup.Name, kSetupNameWidth);
    try {
        // When StartRun fails the phases are skipped, but EndRun below still closes what was
        // opened.
        if (StartRun(run, progress)) RunPhases(run);
    } catch (const MarkerFileFailed&) {
        // XXXXM097 was shown; the run ends without its summary.
        s.AnswerKey = kEscKey;
    } catch (const RunTimeError& e) {
        ShowErrorMessage("VLDTM027", e.Number(), e.Line());
        // Makes EndRun skip the summary and leave FamilyFileChanged unset.
        s.AnswerKey = kEscKey;
        progress.MarkerFileOpen = false;
        progress.Failed = true;
    }
    EndRun(run, progress);
}

}  // namespace jqv
