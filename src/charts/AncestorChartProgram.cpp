/*
 * Reads and checks the node positions of both chart layouts, then hands a prepared page image to
 * the chart or map printer. The print phase stops unless the table passes, and branches on the
 * report setup code; other phases only show the dialog. Node table, image and line symbols live in
 * the shared chart state, so they are filled before page code runs. Labels and the page width
 * check wait until the format is known.
 */
#include "charts/AncestorChartProgram.h"

#include <algorithm>

#include "charts/AncestorChartState.h"
#include "core/InitDataFile.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportState.h"
#include "reports/ColumnModel.h"

namespace jqv {

namespace {

constexpr std::size_t kLabelSlots = 12;
// Slot 0 is an empty filler, so that slots 1 to 12 index their keys directly.
constexpr const char* kLabelKeys[kLabelSlots + 1] = {"",      "07011", "01020", "01010", "01016",
                                                     "01030", "01032", "02011", "02020", "02021",
                                                     "02015", "01040", "01042"};
constexpr int kLastNodeRow = 56;
constexpr int kChartTextWidth = 132;

// Takes every pair of format 1 before those of format 2, column first; the section's items must
// keep this order.
void ReadNodePairs() {
    AncestorChartState& chart = AncestorChart();
    for (int format = 1; format <= 2; ++format)
        for (int node = 1; node <= kChartNodeCount; ++node) {
            ChartNodePosition& p = chart.Nodes[format][node];
            p.Column = ParseInt16(InputItem(kInitChannel));
            p.Row = ParseInt16(InputItem(kInitChannel));
        }
}

void LoadLabels(char variantOtherSlots) {
    ResetLabelSlots(kLabelSlots);
    for (std::size_t slot = 1; slot <= kLabelSlots; ++slot)
        LoadLabelSlot(slot, kLabelKeys[slot], slot == 3 ? 'L' : variantOtherSlots);
}

// The symbol field's characters at positions 7, 5, 4, 1, 8 and 11.
std::string ChartLineSymbols() {
    const std::string field = Fit(Reports().CurrentPrinterSetup.LineSymbols, 12);
    // The leading blank fills index 0, so the six symbols are numbered from 1: symbol 1 is
    // position 7 of the field, symbol 3 is position 4.
    std::string symbols(1, ' ');
    for (const int position : {7, 5, 4, 1, 8, 11})
        symbols += field[static_cast<std::size_t>(position - 1)];
    return symbols;
}

void PrintPhase() {
    SharedState& s = state();
    AncestorChartState& chart = AncestorChart();
    if (!ReadAncestorChartNodes()) return;
    chart.PageImage.assign(kPageImageLines, std::string(kPageImageWidth, ' '));
    chart.LineSymbols = ChartLineSymbols();
    const std::string code = RTrim(s.Programs.ReportSetupCode);
    if (code == "ACHT") {
        ShowMessage("Select:  1) Blank Chart  2) Filled in Chart");
        // Copied because the chart run asks further questions, which replace AnswerText before it
        // looks at the choice.
        const std::string choice = s.AnswerText;
        PrintAncestorChartPages(choice);
    } else if (code == "AMAP") {
        PrintAncestorMap();
    }
}

}  // namespace

bool AncestorChartLayoutUsable(int format) {
    const auto& nodes = AncestorChart().Nodes[static_cast<std::size_t>(format)];
    for (int k = 1; k <= kChartNodeCount; ++k) {
        const ChartNodePosition& p = nodes[static_cast<std::size_t>(k)];
        if (p.Row < 1 || p.Row > kLastNodeRow || p.Column < 1 || p.Column > kPageImageWidth)
            return false;
    }
    // Node k has its parents at 2k and 2k + 1, so node 15 reaches 30 and 31; higher nodes get only
    // the bounds test above.
    for (int k = 1; k <= 15; ++k) {
        const ChartNodePosition& child = nodes[static_cast<std::size_t>(k)];
        const ChartNodePosition& father = nodes[static_cast<std::size_t>(2 * k)];
        const ChartNodePosition& mother = nodes[static_cast<std::size_t>(2 * k + 1)];
        if (father.Column <= child.Column || mother.Column <= child.Column) return false;
        if (father.Row >= child.Row || mother.Row <= child.Row) return false;
    }
    return true;
}

bool ReadAncestorChartNodes() {
    SharedState& s = state();
    OpenInitSection("ACHTNODE");
    if (s.LastStatus != -1) return false;
    bool read = true;
    // A failed read is kept in a flag, so that the channel is closed on either path before the
    // message.
    try {
        ReadNodePairs();
    } catch (const RunTimeError&) {
        read = false;
    }
    CloseChannel(kInitChannel);
    // Both layouts must pass because the format is asked for only later.
    if (!read || !AncestorChartLayoutUsable(1) || !AncestorChartLayoutUsable(2)) {
        ShowMessage("ACHTM008");
        s.LastStatus = 0;
        return false;
    }
    s.LastStatus = -1;
    return true;
}

void LoadAncestorChartLabels(std::int16_t format) {
    SharedState& s = state();
    LoadLabels(format == 1 ? 'L' : 'A');
    PageState& page = s.ReportPage;
    // Margins of 5 and 3 need 140 columns: a page of 140 passes, one of 139 asks.
    const std::int32_t needed =
        std::int32_t{page.InsideMarginChars} + page.OutsideMarginChars + kChartTextWidth;
    if (s.ReportOutput.PageWidth < needed) {
        s.MessageVars.NVAR[1] = s.ReportOutput.PageWidth;
        s.MessageVars.NVAR[2] = needed;
        ShowMessage("XXXXM009");
        if (!AnsweredYes()) page.PrintWidth = 0;
    }
    // Either answer lets the run go on.
    s.LastStatus = -1;
}

void RunAncestorChartProgram(ProgramPhase phase) {
    if (phase == ProgramPhase::Print) {
        PrintPhase();
        return;
    }
    StartProgramContext("JQVACHT");
    // These are the two setup codes the print phase handles.
    ShowReportDialog({"ACHT", "AMAP"});
}

}  // namespace jqv
