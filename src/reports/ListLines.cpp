// Composing the lines of the list report: the columns before the name, the name with the spouse
// word and the IDs under it, the fixed cells, the running text of the free form, the LifeLine bar
// and the latest residence.

#include <algorithm>
#include <array>
#include <span>

#include "core/DateTexts.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "core/Soundex.h"
#include "platform/Text.h"
#include "reportkit/LineExtent.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/FlowingText.h"
#include "reports/LineCells.h"
#include "reports/ListProgram.h"
#include "reports/ListProgramState.h"
#include "reports/ListReportRun.h"
#include "reports/PersonTimeLine.h"
#include "reports/PersonVitals.h"
#include "reports/TextReportState.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace listslot;

std::string& Line() {
    return ReportRun().LineBuffer;
}

// Writes text at the column, cut to width characters.
// The person on the line: the spouse on a family line that has one, else the listed person.
const VitalTexts& LineVitals(const ListReportRun& run) {
    return run.FamilyLine && run.SpouseId != 0 ? run.Spouse : run.Person;
}

bool PersonColumns(const ListReportRun& run) {
    return !run.FamilyLine || run.SpouseId != 0;
}

bool MarriageColumns(const ListReportRun& run) {
    return (run.FamilyLine || run.SpouseId != 0) && run.Family.Present;
}

bool YearsShown(const ListReportRun& run) {
    return state().ReportOptions.Age != 0 && (run.AgeMode == 1 || run.Family.EndYear > 0);
}

std::string SoundexOf(const ListReportRun& run) {
    const SharedState& s = state();
    const VitalTexts& v = LineVitals(run);
    std::string source;
    switch (ListProgram().SoundexSource) {
        case 2:
            source = RTrim(Store().CurrentPerson.GivenNames);
            break;
        case 6:
            source = RTrim(v.BirthPlace);
            break;
        case 7:
            source = RTrim(v.DeathPlace);
            break;
        default:
            source = s.PersonTexts.FormattedSurname;
            break;
    }
    std::string code(4, ' ');
    ComputeSoundex(source, code);
    return code;
}

// The bar of the person on the line: the birth with the life line after it, the births of the
// children, the marriages and the death; drawn in the run's room for it.
std::string_view LifeLineBar(ListReportRun& run) {
    PutPersonTimeLineBar(run.Bar, run.Scale, LineVitals(run));
    return run.Bar;
}

// What a cell is written with: the slot's column and width, the line and the second line with
// where the text put into each ends.
struct ListCell {
    ListReportRun& Run;
    std::int32_t Start;
    std::int32_t Width;
    std::string& Line;
    std::string& Second;
    LineExtent& LineEnd;
    LineExtent& SecondEnd;

    // PutColumnText into the line or the second line, noted.
    void PutLine(std::int64_t column, std::string_view text, std::int64_t width) const {
        PutColumnText(Line, column, text, width);
        LineEnd.Note(column, text.size(), width);
    }
    void PutSecond(std::int64_t column, std::string_view text, std::int64_t width) const {
        PutColumnText(Second, column, text, width);
        SecondEnd.Note(column, text.size(), width);
    }
    // An ID in five characters and, when given, its mark after it.
    void PutId(std::int32_t id) const {
        PutId5(Line, Start, id);
        LineEnd.Note(Start, 5);
    }
    void PutId(std::int32_t id, char mark) const {
        PutId5(Line, Start, id, mark);
        LineEnd.Note(Start, 6);
    }
};

// The relationship, the IDs and the Soundex code; false for another slot.
bool PutIdCell(const ListCell& cell, std::int16_t slot) {
    ListReportRun& run = cell.Run;
    const bool person = PersonColumns(run);
    const PersonRecord& buffer = Store().CurrentPerson;
    const bool spouseIdShown =
        run.SpouseId != 0 && run.IndexOrder && run.FirstKey != 9 && !run.FreeForm;
    switch (slot) {
        case kRelationship:
            cell.PutLine(cell.Start, run.RelationText, cell.Width);
            run.RelationText.clear();
            break;
        case kPersonId:
            if (!run.FamilyLine)
                cell.PutId(ListProgram().ListedPersonId);
            else if (spouseIdShown)
                cell.PutId(run.SpouseId);
            break;
        case kFatherId:
            if (person) cell.PutId(buffer.Father, GetQualifierMark(kFatherLinkMark));
            break;
        case kMotherId:
            if (person) cell.PutId(buffer.Mother, GetQualifierMark(kMotherLinkMark));
            break;
        case kSpouseId:
            if (run.SpouseId != 0) cell.PutId(run.SpouseId);
            break;
        case kSoundex:
            if (person && (ListProgram().SoundexSource == 0 || !run.FamilyLine))
                cell.PutLine(cell.Start, SoundexOf(run), 4);
            break;
        default:
            return false;
    }
    return true;
}

// A birth or death date where it is shown and, with the two-line slot, the place under it.
void PutVitalDateCell(const ListCell& cell, bool dateShown, const std::string& date,
                      const std::string& place, bool twoLine) {
    if (dateShown) cell.PutLine(cell.Start, date, 12);
    if (twoLine) cell.PutSecond(cell.Start, RTrimView(place), cell.Width);
}

// The cells of the person on the line: sex, age, dates, places, life years and bar; false for
// another slot.
bool PutPersonCell(const ListCell& cell, std::int16_t slot) {
    const ListReportRun& run = cell.Run;
    const VitalTexts& v = LineVitals(run);
    const bool ageShown = run.AgeMode == 1 || (run.AgeMode == 2 && v.DeathYear > 0);
    const bool died = v.DeathYear >= 1 && v.DeathYear <= 9998;
    switch (slot) {
        case kSex:
            cell.PutLine(cell.Start, GenderView(v.Sex, false), cell.Width);
            break;
        case kAge:
            if (ageShown) cell.PutLine(cell.Start, v.Age, std::min(cell.Width, 10));
            break;
        case kBirthDate:
        case kBirthTwoLine:
            PutVitalDateCell(cell, v.BirthYear > 0, v.BirthDate, v.BirthPlace,
                             slot == kBirthTwoLine);
            break;
        case kBirthPlace:
            cell.PutLine(cell.Start, RTrimView(v.BirthPlace), cell.Width);
            break;
        case kDeathDate:
        case kDeathTwoLine:
            PutVitalDateCell(cell, died, v.DeathDate, v.DeathPlace, slot == kDeathTwoLine);
            break;
        case kDeathPlace:
            cell.PutLine(cell.Start, RTrimView(v.DeathPlace), cell.Width);
            break;
        case kLifeYears: {
            std::array<char, kLifeYearsCellLength> years;
            const std::size_t n = PutLifeYearsCell(years, v.BirthYear, v.DeathYear);
            cell.LineEnd.Put(cell.Line, cell.Start, std::string_view(years.data(), n));
            break;
        }
        case kLifeBar:
            cell.LineEnd.Put(cell.Line, cell.Start, LifeLineBar(cell.Run));
            break;
        default:
            return false;
    }
    return true;
}

// The marriage date (on the two-line slot with the years it lasted, and the place under it).
void PutMarriageDateCell(const ListCell& cell, bool twoLine) {
    const ListReportRun& run = cell.Run;
    const FamilyTexts& fam = run.Family;
    if (!MarriageColumns(run)) return;
    if (fam.MarriageYear > 0) {
        // The date in its fixed form and the years after it, laid out where they are put.
        std::array<char, kMonthNameDateLength> date;
        PutDateWithMonthName(date, fam.MarriageMonthDay, fam.MarriageYear);
        cell.PutLine(cell.Start, std::string_view(date.data(), date.size()), 11);
        if (twoLine && YearsShown(run)) {
            std::array<char, kMarriageYearsCellsLength> years;
            const std::size_t n =
                PutMarriageYearsCells(years, fam.Duration, fam.EndMark, run.YearsText);
            cell.LineEnd.Put(cell.Line, cell.Start + 12, std::string_view(years.data(), n));
        }
    }
    if (twoLine) cell.PutSecond(cell.Start, fam.Place, cell.Width);
}

// The marriage's date, place and years; false for another slot.
bool PutMarriageCell(const ListCell& cell, std::int16_t slot) {
    const ListReportRun& run = cell.Run;
    const FamilyTexts& fam = run.Family;
    switch (slot) {
        case kMarriageDate:
        case kMarriageTwoLine:
            PutMarriageDateCell(cell, slot == kMarriageTwoLine);
            break;
        case kMarriagePlace:
            if (fam.Present && fam.PlaceRecord != 0)
                cell.PutLine(cell.Start, fam.Place, cell.Width);
            break;
        case kMarriageYears:
            if (MarriageColumns(run) && fam.MarriageYear > 0 && YearsShown(run))
                cell.PutLine(cell.Start, fam.Duration + std::string(1, fam.EndMark), 10);
            break;
        default:
            return false;
    }
    return true;
}

void PutCell(ListReportRun& run, std::string& line, std::int16_t slot, std::int32_t start,
             std::span<const std::int16_t> widths) {
    const auto at = static_cast<std::size_t>(slot);
    const std::int32_t width = at < widths.size() ? widths[at] : 0;
    const ListCell cell{run, start, width, line, run.SecondLine, run.LineEnd, run.SecondEnd};
    // The person's cells stay empty on a line without the person's columns.
    if (PutIdCell(cell, slot) || (PersonColumns(run) && PutPersonCell(cell, slot)) ||
        PutMarriageCell(cell, slot))
        return;
    if (slot == kChildren && run.Children > 0)
        cell.PutLine(start, RightAligned(FormatLong(run.Children), width), width);
}

constexpr std::size_t kIdWidth = 5;

// The IDs under the name: each label with "=" and its ID, two columns after the item before.
void IdsUnderName(ListReportRun& run, std::int64_t nameColumn) {
    const PersonRecord& buffer = Store().CurrentPerson;
    std::string& second = run.SecondLine;
    std::int64_t at = nameColumn + 3;
    // Label, "=" and ID (as Id5 gives it, with the mark after it when one is given) put one
    // after the other into the line, as the three together would be.
    const auto item = [&](std::int16_t slot, std::int32_t id, std::string_view mark) {
        const std::string_view label = SlotLabelView(slot);
        const std::size_t length = label.size() + 1 + kIdWidth + mark.size();
        if (at >= 1 && static_cast<std::size_t>(at - 1) + length <= second.size()) {
            // The whole item fits: written in place.
            char* to = second.data() + (at - 1);
            std::copy_n(label.data(), label.size(), to);
            to += label.size();
            *to++ = '=';
            PutUnsignedRightAligned(std::span<char>(to, kIdWidth), Clamp16(id));
            std::copy_n(mark.data(), mark.size(), to + kIdWidth);
            run.SecondEnd.Note(at, length);
            at += static_cast<std::int64_t>(length);
        } else {
            std::array<char, kIdWidth> digits;
            PutUnsignedRightAligned(digits, Clamp16(id));
            const std::string_view parts[] = {label, "=",
                                              std::string_view(digits.data(), digits.size()), mark};
            for (const std::string_view part : parts) {
                run.SecondEnd.Put(second, at, part);
                at += static_cast<std::int64_t>(part.size());
            }
        }
        at += 2;
    };
    item(kPersonId, buffer.OwnId, {});
    if (ListProgram().ParentIds) {
        const char fatherMark = GetQualifierMark(kFatherLinkMark);
        const char motherMark = GetQualifierMark(kMotherLinkMark);
        item(kFatherId, buffer.Father, std::string_view(&fatherMark, 1));
        item(kMotherId, buffer.Mother, std::string_view(&motherMark, 1));
    }
    if (run.Marriages == 1 && run.SpouseId != 0) item(kSpouseId, run.SpouseId, {});
}

// The name, after the spouse word on a family line. The column where it starts.
std::int64_t PutName(ListReportRun& run, const std::string& name, std::int32_t start) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    std::string& line = Line();
    std::int64_t column = start;
    std::int64_t width = SlotWidth(kName);
    if (run.FamilyLine) {
        if (s.ReportOptions.BlankLines == 0) column += run.KeptNotesIndent;
        if (!run.SpouseText.empty()) {
            column += 2;
            run.LineEnd.Put(line, column, run.SpouseText);
            const auto words = static_cast<std::int64_t>(run.SpouseText.size()) + 1;
            column += words;
            if (!run.FreeForm) width -= words;
        }
    }
    TextReports().EventBaseColumn = Clamp16(column);
    const std::int64_t nameWidth = run.FreeForm ? static_cast<std::int64_t>(name.size()) : width;
    PutColumnText(line, column, name, nameWidth);
    run.LineEnd.Note(column, name.size(), nameWidth);
    page.IndentColumn =
        Clamp16(column + 2 + (run.FreeForm && !run.FamilyLine ? run.KeptNotesIndent : 0));
    if (ListProgram().IdsInNameField && PersonColumns(run)) IdsUnderName(run, column);
    return column;
}

void WrapItem(std::string_view text) {
    if (text.empty()) return;
    SetWrapText(text);
    WriteWrappedText();
}

// The items after the name, each composed in the run's item text and wrapped out.
void FreeFormItems(ListReportRun& run) {
    SharedState& s = state();
    const ReportOptionFlags& f = s.ReportOptions;
    const VitalTexts& v = LineVitals(run);
    const FamilyTexts& fam = run.Family;
    const bool person = PersonColumns(run);
    std::string& text = run.ItemText;
    const auto labelled = [&text](std::int16_t slot, std::string_view value) {
        text += ' ';
        text += SlotLabelView(slot);
        text += ' ';
        text += value;
    };
    const auto begin = [&text](std::string_view separator, std::int16_t slot) {
        text.assign(separator);
        text += SlotLabelView(slot);
    };
    const std::string_view age = TrimView(v.Age);
    if (person && f.Sex != 0) {
        text.assign(", ");
        text += GenderText(v.Sex, true);
        WrapItem(text);
    }
    if (person && run.AgeMode == 1 && v.DeathYear == 0 && !age.empty()) {
        begin(", ", kAge);
        text += ' ';
        text += age;
        WrapItem(text);
    }
    const std::string& birthDate = v.FlowingBirthDate;
    const std::string_view birthPlace = f.Places != 0 ? TrimView(v.BirthPlace) : std::string_view();
    if (person && (!birthDate.empty() || birthPlace.size() > 1)) {
        begin(", ", kBirthDate);
        if (!birthDate.empty()) (text += ' ') += birthDate;
        if (!birthPlace.empty()) labelled(kBirthPlace, birthPlace);
        WrapItem(text);
    }
    const std::string_view marriagePlace = TrimView(fam.Place);
    if (MarriageColumns(run) &&
        (fam.MarriageYear != 0 || fam.MarriageMonthDay != 0 || marriagePlace.size() > 1)) {
        begin(", ", kMarriageDate);
        const std::string dateText =
            FormatDateWithMonthName(fam.MarriageMonthDay, fam.MarriageYear, 0);
        const std::string_view date = TrimView(dateText);
        if (!date.empty()) (text += ' ') += date;
        if (!marriagePlace.empty()) labelled(kMarriagePlace, marriagePlace);
        if (fam.MarriageYear > 0 && YearsShown(run)) {
            labelled(kMarriageYears, TrimView(fam.Duration));
            if (fam.EndMark == '*') text += '*';
            (text += ' ') += run.YearsText;
        }
        WrapItem(text);
    }
    const std::string& deathDate = v.FlowingDeathDate;
    const std::string_view deathPlace = f.Places != 0 ? TrimView(v.DeathPlace) : std::string_view();
    if (person && (!deathDate.empty() || deathPlace.size() > 1)) {
        begin(", ", kDeathDate);
        if (!deathDate.empty()) (text += ' ') += deathDate;
        if (!deathPlace.empty()) labelled(kDeathPlace, deathPlace);
        if (f.Age != 0 && !age.empty()) {
            (text += ' ') += run.AtAgeText;
            (text += ' ') += age;
        }
        WrapItem(text);
    }
    if (run.ChildCount && run.Children > 0) {
        text.assign("; ");
        text += FormatLong(run.Children);
        text += ' ';
        text += SlotLabelView(run.Children == 1 ? kChildren : kSeveralChildren);
        WrapItem(text);
    }
}

}  // namespace

void ReadListVitals(const ListReportRun& run, VitalTexts& v) {
    ReadPersonVitals(v, kAge, run.FreeForm);
}

void ComposeListLine(ListReportRun& run) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    std::string& name = run.Name;
    if (PersonColumns(run)) {
        FormatPersonNameInto(name, kNameStyleReport);
        name.resize(RTrimView(name).size());
    } else {
        name.assign("(").append(run.UnknownText).append(")");
    }
    std::string& line = Line();
    // The line is blank when its composing begins.
    run.LineEnd = {};
    std::int64_t nameEnd = 0;
    const std::span<const std::int16_t> slots = PositionSlots();
    const std::span<const std::int16_t> starts = PositionStarts();
    const std::span<const std::int16_t> widths = SlotWidths();
    for (std::size_t p = 1; p < slots.size(); ++p) {
        const std::int16_t slot = slots[p];
        const std::int32_t start = p < starts.size() ? starts[p] : 0;
        if (slot < 1 || start < 1) continue;
        if (slot == kName) {
            const std::int64_t column = PutName(run, name, start);
            nameEnd = column + static_cast<std::int64_t>(name.size());
            if (run.FreeForm) break;
            continue;
        }
        PutCell(run, line, slot, start, widths);
    }
    if (!run.FreeForm) return;
    page.RightLimit = page.PrintWidth;
    page.CurrentColumn = Clamp16(std::max<std::int64_t>(nameEnd, 1));
    FreeFormItems(run);
}

}  // namespace jqv
