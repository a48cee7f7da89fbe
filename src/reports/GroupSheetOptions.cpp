// The section options and label slots of the family group sheets, and the form-width check.

#include "reports/GroupSheetOptions.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"
#include "reports/FlowingText.h"
#include "reports/GroupSheetState.h"
#include "reports/LineCells.h"

namespace jqv {

namespace {

// The option keys of one section: the switch that LoadSectionPrintFlags reads and the line count
// that LoadSectionStrings reads.
struct SectionOptions {
    std::string_view Print;
    std::string_view Count;  // empty: the section has no count
};

// The order is the section number: index i is section i + 1, and it also fixes the place of the
// section's flag and of its two count characters. A row moved here changes what SectionFlag and
// SectionCount return.
constexpr std::array<SectionOptions, sheet::kSectionCount> kSections{{{"PRSP", "NMSP"},
                                                                      {"PRCH", "NMCH"},
                                                                      {"PRAD", "NMAD"},
                                                                      {"PRCM", "NMCM"},
                                                                      {"PRME", "NMME"},
                                                                      {"PRED", "NMED"},
                                                                      {"PRWK", "NMWK"},
                                                                      {"PRML", "NMML"},
                                                                      {"PRXA", "NMXA"},
                                                                      {"PRXC", "NMXC"},
                                                                      {"PREV", "NMEV"},
                                                                      {"CHCM", ""}}};

// Where a slot's label comes from. One key may fill several slots with different variants, as
// 02015 does for slot 18 with L and slot 19 with H.
struct SlotKey {
    std::string_view Key;
    char Variant;
};

// Slots 1 to 67 in order.
constexpr std::array<SlotKey, sheet::kLabelSlotCount> kSlotKeys{{
    {"06010", 'L'},                                                                  // 1
    {"01010", 'L'}, {"01013", 'L'}, {"02010", 'L'},                                  // 2-4
    {"01020", 'L'}, {"01023", 'L'}, {"01024", 'L'},                                  // 5-7
    {"01030", 'L'}, {"01032", 'L'}, {"01040", 'L'}, {"01042", 'L'}, {"01016", 'L'},  // 8-12
    {"02011", 'L'}, {"02020", 'L'}, {"02021", 'L'}, {"02030", 'L'}, {"02031", 'L'},  // 13-17
    {"02015", 'L'}, {"02015", 'H'},                                                  // 18-19
    {"01015", 'H'}, {"01026", 'H'}, {"01034", 'H'}, {"01027", 'H'}, {"01044", 'H'},  // 20-24
    {"01028", 'H'},                                                                  // 25
    {"01030", 'A'}, {"01032", 'A'}, {"01040", 'A'}, {"01042", 'A'}, {"02020", 'A'},  // 26-30
    {"03001", 'L'}, {"03010", 'L'}, {"03020", 'L'}, {"03030", 'L'}, {"03031", 'L'},  // 31-35
    {"03032", 'L'}, {"03033", 'L'}, {"03034", 'L'}, {"03035", 'L'}, {"03037", 'L'},  // 36-40
    {"03036", 'L'},                                                                  // 41
    {"04001", 'H'},                                                                  // 42
    {"04014", 'L'}, {"04011", 'L'}, {"04012", 'L'}, {"04013", 'L'},                  // 43-46
    {"05010", 'L'}, {"05011", 'L'},                                                  // 47-48
    {"05030", 'L'}, {"05031", 'L'}, {"05032", 'L'}, {"05033", 'L'}, {"05034", 'L'},  // 49-53
    {"05040", 'L'}, {"05041", 'L'}, {"05042", 'L'}, {"05043", 'L'}, {"05044", 'L'},  // 54-58
    {"05050", 'L'}, {"05051", 'L'}, {"05052", 'L'},                                  // 59-61
    {"05060", 'L'}, {"05061", 'L'},                                                  // 62-63
    {"07004", 'L'}, {"07010", 'L'},                                                  // 64-65
    {"05031", 'H'},                                                                  // 66
    {"01027", 'L'},                                                                  // 67
}};

// The line count of a section as its two characters in the counts hold it.
std::int32_t ReadSectionCount(std::string_view counts, int section) {
    // Sections count from 1; a number below that, or one whose two characters the text does not
    // hold whole, has no lines.
    if (section < 1 || static_cast<std::size_t>(2 * section) > counts.size()) return 0;
    // Section 3, for example, stands at offsets 4 and 5.
    const auto at = static_cast<std::size_t>(2 * section - 2);
    // The plus sign says how the count is used, not how large it is, so it reads as a blank: "+5"
    // gives 5. SectionCountAdds looks for the sign in the text itself.
    const std::array<char, 2> text{counts[at] == '+' ? ' ' : counts[at], counts[at + 1]};
    // A count as the options write it: a last digit after a blank or a first digit.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digit(text[1]) && (text[0] == ' ' || digit(text[0])))
        return (text[0] == ' ' ? 0 : 10 * (text[0] - '0')) + (text[1] - '0');
    // What is not in that form, such as a digit followed by a blank, is left to Val.
    return static_cast<std::int32_t>(Val(std::string_view(text.data(), text.size())));
}

// Every section's count read once, whenever the counts are written.
void ReadSectionCounts() {
    // SectionCount answers from these numbers and not from the text, so code that changes
    // SectionLineCounts must call this afterwards or the sheets go on with the old counts. Place 0
    // is not filled, since sections index the array directly.
    GroupSheetState& g = GroupSheets();
    for (int section = 1; section <= sheet::kSectionCount; ++section)
        g.SectionCounts[static_cast<std::size_t>(section)] =
            ReadSectionCount(g.SectionLineCounts, section);
}

void LoadSectionStrings(bool freeForm) {
    GroupSheetState& g = GroupSheets();
    g.SectionPrintFlags = LoadSectionPrintFlags();
    g.SectionLineCounts.assign(2 * sheet::kSectionCount, ' ');
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        // The count of the free form, of a section without a count option and of an option not
        // found.
        std::string count = " 0";
        if (!freeForm && !kSections[i].Count.empty()) {
            const std::int16_t n = GetReportOption(kSections[i].Count);
            // FoundFlag is shared and tells of the latest lookup, so it has to be tested before
            // another option is read.
            if (state().FoundFlag == -1) {
                const std::string digits = Decimal(std::abs(std::int32_t{n}));
                // Two characters are all a section has: 5 becomes " 5" and 123 keeps its last
                // digits, "23".
                count = digits.size() >= 2 ? digits.substr(digits.size() - 2) : " " + digits;
                // A negative option stands for a count that adds: -5 is first " 5" and then "+5".
                if (n < 0) count[0] = '+';
            }
        }
        g.SectionLineCounts.replace(2 * i, 2, count);
    }
    ReadSectionCounts();
}

// The fixed form and the blank forms need the report's print width, 125 columns when it gives
// none; a narrower page asks whether to print wider. Their columns are fixed, so a wider page
// still prints them at the form's width.
void CheckFormWidth(bool freeForm) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    // CheckFormWidth reports through LastStatus: -1 to go on, 0 when the user declines the wider
    // print, in which case the page's width stays as it was.
    const std::int32_t needed =
        s.CurrentReport.PrintWidth > 0 ? s.CurrentReport.PrintWidth : sheet::kFixedFormWidth;
    const std::int32_t margins = std::int32_t{page.InsideMarginChars} + page.OutsideMarginChars;
    // A page without a width of its own gets the output's width less both margins.
    std::int32_t available = page.PrintWidth;
    if (available <= 0) available = std::int32_t{s.ReportOutput.PageWidth} - margins;
    s.LastStatus = -1;
    if (!freeForm && available < needed) {
        // The message gets whole page widths, margins included. With an output width of 100,
        // margins of 6 and a form of 125 columns, available is 94 and the two numbers are 100 and
        // 131.
        s.MessageVars.NVAR[1] = available + margins;
        s.MessageVars.NVAR[2] = needed + margins;
        ShowMessage("XXXXM009");
        if (!AnsweredYes()) {
            s.LastStatus = 0;
            return;
        }
        // Set again after the message, so that the caller finds -1 whatever the question left in
        // the shared status.
        s.LastStatus = -1;
    }
    // For the free form this also stores the width worked out above when the page had none.
    page.PrintWidth = Clamp16(freeForm ? available : needed);
}

}  // namespace

std::string LoadSectionPrintFlags() {
    std::string flags(sheet::kSectionCount, ' ');
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        const std::int16_t value = GetReportOption(kSections[i].Print);
        // An option not found keeps its blank. The parts of a sheet leave a section out at '2', so
        // a blank does not switch it off.
        if (state().FoundFlag == -1) flags[i] = Decimal(value)[0];
    }
    return flags;
}

void LoadSheetLabelSlots() {
    ReportRunState& run = ReportRun();
    // One place more than there are slots: place 0 stays empty and a slot's number is its index.
    run.ReportLabelText.assign(sheet::kLabelSlotCount + 1, std::string());
    run.ReportLabelWidth.assign(sheet::kLabelSlotCount + 1, 0);
    for (std::size_t i = 0; i < kSlotKeys.size(); ++i) {
        const std::int16_t cell = FindReportField(kSlotKeys[i].Key);
        // The slot keeps the empty text and the width 0 assigned above, so nothing of an earlier
        // report's label remains.
        if (state().FoundFlag != -1) continue;
        run.ReportLabelText[i + 1] = FieldLabelVariant(cell, kSlotKeys[i].Variant);
        run.ReportLabelWidth[i + 1] = static_cast<std::int16_t>(run.ReportLabelText[i + 1].size());
    }
    // The flowing texts are derived from the labels, so they are made anew in the same call;
    // otherwise the free form would print the labels of the report loaded before.
    std::vector<std::string>& flowing = GroupSheets().FlowingLabels;
    flowing.resize(run.ReportLabelText.size());
    for (std::size_t i = 0; i < flowing.size(); ++i)
        FlowingItemInto(flowing[i], run.ReportLabelText[i]);
}

void LoadSheetSectionOptions() {
    SharedState& s = state();
    const bool freeForm = s.ReportOptions.FreeForm != 0;
    LoadSectionStrings(freeForm);
    if (GroupSheets().BlankFormRun != 0) {
        // The definition has to be loaded before the next two calls, because the label slots and
        // the form's width are both taken from the current report. If loading fails, its
        // LastStatus is left for the caller.
        LoadReportDefinitions("FXGR");
        if (s.LastStatus != -1) return;
    }
    LoadSheetLabelSlots();
    CheckFormWidth(freeForm);
}

// Tells whether filler entries come on top of the printed ones. With three children, "+2" prints
// two filler lines more, while " 5" fills up to five and so prints two as well; with four
// children, "+2" still prints two but " 5" only one.
bool SectionCountAdds(int section) {
    const std::string& counts = GroupSheets().SectionLineCounts;
    return section >= 1 && static_cast<std::size_t>(2 * section) <= counts.size() &&
           counts[static_cast<std::size_t>(2 * section - 2)] == '+';
}

void ClearSectionCounts() {
    std::string& counts = GroupSheets().SectionLineCounts;
    for (std::size_t i = 0; i + 1 < counts.size(); i += 2) {
        // This removes a plus sign too, so SectionCountAdds turns false along with the count.
        counts.replace(i, 2, " 0");
    }
    ReadSectionCounts();
}

void FillSheetField(std::string& field, std::string_view text) {
    // The text's words, trimmed once, over the field's whole width: its own trailing blanks and
    // the field's rest read the same.
    const std::string_view words = RTrimView(text);
    // A blank text leaves the field as it is, so the template's fill characters stay visible where
    // there is no data.
    if (words.empty()) return;
    // The field never changes its length, on which the fixed columns rely: a field of 5 given "ab"
    // holds "ab" and three blanks, and a longer text loses its end.
    const std::size_t taken = std::min(words.size(), field.size());
    std::copy_n(words.begin(), taken, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(taken), field.end(), ' ');
}

namespace {

template <typename Block, std::size_t N>
void CopySheetFields(Block& to, const Block& from,
                     const std::array<std::string Block::*, N>& fields) {
    for (std::string Block::*field : fields)
        CopySheetField(to.*field, from.*field);
}

// Blocks are reused from entry to entry, so a field missing from its list would keep the text of
// the entry before when CopySheetBlock resets the block from its template. A field added to a
// block belongs in its list as well.
constexpr std::array<std::string SheetPersonBlock::*, 11> kSheetPersonFields{
    &SheetPersonBlock::Id,
    &SheetPersonBlock::OtherParentId,
    &SheetPersonBlock::Name,
    &SheetPersonBlock::BirthDate,
    &SheetPersonBlock::BirthPlace,
    &SheetPersonBlock::DeathDate,
    &SheetPersonBlock::DeathPlace,
    &SheetPersonBlock::Sex,
    &SheetPersonBlock::ChildCount,
    &SheetPersonBlock::WholeBirthDate,
    &SheetPersonBlock::WholeDeathDate};
constexpr std::array<std::string SheetParentBlock::*, 6> kSheetParentFields{
    &SheetParentBlock::Name, &SheetParentBlock::BirthDate,      &SheetParentBlock::DeathDate,
    &SheetParentBlock::Age,  &SheetParentBlock::WholeBirthDate, &SheetParentBlock::WholeDeathDate};
constexpr std::array<std::string SheetMarriageBlock::*, 7> kSheetMarriageFields{
    &SheetMarriageBlock::MarriageDate, &SheetMarriageBlock::MarriagePlace,
    &SheetMarriageBlock::EndDate,      &SheetMarriageBlock::EndPlace,
    &SheetMarriageBlock::Unused,       &SheetMarriageBlock::SpouseId,
    &SheetMarriageBlock::SpouseName};

}  // namespace

void CopySheetBlock(SheetPersonBlock& to, const SheetPersonBlock& from) {
    CopySheetFields(to, from, kSheetPersonFields);
}

void CopySheetBlock(SheetParentBlock& to, const SheetParentBlock& from) {
    CopySheetFields(to, from, kSheetParentFields);
}

void CopySheetBlock(SheetMarriageBlock& to, const SheetMarriageBlock& from) {
    CopySheetFields(to, from, kSheetMarriageFields);
}

void FillBlanksWithUnderscores(std::string& text) {
    for (char& c : text)
        if (c == ' ') c = '_';
}

void UnderscoreSheetBlock(int kind) {
    GroupSheetState& g = GroupSheets();
    auto fill = [](std::initializer_list<std::string*> fields) {
        for (std::string* field : fields)
            FillBlanksWithUnderscores(*field);
    };
    switch (kind) {
        case 1: {
            SheetPersonBlock& p = g.Person;
            // The fields are about to differ from the kept vitals. With the pointer left set,
            // PutFreeVitals would skip its comparison and place the kept piece, without
            // underscores.
            g.PersonVitalsFrom = nullptr;
            fill({&p.Id, &p.OtherParentId, &p.Name, &p.BirthDate, &p.BirthPlace, &p.DeathDate,
                  &p.DeathPlace, &p.Sex, &p.ChildCount});
            break;
        }
        case 2:
        case 3: {
            // Kinds 2 and 3 are Parents[0] and Parents[1], the father and the mother; FillParent
            // passes 2 + k.
            SheetParentBlock& p = g.Parents[kind - 2];
            fill({&p.Name, &p.BirthDate, &p.DeathDate, &p.Age});
            break;
        }
        case 4: {
            SheetMarriageBlock& m = g.Marriage;
            fill({&m.MarriageDate, &m.MarriagePlace, &m.EndDate, &m.EndPlace, &m.Unused,
                  &m.SpouseId, &m.SpouseName});
            break;
        }
        case 5: {
            SheetEventBlock& e = g.Event;
            fill({&e.Code, &e.Date, &e.Qualifier, &e.Place, &e.Importance});
            break;
        }
        default:
            break;
    }
}

std::int64_t NextBlankRun(std::string_view text, std::int64_t from, std::size_t n) {
    const std::int64_t at = FindBlankRun(text, from, n);
    // With no such run the result is the column just after the last character, 11 for a text of
    // 10, so a caller can go on from it without testing for failure.
    return at > 0 ? at : static_cast<std::int64_t>(text.size()) + 1;
}

}  // namespace jqv
