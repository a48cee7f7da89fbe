/*
 * Holds the fixed tables behind the counters panels and answers lookups on them, with no window
 * and no changing state. A setup code leads to a panel, and a panel leads to its list of boxes. An
 * incoming row number is turned into a box or check box index and checked against that same list,
 * so adding or removing a box also changes which rows are accepted. Unknown codes, panels and rows
 * give an empty result instead of an error.
 */
#include "reportkit/UtilityCounters.h"

#include <algorithm>

namespace jqv {

namespace {

constexpr int kFirstGroupIndex = 10;  // DUPVLDT: 10 to 14 fill the group boxes 0 to 4

// Indexes start at 0 here, while the rows that fill them start at 1: row 1 fills "Name Records"
// and row 13 fills "Lines".
const std::vector<CounterBox> kGedcomBoxes{
    {0, "Name Records"},    {1, "Places  (Birth, Marriage, Death)"},
    {2, "Spouse Records"},  {3, "Education Records"},
    {4, "Work Records"},    {5, "Military Records"},
    {6, "Medical Records"}, {7, "Event Records"},
    {8, "Address Records"}, {9, "Comment Records"},
    {10, "INDI", true},     {11, "FAMI", true},
    {12, "Lines", true},
};

const std::vector<CounterBox> kMailMergeBoxes{
    {0, "MailMerge File Records"},
    {1, "Combined Records"},
    {2, "Name Records"},
    {3, "Marriages"},
    {4, "Dates     (Birth/Marriage/Death)"},
    {5, "Places    (Birth/Marriage/Death)"},
    {6, "Residence Address"},
};

// Indexes start at 1 and equal the row numbers, so row 0 names nothing here.
const std::vector<CounterBox> kPointerBoxes{
    {1, "Name Record Errors"},    {2, "Spouse Record Errors"}, {3, "Address Record Errors"},
    {4, "Comment Record Errors"}, {5, "Event Record Errors"},  {6, "Miscellaneous Record Errors"},
    {7, "Duplicate References"},  {8, "Unreferenced Records"}, {9, "Other Errors"},
    {10, "TOTAL Errors"},         {11, "# IDs", true},         {12, "in Err", true},
};

const std::vector<CounterBox> kDateBoxes{
    {1, "Invalid Dates"},        {2, "Age/Spouse Age"},
    {3, "Age at Marriage"},      {4, "Age at Birth of Child"},
    {5, "Unmarried Parents"},    {6, "Blank Marriage Record"},
    {7, "Father-Child Surname"}, {8, "Sex Code/Spouse Sex Code"},
    {9, "Sex Code of Parent"},   {10, "TOTAL Errors"},
    {11, "# IDs", true},         {12, "in Err", true},
};

const std::vector<CounterBox> kGroupBoxes{
    {0, "Group #1:"},      {1, "Group #2:"},     {2, "Minimum Matched Group Size:"},
    {3, "Matches:", true}, {4, "Groups:", true},
};

// Keep the entries in step with kCompareFieldCount: StatsTargetOf tests a row against that
// constant and not against this list.
const std::vector<CompareField> kCompareFields{
    {1, "", "Surname"},       {2, "", "Given Name"}, {3, "", "Sex Code"},    {4, "Date:", "Birth"},
    {5, "Date:", "Marriage"}, {6, "Date:", "Death"}, {7, "Place:", "Birth"}, {8, "Place:", "Death"},
};

// A lasting empty list, so that PanelBoxes can return a reference even for a panel without boxes.
const std::vector<CounterBox> kNoBoxes;

bool HasBox(CountersPanel panel, int index) {
    const std::vector<CounterBox>& boxes = PanelBoxes(panel);
    return std::any_of(boxes.begin(), boxes.end(),
                       [index](const CounterBox& box) { return box.Index == index; });
}

}  // namespace

PanelShow PanelOfSetup(std::string_view setupCode) {
    if (setupCode == "GDEX" || setupCode == "GDIM") return {CountersPanel::GCStats, true, false};
    if (setupCode == "MMEX") return {CountersPanel::MMStats, false, false};
    if (setupCode == "PVLD") return {CountersPanel::PVStats, true, true};
    if (setupCode == "DVLD") return {CountersPanel::DVStats, true, true};
    if (setupCode == "MDAT") return {CountersPanel::DDStats, true, true};
    return {};
}

const std::vector<CounterBox>& PanelBoxes(CountersPanel panel) {
    switch (panel) {
        case CountersPanel::GCStats:
            return kGedcomBoxes;
        case CountersPanel::MMStats:
            return kMailMergeBoxes;
        case CountersPanel::PVStats:
            return kPointerBoxes;
        case CountersPanel::DVStats:
            return kDateBoxes;
        case CountersPanel::DDStats:
            return kGroupBoxes;
        default:
            return kNoBoxes;
    }
}

const std::vector<CompareField>& CompareFields() {
    return kCompareFields;
}

// For the duplicate panel, row 3 is check box 3, row 12 is box 2 (12 - 10), and rows 9 and 15 name
// nothing.
StatsTarget StatsTargetOf(CountersPanel panel, int X) {
    if (panel == CountersPanel::DDStats) {
        if (X >= 1 && X <= kCompareFieldCount) return {StatsTarget::Check, X};
        if (X >= kFirstGroupIndex && HasBox(panel, X - kFirstGroupIndex))
            return {StatsTarget::Box, X - kFirstGroupIndex};
        return {};
    }
    // Only the GEDCOM panel shifts by one; its row 0 becomes -1, which matches no box and is
    // ignored.
    const int index = panel == CountersPanel::GCStats ? X - 1 : X;
    if (HasBox(panel, index)) return {StatsTarget::Box, index};
    return {};
}

}  // namespace jqv
