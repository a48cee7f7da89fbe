/*
 * Decides which columns a relationship report line carries and makes them fit the print width.
 * LayoutRelationshipColumns reads the options, puts the slots in line order, gives them widths and
 * labels, then measures the line in a loop that folds columns until the total fits or a wider line
 * is asked for. The helpers pass their results on through the shared column model, so their order
 * counts: the gaps set with the positions must be there before LoadLabels fills in the rest.
 * Folding empties positions instead of removing them, which keeps the recorded positions valid.
 */
#include "reports/RelationshipColumns.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "relations/LineageNumberText.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reports/ColumnModel.h"
#include "reports/TextReportState.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace relslot;

// The label key of each slot (slot 24's depends on the file) and its variant in the fixed and
// time-line formats and in the free format.
struct SlotLabel {
    const char* Key;
    char Fixed;
    char Free;
};
// Indexed by slot number, so entry 0 is a filler and the order must follow the relslot constants.
// Slots 24 and 25 have empty keys because LoadLabels picks the key of the first itself and sets
// the text of the second directly.
constexpr SlotLabel kSlotLabels[kCount + 1] = {
    {"", ' ', ' '},      {"06010", 'L', 'L'}, {"07011", 'H', 'H'}, {"07004", 'H', 'H'},
    {"07012", 'H', 'H'}, {"01020", 'H', 'H'}, {"01010", 'H', 'H'}, {"01011", 'H', 'H'},
    {"01012", 'H', 'H'}, {"02010", 'H', 'H'}, {"01015", 'H', 'L'}, {"01016", 'H', 'L'},
    {"01030", 'H', 'L'}, {"01032", 'H', 'L'}, {"01034", 'H', 'L'}, {"02020", 'H', 'L'},
    {"02021", 'H', 'L'}, {"02024", 'H', 'L'}, {"02015", 'H', 'L'}, {"01040", 'H', 'L'},
    {"01042", 'H', 'L'}, {"01044", 'H', 'L'}, {"07020", 'H', 'L'}, {"07021", 'H', 'L'},
    {"", 'H', 'H'},      {"", 'H', 'H'},      {"04001", 'H', 'H'}, {"04014", 'L', 'A'},
    {"04011", 'L', 'A'}, {"04012", 'L', 'H'}, {"04013", 'L', 'L'},
};

struct LayoutOptions {
    std::int16_t MinimumGap = kDefaultMinimumGap;
    std::int16_t MaximumGap = kDefaultMaximumGap;
    std::int16_t NameWidth = kDefaultNameWidth;
    std::int16_t PlaceWidth = kPlaceColumnWidth;
    bool SequenceNumbers = false;
};

// Switches are numbers and a nonzero value counts as on: PersonIds, for example, may be 1 or 2.
bool On(std::int16_t flag) {
    return flag != 0;
}

LayoutOptions ReadOptions(std::int32_t up, std::int32_t down) {
    LayoutOptions o;
    o.MinimumGap = ReportOptionAtLeast("MNGP", 1, kDefaultMinimumGap);
    o.MaximumGap = ReportOptionAtLeast("MXGP", 1, kDefaultMaximumGap);
    // The limit holds for the option only; SetComputedWidths may add indentation beyond it.
    o.NameWidth = std::min(ReportOptionAtLeast("MINM", 1, kDefaultNameWidth), kWidestName);
    // PNML 0 means automatic: the width that suits the file's place names.
    const std::int16_t automatic =
        Store().LongPlaceNames == -1 ? kLongPlaceColumnWidth : kPlaceColumnWidth;
    o.PlaceWidth = ReportOptionAtLeast("PNML", 1, automatic);
    TextReports().EventsSwitch = GetReportOption("EVNT") == 1;
    TextReports().EventCommentsSwitch = GetReportOption("PRXC") == 1;
    // With up 5 and down 0 the option is not even read and the switch stays false.
    if (up > 0 && down > 0) o.SequenceNumbers = GetReportOption("PRNO") == 1;
    return o;
}

// The characters of a number's text: a sign or blank, then all its digits.
std::int32_t NumberTextLength(double value) {
    return static_cast<std::int32_t>(LineageNumberText(std::fabs(value)).size()) + 1;
}

// Positions count from 1, so 0 means that the date has no column to fold.
struct Positions {
    std::size_t BirthDate = 0;
    std::size_t MarriageDate = 0;
    std::size_t DeathDate = 0;
};

// The loop relies on the person, father and mother ID slots having consecutive numbers, 6 to 8.
void AppendIds(bool spouseId) {
    for (std::int16_t slot = kPersonId; slot <= kMotherId; ++slot)
        AppendPosition(slot);
    if (spouseId) AppendPosition(kSpouseId);
}

// The positions in line order, with the gaps that differ from MNGP.
Positions ChoosePositions(std::int32_t up, std::int32_t down, const LayoutOptions& o) {
    SharedState& s = state();
    const ReportOptionFlags& f = s.ReportOptions;
    const bool freeFormat = On(f.FreeForm);
    const bool timeline = On(f.Timeline);
    const bool marriages = On(f.Marriages);
    // Only the lowest bit matters here: 1 and 3 give the spouse ID a column, while 2 shows the
    // marriage columns without it.
    const bool firstFamilyOnLine = (f.Marriages & 1) != 0;
    const bool ids = On(f.PersonIds);
    const bool comments = On(f.Comments);
    const std::int16_t gap = o.MinimumGap;
    Positions at;
    if (up > 0) AppendPosition(kLineage);
    if (up > 0 && down > 0 && o.SequenceNumbers) AppendPosition(kSequence);
    if (On(f.GenerationLevels) && (up > 0 || down > 0)) AppendPosition(kGeneration);
    if (On(f.Relationships)) AppendPosition(kRelationship);
    if (down > 0 && !On(f.Indentation)) AppendPosition(kPath);
    const bool idsBeforeName = ids && (!comments || freeFormat);
    if (idsBeforeName) {
        AppendIds(firstFamilyOnLine);
        SetSlotGap(kPersonId, gap + 1);
    }
    // The name must be appended right after this count, as ComposeRelationshipLine takes the
    // position after the mark for the name. With only lineage and path in front the mark is 2 and
    // the name is position 3.
    s.ReportPage.ColumnSlotMark = static_cast<std::int16_t>(PositionCount());
    AppendPosition(kName);
    SetSlotGap(kName, gap + 1);
    if (!freeFormat && ids && comments) AppendIds(firstFamilyOnLine);
    if (timeline) {
        AppendPosition(kLifeYears);
        AppendPosition(kTimeBar);
    } else if (!freeFormat) {
        if (On(f.Sex)) AppendPosition(kSex);
        if (On(f.Age)) AppendPosition(kAge);
        // UseTwoLineColumns depends on this order: a place directly after its date, with only the
        // marriage's duration between them when ages are shown.
        if (On(f.Dates)) at.BirthDate = AppendPosition(kBirthDate);
        if (On(f.Places)) AppendPosition(kBirthPlace);
        if (marriages) {
            if (On(f.Dates)) at.MarriageDate = AppendPosition(kMarriageDate);
            if (On(f.Age)) AppendPosition(kDuration);
            if (On(f.Places)) AppendPosition(kMarriagePlace);
        }
        if (On(f.Dates)) at.DeathDate = AppendPosition(kDeathDate);
        if (On(f.Places)) AppendPosition(kDeathPlace);
    }
    // The line's first column gets a gap of 1, replacing even the wider gap a leading ID or name
    // was given above.
    if (PositionCount() >= 1) SetSlotGap(static_cast<std::size_t>(SlotAt(1)), 1);
    if (o.SequenceNumbers) SetSlotGap(kSequence, gap);
    return at;
}

void SetComputedWidths(std::int32_t up, std::int32_t down, const LayoutOptions& o) {
    const ReportOptionFlags& f = state().ReportOptions;
    // A sign or blank, then the longest number.
    if (up > 0) SetSlotWidth(kLineage, static_cast<std::int32_t>(LineageNumberWidth(up)) + 1);
    // Three characters a level, less one: depth 4 gives 11. Depth 0 would give -1, hence the lower
    // limit.
    SetSlotWidth(kPath, std::max(3 * down - 1, 0));
    // A NameWidth of 30 becomes 42 with indentation at depth 4, and 62 if the free format is on
    // too.
    std::int64_t name = o.NameWidth;
    if (On(f.Indentation)) name += 3 * std::int64_t{down};
    if (On(f.FreeForm)) name += 20;
    SetSlotWidth(kName, name);
    SetSlotWidth(kGeneration, NumberTextLength(std::max(up, down)));
    SetSlotWidth(kSequence, 6);
}

void LoadLabels(std::int32_t up, std::int32_t down, const LayoutOptions& o) {
    const bool freeFormat = On(state().ReportOptions.FreeForm);
    for (std::int16_t slot = 1; slot <= kCount; ++slot) {
        if (slot == kSequence) continue;
        const char* key = kSlotLabels[slot].Key;
        if (slot == kGeneration) key = up == 0 ? "07002" : (down > 0 ? "07003" : "07001");
        LoadLabelSlot(static_cast<std::size_t>(slot), key,
                      freeFormat ? kSlotLabels[slot].Free : kSlotLabels[slot].Fixed);
        // A gap of 0 means ChoosePositions set none. With MNGP 2, a name that is not the first
        // column keeps its 3 and the sex column gets 2.
        if (SlotGap(static_cast<std::size_t>(slot)) == 0) SetSlotGap(slot, o.MinimumGap);
    }
    ReportRun().ReportLabelText[kSequence] = "RNUM";
    // Without the first family on the line the spouse ID has no column, and no room under the
    // name either.
    const ReportOptionFlags& f = state().ReportOptions;
    if (On(f.PersonIds) && (f.Marriages & 1) == 0) SetSlotWidth(kSpouseId, 0);
    for (const std::int16_t slot :
         {kBirthPlace, kBirthTwoLine, kMarriagePlace, kMarriageTwoLine, kDeathPlace, kDeathTwoLine})
        SetSlotWidth(slot, o.PlaceWidth);
}

// The first step of fitting: dates and places of birth, marriage and death share a column,
// the places on the second line.
void UseTwoLineColumns(const Positions& at) {
    const ReportOptionFlags& f = state().ReportOptions;
    state().ReportOptions.ColumnLayout = -1;
    if (at.BirthDate != 0) {
        SetSlotAt(at.BirthDate, kBirthTwoLine);
        // ComposeRelationshipLine skips a position whose slot is 0. Deleting it would shift the
        // marriage and death positions still to be used.
        SetSlotAt(at.BirthDate + 1, 0);
    }
    if (at.DeathDate != 0) {
        SetSlotAt(at.DeathDate, kDeathTwoLine);
        SetSlotAt(at.DeathDate + 1, 0);
    }
    if (On(f.Marriages) && at.MarriageDate != 0) {
        SetSlotAt(at.MarriageDate, kMarriageTwoLine);
        SetSlotAt(at.MarriageDate + 1, 0);
        // With ages shown, a marriage date at position 9 has the duration at 10 and the place at
        // 11, so both are emptied.
        if (On(f.Age)) SetSlotAt(at.MarriageDate + 2, 0);
    }
}

// The second step: the IDs leave the columns for the second line, under the name.
void MoveIdsUnderName() {
    for (std::size_t p = 1; p <= PositionCount(); ++p) {
        const std::int16_t slot = SlotAt(p);
        if (slot >= kPersonId && slot <= kSpouseId) SetSlotAt(p, 0);
    }
    // LoadLabels must have run before, as it sets the spouse ID's width to 0 when that ID is not
    // shown. The name column grows to this sum but is not narrowed to it.
    const std::int64_t ids = std::int64_t{SlotWidth(kPersonId)} + SlotWidth(kFatherId) +
                             SlotWidth(kMotherId) + SlotWidth(kSpouseId) + SlotWidth(kDuration);
    SetSlotWidth(kName, std::max<std::int64_t>(SlotWidth(kName), ids));
}

}  // namespace

void LayoutRelationshipColumns() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    ReportOptionFlags& f = s.ReportOptions;
    const RelWorkHeader& header = RelationshipWork().WorkHeader;
    const std::int32_t up = header.HighestGeneration;
    const std::int32_t down = header.HighestDepth;
    const LayoutOptions o = ReadOptions(up, down);
    // Stays 0 if the function returns early, which is how a refusal is reported.
    s.LastStatus = 0;
    f.ColumnLayout = 0;
    ResetLabelSlots(kCount);
    const Positions at = ChoosePositions(up, down, o);
    SetComputedWidths(up, down, o);
    LoadLabels(up, down, o);

    std::int32_t width = page.PrintWidth;
    if (width == 0)
        width = std::int32_t{s.ReportOutput.PageWidth} - page.InsideMarginChars -
                page.OutsideMarginChars;
    const bool freeFormat = On(f.FreeForm);
    const bool timeline = On(f.Timeline);
    bool idsMoved = false;
    // Each fold happens at most once, recorded by ColumnLayout and idsMoved, so the third
    // measurement at the latest ends in a fit, a widened line or the return.
    for (;;) {
        const std::int32_t total = ColumnLineTotal();
        if (width >= total) {
            // A width of 100 and a total of 92 leave 8: the time bar takes them all, while the
            // fixed format offers them to the gaps.
            const std::int32_t spare = width - total;
            if (timeline) {
                SetSlotWidth(kTimeBar, std::int64_t{SlotWidth(kTimeBar)} + spare);
            } else if (!freeFormat) {
                SpreadColumnGaps(
                    spare, page.ColumnSlotMark, o.MaximumGap - o.MinimumGap,
                    [](std::int16_t slot) { return slot != kFatherId && slot != kMotherId; });
            }
            break;
        }
        // Both switches are needed because the position after a date is taken for its place.
        // Without places, folding the birth date would empty the marriage or death date next to
        // it.
        const bool canFold = !freeFormat && !timeline && On(f.Dates) && On(f.Places);
        if (canFold && f.ColumnLayout == 0) {
            UseTwoLineColumns(at);
            continue;
        }
        if (canFold && On(f.PersonIds) && !idsMoved) {
            MoveIdsUnderName();
            idsMoved = true;
            continue;
        }
        // On refusal the start columns are not placed and PrintWidth keeps its old value.
        if (!WidenColumnLine(width, total)) return;
        width = total;
        break;
    }
    // Starts can be placed only now, since folding and spreading change slots, widths and gaps
    // until the loop ends.
    PlaceColumnStarts();
    page.PrintWidth = Clamp16(width);
    page.RightLimit = page.PrintWidth;
    if (On(f.PersonIds)) f.PersonIds = idsMoved ? 2 : 1;
    s.LastStatus = -1;
}

}  // namespace jqv
