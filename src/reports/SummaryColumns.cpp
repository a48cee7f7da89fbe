/*
 * Turns the report's setup into column positions and then into heading lines. LayoutSummaryColumns
 * chooses among the detail form, the table form and the relationship table, fills the label slots
 * and positions, and fits the result to the print width. BuildSummaryHeading runs afterwards,
 * because it reads the labels, widths, start columns and PrintWidth which the layout left in
 * shared state. Both decide the form by the same setup code and SummaryTableOnly, so these must
 * not change between the two calls. Entry 0 is set apart: ColumnStarts holds the gap there, and
 * slot width 0 holds the width of the table form's row labels.
 */
#include "reports/SummaryColumns.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/CalculatorFields.h"
#include "relations/LineageNumberText.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"
#include "reports/ColumnModel.h"
#include "reports/RelationshipReportData.h"
#include "reports/TextReportState.h"

namespace jqv {

namespace {

using namespace sumslot;

// Shared by the relationship table's columns and the table form's generation columns, for their
// headings, rules and column ends alike, so a change moves them together.
constexpr std::int32_t kTableCellWidth = 6;
constexpr std::int32_t kTableLevelWidth = 8;

// Only the value 1 turns an option on; any other value leaves it off.
bool Switch(std::string_view code) {
    return GetReportOption(code) == 1;
}

// The label depends on the direction, which is why the level is loaded apart from kCounterKeys.
// Directions other than 1 and 2 share the last key.
const char* LevelKey(std::int16_t direction) {
    switch (direction) {
        case 1:
            return "07001";
        case 2:
            return "07002";
        default:
            return "07003";
    }
}

struct SlotKey {
    std::int16_t Slot;
    const char* Key;
};
// Each entry names its slot, so the order here has no effect on the printed order. Slots 26 to 36
// have no entry, although kCount runs to 37.
constexpr SlotKey kCounterKeys[] = {
    {kRelationship, "07004"},  {kPersons, "08001"},        {kLines, "08002"},
    {kDuplicates, "08003"},    {kNoParents, "08004"},      {kMales, "08006"},
    {kFemales, "08007"},       {kBirthYears, "08015"},     {kBirthPlaces, "08016"},
    {kFirstBirth, "08017"},    {kLastBirth, "08018"},      {kMarried, "08020"},
    {kMarriages, "08021"},     {kDatedMarriages, "08025"}, {kPlacedMarriages, "08026"},
    {kFirstMarriage, "08027"}, {kLastMarriage, "08028"},   {kDeaths, "08034"},
    {kDeathYears, "08035"},    {kDeathPlaces, "08036"},    {kFirstDeath, "08037"},
    {kLastDeath, "08038"},     {kYoungest, "08039"},       {kOldest, "08040"},
    {kOneParent, "08012"},
};

// The summary's positions in their order, each when its option asks for it.
void PlaceSummarySlots(bool tableForm, const SummaryOptions& o) {
    // The table form places the relationship whatever the option says.
    const bool relationship = tableForm || state().ReportOptions.Relationships != 0;
    const struct {
        std::int16_t Slot;
        bool Placed;
    } order[] = {
        {kLevel, true},
        {kRelationship, relationship},
        {kLines, o.Lines},
        {kNoParents, o.NoParents},
        {kOneParent, o.OneParent},
        {kDuplicates, o.Duplicates},
        {kMales, true},
        {kFemales, true},
        {kPersons, true},
        {kBirthYears, o.DateCounts},
        {kFirstBirth, o.DateRanges},
        {kLastBirth, o.DateRanges},
        {kBirthPlaces, o.Places},
        {kMarried, o.Marriages},
        {kDatedMarriages, o.Marriages},
        {kMarriages, o.Marriages && o.DateCounts},
        {kFirstMarriage, o.Marriages && o.DateRanges},
        {kLastMarriage, o.Marriages && o.DateRanges},
        {kPlacedMarriages, o.Marriages && o.Places},
        {kDeaths, o.DateCounts},
        {kDeathYears, o.DateCounts},
        {kFirstDeath, o.DateRanges},
        {kLastDeath, o.DateRanges},
        {kYoungest, o.Ages},
        {kOldest, o.Ages},
        {kDeathPlaces, o.Places},
    };
    // Positions are numbered as they are appended and therefore differ from slot numbers. In the
    // detail form with every option off, positions 1 to 4 hold slots 1, 7, 8 and 3: level, males,
    // females and persons.
    for (const auto& entry : order) {
        if (entry.Placed) AppendPosition(entry.Slot);
    }
}

void LoadSummaryLabels(std::int16_t direction, bool tableForm, std::int16_t gap) {
    // In the table form the labels lead rows and take the 'L' variant; over columns they take 'H'.
    // Labels are loaded for slots that were not placed as well.
    const char variant = tableForm ? 'L' : 'H';
    LoadLabelSlot(kLevel, LevelKey(direction), variant);
    for (const SlotKey& k : kCounterKeys)
        LoadLabelSlot(static_cast<std::size_t>(k.Slot), k.Key, variant);
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(kCount); ++slot)
        SetSlotGap(slot, gap);
}

// The relationship table's columns: the level, one per generation up from 0 to the highest
// ancestor generation, and the total.
void PlaceTableSlots(std::int16_t gap) {
    const std::int32_t up = RelationshipWork().WorkHeader.HighestGeneration;
    // One slot for the level, up + 1 for the generations and one for the total. With up 2 the last
    // slot is 5, and slots 2, 3 and 4 stand for 0, -1 and -2.
    const auto last = static_cast<std::size_t>(up + 3);
    ResetLabelSlots(last);
    SetSlotWidth(1, kTableLevelWidth);
    LoadLabelSlot(1, "07003", 'H');
    // The level column's gap stays 1 whatever MNGP asks for.
    SetSlotGap(1, 1);
    AppendPosition(1);
    std::vector<std::string>& labels = ReportRun().ReportLabelText;
    for (std::size_t k = 2; k <= last; ++k) {
        SetSlotWidth(k, kTableCellWidth);
        SetSlotGap(k, gap);
        if (k < last) {
            const std::int32_t minusUp = 2 - static_cast<std::int32_t>(k);
            // The blank before 0 takes the place of the minus sign, so that " 0" and "-1" are
            // equally long and their digits stand in the same place once centred.
            labels[k] = minusUp < 0 ? FormatLong(minusUp) : " " + FormatLong(minusUp);
        } else {
            LoadLabelSlot(k, "08001", 'H');
        }
        // Appending in slot order makes position and slot number equal, and the relationship
        // table's printing uses one for the other.
        AppendPosition(static_cast<std::int16_t>(k));
    }
}

std::int32_t AvailableWidth() {
    const SharedState& s = state();
    const PageState& page = s.ReportPage;
    // A print width already set is taken as it is; only when it is 0 is the width worked out from
    // the page and its margins.
    if (page.PrintWidth != 0) return page.PrintWidth;
    return std::int32_t{s.ReportOutput.PageWidth} - page.InsideMarginChars -
           page.OutsideMarginChars;
}

// Only placed labels are measured, so the positions and labels must be ready first. The result is
// at least 1.
std::int32_t RowLabelWidth() {
    std::int32_t widest = 1;
    for (std::size_t p = 1; p <= PositionCount(); ++p)
        widest = std::max(widest, SlotLabelLength(static_cast<std::size_t>(SlotAt(p))));
    return widest;
}

void AppendHeading(const std::string& text) {
    ReportRunState& run = ReportRun();
    const std::string trimmed = RTrim(text);
    // A heading with nothing in it adds no line.
    if (trimmed.empty()) return;
    run.HeadingLines.push_back("T00" + trimmed);
    // Kept at the same length as HeadingLines, so that each heading line has its entry.
    run.HeadingLineLiterals.resize(run.HeadingLines.size());
}

std::string BlankHeading() {
    const SharedState& s = state();
    const std::int64_t width =
        std::max<std::int64_t>({s.ReportPage.PrintWidth, s.ReportPage.FullLineWidth, 1});
    return std::string(static_cast<std::size_t>(width), ' ');
}

void BuildTableHeading() {
    // Entry 0 is the minimum gap stored by the layout, not a start column.
    const std::int32_t gap =
        TextReports().ColumnStarts.empty() ? kDefaultMinimumGap : TextReports().ColumnStarts[0];
    const std::int32_t a = RelationshipWork().WorkHeader.HighestGeneration;
    const std::int32_t r = RelationshipWork().WorkHeader.HighestRelativeGeneration;
    std::string numbers = BlankHeading();
    std::string rules = numbers;
    PutText(
        numbers, 1,
        ReportRun().ReportLabelText.size() > 1 ? ReportRun().ReportLabelText[1] : std::string());
    // These steps must agree with SummaryTableColumnEnd. With row labels of 20 and a gap of 2 the
    // first column starts at 22 and ends at 27, and the next starts at 30 and ends at 35.
    std::int64_t c = SlotWidth(0) + gap;
    const std::string rule(kTableCellWidth, '-');
    for (std::int32_t g = -a; g <= r; ++g) {
        PutText(numbers, c, PadLeft(FormatLong(g), kTableCellWidth, ' '));
        PutText(rules, c, rule);
        c += gap + kTableCellWidth;
    }
    std::string total;
    // Fetched again in the 'H' variant, because the table form loaded this label's slot with 'L'
    // for its row.
    if (const std::int16_t cell = FindReportField("08001"); cell != 0)
        total = FieldLabelVariant(cell, 'H');
    PutText(numbers, c, PadLeft(total, kTableCellWidth, ' '));
    PutText(rules, c, rule);
    AppendHeading(numbers);
    AppendHeading(rules);
}

void BuildCentredHeading() {
    std::string text = BlankHeading();
    const std::vector<std::int16_t>& starts = TextReports().ColumnStarts;
    for (std::size_t p = 1; p <= PositionCount(); ++p) {
        // Skips positions that take no room or have no start column.
        if (!PositionTakesRoom(p) || p >= starts.size()) continue;
        const auto slot = static_cast<std::size_t>(SlotAt(p));
        const std::string& label = ReportRun().ReportLabelText[slot];
        // Centres the label over its column. With start 10 and width 6, a label of 3 characters
        // begins at 10 + 3 - 2 = 11, and one of 8 begins at 9 and sticks out by one on each side.
        // A label that would begin before column 1 is left out.
        const std::int64_t at = std::int64_t{starts[p]} + (SlotWidth(slot) + 1) / 2 -
                                (static_cast<std::int64_t>(label.size()) + 1) / 2;
        if (!label.empty() && at >= 1) PutText(text, at, label);
    }
    AppendHeading(text);
}

// The gaps between columns.
SummaryOptions ReadSummaryGaps() {
    // Kept apart from the counter options so that the relationship table can take the gaps alone,
    // with the counters left at false.
    SummaryOptions o;
    o.MinimumGap = ReportOptionAtLeast("MNGP", 1, kDefaultMinimumGap);
    o.MaximumGap = ReportOptionAtLeast("MXGP", 1, kDefaultMaximumGap);
    return o;
}

}  // namespace

SummaryOptions ReadSummaryOptions(std::int16_t direction, bool tableForm) {
    SummaryOptions o = ReadSummaryGaps();
    // A switch left on in the setup has no effect where the form does not offer it: direction 2
    // ignores CNOP, CO1P and LNOP, and the table form ignores LNOP.
    const bool parents = direction != 2;
    o.NoParents = parents && Switch("CNOP");
    o.OneParent = parents && Switch("CO1P");
    o.ListPersons = parents && !tableForm && Switch("LNOP");
    o.Duplicates = Switch("CDUP");
    o.Lines = Switch("CLIN");
    o.DateCounts = Switch("DTCT");
    o.DateRanges = Switch("DTRG");
    o.Ages = Switch("AGES");
    o.Places = Switch("PLCT");
    o.Marriages = Switch("MCNT");
    return o;
}

std::int32_t SummaryGenerationCount() {
    const RelWorkHeader& h = RelationshipWork().WorkHeader;
    // The 1 is for level 0: levels -2 to 3 are 2 + 3 + 1 = 6.
    return std::int32_t{h.HighestGeneration} + h.HighestRelativeGeneration + 1;
}

std::int32_t SummaryLineageWidth(std::int16_t direction) {
    if (direction != 1) return 0;
    const std::int32_t h = RelationshipWork().WorkHeader.HighestGeneration;
    // The lineage's blank, then the longest number.
    return static_cast<std::int32_t>(LineageNumberWidth(h)) + 1;
}

std::int32_t SummaryListLineLength(std::int16_t direction) {
    constexpr std::int32_t kNameEnd = 46 + 52;
    // For direction 1 a lineage width of 5 gives 5 + 11 + 98 = 114; the other directions give 98.
    return (direction == 1 ? SummaryLineageWidth(direction) + 11 : 0) + kNameEnd;
}

std::int32_t SummaryTableColumnEnd(std::int32_t k) {
    const std::int32_t gap =
        TextReports().ColumnStarts.empty() ? kDefaultMinimumGap : TextReports().ColumnStarts[0];
    // With row labels of 20 and a gap of 2, column 0 ends at 20 + 2 + 6 - 1 = 27 and column 1 at
    // 35. Slot width 0 must be set before the call.
    return SlotWidth(0) + gap + kTableCellWidth - 1 + k * (kTableCellWidth + gap);
}

void LayoutSummaryColumns() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    const std::string code = RTrim(s.Programs.ReportSetupCode);
    const bool relationshipTable = code == "RELS";
    const std::int16_t direction = RelationshipDirection(code);
    // SummaryTableOnly is ignored for the relationship table.
    const bool tableForm = !relationshipTable && TextReports().SummaryTableOnly != 0;
    // The relationship table counts persons only: of the options it takes the gaps.
    const SummaryOptions o =
        relationshipTable ? ReadSummaryGaps() : ReadSummaryOptions(direction, tableForm);
    // Stays 0 until the last step, so the early return below reports that the layout was refused.
    s.LastStatus = 0;
    const std::int32_t available = AvailableWidth();
    if (relationshipTable) {
        PlaceTableSlots(o.MinimumGap);
    } else {
        ResetLabelSlots(static_cast<std::size_t>(kCount));
        PlaceSummarySlots(tableForm, o);
        LoadSummaryLabels(direction, tableForm, o.MinimumGap);
    }
    // Set before the widths are added up, because SummaryTableColumnEnd reads the gap from here.
    TextReports().ColumnStarts[0] = o.MinimumGap;
    std::int32_t total = 0;
    if (tableForm) {
        SetSlotWidth(0, RowLabelWidth());
        total = SummaryTableColumnEnd(SummaryGenerationCount());
    } else {
        total = ColumnLineTotal() + 2;
    }
    std::int32_t width = available;
    if (total > available) {
        // Once widening is accepted, the columns' own total becomes the print width.
        if (!WidenColumnLine(available, total)) return;
        width = total;
    } else if (!tableForm && total < available) {
        // The allowance is the difference between the two gaps, 3 with the defaults 2 and 5, since
        // the columns already stand MNGP apart. The table form keeps its fixed steps and is not
        // spread.
        SpreadColumnGaps(available - total, 2, o.MaximumGap - o.MinimumGap,
                         [](std::int16_t) { return true; });
        // Measured again, because spreading has made the line wider and the centring needs the new
        // total.
        total = ColumnLineTotal() + 2;
    }
    // Half of what is still spare goes before the first column: a total of 70 in a width of 76 is
    // moved in by 3.
    if (!tableForm) PlaceColumnStarts(total < width ? (width - total) / 2 : 0);
    page.PrintWidth = Clamp16(width);
    page.RightLimit = page.PrintWidth;
    s.LastStatus = -1;
}

void BuildSummaryHeading() {
    const SharedState& s = state();
    const bool relationshipTable = RTrim(s.Programs.ReportSetupCode) == "RELS";
    if (!relationshipTable && TextReports().SummaryTableOnly != 0)
        BuildTableHeading();
    else
        BuildCentredHeading();
    state().LastStatus = -1;
}

}  // namespace jqv
