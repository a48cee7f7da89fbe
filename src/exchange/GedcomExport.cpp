#include "exchange/GedcomExport.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/ProgramRunScope.h"
#include "core/SharedState.h"
#include "exchange/GedcomExportNumbering.h"
#include "exchange/GedcomExportRecords.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexState.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/UtilityDialog.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kMonthEntries = 14;  // MonthTable entries 1 to 14: months 0 to 13
constexpr std::string_view kMonthNames =
    " 0    1Jan 2Feb 3Mar 4Apr 5May 6Jun 7Jul 8Aug 9Sep10Oct11Nov12Dec13???";
constexpr std::string_view kCapitalMonthNames =
    " 0    1JAN 2FEB 3MAR 4APR 5MAY 6JUN 7JUL 8AUG 9SEP10OCT11NOV12DEC13???";
constexpr std::int32_t kRefreshLines = 200;
// More questions than anyone answers wrongly in a row; a script that never answers ends.
constexpr int kMaxQuestions = 1000;

void ReadOptions(GedcomExportRun& run) {
    run.GedcomOptionBits = 0;
    for (int n = 0; n <= 9; ++n) {
        const std::string code = "GD0" + std::to_string(n);
        if (GetReportOption(code) == 1) run.GedcomOptionBits |= static_cast<std::int16_t>(1 << n);
    }
}

// Step 6: the run's own copy of the selection, every selected person not yet ordered (-1).
void CopySelection(GedcomExportRun& run) {
    const SharedState& s = state();
    const std::vector<std::int16_t>& flags = s.Selection.SelectionFlags;
    run.PersonCount = DecodeRecordNumber(Store().NameHeader.PersonCount);
    run.Sequence.assign(static_cast<std::size_t>(run.PersonCount) + 1, 0);
    run.HighestSelectedId = 0;
    for (std::int32_t id = 1; id <= run.PersonCount; ++id) {
        if (static_cast<std::size_t>(id) < flags.size() && flags[id] != 0) {
            run.Sequence[static_cast<std::size_t>(id)] = -1;
            run.HighestSelectedId = id;
        }
    }
    ShowUtilityStats("GEDCOM", -1, "0");
}

std::int16_t& Flag(GedcomExportRun& run, std::int32_t id) {
    return run.Sequence[static_cast<std::size_t>(id)];
}

// Order 2: the selected persons of the relationship work file in its order, then the other
// selected persons in id order.
bool OrderByWorkFile(GedcomExportRun& run) {
    SharedState& s = state();
    std::int16_t kind = 0;
    OpenRelationshipWorkFile(WorkFileMode::Read, kind);
    if (s.LastStatus != -1) return false;
    std::vector<std::int16_t>& list = Index().PersonList;
    run.PersonListCount = 0;
    ShowMessage("XXXXM064");
    std::int16_t recordKind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, recordKind, position);
    while (recordKind >= 1 && recordKind <= 8) {
        const std::int32_t id = RelationshipWork().CurrentDescendantRecord.PersonId;
        if (id > 0 && id <= run.PersonCount && Flag(run, id) < 0 &&
            run.PersonListCount < run.PersonCount) {
            list[static_cast<std::size_t>(++run.PersonListCount)] = static_cast<std::int16_t>(id);
            Flag(run, id) = 1;
        }
        ReadRelationshipWorkRecord(WorkRecordRequest::WorkRecord, recordKind, position);
    }
    CloseChannel(kWorkFileChannel);
    for (std::int32_t id = 1; id <= run.HighestSelectedId; ++id) {
        if (Flag(run, id) < 0 && run.PersonListCount < run.PersonCount)
            list[static_cast<std::size_t>(++run.PersonListCount)] = static_cast<std::int16_t>(id);
        else if (Flag(run, id) == 1)
            Flag(run, id) = -1;
    }
    ShowMessage("");
    return true;
}

bool OrderByIndex(GedcomExportRun& run) {
    SharedState& s = state();
    OpenIndexFile(IndexFileMode::Read);
    if (s.LastStatus != -1) return false;
    const std::int32_t listed = static_cast<std::int32_t>(Index().PersonList.size()) - 1;
    run.PersonListCount = std::clamp<std::int32_t>(Index().IndexHeader.PersonCount, 0, listed);
    return true;
}

// Step 7: asks for the person order until one can be read; false on Esc.
bool ChoosePersonOrder(GedcomExportRun& run) {
    SharedState& s = state();
    for (int question = 0; question < kMaxQuestions; ++question) {
        ShowMessage("GDCMM004");
        if (AnsweredEscKeyOrText()) return false;
        const std::string answer = s.AnswerText.substr(0, 1);
        if (answer < "1" || answer > "3") {
            SoundAlert(0);
            continue;
        }
        std::vector<std::int16_t>& list = Index().PersonList;
        list.assign(static_cast<std::size_t>(run.PersonCount) + 1, 0);
        if (answer == "1") {
            for (std::int32_t id = 1; id <= run.PersonCount; ++id)
                list[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(id);
            run.PersonListCount = run.PersonCount;
            return true;
        }
        if (answer == "2" ? OrderByWorkFile(run) : OrderByIndex(run)) return true;
    }
    return false;
}

// Step 8: sequence numbers in the person order; a selected person the order lacks is left out.
void NumberPersons(GedcomExportRun& run) {
    std::vector<std::int16_t>& list = Index().PersonList;
    run.GedcomPersonSequence = 0;
    for (std::int32_t i = 1; i <= run.PersonListCount; ++i) {
        const std::int32_t id = list[static_cast<std::size_t>(i)];
        if (id >= 1 && id <= run.PersonCount && Flag(run, id) < 0)
            Flag(run, id) = static_cast<std::int16_t>(++run.GedcomPersonSequence);
    }
    list.resize(static_cast<std::size_t>(run.PersonListCount) + 1);
    for (std::int32_t id = 1; id <= run.HighestSelectedId; ++id)
        if (Flag(run, id) < 0) Flag(run, id) = 0;
}

// Step 9: the tag column, and for column 5 the line form.
bool SettleDialect() {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    LoadGedcomTagTable(GedcomTagUse::Export);
    if (s.LastStatus != -1) return false;
    g.GedcomDialect = g.GedcomTableDialect;
    if (g.GedcomTableDialect == 5) {
        ShowMessage("GDCMM006");
        if (AnsweredEsc()) return false;
        const std::int64_t form = Val(s.AnswerText);
        g.GedcomDialect = form >= 1 && form <= 3   ? static_cast<std::int16_t>(form)
                          : form == 4 || form == 5 ? 5
                                                   : 1;
    }
    if (g.GedcomDialect == 1) PutGedcomLiteralTags();
    return true;
}

// Step 10: the export's own month names, unless GD00 keeps the configured ones for the tag
// columns 4 and 5.
void UseExportMonthNames(const GedcomExportRun& run) {
    SharedState& s = state();
    const std::int16_t column = Gedcom().GedcomTableDialect;
    if (run.Option(gdex::kOwnMonthNames) && (column == 4 || column == 5)) return;
    const std::string_view names = Gedcom().GedcomDialect == 2 ? kCapitalMonthNames : kMonthNames;
    if (s.MonthTable.size() < kMonthEntries + 1) s.MonthTable.resize(kMonthEntries + 1);
    for (std::size_t m = 0; m < kMonthEntries; ++m)
        s.MonthTable[m + 1] = std::string(names.substr(m * 5, 5));
}

bool AskMixedCase() {
    ShowMessage("GDCMM019");
    if (AnsweredEsc()) return false;
    Gedcom().GedcomMixedCase = AnsweredYes() ? -1 : 0;
    return true;
}

bool AskHeaderFields(GedcomExportRun& run) {
    SharedState& s = state();
    run.GedcomHeaderFields.assign(11, std::string());
    for (std::size_t n = 1; n <= 3; ++n)
        run.GedcomHeaderFields[n] = s.UserAddressLines[n];
    GetGCHdrInfo(run.GedcomHeaderFields, "GET");
    return !AnsweredEsc();
}

// The counts of the open family file, which bound every id and walk of the run.
void TakeFamilyFileCounts(GedcomExportRun& run) {
    const StoreState& store = Store();
    run.PersonCount = std::min(run.PersonCount, DecodeRecordNumber(store.NameHeader.PersonCount));
    run.MiscCount = DecodeRecordNumber(store.MiscHeader.HighestRecord);
    run.AddressCount = DecodeRecordNumber(store.AddressHeader.HighestRecord);
    run.FamilyNumberTable.assign(static_cast<std::size_t>(run.MiscCount) + 1, 0);
}

// Steps 2 to 14; false when the run ends before numbering.
bool PrepareExport(GedcomExportRun& run) {
    SharedState& s = state();
    LoadReportDefinitions("GDEX");
    if (s.LastStatus != -1) return false;
    ReadOptions(run);
    if (s.Selection.SelectedCount == 0) {
        ShowMessage("No records have been selected...");
        return false;
    }
    CopySelection(run);
    if (!ChoosePersonOrder(run)) return false;
    NumberPersons(run);
    if (!SettleDialect()) return false;
    UseExportMonthNames(run);
    if (!AskMixedCase()) return false;
    ControlGedcomPointerFiles(PointerFilesControl::Open);
    if (s.LastStatus != -1) return false;
    if (!AskHeaderFields(run)) return false;
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    TakeFamilyFileCounts(run);
    OpenGedcomFile(TransferFileMode::Write);
    return s.LastStatus == -1;
}

// Shows the totals when more than 200 lines went out since they were last shown.
void RefreshTotals(std::int32_t& shownAt) {
    const std::int32_t lines = Gedcom().GedcomLineCount;
    if (lines - shownAt <= kRefreshLines) return;
    ShowGedcomTotals();
    shownAt = lines;
}

bool WriteFailed() {
    return Gedcom().GedcomEndFlag != 0;
}

// Step 16.4: the INDI records; false when they stopped early.
bool WriteIndividuals(GedcomExportRun& run, std::int32_t& shownAt) {
    for (std::int32_t n = 1; n <= run.GedcomPersonSequence; ++n) {
        try {
            WriteGedcomIndividual(run, n);
        } catch (const RunTimeError& error) {
            ReportGedcomOutputError(run, error);
        }
        if (WriteFailed() || AnsweredEscKeyOrText()) return false;
        RefreshTotals(shownAt);
    }
    return true;
}

// Step 16.5: the FAM records; an error in one ends the families.
void WriteFamilies(GedcomExportRun& run, std::int32_t& shownAt) {
    for (std::int32_t n = 1; n <= run.GedcomFamilySequence; ++n) {
        try {
            WriteGedcomFamily(run, n);
        } catch (const RunTimeError& error) {
            ReportGedcomOutputError(run, error);
        }
        if (WriteFailed() || run.OutputFailed) return;
        RefreshTotals(shownAt);
    }
}

// Step 16.
void WriteTransferFile(GedcomExportRun& run) {
    SharedState& s = state();
    if (s.LastStatus != -1 || AnsweredEsc()) return;
    std::int32_t shownAt = Gedcom().GedcomLineCount;
    try {
        WriteGedcomExportHeader(run);
    } catch (const RunTimeError& error) {
        ReportGedcomOutputError(run, error);
        return;
    }
    ShowMessage("GDCMM008");
    Gedcom().GedcomCounters.fill(0);
    Gedcom().GedcomUnwrittenValues = 0;
    const std::int16_t dialect = Gedcom().GedcomDialect;
    run.PersonPointerHead = GedcomShortText("@").Append(dialect == 3 || dialect == 4 ? "" : "I");
    run.FamilyPointerHead = GedcomShortText("@").Append(dialect == 3   ? ""
                                                        : dialect == 4 ? "M"
                                                                       : "F");
    if (WriteFailed() || !WriteIndividuals(run, shownAt)) return;
    WriteFamilies(run, shownAt);
    if (WriteFailed()) return;
    try {
        WriteGedcomExportTrailer();
    } catch (const RunTimeError& error) {
        ReportGedcomOutputError(run, error);
    }
}

// Step 18, the same for every way out of the run.
void EndExport(const std::vector<std::string>& months) {
    SharedState& s = state();
    CloseFamilyFile();
    ShowMessage("");
    ShowUtilityStats("GEDCOM", 99, "");
    ControlGedcomPointerFiles(PointerFilesControl::Delete);
    s.MonthTable = months;
}

void RunSteps(GedcomExportRun& run) {
    SharedState& s = state();
    try {
        if (!PrepareExport(run)) return;
    } catch (const RunTimeError& error) {
        ShowErrorMessage("GDCMM016", error.Number(), error.Line());
        return;
    }
    s.LastStatus = -1;
    ShowMessage("GDCMM011");
    NumberGedcomExport(run);
    if (s.LastStatus == -1) {
        try {
            SaveGedcomPointerFiles();
        } catch (const RunTimeError& error) {
            ShowErrorMessage("GDCMM018", error.Number(), error.Line());
            s.LastStatus = 0;
        }
    }
    WriteTransferFile(run);
    ShowGedcomTotals();
    // The damage messages name a dataset of the family file; the end names the transfer file,
    // and the values the chosen tags have no line for, which leave the run short of whole.
    const std::int32_t unwritten = Gedcom().GedcomUnwrittenValues;
    s.RunResult.SkippedCount = unwritten;
    s.MessageVars.FILENAME = Gedcom().GedcomFilePath;
    s.MessageVars.NVAR[1] = unwritten;
    ShowMessage(RunMetDamage() ? "GDCMM010" : unwritten > 0 ? "GDCMM012" : "GDCMM009");
}

}  // namespace

void RunGedcomExport() {
    // The export judges the family file's damage as a run, however it was started.
    const ProgramRunScope scope;
    const std::vector<std::string> months = state().MonthTable;
    GedcomExportRun run;
    RunSteps(run);
    EndExport(months);
}

}  // namespace jqv
