// The columns of the list report: which slots the entries carry (key columns first in index
// order), their labels, widths and gaps, the fitting to the print width (dates combined with
// places, then the IDs moved under the name, then a wider line) and the start columns.

#include <algorithm>
#include <string>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "relations/IndexState.h"
#include "reportkit/ReportOptions.h"
#include "reports/ColumnModel.h"
#include "reports/ListProgram.h"
#include "reports/ListProgramState.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TextReportState.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace listslot;

constexpr std::int16_t kIdField = 9;
constexpr std::int16_t kIdWidth = 5;

// The label key of each slot and its variant in the fixed forms and in free form.
struct SlotLabel {
    const char* Key;
    char Fixed;
    char Free;
};
// Rows stand by slot number, so a new slot needs its row at exactly its own index; row 0 is filler
// because slots count from 1.
constexpr SlotLabel kSlotLabels[kCount + 1] = {
    {"", ' ', ' '},      {"06010", 'H', 'H'}, {"07015", 'H', 'H'}, {"07004", 'H', 'H'},
    {"07012", 'H', 'H'}, {"01020", 'H', 'H'}, {"01010", 'H', 'H'}, {"01011", 'H', 'H'},
    {"01012", 'H', 'H'}, {"02010", 'H', 'H'}, {"01015", 'H', 'L'}, {"01016", 'H', 'L'},
    {"01030", 'H', 'L'}, {"01032", 'H', 'L'}, {"01034", 'H', 'L'}, {"02020", 'H', 'L'},
    {"02021", 'H', 'L'}, {"02024", 'H', 'L'}, {"02015", 'H', 'L'}, {"01040", 'H', 'L'},
    {"01042", 'H', 'L'}, {"01044", 'H', 'L'}, {"07020", 'H', 'L'}, {"07021", 'H', 'L'},
    {"07015", 'H', 'L'}, {"07003", 'H', 'H'}, {"01027", 'A', 'L'}, {"03030", 'L', 'L'},
    {"03031", 'L', 'L'}, {"", ' ', 'H'},      {"04001", 'H', 'H'}, {"04014", 'L', 'A'},
    {"04011", 'L', 'A'}, {"04012", 'L', 'A'}, {"04013", 'L', 'H'},
};

// Filled by ReadLayoutOptions, then completed by ChooseKeyColumn and ChoosePositions while the
// columns are appended. The later steps read it to avoid placing the same column twice.
struct ListLayout {
    std::int16_t MinimumGap = kDefaultMinimumGap;
    std::int16_t MaximumGap = kDefaultMaximumGap;
    std::int16_t NameWidth = kDefaultNameWidth;
    std::int16_t PlaceWidth = kPlaceColumnWidth;
    bool Soundex = false;     // SNDX 1
    bool SoundexKey = false;  // index order with a Soundex name form
    // Stays 0 outside index order, which matches none of the key tests.
    std::int16_t FirstKey = 0;
    // The slot already placed for the index's first key, or 0 when that key has no column of its
    // own here.
    std::int16_t KeySlot = 0;
    bool SoundexColumn = false;
};

// A flag can hold more than one nonzero value (PersonIds becomes 1 or 2), so it is compared with 0
// and not with 1.
bool On(std::int16_t flag) {
    return flag != 0;
}

// Besides filling the layout, this sets ParentIds and the event switches in shared state.
// ListInIndexOrder must already be set, since the index is read only then.
ListLayout ReadLayoutOptions() {
    SharedState& s = state();
    const ReportOptionFlags& f = s.ReportOptions;
    ListProgramState& list = ListProgram();
    ListLayout o;
    o.MinimumGap = ReportOptionAtLeast("MNGP", 1, kDefaultMinimumGap);
    o.MaximumGap = ReportOptionAtLeast("MXGP", 1, kDefaultMaximumGap);
    // MINM 0 leaves the name out of the fixed forms.
    o.NameWidth =
        std::clamp<std::int16_t>(ReportOptionAtLeast("MINM", 0, kDefaultNameWidth), 0, kWidestName);
    // Free form overrides the name width option, even a 0 that would leave the name out.
    if (On(f.FreeForm)) o.NameWidth = kWidestName;
    o.PlaceWidth = ReportOptionAtLeast(
        "PNML", 1, Store().LongPlaceNames == -1 ? kLongPlaceColumnWidth : kPlaceColumnWidth);
    list.ParentIds = On(f.PersonIds) && GetReportOption("PPID") == 1;
    TextReports().EventsSwitch = GetReportOption("EVNT") == 1;
    TextReports().EventCommentsSwitch = GetReportOption("PRXC") == 1;
    o.Soundex = GetReportOption("SNDX") == 1;
    if (list.ListInIndexOrder) {
        // Only the low two bits give the name form: a word of 6 gives 2, a Soundex form, while 5
        // gives 1, which is not.
        const std::int16_t nameForm = Index().IndexOptionsWord & 3;
        o.SoundexKey = nameForm == 2 || nameForm == 3;
        // The field number is the word's upper byte: a key word of 769 gives 3, the birth date.
        o.FirstKey = static_cast<std::int16_t>(Index().IndexKeyWords[1] / 256);
    }
    return o;
}

// The column of the index's first key, and the ID order for an index by ID.
void ChooseKeyColumn(ListLayout& o) {
    ListProgramState& list = ListProgram();
    if (!list.ListInIndexOrder) return;
    const std::int16_t k = o.FirstKey;
    if ((k == 6 || k == 7) && o.SoundexKey) {
        AppendPosition(kSoundex);
        o.SoundexColumn = true;
    }
    // Indexed by the key's field number: 4 gives the marriage date, 8 the sex. Fields 0 to 2 have
    // no slot here, and the range test below keeps other numbers out of the table.
    constexpr std::int16_t kKeySlots[] = {
        0, 0, 0, kBirthDate, kMarriageDate, kDeathDate, kBirthPlace, kDeathPlace, kSex};
    if (k >= 3 && k <= 8) {
        o.KeySlot = kKeySlots[k];
        AppendPosition(o.KeySlot);
    }
    // An index by ID is treated as a plain ID list from here on, so the IDs come before the name.
    // The caller must therefore read ListInIndexOrder after this call.
    if (k == kIdField) list.ListInIndexOrder = false;
}

// With no key column KeySlot is 0, so the slot is always appended.
void AppendUnlessKey(const ListLayout& o, std::int16_t slot) {
    if (o.KeySlot != slot) AppendPosition(slot);
}

void ChooseColumnsAfterName(ListLayout& o);

// The order of the appends is the order of the columns from left to right, so moving a block here
// moves its columns on the line.
void ChoosePositions(ListLayout& o) {
    SharedState& s = state();
    const ReportOptionFlags& f = s.ReportOptions;
    const ListProgramState& list = ListProgram();
    const bool freeForm = On(f.FreeForm);
    if (On(f.Relationships)) AppendPosition(kRelationship);
    ChooseKeyColumn(o);
    const bool indexOrder = list.ListInIndexOrder;
    // In index order the fixed forms place the IDs after the name instead, in
    // ChooseColumnsAfterName.
    if (On(f.PersonIds) && (freeForm || !indexOrder)) {
        AppendPosition(kPersonId);
        SetSlotGap(kPersonId, o.MinimumGap + 1);
        if (On(f.Marriages)) AppendPosition(kSpouseId);
        if (list.ParentIds) {
            AppendPosition(kFatherId);
            AppendPosition(kMotherId);
        }
    }
    if (indexOrder && o.SoundexKey && o.FirstKey == 1) {
        AppendPosition(kSoundex);
        o.SoundexColumn = true;
    }
    // Counts the columns before the name. It must be taken just before the name is appended, as
    // LayoutListColumns passes it on when spreading the gaps.
    s.ReportPage.ColumnSlotMark = static_cast<std::int16_t>(PositionCount());
    if (o.NameWidth > 0 || freeForm) AppendPosition(kName);
    ChooseColumnsAfterName(o);
    // Whatever stands first starts one blank in.
    if (PositionCount() >= 1) SetSlotGap(static_cast<std::size_t>(SlotAt(1)), 1);
}

// The fixed forms' columns after the name.
void ChooseColumnsAfterName(ListLayout& o) {
    SharedState& s = state();
    const ReportOptionFlags& f = s.ReportOptions;
    const ListProgramState& list = ListProgram();
    const bool indexOrder = list.ListInIndexOrder;
    if (On(f.FreeForm)) return;
    // An index by Soundex may have placed this column already, and the option must not add a
    // second one.
    if (o.Soundex && !o.SoundexColumn) AppendPosition(kSoundex);
    if (indexOrder && On(f.PersonIds)) {
        AppendPosition(kPersonId);
        if (list.ParentIds) {
            AppendPosition(kFatherId);
            AppendPosition(kMotherId);
        }
        if (f.Marriages == 1) AppendPosition(kSpouseId);
    }
    // The life years and bar take the place of all the columns below, and the bar later takes up
    // the spare width.
    if (On(f.Timeline)) {
        AppendPosition(kLifeYears);
        AppendPosition(kLifeBar);
        return;
    }
    if (On(f.Sex)) AppendUnlessKey(o, kSex);
    if (GetReportOption("#CH") == 1) AppendPosition(kChildren);
    if (On(f.Age)) AppendPosition(kAge);
    if (On(f.Dates)) {
        AppendUnlessKey(o, kBirthDate);
        // When the marriage date is the key column, the marriage years are left out along with the
        // second date.
        if (On(f.Marriages) && o.KeySlot != kMarriageDate) {
            AppendPosition(kMarriageDate);
            if (On(f.Age)) AppendPosition(kMarriageYears);
        }
        AppendUnlessKey(o, kDeathDate);
    }
    if (On(f.Places)) {
        AppendUnlessKey(o, kBirthPlace);
        if (On(f.Marriages)) AppendPosition(kMarriagePlace);
        AppendUnlessKey(o, kDeathPlace);
    }
}

// Widths and labels are set for slots that are not placed as well, so CombineDatesWithPlaces can
// swap in the two-line slots later without loading anything. Those slots get the place width
// because their second line holds a place.
void LoadLabels(const ListLayout& o) {
    const bool freeForm = On(state().ReportOptions.FreeForm);
    for (const std::int16_t slot :
         {kBirthPlace, kBirthTwoLine, kMarriagePlace, kMarriageTwoLine, kDeathPlace, kDeathTwoLine})
        SetSlotWidth(slot, o.PlaceWidth);
    SetSlotWidth(kName, o.NameWidth);
    for (std::int16_t slot = 1; slot <= kCount; ++slot) {
        if (slot == kSeveralChildren) continue;
        LoadLabelSlot(static_cast<std::size_t>(slot), kSlotLabels[slot].Key,
                      freeForm ? kSlotLabels[slot].Free : kSlotLabels[slot].Fixed);
    }
    if (freeForm) LoadLabelSlot(kSeveralChildren, "01027", 'H');
}

// Positions count from 1, so 0 means the slot is not on the line.
std::size_t PositionOf(std::int16_t slot) {
    for (std::size_t p = 1; p <= PositionCount(); ++p)
        if (SlotAt(p) == slot) return p;
    return 0;
}

// Writes 0 at the position and does not move the later columns up, so positions found before the
// call still point at the same columns.
void DropSlot(std::int16_t slot) {
    const std::size_t p = PositionOf(slot);
    if (p != 0) SetSlotAt(p, 0);
}

// Dates and places share columns, the places on the second line. False when the birth or the
// death date stands before the third column.
bool CombineDatesWithPlaces() {
    const ReportOptionFlags& f = state().ReportOptions;
    const std::size_t birth = PositionOf(kBirthDate);
    const std::size_t death = PositionOf(kDeathDate);
    // Tested before anything changes, so a false result leaves the columns as they were. A date
    // that is not placed has position 0 and fails too; a birth date as first key, at position 1,
    // is the usual case of a date standing too early.
    if (birth < 3 || death < 3) return false;
    SetSlotAt(birth, kBirthTwoLine);
    DropSlot(kBirthPlace);
    SetSlotAt(death, kDeathTwoLine);
    DropSlot(kDeathPlace);
    if (On(f.Marriages)) {
        const std::size_t marriage = PositionOf(kMarriageDate);
        if (marriage != 0) SetSlotAt(marriage, kMarriageTwoLine);
        DropSlot(kMarriagePlace);
        if (On(f.Age)) DropSlot(kMarriageYears);
    }
    ListProgram().CombinedDatePlace = true;
    return true;
}

// The ID columns leave the line for the second line, under the name.
void MoveIdsIntoNameField() {
    const SharedState& s = state();
    for (const std::int16_t slot : {kPersonId, kFatherId, kMotherId, kSpouseId})
        DropSlot(slot);
    // The name column must hold the IDs on its second line: at least 5 + 18 = 23 characters, plus
    // the parent and spouse widths when shown. Those widths can still be read after the drop,
    // which changes positions only. A wider name column stays as it is.
    std::int64_t room = kIdWidth + 18;
    if (ListProgram().ParentIds) room += std::int64_t{SlotWidth(kFatherId)} + SlotWidth(kMotherId);
    if (On(s.ReportOptions.Marriages)) room += SlotWidth(kSpouseId);
    SetSlotWidth(kName, std::max<std::int64_t>(SlotWidth(kName), room));
    ListProgram().IdsInNameField = true;
}

}  // namespace

// Gaps, positions and labels must be set in this order before the line is measured.
// ChoosePositions overrides some of the default gaps, and the total depends on the widths
// LoadLabels sets.
void LayoutListColumns() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    ReportOptionFlags& f = s.ReportOptions;
    ListProgramState& list = ListProgram();
    // Stays 0 on the early return, so a caller can tell a failed layout from a finished one, which
    // sets -1.
    s.LastStatus = 0;
    list.CombinedDatePlace = false;
    list.IdsInNameField = false;
    ListLayout o = ReadLayoutOptions();
    ResetLabelSlots(kCount);
    for (std::int16_t slot = 1; slot <= kCount; ++slot)
        SetSlotGap(slot, o.MinimumGap);
    SetSlotGap(kName, o.MinimumGap + 1);
    ChoosePositions(o);
    LoadLabels(o);

    // A print width of 0 means none is set, and the page width less both margins is used.
    std::int32_t width = page.PrintWidth;
    if (width == 0)
        width = std::int32_t{s.ReportOutput.PageWidth} - page.InsideMarginChars -
                page.OutsideMarginChars;
    const bool freeForm = On(f.FreeForm);
    const bool lifeLine = On(f.Timeline);
    const bool detail = !freeForm && !lifeLine;
    // Each step that saves room starts the loop again to measure the new total. CombinedDatePlace
    // and IdsInNameField let each step succeed only once, so the loop ends; the IDs move only
    // after the dates were combined.
    for (;;) {
        const std::int32_t total = ColumnLineTotal();
        if (total > width && detail && On(f.Dates) && On(f.Places)) {
            if (!list.CombinedDatePlace && CombineDatesWithPlaces()) continue;
            if (list.CombinedDatePlace && On(f.PersonIds) && list.ListInIndexOrder &&
                !list.IdsInNameField) {
                MoveIdsIntoNameField();
                continue;
            }
        }
        if (total > width) {
            // When the line cannot be widened, the layout stops before the start columns are
            // placed and PrintWidth is stored.
            if (!WidenColumnLine(width, total)) return;
            width = total;
        }
        // After widening this is 0, so only a line that fitted has room to share out.
        const std::int32_t spare = width - total;
        if (spare > 0 && lifeLine)
            SetSlotWidth(kLifeBar, std::int64_t{SlotWidth(kLifeBar)} + spare);
        if (spare > 0 && detail)
            SpreadColumnGaps(
                spare, static_cast<std::size_t>(page.ColumnSlotMark), o.MaximumGap - o.MinimumGap,
                [](std::int16_t slot) { return slot != kFatherId && slot != kMotherId; });
        break;
    }
    PlaceColumnStarts();
    page.PrintWidth = Clamp16(width);
    // Records where the IDs ended up: 2 under the name, 1 in columns of their own. Both count as
    // on.
    if (On(f.PersonIds)) f.PersonIds = list.IdsInNameField ? 2 : 1;
    s.LastStatus = -1;
}

void BuildListTitleLine() {
    const ListProgramState& list = ListProgram();
    BuildRelationshipColumnHeading(list.LifeLineBeginYear, list.LifeLineEndYear);
}

}  // namespace jqv
