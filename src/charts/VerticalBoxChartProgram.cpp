/*
 * Prepares a run of the vertical box chart and passes it to the renderer or the report dialog.
 * Each run begins with a fresh chart in the shared state, so nothing carries over from the last
 * one. The label loader fills report arrays that the box text later reads by slot, and the table
 * reset sizes the vectors that the row code indexes by level and person id.
 */
#include "charts/VerticalBoxChartProgram.h"

#include <array>

#include "charts/VerticalBoxChartState.h"
#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"
#include "reports/TextReportState.h"

namespace jqv {

namespace {

// Order matters: key n fills label slot n + 1, and the box code asks for slots by number.
constexpr std::array<std::string_view, 12> kLabelKeys = {"01030", "01032", "02011", "02020",
                                                         "02021", "02015", "01040", "01042",
                                                         "01016", "02032", "02030", "02031"};

}  // namespace

void ResetVerticalBoxTables(VerticalBoxChart& chart, std::int32_t personCount) {
    chart.PersonCount = std::max(personCount, 0);
    // HighestLevel must be set before this call; 4 gives five entries, levels 0 to 4, and a
    // negative value still gives level 0.
    const auto levels =
        static_cast<std::size_t>(std::max<std::int16_t>(chart.Settings.HighestLevel, 0)) + 1;
    chart.Levels.assign(levels, VBoxLevel{});
    // The extra entry lets a person id index directly, leaving 0 unused.
    chart.PersonRow.assign(static_cast<std::size_t>(chart.PersonCount) + 1, 0);
    chart.PersonLevel.assign(static_cast<std::size_t>(chart.PersonCount) + 1, 0);
    chart.PersonBoxed.assign(static_cast<std::size_t>(chart.PersonCount) + 1, 0);
    chart.CurrentLevel = 0;
}

void LoadVerticalBoxChartLabels() {
    SharedState& s = state();
    ReportRunState& r = ReportRun();
    r.ReportLabelText.assign(kLabelKeys.size() + 1, std::string());
    r.ReportLabelWidth.assign(kLabelKeys.size() + 1, 0);
    for (std::size_t slot = 1; slot <= kLabelKeys.size(); ++slot) {
        const std::int16_t cell = FindReportField(kLabelKeys[slot - 1]);
        // A field not found leaves its slot empty, and the value then prints without a label.
        if (s.FoundFlag != -1) continue;
        r.ReportLabelText[slot] = FieldLabelVariant(cell, 'A');
        r.ReportLabelWidth[slot] = static_cast<std::int16_t>(FieldLabelWidth(cell));
    }
    PageState& page = s.ReportPage;
    // Without a width of its own, the report gets the page less both margins: 80 - 5 - 3 = 72.
    page.PrintWidth = s.CurrentReport.PrintWidth > 0
                          ? s.CurrentReport.PrintWidth
                          : Clamp16(std::int64_t{s.ReportOutput.PageWidth} -
                                    page.InsideMarginChars - page.OutsideMarginChars);
    s.LastStatus = -1;
}

void RunVerticalBoxChartProgram(ProgramPhase phase) {
    SharedState& s = state();
    VerticalBoxChart& chart = CurrentVerticalBoxChart();
    chart = VerticalBoxChart{};
    ReportRun().ReportLabelText.clear();
    ReportRun().ReportLabelWidth.clear();
    LoadReportDefinitions("DVBX");
    LoadReportDefinitions("AVBX");
    // Must follow the chart reset above, which would put the direction back to descendants.
    chart.Settings.Direction =
        s.MainWindow.RelationshipKind == 1 ? kVBoxAncestors : kVBoxDescendants;
    if (phase == ProgramPhase::Print) {
        s.AnswerKey = 0;
        std::int16_t id = TextReports().ReportBaseRecordId;
        GetBRID(id);
        TextReports().ReportBaseRecordId = id;
        // A cancelled prompt prints nothing, whatever it held.
        if (id != 0 && !AnsweredEsc()) RenderVerticalBoxChart();
        return;
    }
    StartProgramContext("JQVVBOX");
    // The menu's setup is the only one offered; it stands in the setup box as its text.
    ShowReportDialogWithSetupText(RTrim(s.Programs.ReportSetupCode));
}

}  // namespace jqv
