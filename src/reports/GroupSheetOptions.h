#pragma once
// The section switches, line counts and label slots of the family group sheets, and the small
// helpers every part of a sheet uses to read them and to fill its print blocks.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SharedState.h"
#include "reportkit/ReportRunState.h"
#include "reports/GroupSheetState.h"

namespace jqv {

// Fills SectionPrintFlags, SectionLineCounts and the 67 label slots of the current report and
// checks that the fixed form fits the page (XXXXM009, never for the free form). The blank forms
// take labels, texts, width and message slots from the FXGR definition. LastStatus -1 to go on,
// 0 to stop.
void LoadSheetSectionOptions();

// The first digit of each of the twelve print options PRSP, PRCH, PRAD, PRCM, PRME, PRED, PRWK,
// PRML, PRXA, PRXC, PREV and CHCM, in this order; a blank for an option not found.
std::string LoadSectionPrintFlags();
// Label slots 1 to 67 of the current report from its field labels, each with the variant the
// group sheets and the register print, its width the length of its text (empty and 0 for a key
// not found).
void LoadSheetLabelSlots();

// The print flag of section 1 to 12 (a blank when its option was not found).
inline char SectionFlag(int section) {
    const std::string& flags = GroupSheets().SectionPrintFlags;
    if (section < 1 || static_cast<std::size_t>(section) > flags.size()) return ' ';
    return flags[static_cast<std::size_t>(section - 1)];
}
// The line count of a section and whether it was entered with a leading "+". Inline: every
// entry of a sheet asks for its section's count.
inline std::int32_t SectionCount(int section) {
    const GroupSheetState& g = GroupSheets();
    return section >= 1 && section <= sheet::kSectionCount
               ? g.SectionCounts[static_cast<std::size_t>(section)]
               : 0;
}
bool SectionCountAdds(int section);
// Makes every count " 0" (continuous mode prints no filler entries).
void ClearSectionCounts();

// Label slot n's text and width (empty and 0 outside the slots or for a missing key). Inline:
// every field of a sheet asks for its label.
inline const std::string& SheetLabel(int slot) {
    static const std::string none;
    const std::vector<std::string>& labels = ReportRun().ReportLabelText;
    return slot >= 0 && static_cast<std::size_t>(slot) < labels.size()
               ? labels[static_cast<std::size_t>(slot)]
               : none;
}
// Label slot n's text as flowing text places it (FlowingItem), made when the slots are loaded.
inline std::string_view SheetFlowingLabel(int slot) {
    const std::vector<std::string>& labels = GroupSheets().FlowingLabels;
    return slot >= 0 && static_cast<std::size_t>(slot) < labels.size()
               ? std::string_view(labels[static_cast<std::size_t>(slot)])
               : std::string_view();
}
inline std::int32_t SheetLabelWidth(int slot) {
    const std::vector<std::int16_t>& widths = ReportRun().ReportLabelWidth;
    return slot >= 0 && static_cast<std::size_t>(slot) < widths.size()
               ? widths[static_cast<std::size_t>(slot)]
               : 0;
}

// Whether the sheets print in the free form, and whether they print fill lines in place of a
// person's data.
inline bool SheetFreeForm() {
    return state().ReportOptions.FreeForm != 0;
}
inline bool SheetFillerMode() {
    return GroupSheets().FillerLineMode != 0;
}

// The field takes the text, cut or blank-padded to its width, when the text is not blank.
void FillSheetField(std::string& field, std::string_view text);

// The field as the text, copied into the field's own room where it is as wide (as a template's
// field and a field filled from it are), so that it makes no string.
inline void CopySheetField(std::string& field, const std::string& text) {
    if (field.size() == text.size()) {
        std::copy(text.begin(), text.end(), field.begin());
    } else {
        field = text;
    }
}

// A block's fields as another's, each copied into the field's own room where it is as wide
// (as the templates and the blocks filled from them are), so that setting a block from its
// template makes no string.
void CopySheetBlock(SheetPersonBlock& to, const SheetPersonBlock& from);
void CopySheetBlock(SheetParentBlock& to, const SheetParentBlock& from);
void CopySheetBlock(SheetMarriageBlock& to, const SheetMarriageBlock& from);

// Replaces every blank of text by an underscore.
void FillBlanksWithUnderscores(std::string& text);
// Kind 1 the person block, 2 the first parent block, 3 the second, 4 the marriage block, 5 the
// event block (all fields but the description): their blanks become underscores.
void UnderscoreSheetBlock(int kind);

// The first position of n blanks at or after the 1-based position from; past the text's end
// when there is none.
std::int64_t NextBlankRun(std::string_view text, std::int64_t from, std::size_t n);

}  // namespace jqv
