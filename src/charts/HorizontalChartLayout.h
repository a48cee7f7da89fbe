#pragma once
// The layout shared by the horizontal box chart and the node file summary: the chart's column
// width and arrangement, how many characters each half-column takes and where it starts, the
// chart's width, the box labels, and the two layout questions both runs ask.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

struct HorizontalChartLayout {
    bool AncestorChart = false;
    std::int16_t BaseId = 0;
    std::string BaseName;
    std::int16_t AlignmentState = 0;
    std::int32_t ChartColumnWidth = 17;  // DWTH + BSEP + 2
    std::int16_t ChartBaseLocation = 1;  // 1 root level first (top), 2 last (bottom)
    std::int16_t ChartArrangement = 1;   // 1 as built, 2 mirrored
    std::int32_t HiHalfColumn = 0;
};

// The setup of a chart type: 1 AHBX, 3 FPTH, any other DHBX.
std::string ChartSetupOf(std::int16_t chartType);

// The box width DWTH (15 when the option gives 0 or less) and the gap BSEP (0 when negative)
// make the column width DWTH + BSEP + 2.
std::int32_t BoxWidthOption(std::int32_t value);
std::int32_t ColumnWidthOf(std::int32_t boxWidth, std::int32_t gap);

// h as printed: hi half-column - h + 1 when mirrored (arrangement 2), else h.
std::int32_t ArrangedHalfColumn(std::int32_t h, std::int32_t hiHalfColumn,
                                std::int16_t arrangement);
// Characters a half-column takes: W when whole, else for odd W (W - 1) / 2 on odd h and
// (W + 1) / 2 on even h, for even W W / 2; two neighbours together take W.
std::int32_t HalfColumnWidth(std::int32_t h, bool whole, std::int32_t columnWidth);
// The first character (from 0 at the chart's left edge) of half-column h (h from 1).
std::int64_t HalfColumnStart(std::int32_t h, std::int32_t columnWidth);
// The chart's width in characters: W per whole column, and the half-column of an even hi.
std::int64_t HorizontalChartWidth(std::int32_t hiHalfColumn, std::int32_t columnWidth);
// The whole columns of the chart: (hi half-column + 1) / 2.
std::int32_t ChartColumnCount(std::int32_t hiHalfColumn);
// The blanks that centre a chart of width w on a page of that width and margins (at least 0).
std::int64_t CentringBlanks(std::int64_t pageWidth, std::int64_t chartWidth, std::int64_t inside,
                            std::int64_t outside);

// Fills label slots 1 to 10 of the running report with the box labels (their A variants);
// keys not found leave their slot empty. LastStatus -1.
void LoadHorizontalChartLabels();
// The text of a label slot, cut to at most n characters; valid until the labels are loaded again.
std::string_view ChartLabel(std::size_t slot, std::size_t n);

// HBOXM022 (root at the top or bottom), then, unless the file is one column wide, HBOXM023 for
// an ancestor chart or HBOXM024 for the others. False on Esc.
bool AskChartLayout(HorizontalChartLayout& layout);

}  // namespace jqv
