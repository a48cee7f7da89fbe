#include "charts/HorizontalChartLayout.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "reportkit/ReportRunState.h"
#include "reports/ColumnModel.h"

namespace jqv {

namespace {

constexpr std::int32_t kDefaultBoxWidth = 15;

// The box labels in slot order.
constexpr const char* kLabelKeys[] = {"01030", "01032", "02011", "02020", "02021",
                                      "01040", "01042", "02032", "02030", "02031"};

}  // namespace

std::string ChartSetupOf(std::int16_t chartType) {
    switch (chartType) {
        case 1:
            return "AHBX";
        case 3:
            return "FPTH";
        default:
            return "DHBX";
    }
}

std::int32_t BoxWidthOption(std::int32_t value) {
    return value > 0 ? value : kDefaultBoxWidth;
}

std::int32_t ColumnWidthOf(std::int32_t boxWidth, std::int32_t gap) {
    return BoxWidthOption(boxWidth) + std::max(gap, 0) + 2;
}

std::int32_t ArrangedHalfColumn(std::int32_t h, std::int32_t hiHalfColumn,
                                std::int16_t arrangement) {
    return arrangement == 2 ? hiHalfColumn - h + 1 : h;
}

std::int32_t HalfColumnWidth(std::int32_t h, bool whole, std::int32_t columnWidth) {
    if (whole) return columnWidth;
    if (columnWidth % 2 == 0) return columnWidth / 2;
    return h % 2 != 0 ? (columnWidth - 1) / 2 : (columnWidth + 1) / 2;
}

std::int64_t HalfColumnStart(std::int32_t h, std::int32_t columnWidth) {
    const std::int64_t start = std::int64_t{(h - 1) / 2} * columnWidth;
    return h % 2 == 0 ? start + HalfColumnWidth(h - 1, false, columnWidth) : start;
}

std::int64_t HorizontalChartWidth(std::int32_t hiHalfColumn, std::int32_t columnWidth) {
    const std::int64_t whole = std::int64_t{columnWidth} * ((hiHalfColumn + 1) / 2);
    return hiHalfColumn % 2 == 0 ? whole + HalfColumnWidth(hiHalfColumn + 1, false, columnWidth)
                                 : whole;
}

std::int32_t ChartColumnCount(std::int32_t hiHalfColumn) {
    return (hiHalfColumn + 1) / 2;
}

std::int64_t CentringBlanks(std::int64_t pageWidth, std::int64_t chartWidth, std::int64_t inside,
                            std::int64_t outside) {
    return std::max<std::int64_t>((pageWidth - chartWidth - inside - outside) / 2, 0);
}

void LoadHorizontalChartLabels() {
    std::size_t slot = 1;
    ResetLabelSlots(std::size(kLabelKeys));
    for (const char* key : kLabelKeys)
        LoadLabelSlot(slot++, key, 'A');
    state().LastStatus = -1;
}

std::string_view ChartLabel(std::size_t slot, std::size_t n) {
    const auto& texts = ReportRun().ReportLabelText;
    if (slot >= texts.size()) return {};
    return std::string_view(texts[slot]).substr(0, n);
}

bool AskChartLayout(HorizontalChartLayout& layout) {
    SharedState& s = state();
    s.MessageVars.NVAR[1] = layout.BaseId;
    s.MessageVars.SUBJECT = layout.BaseName;
    s.AnswerKey = 0;
    ShowMessage("HBOXM022");
    if (AnsweredEsc()) return false;
    layout.ChartBaseLocation = s.AnswerKey == '2' ? 2 : 1;
    layout.ChartArrangement = 1;
    if (layout.HiHalfColumn <= 1) return true;
    s.AnswerKey = 0;
    ShowMessage(layout.AncestorChart ? "HBOXM023" : "HBOXM024");
    if (AnsweredEsc()) return false;
    layout.ChartArrangement = s.AnswerKey == '2' ? 2 : 1;
    return true;
}

}  // namespace jqv
