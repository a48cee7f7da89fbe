// The family file summary: the records of the three datasets counted, then the setup, the
// datasets with their header data and sizes, the change counters and the record-type table.

#include <string>

#include "core/DateTexts.h"
#include "core/FamilyFileClose.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "reports/ListSummaries.h"
#include "store/AncestorLoops.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kSetupTextWidth = 25;
constexpr std::size_t kSetupNameWidth = 50;
constexpr std::int32_t kNameRecordSize = 100;
constexpr std::int32_t kLongAddressSize = 152;
constexpr std::int32_t kShortAddressSize = 108;
constexpr std::int32_t kMiscRecordBytes = 50;
// The record-type table's last count ends in column 69.
constexpr std::int16_t kSummaryWidth = 69;

std::string& Line() {
    return ReportRun().LineBuffer;
}

void Put(std::int64_t column, std::string_view text) {
    PutText(Line(), column, text);
}

std::string Text(std::string_view name) {
    return RTrim(ReportTextAt(FindReportText(name)));
}

std::string Right(std::int64_t value, int width) {
    return PadLeft(Decimal(value), width, ' ');
}

// The 1-based position of the first run of two blanks in the line from column on (one past
// the line when there is none).
std::int64_t TwoBlanksFrom(std::int64_t column) {
    const std::string& line = Line();
    const std::size_t at =
        line.find("  ", static_cast<std::size_t>(std::max<std::int64_t>(column, 1) - 1));
    return at == std::string::npos ? static_cast<std::int64_t>(line.size()) + 1
                                   : static_cast<std::int64_t>(at) + 1;
}

void PrintSetupLine() {
    const FamilySetup& setup = state().Setups.CurrentSetup;
    Put(1, Fit(Text("FFSETUP"), kSetupTextWidth));
    const std::int64_t p = TwoBlanksFrom(1);
    Put(p + 1, RTrim(Fit(RTrim(setup.Name) + ", " + RTrim(setup.Description), kSetupNameWidth)));
    WriteReportLine();
}

struct DatasetLine {
    int Slot;
    std::int16_t Version;
    std::int16_t UpdateMonthDay;
    std::int16_t UpdateYear;
    std::int32_t Count;
    const DatasetHeader* Header;  // the address and misc datasets: their free count
    std::int32_t RecordSize;
};

void PrintDatasetLine(const DatasetLine& d) {
    const SharedState& s = state();
    Put(3, Fit(s.Setups.FileNameKeys[static_cast<std::size_t>(d.Slot)], 8));
    Put(14, Right(static_cast<std::uint16_t>(d.Version), 3));
    Put(21, FormatDateNumeric(d.UpdateMonthDay, d.UpdateYear));
    Put(36, Right(d.Count, 5));
    if (d.Header != nullptr) Put(45, Right(static_cast<std::uint16_t>(d.Header->FreeCount), 5));
    Put(55, Right((std::int64_t{d.Count} + 1) * d.RecordSize, 12));
    WriteReportLine();
}

void PrintDatasetLines() {
    const StoreState& store = Store();
    const NameDatasetHeader& n = store.NameHeader;
    const DatasetHeader& a = store.AddressHeader;
    const DatasetHeader& m = store.MiscHeader;
    const bool longAddresses = (a.Version & 0xFF) != 0;
    PrintDatasetLine({1, n.Version, n.LastUpdateMonthDay, n.LastUpdateYear,
                      DecodeRecordNumber(n.PersonCount), nullptr, kNameRecordSize});
    PrintDatasetLine({2, a.Version, a.LastUpdateMonthDay, a.LastUpdateYear,
                      DecodeRecordNumber(a.HighestRecord), &a,
                      longAddresses ? kLongAddressSize : kShortAddressSize});
    PrintDatasetLine({3, m.Version, m.LastUpdateMonthDay, m.LastUpdateYear,
                      DecodeRecordNumber(m.HighestRecord), &m, kMiscRecordBytes});
    OutputReportLine();
}

void PrintChangeBlock() {
    const NameDatasetHeader& n = Store().NameHeader;
    const std::string changes = Text("CHANGES");
    Put(3, changes);
    const std::int64_t start = TwoBlanksFrom(3 + static_cast<std::int64_t>(changes.size())) + 3;
    const struct {
        const char* Name;
        std::string Value;
        bool AtBlank;  // the value starts at the run of blanks (a number with its leading blank)
    } lines[] = {{"CHGDATE", FormatDateNumeric(n.ChangeDateMonthDay, n.ChangeDateYear), false},
                 {"CHGNAME", Right(static_cast<std::uint16_t>(n.OwnChangesCount), 6), true},
                 {"CHGXNAME", Right(static_cast<std::uint16_t>(n.AnyChangesCount), 6), true}};
    for (const auto& l : lines) {
        const std::string name = Text(l.Name);
        Put(start, name);
        const std::int64_t p = TwoBlanksFrom(start + static_cast<std::int64_t>(name.size()));
        Put(l.AtBlank ? p : p + 1, l.Value);
        WriteReportLine();
    }
    OutputReportLine();
}

std::string TypeName(int k) {
    return Text("RTYPE" + std::to_string(k));
}

// One row of the record-type table: the name at its column and the counts at columns 35, 45,
// 55 and 65 (a negative count leaves its column empty).
void PrintRow(std::int64_t column, const std::string& name, std::int32_t c35, std::int32_t c45 = -1,
              std::int32_t c55 = -1, std::int32_t c65 = -1) {
    Put(column, name);
    const std::int32_t counts[] = {c35, c45, c55, c65};
    for (int i = 0; i < 4; ++i)
        if (counts[i] >= 0) Put(35 + 10 * i, Right(counts[i], 5));
    WriteReportLine();
}

void PrintTypeTable(const FamilySummaryCounts& m) {
    constexpr int kNone = -1;
    PrintRow(2, "1 " + TypeName(1), m(1, 0), m(0, 1));
    PrintRow(6, Text("FATHER"), m(2, 0));
    PrintRow(6, Text("MOTHER"), m(3, 0));
    PrintRow(6, Text("BOTHPAR"), m(4, 0));
    PrintRow(6, Text("CHILDREN"), m(5, 0));
    PrintRow(6, TypeName(4), m(4, 1), kNone, kNone, m(1, 4) + m(1, 12));
    PrintRow(6, TypeName(5), m(5, 1), kNone, kNone, m(1, 5));
    PrintRow(2, "2 " + TypeName(2), m(2, 1), kNone, m(1, 2));
    PrintRow(6, TypeName(5), m(5, 4), kNone, kNone, m(4, 5));
    PrintRow(2, "3 " + TypeName(3), m(3, 1), kNone, kNone, m(1, 3));
    PrintRow(6, TypeName(4), m(4, 3), kNone, kNone, m(3, 4) + m(3, 12));
    PrintRow(6, TypeName(5), m(5, 3), kNone, kNone, m(3, 5));
    PrintRow(6, TypeName(2), m(2, 3), kNone, m(3, 2));
    PrintRow(8, TypeName(5), m(6, 4), kNone, kNone, m(4, 6));
    PrintRow(2, "4 " + TypeName(4), m(0, 4));
    PrintRow(2, "5 " + TypeName(5), m(0, 5));
    for (int k = 6; k <= 11; ++k) {
        Put(1, Right(k, 2));
        PrintRow(4, TypeName(k), m(k, 1), kNone, kNone, m(1, k));
        if (k == 6 || k == 11) PrintRow(6, TypeName(12), kNone, kNone, kNone, m(k, 12));
        PrintRow(6, TypeName(5), m(5, k), kNone, kNone, m(k, 5));
        if (k < 7 || k > 10) continue;
        PrintRow(6, TypeName(2), m(2, k), kNone, m(k, 2));
        PrintRow(8, TypeName(5), m(k, 4), kNone, kNone, m(4, k));
    }
    PrintRow(1, "12 " + TypeName(12), m(0, 12));
    OutputReportLine();
    PrintRow(4, Text("TOTAL1"), kNone, m(0, 1), m(0, 2), m(0, 3));
    PrintRow(4, Text("TOTAL2"), kNone, kNone, m(9, 0), m(10, 0));
}

void PrintSummary(const FamilySummaryCounts& m) {
    SharedState& s = state();
    s.ReportOutput.HeadingSelector = "0";
    OutputReportLine();
    PrintSetupLine();
    s.ReportOutput.HeadingSelector = "F";
    PrintTitleBlock();
    PrintDatasetLines();
    PrintChangeBlock();
    s.ReportOutput.HeadingSelector = "D";
    PrintTitleBlock();
    PrintTypeTable(m);
}

}  // namespace

void PrintFamilyFileSummary() {
    SharedState& s = state();
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) {
        CloseFamilyFileAndAll();
        return;
    }
    ui().SetBusyPointer(true);
    const FamilySummaryCounts counts = CountFamilyFileRecords();
    // The summary counts the whole file: a person who is their own ancestor is its damage.
    NoticeAncestorLoops();
    CloseFamilyFile();
    ui().SetBusyPointer(false);
    BeginReport("FSUM");
    // On a page narrower than the table the lines are printed whole, in strips, not cut off.
    if (s.LastStatus == -1 && s.ReportPage.PrintWidth < kSummaryWidth)
        s.ReportPage.PrintWidth = kSummaryWidth;
    if (s.LastStatus == -1) OpenReportOutput();
    // Every pass prints the same counts: a further strip or the second side is printed whole.
    if (s.LastStatus == -1) RunReportPasses([&counts] { PrintSummary(counts); });
    CloseFamilyFileAndAll();
}

}  // namespace jqv
