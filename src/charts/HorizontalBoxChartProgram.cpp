#include "charts/HorizontalBoxChartProgram.h"

#include "charts/HorizontalChartLayout.h"
#include "charts/NodeWorkFile.h"
#include "charts/NodeWorkState.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"

namespace jqv {

namespace {

// The entry's check of the node work file: opened quietly, complete and aligned at some time,
// and of the chart's kind. A descendant chart also takes a family path file.
bool NodeFileSuits(std::int16_t chartType) {
    SharedState& s = state();
    OpenNodeWorkFile(Quietly(NodeWorkFileMode::Read));
    if (s.LastStatus != -1) return false;
    const NodeFileHeader& header = NodeWork().NodeHeader;
    if (header.AlignmentState() == 0) return false;
    if (chartType == 3 && !header.FamilyPathFile()) return false;
    if (chartType == 1) return header.AncestorFile();
    return !header.AncestorFile();
}

}  // namespace

std::vector<std::string> HorizontalChartSetupList(std::string_view setupCode,
                                                  std::int16_t nodeFileType) {
    const std::string code = RTrim(setupCode);
    if (code == "HSUM") return {ChartSetupOf(nodeFileType), "HSUM"};
    if (code != "AHBX" && code != "DHBX" && code != "FPTH") return {};
    return {code, "HSUM"};
}

void RunHorizontalBoxChartProgram(ProgramPhase phase) {
    SharedState& s = state();
    if (phase != ProgramPhase::Print) {
        StartProgramContext("JQVHBOX");
        const std::vector<std::string> setups =
            HorizontalChartSetupList(s.Programs.ReportSetupCode, s.Programs.NodeFileType);
        if (setups.empty()) return;
        LoadReportDefinitions(setups[0]);
        LoadReportDefinitions("HSUM");
        LoadReportDefinitions(s.Programs.ReportSetupCode);
        ShowReportDialog(setups);
        return;
    }
    const std::int16_t chartType = s.Programs.NodeFileType;
    const bool suits = NodeFileSuits(chartType);
    CloseAllChannels();
    if (!suits) {
        ShowMessage("HBOXM002");
        return;
    }
    if (RTrim(s.Programs.ReportSetupCode) == "HSUM")
        PrintNodeFileSummary(chartType);
    else
        PrintHorizontalBoxChart(chartType);
    CloseMessageWindow();
}

}  // namespace jqv
