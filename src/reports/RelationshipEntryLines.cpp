// Composing a person line or spouse line of the relationship reports: the columns before the
// name, the name with its indentation or spouse prefix, the IDs line, the repeat note, the
// running text of the free format, the fixed cells and the time-line bar.

#include <algorithm>
#include <array>
#include <span>

#include "core/DateTexts.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/LineageNumberText.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/FlowingText.h"
#include "reports/LineCells.h"
#include "reports/PersonTimeLine.h"
#include "reports/PersonVitals.h"
#include "reports/RelationshipColumns.h"
#include "reports/RelationshipReportRun.h"
#include "reports/TextReportState.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"

namespace jqv {

namespace {

using namespace relslot;

std::string& Line() {
    return ReportRun().LineBuffer;
}

// Writes text at the column, cut to width characters.
const VitalTexts& LineVitals(const RelationshipReportRun& run) {
    return run.PersonLine ? run.Person : run.Spouse;
}

bool KnownPerson(const RelationshipReportRun& run) {
    return run.PersonLine || run.CurrentSpouse != 0;
}

void WritePart(FlowingText& part) {
    if (!part.Empty()) part.Write();
}

// The bar of the line's person: birth, children, marriages, death.
std::string TimeBar(const RelationshipReportRun& run) {
    const VitalTexts& v = LineVitals(run);
    if (v.Id == 0) return EmptyTimeLineBar(run.Scale);
    ReadPersonOrKeep(v.Id);
    std::string bar = PersonTimeLineBar(run.Scale, v);
    ReadPersonOrKeep(TextReports().MainPersonId);
    return bar;
}

constexpr std::size_t kIdCell = 5;

// The ID cell's text of a person not yet in the run's table: made, and kept when the table has
// its cell.
[[gnu::noinline]] std::string_view MakeIdText(RelationshipReportRun& run, std::int32_t id) {
    // The table has a cell for each entry of the appearance table, made when first asked.
    if (run.IdTexts.empty()) run.IdTexts.assign(kIdCell * run.PrintedPage.size(), '\0');
    if (id < 0 || static_cast<std::size_t>(id) >= run.IdTexts.size() / kIdCell) {
        run.OtherIdText = Id5(id);
        return run.OtherIdText;
    }
    char* cell = run.IdTexts.data() + kIdCell * static_cast<std::size_t>(id);
    const std::string text = Id5(id);
    std::copy_n(text.data(), kIdCell, cell);
    return {cell, kIdCell};
}

// The ID cell's text of a person, made once in the run for each person of the family file.
std::string_view IdText(RelationshipReportRun& run, std::int32_t id) {
    const auto at = kIdCell * static_cast<std::size_t>(static_cast<std::uint32_t>(id));
    if (id >= 0 && at < run.IdTexts.size() && run.IdTexts[at] != '\0')
        return {run.IdTexts.data() + at, kIdCell};
    return MakeIdText(run, id);
}

void PutBeforeName(RelationshipReportRun& run, std::int16_t slot, std::int32_t start,
                   std::int32_t width) {
    std::string& line = Line();
    const VitalTexts& v = LineVitals(run);
    const std::vector<std::int16_t>& path = RelationshipWork().RelPathCodes;
    switch (slot) {
        case kGeneration:
            if (run.PersonLine && run.Rgl != run.LastGeneration) {
                PutRightAligned(line, start, FormatLong(run.Rgl), width);
                run.LastGeneration = run.Rgl;
            }
            break;
        case kSequence:
            if (run.PersonLine && (!run.PrintedBefore || run.Down == 0))
                PutColumnText(line, start,
                              FormatUnsignedRightAligned(Clamp16(run.Sequence), Clamp16(width)),
                              width);
            break;
        case kLineage:
            if (run.PersonLine && run.Down == 0) {
                PutRightAligned(line, start, LineageNumberText(run.Lineage), width);
                const char mark = LinkMark(run.Flags);
                PutText(line, start + width, std::string_view(&mark, 1));
            }
            break;
        case kRelationship:
            PutColumnText(line, start, run.RelationText, width);
            run.RelationText.clear();
            break;
        case kPath:
            // The column is one character short of the deepest level's cell: that level's link
            // mark stands in the first character after it, as the lineage's does.
            if (run.PersonLine)
                run.PathCells.Put(line, start, path, run.Down, std::int64_t{width} + 1);
            break;
        case kPersonId:
            PutColumnText(line, start, IdText(run, v.Id), 5);
            break;
        case kFatherId:
            PutColumnText(line, start, IdText(run, v.Father), 5);
            break;
        case kMotherId:
            PutColumnText(line, start, IdText(run, v.Mother), 5);
            break;
        case kSpouseId:
            if (run.CurrentSpouse != 0)
                PutColumnText(
                    line, start,
                    IdText(run, run.PersonLine ? run.CurrentSpouse : TextReports().MainPersonId),
                    5);
            break;
        default:
            break;
    }
}

// The slot's label and "=" directly after it on the IDs line. Gives the column a search for the
// first run of three blanks from the column on may start from: past the label when it holds no
// such run and stands whole on the line, as then no run begins inside it, else the column.
std::int64_t PutLabelAndEquals(RelationshipReportRun& run, std::int64_t column, std::int16_t slot) {
    std::string& second = run.SecondLine;
    const auto at = static_cast<std::size_t>(slot);
    if (slot >= 0 && at < run.LabelsWithEquals.size()) {
        const std::string& text = run.LabelsWithEquals[at];
        PutText(second, column, text);
        const auto end = column + static_cast<std::int64_t>(text.size());
        const bool whole = column >= 1 && end - 1 <= static_cast<std::int64_t>(second.size());
        return whole && at < run.LabelsWithoutGap.size() && run.LabelsWithoutGap[at] ? end : column;
    }
    const std::string_view label = SlotLabelView(slot);
    PutText(second, column, label);
    PutText(second, column + static_cast<std::int64_t>(label.size()), "=");
    return column;
}

// The first run of three blanks from the column on, as FindBlankRun finds it: most often it
// begins right there, which is looked at first.
std::int64_t ThreeBlanksFrom(std::string_view text, std::int64_t from) {
    const auto at = static_cast<std::size_t>(from);
    if (from >= 1 && at + 2 <= text.size() && text[at - 1] == ' ' && text[at] == ' ' &&
        text[at + 1] == ' ')
        return from;
    return FindBlankRun(text, from, 3);
}

// An ID of five characters on the IDs line with the link's mark directly after it.
void PutIdWithMark(RelationshipReportRun& run, std::int64_t at, std::int32_t id,
                   std::string_view markField) {
    const std::string_view text = IdText(run, id);
    const char mark = GetQualifierMark(markField);
    PutText(run.SecondLine, at, text);
    PutText(run.SecondLine, at + static_cast<std::int64_t>(text.size()),
            std::string_view(&mark, 1));
}

// The name column: indentation cells or the spouse prefix, the name, the IDs line.
std::int32_t PutName(RelationshipReportRun& run, std::int32_t start) {
    SharedState& s = state();
    std::string& line = Line();
    std::int64_t column = start;
    const std::int32_t slotWidth = SlotWidth(kName);
    std::int64_t width = slotWidth;
    const std::int32_t depth = run.Down;
    if (run.Indented && depth > 0) {
        const std::int64_t cells = PutIndentationCells(
            line, column, RelationshipWork().RelPathCodes, depth, run.PersonLine);
        column += cells;
        if (!run.FreeFormat) width -= cells;
    }
    if (!run.PersonLine) {
        PutText(line, column, run.SpouseText);
        const std::int64_t blanks = FindBlankRun(line, column, 2);
        const std::int64_t nameAt = blanks == 0 ? column : blanks + 1;
        if (!run.FreeFormat) width = slotWidth - (nameAt - start);
        column = nameAt;
    }
    TextReports().EventBaseColumn = Clamp16(column);
    std::string& name = run.NameText;
    if (run.PersonLine || run.CurrentSpouse != 0) {
        // A spouse line's read of the family leaves the spouse current: the name reads no date.
        if (!run.PersonLine && Store().CurrentPerson.OwnId != run.CurrentSpouse)
            ReadPersonOrKeep(run.CurrentSpouse);
        FormatPersonNameInto(name, 0);
        name.resize(RTrimView(name).size());
        if (!run.PersonLine) ReadPersonOrKeep(TextReports().MainPersonId);
    } else {
        name.assign("(").append(run.UnknownText).append(")");
    }
    PutColumnText(
        line, column,
        std::string_view(name).substr(0, static_cast<std::size_t>(std::max(slotWidth, 0))), width);
    s.ReportPage.CurrentColumn = Clamp16(column);
    s.ReportPage.IndentColumn = Clamp16(column + 3);
    if (run.IdsSecondLine && KnownPerson(run)) {
        const VitalTexts& v = LineVitals(run);
        std::string& second = run.SecondLine;
        std::int64_t at = ThreeBlanksFrom(second, PutLabelAndEquals(run, column, kPersonId));
        if (at > 0) PutText(second, at, IdText(run, v.Id));
        const std::int64_t fatherAt = at + 7;
        at = ThreeBlanksFrom(second, PutLabelAndEquals(run, fatherAt, kFatherId));
        if (at > 0) {
            PutIdWithMark(run, at, v.Father, kFatherLinkMark);
            // Two characters into the first run of three blanks from the father's mark on.
            const std::int64_t motherAt = ThreeBlanksFrom(second, at + 5) + 2;
            at = ThreeBlanksFrom(second, PutLabelAndEquals(run, motherAt, kMotherId));
            if (at > 0) PutIdWithMark(run, at, v.Mother, kMotherLinkMark);
        }
    }
    return static_cast<std::int32_t>(column);
}

void RepeatNote(RelationshipReportRun& run, std::size_t namePosition, std::int32_t nameColumn) {
    SharedState& s = state();
    // The note points at the latest appearance of the line's own person: on a spouse line the
    // spouse, not the main person just printed.
    const std::int32_t person = run.PersonLine ? TextReports().MainPersonId : run.CurrentSpouse;
    std::string note = "(" + run.SeePriorText;
    const std::int32_t page = AppearancePage(run, person);
    const std::int32_t lineNo = AppearanceLine(run, person);
    // The whole page and line numbers, however long the report: a cut number points at
    // another person.
    note += " " + FormatLong(page) + " " + run.LineText + " " + FormatLong(lineNo) + ")";
    if (run.FreeFormat) {
        const std::int64_t blanks = FindBlankRun(Line(), nameColumn, 3);
        s.ReportPage.CurrentColumn = Clamp16(blanks == 0 ? nameColumn : blanks + 1);
        SetWrapText(note);
        WriteUnbrokenText();
        return;
    }
    // At the first column after the name still on the line: the positions right after it may
    // have been emptied (IDs moved under the name). With none, the line has no note.
    for (std::size_t p = namePosition + 1; p <= PositionCount(); ++p) {
        if (SlotAt(p) < 1 || PositionStart(p) < 1) continue;
        PutText(Line(), PositionStart(p), note);
        return;
    }
}

// What a fixed cell is written with: the slot's column and width, the line and the second line
// of a two-line report.
struct FixedCell {
    RelationshipReportRun& Run;
    std::int32_t Start;
    std::int32_t Width;
    std::string& Line;
    std::string& Second;
};

// The line a place cell goes on: the second line of a two-line report.
std::string& PlaceLine(const FixedCell& cell) {
    return cell.Run.TwoLines ? cell.Second : cell.Line;
}

// Which part of a birth, marriage or death a cell shows.
enum class EventPart { Date, DateAndPlace, Place };

// A birth or death cell of a known person: the date where it is shown and, with the two-line
// slot, the place under it.
void PutVitalCell(const FixedCell& cell, bool dateShown, const std::string& date,
                  const std::string& place, EventPart part) {
    if (!KnownPerson(cell.Run)) return;
    if (part == EventPart::Place) {
        PutColumnText(PlaceLine(cell), cell.Start, RTrimView(place), cell.Width);
        return;
    }
    if (dateShown) PutColumnText(cell.Line, cell.Start, date, 12);
    if (part == EventPart::DateAndPlace)
        PutColumnText(cell.Second, cell.Start, RTrimView(place), cell.Width);
}

bool MarriageLine(const RelationshipReportRun& run) {
    return !run.PersonLine || run.CurrentSpouse != 0;
}

// The marriage date, on a two-line report with ages followed by the years it lasted; with the
// two-line slot the place under it.
void PutMarriageCell(const FixedCell& cell, EventPart part) {
    const RelationshipReportRun& run = cell.Run;
    const FamilyTexts& fam = run.Family;
    if (!MarriageLine(run) || !fam.Present) return;
    if (fam.MarriageYear > 0) {
        std::array<char, kMonthNameDateLength> date;
        PutDateWithMonthName(date, fam.MarriageMonthDay, fam.MarriageYear);
        PutColumnText(cell.Line, cell.Start, std::string_view(date.data(), date.size()), 11);
        const bool durationShown = run.AgeMode == 1 || fam.EndYear > 0;
        if (run.TwoLines && state().ReportOptions.Age != 0 && durationShown) {
            std::array<char, kMarriageYearsCellsLength> years;
            const std::size_t n =
                PutMarriageYearsCells(years, fam.Duration, fam.EndMark, run.YearsText);
            PutText(cell.Line, cell.Start + 12, std::string_view(years.data(), n));
        }
    }
    if (part == EventPart::DateAndPlace)
        PutColumnText(cell.Second, cell.Start, fam.Place, cell.Width);
}

void PutMarriagePlaceCell(const FixedCell& cell) {
    const FamilyTexts& fam = cell.Run.Family;
    if (fam.Present && fam.PlaceRecord != 0)
        PutColumnText(PlaceLine(cell), cell.Start, fam.Place, cell.Width);
}

// The years married and the end mark; with the age mode 2 only for a marriage that ended.
void PutDurationCell(const FixedCell& cell) {
    const RelationshipReportRun& run = cell.Run;
    const FamilyTexts& fam = run.Family;
    if (!MarriageLine(run) || !fam.Present || fam.MarriageYear <= 0) return;
    if (run.AgeMode == 2 && fam.EndYear == 0) return;
    PutColumnText(cell.Line, cell.Start, fam.Duration + std::string(1, fam.EndMark), 10);
}

// The age; with the age mode 2 only for a person who died.
void PutAgeCell(const FixedCell& cell) {
    const VitalTexts& vitals = LineVitals(cell.Run);
    if (!KnownPerson(cell.Run) || (cell.Run.AgeMode == 2 && vitals.DeathYear == 0)) return;
    PutColumnText(cell.Line, cell.Start, vitals.Age, std::min(cell.Width, 10));
}

void PutFixedCell(RelationshipReportRun& run, std::int16_t slot, std::int32_t start,
                  std::int32_t width) {
    const FixedCell cell{run, start, width, Line(), run.SecondLine};
    const VitalTexts& v = LineVitals(run);
    const bool born = v.BirthYear > 0;
    const bool died = v.DeathYear >= 1 && v.DeathYear <= 9998;
    switch (slot) {
        case kSex:
            if (KnownPerson(run))
                PutColumnText(cell.Line, start, GenderView(v.Sex, false), cell.Width);
            break;
        case kAge:
            PutAgeCell(cell);
            break;
        case kBirthDate:
            PutVitalCell(cell, born, v.BirthDate, v.BirthPlace, EventPart::Date);
            break;
        case kBirthTwoLine:
            PutVitalCell(cell, born, v.BirthDate, v.BirthPlace, EventPart::DateAndPlace);
            break;
        case kBirthPlace:
            PutVitalCell(cell, born, v.BirthDate, v.BirthPlace, EventPart::Place);
            break;
        case kMarriageDate:
            PutMarriageCell(cell, EventPart::Date);
            break;
        case kMarriageTwoLine:
            PutMarriageCell(cell, EventPart::DateAndPlace);
            break;
        case kMarriagePlace:
            PutMarriagePlaceCell(cell);
            break;
        case kDuration:
            PutDurationCell(cell);
            break;
        case kDeathDate:
            PutVitalCell(cell, died, v.DeathDate, v.DeathPlace, EventPart::Date);
            break;
        case kDeathTwoLine:
            PutVitalCell(cell, died, v.DeathDate, v.DeathPlace, EventPart::DateAndPlace);
            break;
        case kDeathPlace:
            PutVitalCell(cell, died, v.DeathDate, v.DeathPlace, EventPart::Place);
            break;
        case kLifeYears:
            PutText(cell.Line, start, LifeYearsCell(v.BirthYear, v.DeathYear));
            break;
        case kTimeBar:
            PutText(cell.Line, start, TimeBar(run));
            break;
        default:
            PutBeforeName(run, slot, start, width);
            break;
    }
}

// The birth or death part of the free format: ", " + the date label, then the date and the
// place label with the place, each after one blank, as the options show them; empty when
// neither shows.
// ", " and the text directly after the run's part so far.
void PutAfterComma(RelationshipReportRun& run, std::string_view text) {
    run.PartItem.assign(", ").append(text);
    run.Part.Put(run.PartItem);
}

// The sex part of a person of the sex code, as PutAfterComma puts the sex's word.
std::string_view SexPart(RelationshipReportRun& run, char sex) {
    for (const auto& [code, part] : run.SexParts) {
        if (code == sex) return part;
    }
    std::string item = ", ";
    item.append(GenderView(sex, true));
    return run.SexParts.emplace_back(sex, FlowingItem(item)).second;
}

// The slot's kept flowing label; null for a slot outside the run's labels.
const FlowingLabel* KeptLabel(const RelationshipReportRun& run, std::int16_t slot) {
    const auto at = static_cast<std::size_t>(slot);
    return slot >= 0 && at < run.FlowingLabels.size() ? &run.FlowingLabels[at] : nullptr;
}

void PutCommaLabel(RelationshipReportRun& run, std::int16_t slot) {
    if (const FlowingLabel* label = KeptLabel(run, slot)) {
        run.Part.PutFlowing(label->AfterComma);
        return;
    }
    PutAfterComma(run, SlotLabelView(slot));
}

// The slot's label, a blank and the value, one blank after the run's part so far. Put as one
// item, the blanks where the two meet become one: the label and the value each one blank after
// what stands before them place the same.
void PutLabelledItem(RelationshipReportRun& run, std::int16_t slot, std::string_view value) {
    if (const FlowingLabel* label = KeptLabel(run, slot)) {
        run.Part.PutFlowingAfterBlank(label->Alone);
        run.Part.PutAfterBlank(value);
        return;
    }
    run.PartItem.assign(SlotLabelView(slot)).append(1, ' ').append(value);
    run.Part.PutAfterBlank(run.PartItem);
}

// The date a birth or death part shows: the flowing date the run made for a long year, else the
// fixed form, which the part's item takes without its blanks.
std::string_view ShownDate(const std::string& flowing, const std::string& fixed) {
    return flowing.empty() ? std::string_view(fixed) : std::string_view(flowing);
}

// The part goes into the run's part after the line's parts before it.
void DateAndPlacePart(RelationshipReportRun& run, std::int16_t dateSlot, std::string_view date,
                      std::int16_t placeSlot, std::string_view place) {
    const ReportOptionFlags& f = state().ReportOptions;
    const std::string_view placeText = RTrimView(place);
    // Trimmed once: the date's item drops its blanks at either end all the same.
    const std::string_view dateText = TrimView(date);
    const bool dateShown = f.Dates != 0 && !dateText.empty();
    const bool placeShown = f.Places != 0 && !placeText.empty();
    FlowingText& part = run.Part;
    if (!dateShown && !placeShown) return;
    PutCommaLabel(run, dateSlot);
    if (dateShown) part.PutAfterBlank(dateText);
    if (placeShown) PutLabelledItem(run, placeSlot, placeText);
}

// The marriage date as flowing text shows it, after one blank. A year of at most four digits
// stands in the fixed form's eleven characters as the flowing form shows it, but for blanks that
// the part's item drops or joins: put from there without a text made for it.
void PutMarriageDate(FlowingText& part, const FamilyTexts& fam) {
    if (fam.MarriageYear < 0 || fam.MarriageYear > 9999) {
        part.PutAfterBlank(FormatDateWithMonthName(fam.MarriageMonthDay, fam.MarriageYear, 0));
        return;
    }
    std::array<char, kMonthNameDateLength> date;
    PutDateWithMonthName(date, fam.MarriageMonthDay, fam.MarriageYear);
    part.PutAfterBlank(std::string_view(date.data(), date.size()));
}

// The marriage part: ", " + the marriage label, the date, the place, and the years it lasted
// with the end mark directly after them and the YEARS text.
// The part goes into the run's part after the line's parts before it.
void MarriagePart(RelationshipReportRun& run) {
    const ReportOptionFlags& f = state().ReportOptions;
    const FamilyTexts& fam = run.Family;
    const bool dateShown = f.Dates != 0 && (fam.MarriageYear != 0 || fam.MarriageMonthDay != 0);
    const bool placeShown = f.Places != 0 && !fam.Place.empty();
    FlowingText& part = run.Part;
    if ((run.CurrentSpouse == 0 && run.PersonLine) || !fam.Present || (!dateShown && !placeShown))
        return;
    PutCommaLabel(run, kMarriageDate);
    if (dateShown) PutMarriageDate(part, fam);
    if (placeShown) PutLabelledItem(run, kMarriagePlace, fam.Place);
    if (fam.MarriageYear > 0 && f.Age != 0 && (fam.EndYear > 0 || run.AgeMode == 1)) {
        PutLabelledItem(run, kDuration, LTrimView(fam.Duration));
        part.Put(std::string_view(&fam.EndMark, 1));
        part.PutAfterBlank(run.YearsText);
    }
}

// The run's part, made empty for the line's parts. The parts take their items only after the
// text so far, so a part at its start holds nothing (a written part keeps its room); one that
// was not written is replaced by a new one.
FlowingText& EmptyPart(RelationshipReportRun& run) {
    if (!run.Part.AtStart()) run.Part = FlowingText();
    return run.Part;
}

// The ends of the free format's parts of a line, put one after another into the run's part.
struct PartEnds {
    std::array<std::int64_t, 5> Ends{};
    std::size_t Count = 0;

    void Mark(const FlowingText& part) {
        if (Count < Ends.size()) Ends[Count++] = part.End();
    }
};

// Writes the line's parts. Wrapped one after another, the parts place as their text wrapped
// whole: the whole goes in one write when it fits in the wrap buffer's room, which a write of a
// longer text widens, else each part as it stands.
void WriteParts(FlowingText& part, const PartEnds& ends) {
    if (part.Text().size() <= ReportRun().WrapBuffer.size()) {
        WritePart(part);
        return;
    }
    const std::string_view placed = part.Placed();
    std::size_t from = 0;
    for (std::size_t n = 0; n < ends.Count; ++n) {
        const auto end = std::min(static_cast<std::size_t>(ends.Ends[n] - 1), placed.size());
        const std::string_view piece = placed.substr(from, end - from);
        if (!IsBlank(piece)) WriteWrapped(RTrimView(piece));
        from = end;
    }
    part.Clear();
}

void FreeFormatParts(RelationshipReportRun& run, std::int32_t nameColumn) {
    SharedState& s = state();
    const ReportOptionFlags& f = s.ReportOptions;
    const VitalTexts& v = LineVitals(run);
    const bool known = KnownPerson(run);
    const std::int64_t blanks = FindBlankRun(Line(), nameColumn, 3);
    s.ReportPage.CurrentColumn = Clamp16(blanks == 0 ? nameColumn : blanks);
    FlowingText& part = EmptyPart(run);
    PartEnds ends;
    if (known && f.Sex != 0) {
        part.PutFlowing(SexPart(run, v.Sex));
        ends.Mark(part);
    }
    if (known && f.Age != 0 && v.DeathYear == 0 && run.AgeMode == 1 && !IsBlank(v.Age)) {
        run.PartItem.assign(", ")
            .append(SlotLabelView(kAge))
            .append(1, ' ')
            .append(LTrimView(v.Age));
        part.Put(run.PartItem);
        ends.Mark(part);
    }
    if (known) {
        DateAndPlacePart(run, kBirthDate, ShownDate(v.FlowingBirthDate, v.BirthDate), kBirthPlace,
                         v.BirthPlace);
        ends.Mark(part);
    }
    MarriagePart(run);
    ends.Mark(part);
    if (known) {
        const std::int64_t deathStart = part.End();
        DateAndPlacePart(run, kDeathDate, ShownDate(v.FlowingDeathDate, v.DeathDate), kDeathPlace,
                         v.DeathPlace);
        // Every item placed holds a character that is not a blank.
        if (part.End() != deathStart && f.Age != 0 && v.Age != "   ") {
            run.PartItem.assign(run.AtAgeText).append(1, ' ').append(LTrimView(v.Age));
            part.PutAfterBlank(run.PartItem);
        }
        ends.Mark(part);
    }
    WriteParts(part, ends);
}

// The line's positions as the column model holds them, which stay as they are while lines are
// composed: read as SlotAt, PositionStart and PositionCount read them.
struct LinePositions {
    std::span<const std::int16_t> Slots = PositionSlots();
    std::span<const std::int16_t> Starts = PositionStarts();
    // The slots' widths as SlotWidth reads them.
    std::span<const std::int16_t> Widths = ReportRun().ReportLabelWidth;

    std::size_t Count() const { return Slots.empty() ? 0 : Slots.size() - 1; }
    std::int16_t Slot(std::size_t p) const { return p >= 1 && p < Slots.size() ? Slots[p] : 0; }
    std::int32_t Start(std::size_t p) const { return p < Starts.size() ? Starts[p] : 0; }
    std::int32_t Width(std::int16_t slot) const {
        return static_cast<std::size_t>(slot) < Widths.size()
                   ? Widths[static_cast<std::size_t>(slot)]
                   : 0;
    }
};

}  // namespace

void ComposeRelationshipLine(RelationshipReportRun& run) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    const LinePositions positions;
    const auto mark = static_cast<std::size_t>(std::max<std::int16_t>(page.ColumnSlotMark, 0));
    const std::size_t namePosition = mark + 1;
    page.IndentColumn = Clamp16(positions.Start(namePosition));
    if (page.CurrentColumn == 0) page.CurrentColumn = Clamp16(positions.Start(1));
    for (std::size_t p = 1; p <= mark; ++p) {
        const std::int16_t slot = positions.Slot(p);
        const std::int32_t start = positions.Start(p);
        if (slot < 1 || start < 1) continue;
        page.CurrentColumn = Clamp16(start);
        PutBeforeName(run, slot, start, positions.Width(slot));
    }
    const bool full = !run.PrintedBefore || (s.ReportOptions.Relationships != 0 &&
                                             (run.Down > 0 || run.CurrentSpouse != 0));
    const std::int32_t nameColumn = PutName(run, positions.Start(namePosition));
    if (!full) {
        RepeatNote(run, namePosition, nameColumn);
        return;
    }
    if (run.FreeFormat) {
        FreeFormatParts(run, nameColumn);
        return;
    }
    const std::size_t count = positions.Count();
    for (std::size_t p = namePosition + 1; p <= count; ++p) {
        const std::int16_t slot = positions.Slot(p);
        const std::int32_t start = positions.Start(p);
        if (slot < 1 || start < 1) continue;
        PutFixedCell(run, slot, start, positions.Width(slot));
    }
}

}  // namespace jqv
