#pragma once
// The counters panels of the utility program dialog without its window: which panel a setup
// shows, which panel a kind word fills, the boxes of each panel with their labels, and the box
// that an index of ShowStats names.

#include <string_view>
#include <vector>

namespace jqv {

enum class CountersPanel { None, GCStats, MMStats, PVStats, DVStats, DDStats };

// How a setup's panel is shown: the panel, whether the window grows for it, and whether the
// Save button of the persons in error is shown with it.
struct PanelShow {
    CountersPanel Panel = CountersPanel::None;
    bool Taller = false;
    bool SaveShown = false;
};
PanelShow PanelOfSetup(std::string_view setupCode);

// The panel of a kind word ("GEDCOM", "MAILMERG", "PTRVLDT", "DATVLDT", "DUPVLDT"); None for any
// other word. Inline: it is asked for every count a utility shows, and each word is compared as
// the literal it is.
inline CountersPanel PanelOfKind(std::string_view kind) {
    if (kind == "GEDCOM") return CountersPanel::GCStats;
    if (kind == "MAILMERG") return CountersPanel::MMStats;
    if (kind == "PTRVLDT") return CountersPanel::PVStats;
    if (kind == "DATVLDT") return CountersPanel::DVStats;
    if (kind == "DUPVLDT") return CountersPanel::DDStats;
    return CountersPanel::None;
}

// One box of a panel: its index in the panel's array, its label, and whether it is an ordinary
// text box (the others are display boxes).
struct CounterBox {
    int Index = 0;
    std::string_view Label;
    bool Plain = false;
};
// The panel's boxes in row order (DDStats: its five group boxes).
const std::vector<CounterBox>& PanelBoxes(CountersPanel panel);
// The check boxes of the duplicate panel, 1 to 8: the heading they stand under ("", "Date:",
// "Place:") and their own label.
struct CompareField {
    int Index = 0;
    std::string_view Heading;
    std::string_view Label;
};
const std::vector<CompareField>& CompareFields();
constexpr int kCompareFieldCount = 8;

// What a ShowStats index names in a panel: a box of its array, a check box (DDStats), or
// nothing (an index that names no box is ignored).
struct StatsTarget {
    enum Kind { Nothing, Box, Check } What = Nothing;
    int Index = 0;
};
StatsTarget StatsTargetOf(CountersPanel panel, int X);

}  // namespace jqv
