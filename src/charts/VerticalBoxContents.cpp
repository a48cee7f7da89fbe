// What each line of a vertical box chart's box holds: the name lines with their number prefixes
// and ids, the dates and places with their labels joined where they fit, the spouses with their
// marriages, the note on a person shown before, and the report references of each box.

#include <algorithm>
#include <optional>

#include "charts/VerticalBoxRun.h"
#include "core/CutNumbers.h"
#include "core/DateTexts.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "platform/Text.h"
#include "relations/LineageNumberText.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportRunState.h"
#include "reports/RelationshipHelpers.h"
#include "store/ChainWalk.h"
#include "store/FamilyPlaces.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kSpouseNext = -1;

VBoxLevel& At(VerticalBoxChart& chart, std::int16_t L) {
    return chart.Levels[static_cast<std::size_t>(L)];
}

bool ReadKnown(const VerticalBoxChart& chart, RecordNumber id) {
    if (!KnownPerson(chart, id)) return false;
    return ReadPersonRecord(id);
}

std::string Cut(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, std::min(n, text.size())));
}

// A label and its value: one blank between them unless the label ends in "." (none without a
// label).
std::string Labelled(const std::string& label, const std::string& value) {
    if (label.empty()) return value;
    return label.back() == '.' ? label + value : label + ' ' + value;
}

// The line text within its 60 characters, a number cut at the end marked.
void KeepLineText(std::string& line) {
    if (line.size() > kLineTextLength) line = CutToWidth(line, kLineTextLength);
}

// The line text with the piece at 1-based column from (blank-padded up to it).
void PutAt(std::string& line, int from, std::string_view piece) {
    const auto at = static_cast<std::size_t>(std::max(from, 1) - 1);
    if (line.size() < at) line.resize(at, ' ');
    line.resize(at);
    line.append(piece);
    KeepLineText(line);
}

void Append(std::string& line, std::string_view piece) {
    line.append(piece);
    KeepLineText(line);
}

// The current person's surname and given names, right-trimmed.
std::string Surname() {
    return RTrim(Store().CurrentPerson.Surname);
}
std::string GivenNames() {
    return RTrim(Store().CurrentPerson.GivenNames);
}

// The name of the first name line (from CurrentPerson, or an unrecorded one) and the part of a
// split name's second line.
void NameParts(const VerticalBoxRun& run, bool known, std::string& first, std::string& second) {
    if (!known) {
        first = "(" + run.UnknownWord + ")";
        second.clear();
        return;
    }
    if (!run.Split) {
        first = RTrim(FormatPersonName(kNameStyleReport));
        second.clear();
        return;
    }
    std::string surname = Surname();
    if (run.SurnameUpper) surname = TranslateToUpper(surname);
    const std::string given = GivenNames();
    first = run.SurnameFirst ? surname : given;
    second = run.SurnameFirst ? given : surname;
}

char LinkMark(bool father) {
    return GetQualifierMark(father ? kFatherLinkMark : kMotherLinkMark);
}

// The number prefix of a box below level 0; sets the box's text start column.
std::string Prefix(const VerticalBoxRun& run, VerticalBoxChart& chart, std::int16_t L) {
    VBoxLevel& lv = At(chart, L);
    const PersonRecord& p = Store().CurrentPerson;
    if (chart.Settings.Direction == kVBoxDescendants) {
        const std::string number = Cut(FormatInteger(lv.ChildNumber), 3);
        const char mark = LinkMark(SameRecord(p.Father, lv.Parent));
        lv.TextStart = static_cast<int>(number.size()) + 2;
        // The mark takes the first blank after the number, the "." the first blank after that:
        // a blank mark leaves the "." right after the number.
        return mark == ' ' ? number + '.' : number + mark + '.';
    }
    const VBoxLevel& child = At(chart, static_cast<std::int16_t>(L - 1));
    const bool father = SameRecord(lv.Person, child.Father);
    const char mark = child.Marks[father ? 0 : 1];
    const std::string markText = mark == ' ' ? "" : std::string(1, mark);
    if (run.Ahnentafel) {
        const std::string numbered = LineageNumberText(lv.Ahnentafel) + markText;
        lv.TextStart = numbered.size() <= 2 ? static_cast<int>(numbered.size()) + 2 : 3;
        // A compact box has no "(" before the id: a blank keeps number and id apart.
        return run.Ids && !run.Compact ? numbered : numbered + ' ';
    }
    if (run.RelationCodes) {
        const auto& words = state().RelationWords;
        const std::size_t entry = father ? 3 : 4;
        const std::string word = words.size() > entry && words[entry].size() > 2
                                     ? RTrim(Cut(words[entry].substr(2), 3))
                                     : std::string();
        return Cut(word + markText, 4) + ". ";
    }
    return markText.empty() ? markText : markText + ' ';
}

// "(id)" and, for a descendant's box with spouses, ":other parent" with its link mark.
std::string IdPart(const VerticalBoxRun& run, const VerticalBoxChart& chart, std::int16_t L,
                   bool spousePart) {
    const PersonRecord& p = Store().CurrentPerson;
    std::string text = run.Compact ? "" : "(";
    text += Cut(FormatUnsignedRightAligned(p.OwnId, 0), 5);
    if (chart.Settings.Direction == kVBoxDescendants && chart.Settings.Spouses && L > 0 &&
        !spousePart) {
        const RecordNumber parent = chart.Levels[static_cast<std::size_t>(L)].Parent;
        const bool fatherIsParent = SameRecord(p.Father, parent);
        const RecordNumber other = fatherIsParent ? p.Mother : p.Father;
        if (other != 0) {
            text += ":" + FormatUnsignedRightAligned(other, 0);
            // A natural link has a blank mark, which takes no room before the ")".
            const char mark = LinkMark(!fatherIsParent);
            if (mark != ' ') text += mark;
        }
    }
    return text + ")";
}

// The row of a split name's second part, written at the column where its first part began.
BoxRow SecondNameRow(const VerticalBoxRun& run, const VerticalBoxChart& chart, RecordNumber id,
                     int column, std::string& line) {
    ReadKnown(chart, id);
    std::string first;
    std::string second;
    NameParts(run, true, first, second);
    PutAt(line, column, second);
    return {BoxRowKind::Text, line};
}

// The note on a person shown before, and the latest box of the person set to this one; the
// box's reference is recorded. True when the person had a box before in this pass.
bool NoteAppearance(VerticalBoxRun& run, VerticalBoxChart& chart, std::int16_t L, RecordNumber id,
                    bool spouse, std::string& line) {
    if (!KnownPerson(chart, id)) return false;
    const auto at = static_cast<std::size_t>(id);
    const bool before = chart.PersonRow[at] != 0;
    if (before) {
        const std::string note = "(" + run.SameAsWord + " " + FormatLong(chart.PersonRow[at]) +
                                 ":" + FormatLong(std::abs(chart.PersonLevel[at])) + ")";
        PutAt(line, At(chart, L).TextStart, Cut(note, 28));
    }
    chart.PersonRow[at] = std::max<std::int32_t>(run.Rows - (run.Split ? 1 : 0), 1);
    chart.PersonLevel[at] = static_cast<std::int16_t>(spouse ? -L : L);
    if (run.References) {
        SharedState& s = state();
        PageState& page = s.ReportPage;
        page.ReferencePerson = id;
        page.ReferenceKind = spouse ? 3 : 1;
        std::int16_t pageNumber = page.PageNumber;
        if (run.PageLinesLeft <= 0) pageNumber = Clamp16(std::int64_t{pageNumber} + 1);
        References().ReferenceText =
            FormatInteger(pageNumber) + "-" + FormatLong(run.Rows + 1) + ":" + FormatInteger(L);
        CollectLineReference();
        // The box's level goes with the reference: generations down on descendant charts,
        // generations up on ancestor charts.
        ReferenceEntry& code = References().CurrentReference;
        const auto levelByte = static_cast<std::uint8_t>(std::clamp<int>(L, 0, 255));
        const bool down = chart.Settings.Direction == kVBoxDescendants;
        code.Code1 = down ? 0 : levelByte;
        code.Code2 = down ? levelByte : 0;
        page.ReferencePage = pageNumber;
        page.ReferencePosition = 0;
        WriteLineReferences();
        References().ReferenceText.clear();
    }
    return before;
}

// The vital texts of the current person for the box.
void ReadVitals(const VerticalBoxRun& run, VBoxLevel& lv) {
    std::string bd(12, ' ');
    std::string bp(41, ' ');
    std::string dd(12, ' ');
    std::string dp(41, ' ');
    std::string age;
    FormatVitalEvents(bd, bp, dd, dp, age);
    const bool leftTrim = run.NoFrames || run.Combine != 2;
    lv.BirthDate = leftTrim ? Trim(bd) : RTrim(bd);
    lv.DeathDate = leftTrim ? Trim(dd) : RTrim(dd);
    lv.BirthPlace = RTrim(bp);
    lv.DeathPlace = RTrim(dp);
}

// An item of a line state 4 to 7: its label and its value, the value empty when not shown.
struct BoxItem {
    std::string Label;
    std::string Value;
    bool Shown() const { return !Value.empty(); }
    std::string Text() const { return Labelled(Label, Value); }
};

BoxItem Item(const VerticalBoxRun& run, const VBoxLevel& lv, int item) {
    switch (item) {
        case 4:
            if (!run.DatesOn() || lv.BirthDate.empty()) return {};
            return {BoxLabel(1, 14), Cut(lv.BirthDate, 12)};
        case 5:
            if (!run.Places || lv.BirthPlace.empty()) return {};
            return {BoxLabel(2, 3), lv.BirthPlace};
        case 6:
            if (!run.DatesOn() || lv.DeathDate.empty()) return {};
            return {BoxLabel(7, 3), Cut(lv.DeathDate, 12)};
        case 7:
            if (!run.Places || lv.DeathPlace.empty()) return {};
            return {BoxLabel(8, 3), lv.DeathPlace};
        default:
            return {};
    }
}

// An item joins the line when its label, its value and the blank before it take less than
// the room left in the box.
bool Fits(const VerticalBoxRun& run, const std::string& line, const BoxItem& item) {
    return static_cast<int>(item.Label.size() + item.Value.size()) + 1 <
           run.Width - static_cast<int>(line.size());
}

// Writes the first item with a value from `from` to `last` on the line, then joins the items
// that follow where they fit. Returns the last item written, 0 when none had a value.
int WriteItems(const VerticalBoxRun& run, const VBoxLevel& lv, std::string& line, int from,
               int last, bool spouse) {
    int item = from;
    for (; item <= last; ++item) {
        const BoxItem piece = Item(run, lv, item);
        if (!piece.Shown()) continue;
        PutAt(line, lv.TextStart, piece.Text());
        break;
    }
    if (item > last) return 0;
    while (run.Combine != 2) {
        // After a spouse's birth date only the birth place may join, so that the marriage
        // lines that follow it are never passed over.
        const bool joins = item == 4 || item == 6 || (item == 5 && run.Combine == 4 && !spouse);
        if (!joins) break;
        const int limit = spouse && item == 4 ? 5 : last;
        int next = item + 1;
        BoxItem piece;
        for (; next <= limit && !piece.Shown(); ++next)
            piece = Item(run, lv, next);
        if (!piece.Shown() || !Fits(run, line, piece)) break;
        Append(line, " " + piece.Text());
        item = next - 1;
    }
    return item;
}

std::string SeparatorText(const VerticalBoxRun& run, const VBoxLevel& lv) {
    const int n = run.NoFrames ? std::min(lv.LongestText, run.Width) : run.Width;
    return std::string(static_cast<std::size_t>(std::max(n, 0)), run.Symbols[1]);
}

// The family's marriage or end place as a box shows it, at most 22 characters.
std::string FamilyPlaceText(const FamilyRecord& f, bool end) {
    const FamilyPlaceTexts places = ReadFamilyPlaces(f.PlaceRecord);
    return Cut(end ? places.End : places.Marriage, 22);
}

// The marriage or end item of the current family: its date after the label, and the place
// after its label when it fits on the same line. placeWritten tells whether it did.
bool FamilyEvent(const VerticalBoxRun& run, const VBoxLevel& lv, std::string& line, bool end,
                 bool& placeWritten) {
    // The other levels of the row have read their own families since.
    placeWritten = false;
    if (!ReadFamilyRecord(lv.CurrentFamily)) return false;
    const FamilyRecord& f = Store().CurrentFamily;
    const std::int16_t style = run.Combine == 2 ? 1 : 0;
    const std::string date =
        Cut(Trim(end ? FormatDateWithMonthName(f.EndMonthDay, f.EndYear, style)
                     : FormatDateWithMonthName(f.MarriageMonthDay, f.MarriageYear, style)),
            12);
    placeWritten = false;
    if (date.empty()) return false;
    PutAt(line, lv.TextStart, Labelled(BoxLabel(end ? 11 : 4, 3), date));
    if (run.Places && f.PlaceRecord != 0) {
        const std::string place = FamilyPlaceText(f, end);
        const std::string label = BoxLabel(end ? 12 : 5, 3);
        if (!place.empty() &&
            static_cast<int>(line.size() + label.size() + place.size()) + 1 < run.Width) {
            Append(line, " " + Labelled(label, place));
            placeWritten = true;
        }
    }
    return true;
}

bool FamilyPlace(const VerticalBoxRun& run, const VBoxLevel& lv, std::string& line, bool end) {
    if (!ReadFamilyRecord(lv.CurrentFamily)) return false;
    const FamilyRecord& f = Store().CurrentFamily;
    if (!run.Places || f.PlaceRecord == 0) return false;
    const std::string place = FamilyPlaceText(f, end);
    if (place.empty()) return false;
    PutAt(line, lv.TextStart, Labelled(BoxLabel(end ? 12 : 5, 3), place));
    return true;
}

// What the steps of a box's spouse part share: the box's level and the line being written.
struct SpousePart {
    VerticalBoxRun& Run;
    VerticalBoxChart& Chart;
    std::int16_t Level;
    VBoxLevel& Box;
    bool Known;  // the spouse the part began the row with is one the tables know
    std::string Line;
};

// Each step gives the row it writes, or none when the part goes on to its next state.
using SpouseStep = std::optional<BoxRow>;

// The separator before the next family's spouse; Blank kind when the families are done.
BoxRow NextFamilyRow(SpousePart& part) {
    VBoxLevel& lv = part.Box;
    const RecordNumber family = lv.FamiliesTaken == 0 ? lv.Family : lv.NextFamily;
    const bool more =
        (part.Run.AllFamilies || lv.FamiliesTaken == 0) && lv.FamilyWalk.Visit(family);
    if (!more || !ReadFamilyRecord(family)) return {};
    const FamilyRecord& f = Store().CurrentFamily;
    const bool first = SameRecord(f.FirstSpouse, lv.Person);
    const RecordNumber spouse = first ? f.SecondSpouse : f.FirstSpouse;
    lv.NextFamily = first ? f.FirstSpouseNextFamily : f.SecondSpouseNextFamily;
    lv.CurrentFamily = family;
    ++lv.FamiliesTaken;
    // A spouse whose record cannot be read is shown as one the tables do not know, not with the
    // person read before.
    lv.Spouse = ReadKnown(part.Chart, spouse) ? spouse : -1;
    lv.SpouseState = 2;
    return {BoxRowKind::Separator, SeparatorText(part.Run, lv)};
}

// The spouse's label, id and name (the first part of a split name).
BoxRow SpouseNameRow(SpousePart& part) {
    VBoxLevel& lv = part.Box;
    std::string& line = part.Line;
    lv.TextStart = 1;
    std::string label = BoxLabel(3, 3);
    if (!label.empty() && label.back() != '.') label += ' ';
    PutAt(line, 1, label);
    lv.TextStart = static_cast<int>(line.size()) + 1;
    std::string first;
    std::string second;
    if (part.Known) {
        ReadKnown(part.Chart, lv.Spouse);
        if (part.Run.Ids) Append(line, IdPart(part.Run, part.Chart, part.Level, true));
    }
    NameParts(part.Run, part.Known, first, second);
    lv.SplitColumn = static_cast<int>(line.size()) + 1;
    Append(line, first);
    lv.SpouseState = part.Known ? 3 : kSpouseNext;
    return {BoxRowKind::Text, line};
}

SpouseStep SpouseSecondNameRow(SpousePart& part) {
    VBoxLevel& lv = part.Box;
    lv.SpouseState = 4;
    if (!part.Run.Split) return std::nullopt;
    return SecondNameRow(part.Run, part.Chart, lv.Spouse, lv.SplitColumn, part.Line);
}

// The note on a spouse shown before, else the spouse's birth date (with the place where it
// joins).
SpouseStep SpouseBirthRow(SpousePart& part) {
    VBoxLevel& lv = part.Box;
    ReadKnown(part.Chart, lv.Spouse);
    if (NoteAppearance(part.Run, part.Chart, part.Level, lv.Spouse, true, part.Line)) {
        lv.SpouseState = kSpouseNext;
        return BoxRow{BoxRowKind::Text, part.Line};
    }
    ReadKnown(part.Chart, lv.Spouse);
    ReadVitals(part.Run, lv);
    const int item = WriteItems(part.Run, lv, part.Line, 4, 5, true);
    lv.SpouseState = static_cast<std::int16_t>(item == 0 ? 6 : item + 1);
    if (item == 0) return std::nullopt;
    return BoxRow{BoxRowKind::Text, part.Line};
}

SpouseStep SpouseBirthPlaceRow(SpousePart& part) {
    const int item = WriteItems(part.Run, part.Box, part.Line, 5, 5, true);
    part.Box.SpouseState = 6;
    if (item == 0) return std::nullopt;
    return BoxRow{BoxRowKind::Text, part.Line};
}

// The marriage (state 6) or the end of the marriage (state 8), with its place where it fits.
SpouseStep FamilyEventRow(SpousePart& part) {
    VBoxLevel& lv = part.Box;
    const bool end = lv.SpouseState == 8;
    lv.SpouseState = end ? 9 : 7;
    if (end && part.Run.Dates != 4) {
        lv.SpouseState = 10;
        return std::nullopt;
    }
    if (!part.Run.DatesOn()) return std::nullopt;
    bool placeWritten = false;
    if (!FamilyEvent(part.Run, lv, part.Line, end, placeWritten)) return std::nullopt;
    if (placeWritten) lv.SpouseState = end ? 10 : 8;
    return BoxRow{BoxRowKind::Text, part.Line};
}

// The marriage place (state 7) or the end place (state 9) on a line of its own.
SpouseStep FamilyPlaceRow(SpousePart& part) {
    VBoxLevel& lv = part.Box;
    const bool end = lv.SpouseState == 9;
    lv.SpouseState = end ? 10 : 8;
    if (end && part.Run.Dates != 4) return std::nullopt;
    if (!FamilyPlace(part.Run, lv, part.Line, end)) return std::nullopt;
    return BoxRow{BoxRowKind::Text, part.Line};
}

// The spouse's death date (state 10) or death place (state 11).
SpouseStep SpouseDeathRow(SpousePart& part) {
    VBoxLevel& lv = part.Box;
    const int from = lv.SpouseState == 10 ? 6 : 7;
    const int item = WriteItems(part.Run, lv, part.Line, from, 7, false);
    lv.SpouseState = item == 6 ? 11 : kSpouseNext;
    if (item == 0) return std::nullopt;
    return BoxRow{BoxRowKind::Text, part.Line};
}

SpouseStep SpouseStateRow(SpousePart& part) {
    switch (part.Box.SpouseState) {
        case kSpouseNext:
            return NextFamilyRow(part);
        case 2:
            return SpouseNameRow(part);
        case 3:
            return SpouseSecondNameRow(part);
        case 4:
            return SpouseBirthRow(part);
        case 5:
            return SpouseBirthPlaceRow(part);
        case 6:
        case 8:
            return FamilyEventRow(part);
        case 7:
        case 9:
            return FamilyPlaceRow(part);
        case 10:
        case 11:
            return SpouseDeathRow(part);
        default:
            part.Box.SpouseState = kSpouseNext;
            return BoxRow{};
    }
}

// One row of the spouse part; Blank kind when the person's families are done.
BoxRow SpouseRow(VerticalBoxRun& run, VerticalBoxChart& chart, std::int16_t L) {
    VBoxLevel& lv = At(chart, L);
    SpousePart part{run, chart, L, lv, KnownPerson(chart, lv.Spouse), {}};
    // Every state that writes nothing moves on toward the next family, which ends the row.
    for (;;) {
        if (SpouseStep row = SpouseStateRow(part)) return std::move(*row);
    }
}

BoxRow NameLine(VerticalBoxRun& run, VerticalBoxChart& chart, std::int16_t L) {
    VBoxLevel& lv = At(chart, L);
    lv.TextStart = 1;
    std::string line;
    ReadKnown(chart, lv.Person);
    // Compact boxes never reach the repeat note, so the box is marked here for the walker.
    if (L > 0 && KnownPerson(chart, lv.Person))
        chart.PersonBoxed[static_cast<std::size_t>(lv.Person)] = 1;
    if (L > 0) Append(line, Prefix(run, chart, L));
    if (run.Ids) Append(line, IdPart(run, chart, L, false));
    if (!run.Compact) {
        std::string first;
        std::string second;
        NameParts(run, true, first, second);
        lv.SplitColumn = static_cast<int>(line.size()) + 1;
        Append(line, first);
    }
    return {BoxRowKind::Name, line};
}

}  // namespace

std::string BoxLabel(int slot, std::size_t n) {
    const ReportRunState& r = ReportRun();
    if (slot < 1 || static_cast<std::size_t>(slot) >= r.ReportLabelText.size()) return {};
    return RTrim(Cut(r.ReportLabelText[static_cast<std::size_t>(slot)], n));
}

BoxRow NextBoxRow(VerticalBoxRun& run, VerticalBoxChart& chart, std::int16_t L) {
    VBoxLevel& lv = At(chart, L);
    std::string line;
    for (int guard = 0; guard < 32; ++guard) {
        switch (lv.State) {
            case 1:
                lv.State = 2;
                lv.SpouseState = kSpouseNext;
                lv.FamiliesTaken = 0;
                lv.FamilyWalk = ChainWalk(ChainDataset::Misc);
                if (!run.NoFrames) return {BoxRowKind::Top, {}};
                break;
            case 2: {
                BoxRow row = NameLine(run, chart, L);
                lv.State = run.Compact ? 9 : 3;
                return row;
            }
            case 3:
                lv.State = 4;
                if (run.Split) return SecondNameRow(run, chart, lv.Person, lv.SplitColumn, line);
                break;
            case 4: {
                ReadKnown(chart, lv.Person);
                if (NoteAppearance(run, chart, L, lv.Person, false, line)) {
                    lv.State = 8;
                    return {BoxRowKind::Text, line};
                }
                lv.BirthDate.clear();
                lv.BirthPlace.clear();
                lv.DeathDate.clear();
                lv.DeathPlace.clear();
                if (run.DatesOn() || run.Places) {
                    ReadKnown(chart, lv.Person);
                    ReadVitals(run, lv);
                }
                [[fallthrough]];
            }
            case 5:
            case 6:
            case 7: {
                const int item = WriteItems(run, lv, line, lv.State, 7, false);
                lv.State = static_cast<std::int16_t>(item == 0 ? 8 : item + 1);
                if (item != 0) return {BoxRowKind::Text, line};
                break;
            }
            case 8:
                if (chart.Settings.Spouses && lv.Families == -1) {
                    BoxRow row = SpouseRow(run, chart, L);
                    if (row.Kind != BoxRowKind::Blank) return row;
                }
                lv.State = 9;
                break;
            case 9:
                lv.State = kLevelFinished;
                lv.TextStart = 1;
                return {run.NoFrames ? BoxRowKind::Blank : BoxRowKind::Bottom, {}};
            default:
                return {};
        }
    }
    return {};
}

}  // namespace jqv
