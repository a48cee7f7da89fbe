#include "exchange/MailMergeExport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/ProgramRunScope.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "exchange/MailMergeFields.h"
#include "exchange/MailMergeFile.h"
#include "exchange/MailMergeRows.h"
#include "exchange/MailMergeRun.h"
#include "exchange/MailMergeState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexState.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/UtilityDialog.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::string_view kPanel = "MAILMERG";
// More questions than anyone answers wrongly in a row; a script that never answers ends.
constexpr int kMaxQuestions = 1000;
// Far more records than a work file of the largest family file holds.
constexpr std::int64_t kMaxWalkSteps = std::int64_t{1} << 22;
constexpr std::int32_t kNotByBloodCode = 128;
// The panel shows the counts every so many persons and once more at the end.
constexpr std::int32_t kRowsPerPanelUpdate = 64;

enum Counter { kRows, kCouples, kNames, kMarriages, kDates, kPlaces, kAddresses };

std::string Word(std::string_view name) {
    const std::int16_t cell = FindReportText(name);
    return state().FoundFlag == -1 ? RTrim(ReportTextAt(cell)) : std::string();
}

void ReadOptions(MailMergeRun& run) {
    run.MailMergeOptionBits = 0;
    for (int n = 0; n <= mmex::kTitle; ++n) {
        const std::string code = FormatUnsignedZeroPadded(static_cast<std::int16_t>(n), 2) + "MM";
        const std::int16_t value = GetReportOption(code);
        if (state().FoundFlag == -1 && value != 2)
            run.MailMergeOptionBits |= static_cast<std::int16_t>(1 << n);
    }
    run.HusbandSurname = run.Option(mmex::kHusbandSurname);
}

// The column names of table MAILMERG by key: characters 3-4 of the code, the name from 9 on.
void ReadColumnNames(MailMergeRun& run) {
    std::int16_t table = 0;
    LoadSystemTable("MAILMERG", table, 0);
    if (state().LastStatus != -1 || table == 0) return;
    for (const std::string& row : SystemTableRows(table)) {
        if (row.size() < 9) continue;
        const std::string digits = row.substr(2, 2);
        if (digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') continue;
        const std::int64_t key = Val(digits);
        if (key <= kLastMailMergeKey)
            run.ColumnNames[static_cast<std::size_t>(key)] = MailMergeText(row.substr(8));
    }
    FreeSystemTable("MAILMERG");
}

void ReadWords(MailMergeRun& run) {
    const std::string divorced = Word("DIVORCED");
    run.DivorcedWord = state().FoundFlag == -1 ? divorced : "Divorced";
    if (run.Option(mmex::kHeaderRow)) ReadColumnNames(run);
    if (!run.Option(mmex::kTitle)) return;
    for (int n = 1; n <= 6; ++n) {
        run.Titles[static_cast<std::size_t>(n)] = Word("0" + Decimal(n) + "TITL");
    }
}

void TakeFamilyFileCounts(MailMergeRun& run) {
    const StoreState& store = Store();
    run.PersonCount = std::max(DecodeRecordNumber(store.NameHeader.PersonCount), 0);
    run.MiscCount = DecodeRecordNumber(store.MiscHeader.HighestRecord);
    run.AddressCount = DecodeRecordNumber(store.AddressHeader.HighestRecord);
    run.LongAddresses = store.LongAddressFormat != 0;
}

// Adds the first-family spouse of each selected person who is not selected yet (only those
// without a death year when livingOnly); the number added.
std::int32_t AddSpouses(MailMergeRun& run, bool livingOnly) {
    SharedState& s = state();
    std::vector<std::int16_t>& flags = s.Selection.SelectionFlags;
    flags.resize(std::max(flags.size(), static_cast<std::size_t>(run.PersonCount) + 1), 0);
    std::vector<std::int32_t> selected;
    for (std::int32_t id = 1; id <= run.PersonCount; ++id)
        if (flags[static_cast<std::size_t>(id)] != 0) selected.push_back(id);
    std::int32_t added = 0;
    for (const std::int32_t id : selected) {
        MergePerson p;
        if (!ReadMergePerson(run, id, p) || p.SpouseId == 0 || run.Selected(p.SpouseId)) continue;
        if (livingOnly && (!ReadPersonRecord(EncodeRecordNumber(p.SpouseId)) ||
                           Store().CurrentPerson.DeathYear != 0))
            continue;
        flags[static_cast<std::size_t>(p.SpouseId)] = 1;
        ++added;
    }
    s.Selection.SelectedCount += added;
    return added;
}

// Step 3: offers to add the spouses of a partial selection, so that couples can combine; false
// after Esc.
bool CompleteSelection(MailMergeRun& run) {
    SharedState& s = state();
    if (s.Selection.SelectedCount >= run.PersonCount || !run.Option(mmex::kCouples)) return true;
    ShowMessage("MLMGM011");
    if (AnsweredEscKeyOrText()) return false;
    if (!AnsweredYes()) return true;
    ShowMessage("MLMGM012");
    if (AnsweredEscKeyOrText()) return false;
    const bool livingOnly = AnsweredYes();
    ShowMessage("MLMGM013");
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    TakeFamilyFileCounts(run);
    s.MessageVars.NVAR[1] = AddSpouses(run, livingOnly);
    ShowMessage("MLMGM014");
    return !AnsweredEscKeyOrText();
}

// The index order; false when the index file cannot be used. The order question then comes
// again, and MLMGM015 says so (the index service's own messages would say the work stops).
bool OrderByIndex(MailMergeRun& run) {
    SharedState& s = state();
    OpenIndexFile(Quietly(IndexFileMode::Read));
    if (s.LastStatus != -1) {
        if (!AnsweredEscKeyOrText()) ShowMessage("MLMGM015");
        return false;
    }
    const std::int32_t listed = static_cast<std::int32_t>(Index().PersonList.size()) - 1;
    run.PersonListCount = std::clamp<std::int32_t>(Index().IndexHeader.PersonCount, 0, listed);
    run.HusbandSurname = s.ProgramContext.HusbandSurname != 0;
    return true;
}

// Step 4: the order of the rows; false on Esc.
bool ChooseOrder(MailMergeRun& run) {
    SharedState& s = state();
    for (int question = 0; question < kMaxQuestions; ++question) {
        ShowMessage("MLMGM004");
        if (AnsweredEscKeyOrText()) return false;
        const std::string answer = s.AnswerText.substr(0, 1);
        if (answer == "1") {
            std::vector<std::int16_t>& list = Index().PersonList;
            list.assign(static_cast<std::size_t>(run.PersonCount) + 1, 0);
            for (std::int32_t id = 1; id <= run.PersonCount; ++id)
                list[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(id);
            run.PersonListCount = run.PersonCount;
            return true;
        }
        if (answer == "2") {
            if (OrderByIndex(run)) return true;
            if (AnsweredEscKeyOrText()) return false;
            continue;
        }
        SoundAlert(0);
    }
    return false;
}

// The code of the work file record just read: depth - 256 x the level's generation word (minus
// the block ancestor's generation), + 128 for a link not by blood when EXAD marks them.
std::int32_t RecordCode(const MailMergeRun& run) {
    const RelationshipWorkState& work = RelationshipWork();
    std::int32_t code =
        work.CurrentDescendantLevel.Depth - 256 * work.CurrentDescendantLevel.Generation;
    if (run.MarkNotByBlood &&
        (work.CurrentDescendantRecord.Flags & (kNotNaturalLink | kNotByBlood)) != 0)
        code += kNotByBloodCode;
    return code;
}

void ReadRelationCodes(MailMergeRun& run) {
    run.RelationCodes.assign(static_cast<std::size_t>(run.PersonCount) + 1, kNoRelationship);
    ShowMessage("XXXXM064");
    std::int16_t kind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    for (std::int64_t step = 0; kind >= 1 && kind <= 8 && step < kMaxWalkSteps; ++step) {
        const std::int32_t id = RelationshipWork().CurrentDescendantRecord.PersonId;
        const std::int32_t code = RecordCode(run);
        if (run.ValidPerson(id) && code >= 0) {
            std::int32_t& kept = run.RelationCodes[static_cast<std::size_t>(id)];
            // Ancestors are met at depth 0 of their own blocks and replace an earlier code.
            if (kept == kNoRelationship || RelationshipWork().CurrentDescendantLevel.Depth == 0)
                kept = code;
        }
        ReadRelationshipWorkRecord(WorkRecordRequest::WorkRecord, kind, position);
    }
    CloseChannel(kWorkFileChannel);
}

// Step 5: the relationship codes; false when the export ends.
bool PrepareRelationships(MailMergeRun& run) {
    SharedState& s = state();
    if (!run.Option(mmex::kRelationship)) return true;
    run.MarkNotByBlood = GetReportOption("EXAD") == 1;
    for (int attempt = 0; attempt < kMaxQuestions; ++attempt) {
        std::int16_t kind = 0;
        OpenRelationshipWorkFile(WorkFileMode::Read, kind);
        if (s.LastStatus == -1 || AnsweredEsc()) break;
    }
    if (s.LastStatus == -1) {
        ReadRelationCodes(run);
        return true;
    }
    ShowMessage("MLMGM010");
    if (!AnsweredYes()) return false;
    run.MailMergeOptionBits &= static_cast<std::int16_t>(~(1 << mmex::kRelationship));
    return true;
}

// Steps 2 to 6; false when the export ends before the rows.
bool Prepare(MailMergeRun& run) {
    SharedState& s = state();
    ShowUtilityStats(kPanel, -1, "");
    LoadReportDefinitions("MMEX");
    if (s.LastStatus != -1) return false;
    ReadOptions(run);
    ReadWords(run);
    TakeFamilyFileCounts(run);
    if (!CompleteSelection(run) || !ChooseOrder(run) || !PrepareRelationships(run)) return false;
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    TakeFamilyFileCounts(run);
    OpenMailMergeFile(TransferFileMode::Write);
    if (s.LastStatus != -1) return false;
    ShowMessage("MLMGM005");
    return true;
}

void ShowCounters() {
    const auto& counters = MailMerge().MailMergeCounters;
    for (std::size_t row = 0; row < counters.size(); ++row) {
        const std::int16_t width = row == kCouples ? 5 : 6;
        ShowUtilityStats(kPanel, static_cast<std::int16_t>(row),
                         PadLeft(Decimal(counters[row]), width, ' '));
    }
}

void Count(Counter counter, std::int32_t n = 1) {
    std::int32_t& value = MailMerge().MailMergeCounters[counter];
    value = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{value} + n, INT32_MAX));
}

void WriteRow(std::string_view bytes) {
    PrintText(kMailMergeChannel, bytes);
    Count(kRows);
}

// What the rows reuse from one to the next: the persons read, the row's bytes, and the wives
// whose husbands' rows carried them already.
struct RowRoom {
    explicit RowRoom(const MailMergeRun& run)
        : row(run.Option(mmex::kQuotedEmpty)),
          carried(static_cast<std::size_t>(run.PersonCount) + 1, 0) {}
    MergePerson p;
    MergePerson spouse;
    MailMergeRow row;
    std::vector<char> carried;
};

// One entry of the person list: its row, unless a woman whose husband's row carries her.
void WritePerson(const MailMergeRun& run, const std::vector<int>& columns, std::int32_t id,
                 RowRoom& room) {
    MergePerson& p = room.p;
    MergePerson& spouse = room.spouse;
    if (room.carried[static_cast<std::size_t>(id)] != 0) return;
    if (!ReadMergePerson(run, id, p)) return;
    const bool couple = CoupleRow(run, p, spouse);
    if (couple && IsWoman(p.Person)) return;
    if (couple && CarriesWife(p, spouse)) room.carried[static_cast<std::size_t>(spouse.Id)] = 1;
    ReadRowDetails(run, p);
    MailMergeRow& row = room.row;
    const MergeRowCounts n = ComposePersonRow(run, columns, p, couple ? &spouse : nullptr, row);
    WriteRow(row.End());
    if (couple) Count(kCouples);
    Count(kNames, couple ? 2 : 1);
    if (p.HasFamily && run.Option(mmex::kMarriage)) Count(kMarriages);
    Count(kDates, n.Dates);
    Count(kPlaces, n.Places);
    if (n.Address) Count(kAddresses);
}

void WriteRows(const MailMergeRun& run) {
    SharedState& s = state();
    MailMerge().MailMergeCounters.fill(0);
    const std::vector<int> columns = MailMergeColumns(run);
    RowRoom room(run);
    try {
        if (run.Option(mmex::kHeaderRow)) {
            ComposeHeaderRow(run, columns, room.row);
            WriteRow(room.row.End());
        }
        const std::vector<std::int16_t>& list = Index().PersonList;
        const std::int32_t last =
            std::min<std::int32_t>(run.PersonListCount, static_cast<std::int32_t>(list.size()) - 1);
        std::int32_t shown = 0;
        for (std::int32_t i = 1; i <= last; ++i) {
            const std::int32_t id = list[static_cast<std::size_t>(i)];
            if (!run.Selected(id)) continue;
            WritePerson(run, columns, id, room);
            if (++shown % kRowsPerPanelUpdate == 0) ShowCounters();
            if (AnsweredEscKeyOrText()) break;
            s.AnswerText.clear();
        }
    } catch (const RunTimeError& e) {
        ShowCounters();
        ShowErrorMessage("MLMGM009", e.Number(), e.Line());
        s.LastStatus = 0;
    }
}

}  // namespace

void ExportMailMergeFile() {
    SharedState& s = state();
    if (s.Selection.SelectedCount == 0) {
        ShowMessage("No Records have been selected...");
        return;
    }
    // The export judges the family file's damage as a run, however it was started.
    const ProgramRunScope scope;
    MailMergeRun run;
    bool prepared = false;
    try {
        prepared = Prepare(run);
    } catch (const RunTimeError& e) {
        ShowErrorMessage("MLMGM008", e.Number(), e.Line());
    }
    if (prepared) {
        WriteRows(run);
        ShowCounters();
        const std::int16_t status = s.LastStatus;
        ShowMessage(RunMetDamage() ? "MLMGM016" : "MLMGM006");
        s.LastStatus = status;
    }
    CloseMessageWindow();
    CloseFamilyFile();
    ShowUtilityStats(kPanel, 99, "");
}

}  // namespace jqv
