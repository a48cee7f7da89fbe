#include "exchange/GedcomImport.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomImportBlock.h"
#include "exchange/GedcomImportCharacters.h"
#include "exchange/GedcomImportFamilies.h"
#include "exchange/GedcomImportHeader.h"
#include "exchange/GedcomImportLinks.h"
#include "exchange/GedcomImportPass1.h"
#include "exchange/GedcomImportPersons.h"
#include "exchange/GedcomImportRun.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomLineTape.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/UtilityDialog.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kMonthEntries = 14;
constexpr std::string_view kEnglishMonths =
    " 0    1JAN 2FEB 3MAR 4APR 5MAY 6JUN 7JUL 8AUG 9SEP10OCT11NOV12DEC13???";
constexpr std::size_t kMonthEntryWidth = 5;
constexpr std::size_t kValueWidth = 100;
constexpr std::int16_t kPersonCounter = 1;
constexpr std::int16_t kFamilyCounter = 3;
constexpr std::int16_t kSkippedCounter = 11;
constexpr std::int32_t kLargestPersonId = 32766;
constexpr std::string_view kNoTrailerPrompt = "No Trailer Record...Continue? (Y/N)";

// How a run ends: the short exit before anything is written, or the end sequence.
enum class Way { Short, End };

bool Failed() {
    return state().LastStatus != -1 || GedcomEscAnswered();
}

void ReadOptions() {
    GedcomModuleState& g = Gedcom();
    g.GedcomOptionBits = 0;
    for (int bit = 0; bit <= 9; ++bit) {
        if (GetReportOption("GD0" + std::to_string(bit)) == 1)
            g.GedcomOptionBits = static_cast<std::int16_t>(g.GedcomOptionBits | 1 << bit);
    }
}

void LookUpWord(std::string_view name, std::string& word) {
    const std::int16_t cell = FindReportText(name);
    const std::string text = RTrim(ReportTextAt(cell));
    if (cell != 0 && !text.empty()) word = text;
}

void LookUpWords(GedcomImportWords& words) {
    LookUpWord("SEENOTES", words.SeeNotes);
    LookUpWord("BORN", words.Born);
    LookUpWord("MARRIED", words.Married);
    LookUpWord("DIED", words.Died);
    LookUpWord("PARNTREC", words.ParentRecord);
}

// The person count and formats of the family file as its own headers hold them.
void TakeFamilyFileFormats(GedcomImportRun& run) {
    const StoreState& store = Store();
    run.ImportBase = static_cast<std::int16_t>(DecodeRecordNumber(store.NameHeader.PersonCount));
    run.LongPlaceNames = store.LongPlaceNames != 0;
    run.LongAddresses = (store.AddressHeader.Version & 1) != 0;
}

// Opens the family file only to read its headers.
bool ReadFamilyFileBase(GedcomImportRun& run) {
    OpenFamilyFile(FamilyFileMode::Read);
    if (state().LastStatus != -1) return false;
    TakeFamilyFileFormats(run);
    CloseFamilyFile();
    return true;
}

// The room the family file has left for new misc or address records.
std::int32_t RoomLeft(const DatasetHeader& header) {
    return kLargestRecordNumber - DecodeRecordNumber(header.HighestRecord) +
           std::max<std::int32_t>(header.FreeCount, 0);
}

bool Refuse(std::string_view code, std::int32_t over) {
    state().MessageVars.NVAR[1] = over;
    ShowMessage(code);
    return false;
}

// After pass 1: the persons and records pass 2 may create must fit the family file.
bool ImportFits(const GedcomImportRun& run) {
    const StoreState& store = Store();
    const std::int32_t persons = run.ImportBase + run.PersonsNumbered;
    if (persons > kLargestPersonId) return Refuse("GDCMM071", persons - kLargestPersonId);
    const std::int32_t misc = run.MiscRecordsNeeded - RoomLeft(store.MiscHeader);
    if (misc > 0) return Refuse("GDCMM072", misc);
    const std::int32_t addresses = run.AddressRecordsNeeded - RoomLeft(store.AddressHeader);
    if (addresses > 0) return Refuse("GDCMM073", addresses);
    return true;
}

// The INDI or FAM record of the line just read. When a dataset fills within it, the run keeps
// where it stopped, and whether the record itself was made (it is then not whole).
void ImportRecord(GedcomImportRun& run) {
    const GedcomModuleState& g = Gedcom();
    const bool person = GedcomTagIs(kGedcomIndiSlot);
    const std::int32_t line = g.GedcomLineCount;
    const std::int16_t counter = person ? kPersonCounter : kFamilyCounter;
    const std::int32_t made = g.GedcomCounters[counter];
    if (person)
        ImportGedcomIndividual(run);
    else
        ImportGedcomFamily(run);
    if (g.GedcomFullDataset != 0 && run.StoppedAtLine == 0) {
        run.Stopped = true;
        run.StoppedAtLine = line;
        run.StoppedInsideRecord = g.GedcomCounters[counter] > made;
    }
}

// A level-0 line that meant to start a person or a family and cannot: its cross-reference has
// no closing "@" (the tag went into it), or the INDI or FAM line has no cross-reference.
void LogBrokenRecordLine(GedcomImportRun& run) {
    const GedcomModuleState& g = Gedcom();
    const bool record = GedcomTagIs(kGedcomIndiSlot) || GedcomTagIs(kGedcomFamSlot);
    if (!g.GedcomLineXrefText.empty() && GedcomLineTagView().empty())
        LogGedcomRecordSkipped(run, "SKIPXREF");
    else if (g.GedcomLineXrefText.empty() && record)
        LogGedcomRecordSkipped(run, "SKIPNOID");
}

// A level-0 NOTE record whose text the notes pointing at it took.
bool TakenNoteRecord(const GedcomImportRun& run) {
    const GedcomModuleState& g = Gedcom();
    return g.GedcomLineLevel == 0 && GedcomNoteStartTag() &&
           run.NoteRecordsTaken.count(std::string(g.GedcomLineXrefText)) != 0;
}

// A submitter or submission record: it tells who sent the file, as the header does, and holds
// nothing the family file keeps.
bool SubmitterRecord() {
    const GedcomModuleState& g = Gedcom();
    if (g.GedcomLineLevel != 0) return false;
    const std::string_view tag = GedcomLineTagView();
    return tag == "SUBM" || tag == "SUBN";
}

// Reads over the lines of the record whose first line was just read, up to the next line of
// level 0, each with the fate: held (a NOTE record whose text the notes took) or passed over.
void PassOverRecord(GedcomImportRun& run, void (*fate)()) {
    const GedcomModuleState& g = Gedcom();
    fate();
    while (NextGedcomImportLine(run) && g.GedcomLineLevel != 0 && !GedcomTagIs(kGedcomTrailerSlot))
        fate();
}

// Pass 2: every INDI record becomes a person and every FAM record a family record; every
// other line is skipped, but for those of the submitter and of the NOTE records that notes
// took.
void RunPass2(GedcomImportRun& run) {
    GedcomModuleState& g = Gedcom();
    StartGedcomLineAccount();
    while (GedcomLinesLeft(run) && !GedcomTagIs(kGedcomTrailerSlot)) {
        if (g.GedcomLineLevel == 0 && !g.GedcomLineXrefText.empty() &&
            (GedcomTagIs(kGedcomIndiSlot) || GedcomTagIs(kGedcomFamSlot))) {
            ImportRecord(run);
            continue;
        }
        if (TakenNoteRecord(run)) {
            PassOverRecord(run, HoldGedcomLine);
            continue;
        }
        if (SubmitterRecord()) {
            PassOverRecord(run, PassOverGedcomLine);
            continue;
        }
        if (g.GedcomLineLevel == 0) {
            // A record of another kind belongs to no person or family of the listing.
            SetCurrentGedcomRecords({});
            LogBrokenRecordLine(run);
        }
        SkipGedcomLine();
        NextGedcomImportLine(run);
    }
    if (GedcomLinesLeft(run) && GedcomTagIs(kGedcomTrailerSlot)) PassOverGedcomLine();
    ListGedcomLineCharacters();
    ListUnaccountedGedcomLines();
}

// The header's counts in the INDI and FAM rows; the rows then count the records read.
void ShowHeaderCounts(const GedcomImportRun& run) {
    GedcomModuleState& g = Gedcom();
    ShowUtilityStats("GEDCOM", -1, "");
    if (run.HeaderIndividuals <= 0) return;
    const std::int16_t indi = g.GedcomIndiCount;
    const std::int16_t fam = g.GedcomFamCount;
    g.GedcomIndiCount = run.HeaderIndividuals;
    g.GedcomFamCount = run.HeaderFamilies;
    ShowGedcomTotals();
    g.GedcomIndiCount = indi;
    g.GedcomFamCount = fam;
}

// The questions after the header; Way::End when the user declines the import.
std::optional<Way> AskAfterHeader(GedcomImportRun& run) {
    GedcomModuleState& g = Gedcom();
    GetGCHdrInfo(g.GedcomHeaderFields, "SHOW");
    ShowMessage("GDCMM024");
    // The header has been read: it leaves the screen to the import's own questions.
    UnloadGetData();
    if (AnsweredNo() || GedcomEscAnswered()) return Way::End;
    const bool ownPlaceRule = g.GedcomDialect >= 1 && g.GedcomDialect <= 3;
    if (!run.LongPlaceNames && ownPlaceRule && GedcomImportOption(8)) {
        ShowMessage("GDCMM023");
        if (GedcomEscAnswered()) return Way::Short;
        run.LongPlacesToNotes = AnsweredYes();
    }
    return std::nullopt;
}

// A dataset filled in pass 2: the listing and a message name where the import stopped and the
// persons and families it did not make; they count among the records not imported.
void ReportStop(GedcomImportRun& run) {
    SharedState& s = state();
    const GedcomModuleState& g = Gedcom();
    const std::int32_t persons = run.PersonsNumbered - g.GedcomCounters[kPersonCounter];
    const std::int32_t families =
        GedcomImportOption(2) ? run.FamiliesNumbered - g.GedcomCounters[kFamilyCounter] : 0;
    run.RecordsSkipped +=
        std::max(persons, 0) + std::max(families, 0) + (run.StoppedInsideRecord ? 1 : 0);
    LogGedcomImportText("FULLSTOP");
    const std::int16_t dataset = g.GedcomFullDataset;
    s.MessageVars.MVAR = dataset >= 1 && dataset <= 3
                             ? RTrim(s.Setups.FileNameTable[static_cast<std::size_t>(dataset)])
                             : std::string();
    s.MessageVars.NVAR[1] = std::max(persons, 0);
    s.MessageVars.NVAR[2] = std::max(families, 0);
    s.MessageVars.NVAR[3] = run.StoppedAtLine;
    ShowMessage("GDCMM082");
}

// The passes, from the header on.
Way RunPasses(GedcomImportRun& run) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    g.GedcomUnmappedCount = 0;  // counted once: in the header and in pass 2
    // Pass 2 is given the lines pass 1 reads, from its first record line on.
    StartGedcomLineRecording();
    if (!ReadGedcomImportHeader(run)) return Way::Short;
    const std::int32_t unmappedInHeader = g.GedcomUnmappedCount;
    ShowHeaderCounts(run);
    if (!DecideGedcomDialect()) return Way::Short;
    SetGedcomImportMonthTable();
    if (const std::optional<Way> way = AskAfterHeader(run)) return *way;
    g.GedcomLogSkipped = -1;
    if (!gedcomReport().Open()) return Way::Short;
    NameGedcomFileInHeadings();

    ShowMessage("GDCMM025");
    s.AnswerText.clear();
    run.PassesStarted = true;
    RunGedcomPass1(run);
    StopGedcomLineRecording();
    run.Numbered = true;
    run.Pass1LineCount = g.GedcomLineCount;
    if (GedcomEscAnswered()) return Way::End;
    if (!ImportFits(run)) {
        run.Refused = true;
        return Way::End;
    }

    OpenGedcomFile(Quietly(TransferFileMode::Read));
    if (s.LastStatus != -1) return Way::End;
    SeekGedcomFile(run.RestartPosition);
    g.GedcomLineCount = run.RestartLineCount;
    StartGedcomLineReplay();
    ReadGedcomLine();
    if (s.LastStatus != -1) return Way::End;
    run.LinesAtRefresh = g.GedcomLineCount;
    g.GedcomUnmappedCount = unmappedInHeader;
    RunPass2(run);
    LinkGedcomFamilyEvents(run);
    ShowGedcomTotals();
    if (run.Stopped) ReportStop(run);
    const bool persons = g.GedcomCounters[kPersonCounter] > 0;
    if (persons && !run.Cancelled && !run.Stopped && !GedcomTagIs(kGedcomTrailerSlot))
        ShowMessage(kNoTrailerPrompt);
    if (persons && !run.Cancelled) RunGedcomLinkPasses(run);
    return Way::End;
}

Way Run(GedcomImportRun& run) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    OpenGedcomFile(TransferFileMode::Read);
    if (Failed()) return Way::Short;
    if (!ReadFamilyFileBase(run)) return Way::Short;
    g.GedcomCounters.fill(0);
    g.GedcomHeaderFields.assign(11, std::string());
    if (!gedcomReport().Begin("GDIM")) return Way::Short;
    LookUpWords(run.Words);
    ReadOptions();
    if (run.ImportBase > 0) {
        s.MessageVars.NVAR[1] = run.ImportBase + 1;
        ShowMessage("GDCMM020");
        if (GedcomEscAnswered()) return Way::Short;
    }
    LoadGedcomTagTable(GedcomTagUse::Import);
    if (Failed()) return Way::Short;
    g.GedcomTagWidth = g.GedcomTagTable[kGedcomFillerSlot].size();
    g.GedcomValueWidth = kValueWidth;
    g.GedcomPointerSuffix = " ";
    g.GedcomDialect = 0;
    OpenFamilyFile(FamilyFileMode::Write);
    if (s.LastStatus != -1) return Way::Short;
    TakeFamilyFileFormats(run);

    OpenGedcomFile(Quietly(TransferFileMode::Read));
    if (Failed()) return Way::Short;
    if (const std::string unknown = NameGedcomCharacterSet(); !unknown.empty()) {
        s.MessageVars.MVAR = unknown;
        ShowMessage("GDCMM080");
        if (GedcomEscAnswered()) return Way::Short;
    }
    OpenGedcomFile(Quietly(TransferFileMode::Read));
    if (Failed()) return Way::Short;
    ControlGedcomPointerFiles(PointerFilesControl::Open);
    if (s.LastStatus != -1) return Way::Short;
    ReadGedcomLine();
    if (s.LastStatus != -1) return Way::Short;
    if (g.GedcomLineLevel == 0 && GedcomTagIs(GedcomSlot("H000"))) return RunPasses(run);
    ShowMessage("GDCMM022");
    if (!AnsweredYes()) return Way::Short;
    run.PassesStarted = true;
    RunPass2(run);
    return Way::End;
}

void RestoreMonthTable(const GedcomImportRun& run) {
    state().MonthTable = run.SavedMonthTable;
}

void ShortExit(const GedcomImportRun& run) {
    CloseMessageWindow();
    Store().FamilyFileChanged = 0;
    CloseFamilyFile();
    ShowUtilityStats("GEDCOM", 99, "");
    RestoreMonthTable(run);
}

// The pointer work files stay in the work path after the run.
void SavePointerFiles() {
    try {
        SaveGedcomPointerFiles();
    } catch (const RunTimeError& e) {
        ShowErrorMessage("GDCMM037", e.Number(), Gedcom().GedcomLineCount);
    }
}

void ShowFinishedMessage(const GedcomImportRun& run) {
    SharedState& s = state();
    if (run.RecordsSkipped > 0) {
        s.MessageVars.NVAR[1] = run.RecordsSkipped;
        ShowMessage("GDCMM081");
    } else {
        ShowMessage("GDCMM036");
    }
}

void EndSequence(const GedcomImportRun& run) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    const bool logged = g.GedcomCounters[kSkippedCounter] > 0 || run.RecordsSkipped > 0;
    if (logged && g.GedcomLogSkipped != 0) {
        WriteGedcomEntryCounts();
        gedcomReport().End();
    }
    if (run.PassesStarted) SavePointerFiles();
    const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
    CloseFamilyFile();
    if (g.GedcomCounters[kPersonCounter] > 0)
        s.Selection.SelectionFlags.resize(static_cast<std::size_t>(persons) + 1, 0);
    RestoreMonthTable(run);
    if (g.GedcomLineCount < run.Pass1LineCount) {
        g.GedcomLineCount = run.Pass1LineCount;
        ShowGedcomTotals();
    }
    if (g.GedcomUnmappedCount > 0) {
        s.MessageVars.NVAR[1] = g.GedcomUnmappedCount;
        ShowMessage("GDCMM070");
    }
    // A refused file has had its message, which says that nothing was imported: the run does
    // not go on to say it finished.
    if (!run.Refused) ShowFinishedMessage(run);
    CloseMessageWindow();
    ShowUtilityStats("GEDCOM", 99, "");
}

}  // namespace

void SetGedcomImportMonthTable() {
    SharedState& s = state();
    std::vector<std::string>& table = s.MonthTable;
    if (table.size() < kMonthEntries + 1) table.resize(kMonthEntries + 1, std::string());
    const bool keep = Gedcom().GedcomTableDialect > 3 && GedcomImportOption(0);
    for (std::size_t e = 1; e <= kMonthEntries; ++e) {
        if (!keep)
            table[e] =
                std::string(kEnglishMonths.substr((e - 1) * kMonthEntryWidth, kMonthEntryWidth));
        table[e] = Fit(TranslateToUpper(table[e]), kMonthEntryWidth);
    }
}

void ImportGedcomFile() {
    GedcomModuleState& g = Gedcom();
    GedcomImportRun run;
    run.SavedMonthTable = state().MonthTable;
    g.GedcomUnmappedCount = 0;
    g.GedcomFullDataset = 0;
    g.GedcomLogSkipped = 0;
    SetCurrentGedcomRecords({});
    StartGedcomEntryCounts();
    KeepGedcomLogTexts(true);
    Way way = Way::Short;
    try {
        way = Run(run);
    } catch (const RunTimeError& e) {
        ShowGedcomTotals();
        ShowErrorMessage("GDCMM037", e.Number(), g.GedcomLineCount);
        way = run.PassesStarted ? Way::End : Way::Short;
    }
    if (way == Way::Short)
        ShortExit(run);
    else
        EndSequence(run);
    ReleaseGedcomLineTape();
    KeepGedcomLogTexts(false);
    // Whoever started the run learns what it could not take over: the lines it skipped, the
    // links it cut and the records it left out.
    ProgramRunResult& result = state().RunResult;
    result.SkippedCount = run.Refused ? 0 : g.GedcomCounters[kSkippedCounter] + run.RecordsSkipped;
    result.NothingDone = run.Refused ? "nothing was imported" : "";
}

}  // namespace jqv
