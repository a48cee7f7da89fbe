// The node file summary (HSUM): what the node work file holds, how the chart of it is laid out
// and how wide it will be, then a line per generation level with a map of its boxes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "charts/HorizontalBoxChartProgram.h"
#include "charts/HorizontalChartLayout.h"
#include "charts/HorizontalChartTree.h"
#include "charts/NodeWorkFile.h"
#include "charts/NodeWorkState.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/HeadingLines.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// A real number as text, in its shortest form that keeps 15 significant digits: 66 * 0.1 gives
// "6.6", 60 * 0.1 gives "6", so a fraction of an inch is not dropped.
std::string RealText(double value) {
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%.15g", value);
    return text.data();
}

constexpr std::size_t kSummaryLineLength = 100;

// The named text, or empty with FoundFlag 0.
std::string Text(std::string_view name) {
    return ReportTextAt(FindReportText(name));
}

bool Found() {
    return state().FoundFlag == -1;
}

void PrintSelector(char selector) {
    state().ReportOutput.HeadingSelector = std::string(1, selector);
    PrintHeadingGroup("T");
}

std::string Right(std::int64_t value, std::size_t width) {
    const std::string text = Decimal(value);
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::int64_t RoundHalfEven(double value) {
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::string PersonNameOf(std::int16_t id) {
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    if (id < 1 || id > count) return {};
    return ReadPersonRecord(id) ? RTrim(FormatPersonName(1)) : std::string{};
}

bool SuitsSummary(const NodeFileHeader& h, std::int16_t chartType) {
    if (h.BaseId == 0) return false;
    switch (chartType) {
        case 1:
            return h.AncestorFile();
        case 3:
            return h.FamilyPathFile();
        default:
            return !h.AncestorFile() && !h.FamilyPathFile();
    }
}

struct SummaryRun {
    std::int16_t ChartType = 2;
    HorizontalChartLayout Layout;
    ChartTree Tree;
    std::int32_t BoxWidth = 15;
    std::int32_t Gap = 0;
    double Multiply = 0;
};

// One level line: the level, its lowest and highest column, its node count and the map.
void PrintLevelLine(const SummaryRun& run, std::size_t level, std::int64_t cells, double ratio) {
    const NodeGenLevelRecord& r = run.Tree.LevelRecords[level];
    const std::int64_t hiColumn = ChartColumnCount(run.Layout.HiHalfColumn);
    std::int64_t low = RoundHalfEven((r.LowestHalfColumn + 1) / 2.0);
    std::int64_t high = RoundHalfEven((r.HighestHalfColumn + 1) / 2.0);
    if (run.Layout.ChartArrangement == 2) {
        const std::int64_t l = hiColumn - high + 1;
        high = hiColumn - low + 1;
        low = l;
    }
    std::string line = " " + Right(r.GL, 5) + " " + Right(low, 5) + " " + Right(high, 5) + " " +
                       Right(std::int64_t{r.LastNode} - r.FirstNode + 1, 5) + "      ";
    std::string map;
    for (const ChartNode& node : run.Tree.Levels[level]) {
        std::int64_t cell = std::max<std::int64_t>(RoundHalfEven((node.Half + 1) / (2 * ratio)), 1);
        if (run.Layout.ChartArrangement == 2) cell = cells - cell + 1;
        // The rounding may give one past the map, or 0 when mirrored.
        cell = std::clamp<std::int64_t>(cell, 1, cells);
        const auto at = static_cast<std::size_t>(cell - 1);
        if (map.size() <= at) map.resize(at + 1, ' ');
        if (node.Repeat)
            map[at] = 'x';
        else if (map[at] != 'x')
            map[at] = 'o';
    }
    line += map;
    std::string& buffer = ReportRun().LineBuffer;
    if (buffer.size() < line.size() + 1) buffer.resize(line.size() + 1, ' ');
    std::fill(buffer.begin(), buffer.end(), ' ');
    std::copy(line.begin(), line.end(), buffer.begin());
    WriteReportLine();
}

void SummaryPass(SummaryRun& run) {
    SharedState& s = state();
    MessageVariables& v = s.MessageVars;
    const NodeFileHeader& h = run.Tree.Header;
    const PageState& page = s.ReportPage;
    s.ReportOutput.HeadingSelector = " ";
    StartReportPage();
    const std::string typeName = "CTYPE" + Decimal(run.ChartType);
    std::string type = Text(typeName);
    if (!Found()) type = typeName;
    if (run.ChartType == 3) {
        const std::string siblings =
            Text((h.Flags & kWithoutSiblings) != 0 ? "WOUTSIB" : "WITHSIB");
        if (!siblings.empty()) type += " " + siblings;
    }
    v.MVAR = type;
    v.NVAR[1] = h.BaseId;
    v.SUBJECT = run.Layout.BaseName;
    PrintSelector('1');
    OutputReportLine();
    PrintSelector(run.ChartType == 3 ? '3' : '2');
    if (run.ChartType == 3) {
        v.NVAR[1] = h.Id1;
        v.SUBJECT = PersonNameOf(h.Id1);
        PrintSelector('4');
        v.NVAR[1] = h.Id2;
        v.SUBJECT = PersonNameOf(h.Id2);
        PrintSelector('5');
    }
    OutputReportLine();
    const std::int64_t hiColumn = ChartColumnCount(run.Layout.HiHalfColumn);
    // The node count of the header, as the node work file window shows it.
    v.NVAR[1] = h.NodeCount;
    v.NVAR[2] = h.HiGL;
    v.NVAR[3] = static_cast<std::int32_t>(hiColumn);
    PrintSelector('A');
    OutputReportLine();
    v.MVAR = Text("GARANGE1");
    if (Found()) PrintSelector('B');
    v.MVAR.clear();
    v.SUBJECT.clear();
    v.MVAR = Text("BASELOC" + Decimal(run.Layout.ChartBaseLocation));
    v.SUBJECT =
        Text((run.ChartType == 1 ? "PARANGE" : "CARANGE") + Decimal(run.Layout.ChartArrangement));
    PrintSelector(run.ChartType == 1 ? 'C' : 'D');
    v.MVAR = Text("ALIGN" + Decimal(run.Layout.AlignmentState));
    if (Found()) PrintSelector('E');
    OutputReportLine();
    const std::int64_t W = run.Layout.ChartColumnWidth;
    const std::int64_t w =
        HorizontalChartWidth(run.Layout.HiHalfColumn, run.Layout.ChartColumnWidth);
    const std::int64_t m1 = page.InsideMarginChars;
    const std::int64_t m2 = page.OutsideMarginChars;
    const std::int64_t pageWidth = std::max<std::int16_t>(s.ReportOutput.PageWidth, 1);
    const std::int64_t across = (w + m1 + m2 + pageWidth - 1) / pageWidth;
    v.NVAR[1] = run.BoxWidth;
    v.NVAR[2] = run.Gap;
    v.MVAR = Decimal(w);
    PrintSelector('F');
    v.MVAR = RealText((w + m1 + m2) * run.Multiply);
    PrintSelector('G');
    v.NVAR[1] = static_cast<std::int32_t>(pageWidth);
    v.MVAR = "(" + Decimal(m1) + "," + Decimal(m2) + ")";
    v.NVAR[3] = static_cast<std::int32_t>(across);
    PrintSelector('H');
    if (run.Layout.AlignmentState != 3 && run.Layout.AlignmentState != 7) {
        // Without a whole column between the margins there is no such count.
        const std::int64_t perPage = (pageWidth - m1 - m2) / W;
        if (perPage > 0) {
            const std::int64_t whole = (hiColumn - 1) / perPage + 1;
            if (whole != across) {
                v.NVAR[1] = static_cast<std::int32_t>(whole);
                PrintSelector('I');
            }
        }
    }
    OutputReportLine();
    PrintSelector('T');
    std::int64_t cells = std::max<std::int64_t>(pageWidth - m1 - m2 - 30, 20);
    double ratio = (run.Layout.HiHalfColumn + 1) / (2.0 * static_cast<double>(cells));
    if (ratio < 1) {
        cells = std::max<std::int64_t>(hiColumn, 1);
        ratio = 1;
    }
    const std::size_t count = run.Tree.Levels.size();
    for (std::size_t k = 0; k < count && !AnsweredEsc(); ++k)
        PrintLevelLine(run, run.Layout.ChartBaseLocation == 2 ? count - 1 - k : k, cells, ratio);
}

}  // namespace

void PrintNodeFileSummary(std::int16_t chartType) {
    SharedState& s = state();
    SummaryRun run;
    run.ChartType = chartType;
    run.Layout.AncestorChart = chartType == 1;
    LoadReportDefinitions(ChartSetupOf(chartType));
    run.BoxWidth = BoxWidthOption(GetReportOption("DWTH"));
    run.Gap = std::max<std::int16_t>(GetReportOption("BSEP"), 0);
    run.Layout.ChartColumnWidth = ColumnWidthOf(run.BoxWidth, run.Gap);
    BeginReport("HSUM");
    if (s.LastStatus != -1) return;
    run.Multiply = std::strtod(Text("MULTIPLY").c_str(), nullptr);
    if (!std::isfinite(run.Multiply)) run.Multiply = 0;
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) {
        CloseFamilyFile();
        return;
    }
    OpenNodeWorkFile(Quietly(NodeWorkFileMode::Read));
    if (s.LastStatus != -1 || !SuitsSummary(NodeWork().NodeHeader, chartType)) {
        CloseFamilyFile();
        return;
    }
    const NodeFileHeader header = NodeWork().NodeHeader;
    run.Layout.AlignmentState = header.AlignmentState();
    if (run.Layout.AlignmentState == 0 || run.Layout.AlignmentState == kNotAligned) {
        ShowMessage("HBOXM021");
        CloseFamilyFile();
        return;
    }
    run.Layout.BaseId = header.BaseId;
    run.Layout.HiHalfColumn = header.HiHalfColumn;
    run.Layout.BaseName = PersonNameOf(header.BaseId);
    if (!AskChartLayout(run.Layout) || !ReadChartTree(run.Tree, 1)) {
        CloseFamilyFile();
        return;
    }
    CloseNodeWorkChannel();
    OpenReportOutput();
    if (s.LastStatus == -1) {
        if (ReportRun().LineBuffer.size() < kSummaryLineLength)
            ReportRun().LineBuffer.resize(kSummaryLineLength, ' ');
        RunReportPasses([&run] { SummaryPass(run); });
    }
    CloseFamilyFile();
}

}  // namespace jqv
