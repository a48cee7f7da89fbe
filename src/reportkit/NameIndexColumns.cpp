// The columns of the name index: which column types the options call for, their gaps, widths
// and labels from the report's column labels, the spare width spread between them, their start
// columns, and the heading line of their labels.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/NameIndex.h"
#include "reportkit/ReportIndexState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"

namespace jqv {

namespace {

// The label key of each column type, 1 to 9.
constexpr std::array<std::string_view, kIndexColumnTypeCount + 1> kLabelKeys{
    "", "01010", "01015", "01016", "01020", "01030", "01040", "07020", "07004", "07030"};

constexpr std::int16_t kDefaultMinimumGap = 2;
constexpr std::int16_t kDefaultMaximumGap = 5;

bool FreeForm() {
    return state().ReportOptions.FreeForm == -1;
}

std::int16_t OptionOr(std::string_view code, std::int16_t fallback) {
    const std::int16_t value = GetReportOption(code);
    return state().FoundFlag == -1 && value != 0 ? value : fallback;
}

// The positions' types in order, as the report's switches call for them.
void BuildPositions(std::int16_t yearsOption) {
    SharedState& s = state();
    const ReportOptionFlags& o = s.ReportOptions;
    ReportIndexState& index = ReportIndex();
    int n = 0;
    const auto add = [&](std::int16_t type) { index.IndexColumnTypes[++n] = type; };
    add(indexcolumn::kName);
    if (o.PersonIds == -1) add(indexcolumn::kId);
    if (o.Sex == -1) add(indexcolumn::kSex);
    if (o.Age != 0) add(indexcolumn::kAge);
    if (yearsOption == 1) {
        add(indexcolumn::kYears);
    } else if (o.Dates != 0) {
        add(indexcolumn::kBirth);
        add(indexcolumn::kDeath);
    }
    if (o.Relationships == -1) add(indexcolumn::kRelation);
    add(indexcolumn::kReferences);
    s.ReportPage.ColumnSlotCount = static_cast<std::int16_t>(n);
}

// Every type's gap, width and label; the free form takes the in-line labels of the types that
// are not the name or the references.
void LoadLabels(std::int16_t minimumGap) {
    SharedState& s = state();
    ReportRunState& run = ReportRun();
    run.ReportLabelWidth.assign(kIndexColumnTypeCount + 1, 0);
    run.ReportLabelText.assign(kIndexColumnTypeCount + 1, std::string());
    for (int t = 1; t <= kIndexColumnTypeCount; ++t) {
        ReportIndex().IndexColumnGaps[t] = minimumGap;
        const std::int16_t cell = FindReportField(kLabelKeys[t]);
        if (s.FoundFlag != -1) continue;
        const bool inLine = FreeForm() && t != indexcolumn::kName && t != indexcolumn::kReferences;
        run.ReportLabelWidth[t] = static_cast<std::int16_t>(FieldLabelWidth(cell));
        run.ReportLabelText[t] = FieldLabelVariant(cell, inLine ? 'L' : 'H');
    }
}

// The room a type takes: its width or its label, whichever is longer.
std::int64_t Occupied(std::int16_t type) {
    const ReportRunState& run = ReportRun();
    return std::max<std::int64_t>(run.ReportLabelWidth[type],
                                  static_cast<std::int64_t>(run.ReportLabelText[type].size()));
}

// Positions whose type and gap are set, by position number.
template <typename Visit>
void ForEachLaidPosition(int first, int last, Visit visit) {
    const ReportIndexState& index = ReportIndex();
    for (int k = first; k <= last; ++k) {
        const std::int16_t type = index.IndexColumnTypes[k];
        if (type >= 1 && index.IndexColumnGaps[type] >= 1) visit(k, type);
    }
}

std::int64_t TotalWidth(int positions) {
    const ReportIndexState& index = ReportIndex();
    std::int64_t total = 0;
    ForEachLaidPosition(1, positions, [&](int, std::int16_t type) {
        total += index.IndexColumnGaps[type] + Occupied(type);
    });
    return total;
}

// The spare width goes into the gaps between the columns, at most up to the maximum gap each;
// every column between the first and the last keeps the share it got, and what is left goes to
// the references column.
void SpreadSpareWidth(int positions, std::int64_t available, std::int16_t minimumGap,
                      std::int16_t maximumGap) {
    ReportIndexState& index = ReportIndex();
    const std::int64_t spare = available - TotalWidth(positions);
    std::int64_t share = spare / (positions - 1);
    std::int64_t rest = 0;
    if (share < maximumGap - minimumGap)
        rest = spare - (positions - 1) * share;
    else
        share = maximumGap - minimumGap;
    ForEachLaidPosition(2, positions - 1, [&](int, std::int16_t type) {
        index.IndexColumnGaps[type] =
            Clamp16(index.IndexColumnGaps[type] + share + (rest > 0 ? 1 : 0));
        --rest;
    });
    const std::int64_t total = TotalWidth(positions);
    if (total < available) {
        std::int16_t& width = ReportRun().ReportLabelWidth[indexcolumn::kReferences];
        width = Clamp16(width + available - total);
    }
}

// Each column starts after the previous one's room and its own gap, its data centred under a
// label wider than the data.
void PlaceColumns(int positions) {
    ReportIndexState& index = ReportIndex();
    const ReportRunState& run = ReportRun();
    std::int64_t running = 0;
    ForEachLaidPosition(1, positions, [&](int k, std::int16_t type) {
        const std::int64_t w = run.ReportLabelWidth[type];
        const std::int64_t o = Occupied(type);
        const std::int64_t gap = index.IndexColumnGaps[type];
        index.IndexColumnStarts[k] = Clamp16(running + gap + (o + 1) / 2 - (w + 1) / 2);
        running += gap + o;
    });
}

}  // namespace

void LayoutIndexColumns() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    ReportIndexState& index = ReportIndex();
    index.IndexColumnTypes.fill(0);
    index.IndexColumnStarts.fill(0);
    index.IndexColumnGaps.fill(0);
    const std::int16_t minimumGap = OptionOr("MNGP", kDefaultMinimumGap);
    const std::int16_t maximumGap = OptionOr("MXGP", kDefaultMaximumGap);
    const std::int16_t yearsOption = GetReportOption("DTYR");
    std::int64_t available = page.PrintWidth;
    if (available == 0)
        available = std::int64_t{s.ReportOutput.PageWidth} - page.InsideMarginChars -
                    page.OutsideMarginChars;

    BuildPositions(yearsOption);
    const int positions = page.ColumnSlotCount;
    LoadLabels(minimumGap);
    const std::int64_t total = TotalWidth(positions);
    if (total > available) {
        const std::int64_t margins = std::int64_t{page.InsideMarginChars} + page.OutsideMarginChars;
        s.MessageVars.NVAR[1] = static_cast<std::int32_t>(available + margins);
        s.MessageVars.NVAR[2] = static_cast<std::int32_t>(total + margins);
        ShowMessage("XXXXM009");
        if (!AnsweredYes()) {
            s.LastStatus = 0;
            page.PrintWidth = Clamp16(available);
            return;
        }
        available = total;
    }
    SpreadSpareWidth(positions, available, minimumGap, maximumGap);
    PlaceColumns(positions);
    s.LastStatus = -1;
    page.PrintWidth = Clamp16(available);
}

void BuildIndexHeadingLine() {
    SharedState& s = state();
    const ReportIndexState& index = ReportIndex();
    const ReportRunState& run = ReportRun();
    const std::int16_t w = s.ReportPage.PrintWidth;
    const int positions = s.ReportPage.ColumnSlotCount;
    std::string text(static_cast<std::size_t>(std::max<std::int16_t>(w, 0)), ' ');
    const int last = FreeForm() ? std::min(1, positions - 1) : positions - 1;
    for (int k = 1; k <= last; ++k) {
        const std::int16_t type = index.IndexColumnTypes[k];
        const std::int16_t start = index.IndexColumnStarts[k];
        if (type < 1 || start < 1 || run.ReportLabelText[type].empty()) continue;
        const std::string& label = run.ReportLabelText[type];
        const std::int64_t column = std::int64_t{start} + (run.ReportLabelWidth[type] + 1) / 2 -
                                    (static_cast<std::int64_t>(label.size()) + 1) / 2;
        if (column > 0) PutText(text, column, label);
    }
    const std::string& references = run.ReportLabelText[indexcolumn::kReferences];
    PutText(text, std::int64_t{w} - static_cast<std::int64_t>(references.size()) + 1, references);
    if (RTrimView(text).empty()) return;
    ReportRun().HeadingLines.push_back("TX0" + RTrim(text));
}

}  // namespace jqv
