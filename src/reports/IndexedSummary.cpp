// The indexed summary (groups by the index's first key, in index order) and the decade summary
// (groups by decade of birth, as lines or as a transposed table): the run, the column layout,
// the headings and the group lines.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DateTexts.h"
#include "core/FamilyFileClose.h"
#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "core/Soundex.h"
#include "core/UpperCase.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "reports/ColumnModel.h"
#include "reports/ListProgramState.h"
#include "reports/ListSummaries.h"
#include "reports/RelationshipHelpers.h"
#include "reports/SummaryCounters.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Slots count from 1, so the label table holds one entry more than kSlotCount and its entry 0
// stays empty. LayoutColumns walks 1 to 35 through it, so a new slot needs both a higher count and
// a label code at its own index.
constexpr std::int16_t kSlotCount = 35;
constexpr const char* kSlotLabels[kSlotCount + 1] = {
    "",      "08041", "07004", "08001", "08002", "08003", "08004", "08006", "08007",
    "08015", "08016", "08017", "08018", "08020", "08021", "08025", "08026", "08027",
    "08028", "08034", "08035", "08036", "08037", "08038", "08039", "08040", "07015",
    "08005", "08009", "08010", "08011", "01022", "01021", "01032", "01042", "01015"};
constexpr std::int16_t kGroupSlot = 1;
constexpr std::int16_t kPersonsSlot = 3;
constexpr std::int16_t kSoundexSlot = 26;
constexpr std::int16_t kYearSlot = 28;
constexpr std::int16_t kMonthSlot = 29;
constexpr std::int16_t kDaySlot = 30;
constexpr std::int16_t kSexSlot = 35;
constexpr std::int16_t kCellWidth = 6;
// A bit within NameStyle, not a style of its own. TakeIndexKey sets it for name form 2 and clears
// it for the other forms, leaving the remaining bits as they were.
constexpr std::int16_t kSurnameUpper = 2;

// The counter word each counter slot prints, and whether it is a zero-filled year that shows
// only when its count word is above 0.
struct CounterSlot {
    std::int16_t Slot;
    int Word;
    int ShownWhen;  // the word that must be above 0, -1 always
    bool Year;
};
// Read {11, 10, 8, true} as: slot 11 prints W[10] as a year, but only while W[8] is above 0. Slots
// 24 and 25 name their own word as the condition, so a 0 there prints as blank, while slot 9
// prints its 0.
constexpr CounterSlot kCounterSlots[] = {
    {3, 1, -1, false},   {7, 2, -1, false},   {8, 3, -1, false},   {9, 8, -1, false},
    {10, 9, -1, false},  {11, 10, 8, true},   {12, 11, 8, true},   {13, 12, -1, false},
    {14, 13, -1, false}, {15, 14, -1, false}, {16, 15, -1, false}, {17, 16, 14, true},
    {18, 17, 14, true},  {19, 18, -1, false}, {20, 19, -1, false}, {21, 20, -1, false},
    {22, 21, 19, true},  {23, 22, 19, true},  {24, 23, 23, false}, {25, 24, 24, false}};

// The null result carries meaning: PrintGroupLine takes a slot without a counter for a key column,
// and DecadePass leaves it out of the table.
const CounterSlot* CounterOf(std::int16_t slot) {
    for (const CounterSlot& c : kCounterSlots)
        if (c.Slot == slot) return &c;
    return nullptr;
}

// Everything one run settles before its first pass, handed from step to step. Key stays 0 in a
// decade run, so the tests on Key in AppendCounterColumns then drop no column.
struct SummaryRun {
    bool Decades = false;  // YSUM
    bool TableOnly = false;
    std::int16_t Key = 0;  // ISUM: the type of the index's first key
    // Form 1 turns text keys to upper case, and forms 2 and 3 put the Soundex column ahead of the
    // key text. DateForm picks the row in both eight-entry date tables.
    int NameForm = 0;
    int DateForm = 0;
    bool Soundex = false;
    // The number of key characters that decide whether two persons share a group. It is also the
    // length of GroupKey.
    std::size_t CompareLength = 0;
    // Positions within the key text counted from 1, as KeyPart expects; TakeIndexKey replaces them
    // according to the date form.
    std::size_t MonthAt = 6, DayAt = 9, YearAt = 1;
    std::int32_t FirstDecade = 0;
    std::int32_t DecadeCount = 0;
    std::int16_t MinimumGap = kDefaultMinimumGap;
    // The width of the longest row label, set only for the transposed table, where CellStart
    // measures the cells from it.
    std::int16_t LabelWidth = 0;
    SummaryCounting Counting;
    std::string TotalsLabel;
    // The group being counted (ISUM) and its key.
    std::string GroupKey, GroupSoundex;
    std::int32_t GroupNumber = 0;
    // The key text last made and the text it was made from: persons in index order share it.
    bool KeyKept = false;
    std::string KeySource, PersonKeyText;
};

// Only the value 1 counts as on; a different number in the option reads as off.
bool OptionOn(std::string_view code) {
    return GetReportOption(code) == 1;
}

// The texts come from the LoadLabelSlot calls in LayoutColumns, so this is of use only after the
// layout.
std::string Label(std::int16_t slot) {
    return ReportRun().ReportLabelText[static_cast<std::size_t>(slot)];
}

// ISUM's key columns by the first key (layout step 3).
void AppendKeyColumns(const SummaryRun& run) {
    const std::int16_t k = run.Key;
    if (k >= 3 && k <= 5) {
        // The rows run in the same order as kForms in TakeIndexKey, and the two must be changed
        // together. Form 1, for example, shows month, day, year here and has its month at 1, day
        // at 4 and year at 7 there.
        static const std::vector<std::int16_t> kByForm[8] = {
            {28, 29, 30}, {29, 30, 28}, {30, 29, 28}, {28, 29}, {29, 30}, {28}, {29}, {30}};
        for (const std::int16_t slot : kByForm[run.DateForm])
            AppendPosition(slot);
        return;
    }
    if (k == 8) {
        AppendPosition(kSexSlot);
        return;
    }
    // Indexed by key type, with 0 for the types that have no text column. Types 3 to 5 and 8 have
    // already returned above.
    constexpr std::int16_t kTextSlots[8] = {0, 31, 32, 0, 0, 0, 33, 34};
    if (k < 1 || k > 7 || kTextSlots[k] == 0) return;
    // The Soundex column appears at most once: before the text for name forms 2 and 3, or after it
    // when only the SNDX option asks for it.
    const bool soundexForm = run.NameForm == 2 || run.NameForm == 3;
    if (soundexForm) AppendPosition(kSoundexSlot);
    const std::int16_t slot = kTextSlots[k];
    AppendPosition(slot);
    // The low seven bits of the key word are the key length. Taking the larger value lets SKYL
    // widen the column but never cut it below the key.
    const std::int16_t keyLength = static_cast<std::int16_t>(Index().IndexKeyWords[1] & 127);
    SetSlotWidth(slot, std::max<std::int16_t>(keyLength, ReportOptionAtLeast("SKYL", 1, 0)));
    if (!soundexForm && OptionOn("SNDX")) AppendPosition(kSoundexSlot);
}

// Leaves out counters that would only repeat the group's own key. A summary by birth date (3)
// drops slots 9, 11 and 12, one by birth place (6) drops slot 10, and marriage date (4), death
// date (5) and death place (7) lose theirs in the same way. The order of the calls is the order of
// the columns, or of the rows in the table.
void AppendCounterColumns(const SummaryRun& run) {
    const std::int16_t k = run.Key;
    const bool dates = OptionOn("DTCT"), ranges = OptionOn("DTRG");
    const bool places = run.Counting.Places, marriages = run.Counting.Marriages;
    if (k != 8) {
        AppendPosition(7);
        AppendPosition(8);
    }
    AppendPosition(kPersonsSlot);
    if (k != 3) {
        if (dates) AppendPosition(9);
        if (ranges) {
            AppendPosition(11);
            AppendPosition(12);
        }
    }
    if (k != 6 && places) AppendPosition(10);
    if (marriages && k != 4) {
        AppendPosition(13);
        AppendPosition(14);
        if (dates) AppendPosition(15);
        if (ranges) {
            AppendPosition(17);
            AppendPosition(18);
        }
    }
    if (marriages && places) AppendPosition(16);
    if (k != 5) {
        if (dates) {
            AppendPosition(19);
            AppendPosition(20);
        }
        if (ranges) {
            AppendPosition(22);
            AppendPosition(23);
        }
    }
    if (run.Counting.Ages) {
        AppendPosition(24);
        AppendPosition(25);
    }
    if (k != 7 && places) AppendPosition(21);
    // DecadePass ends its rows one position before the last, so this closing entry is the one it
    // passes over. Without it the last real counter would be missing from the table.
    if (run.TableOnly) AppendPosition(kPersonsSlot);
}

// Needs Counting and, for decades, DecadeCount and TableOnly to be settled already. LastStatus is
// 0 while it works and becomes -1, the success value, only at the end, so a refused width leaves 0
// behind.
bool LayoutColumns(SummaryRun& run) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    s.LastStatus = 0;
    run.MinimumGap = ReportOptionAtLeast("MNGP", 1, kDefaultMinimumGap);
    const std::int16_t maximumGap = ReportOptionAtLeast("MXGP", 1, kDefaultMaximumGap);
    const std::int32_t margins = std::int32_t{page.InsideMarginChars} + page.OutsideMarginChars;
    std::int32_t width = page.PrintWidth;
    // A PrintWidth of 0 means that no width was given; the page width less both margins is used
    // instead.
    if (width == 0) width = std::int32_t{s.ReportOutput.PageWidth} - margins;
    ResetLabelSlots(kSlotCount);
    page.ColumnSlotMark = 0;
    AppendPosition(kGroupSlot);
    if (!run.Decades) AppendKeyColumns(run);
    AppendCounterColumns(run);
    // The table sets the labels at the start of its rows and takes variant L; the column forms
    // take H.
    const char variant = run.TableOnly ? 'L' : 'H';
    for (std::int16_t slot = 1; slot <= kSlotCount; ++slot) {
        LoadLabelSlot(static_cast<std::size_t>(slot), kSlotLabels[slot], variant);
        SetSlotGap(slot, run.MinimumGap);
    }
    std::int32_t total = ColumnLineTotal() + 2;
    if (run.TableOnly) {
        std::int32_t longest = 1;
        for (std::size_t p = 1; p <= PositionCount(); ++p)
            longest = std::max(longest, SlotLabelLength(static_cast<std::size_t>(SlotAt(p))));
        run.LabelWidth = Clamp16(longest);
        // One cell per decade and one for the totals, each with its gap in front. A longest label
        // of 20, a gap of 2 and 10 decades give 20 + 11 * 8 = 108, which is the column where the
        // last cell from CellStart ends.
        total = longest + (run.DecadeCount + 1) * (run.MinimumGap + kCellWidth);
    }
    if (total > width) {
        // Both figures in the message include the margins, though the comparison above is made
        // without them. Unless the answer is yes the run stops here, before any output is opened.
        s.MessageVars.NVAR[1] = width + margins;
        s.MessageVars.NVAR[2] = total + margins;
        ShowMessage("XXXXM009");
        if (!AnsweredYes()) return false;
        width = total;
        // The full line only grows here: a wider value set earlier is kept.
        page.FullLineWidth = std::max(page.FullLineWidth, Clamp16(total + margins));
    }
    if (!run.TableOnly) {
        // Spare width goes into the gaps first, each growing by no more than the difference
        // between the maximum and the minimum. The total is then measured again, because only what
        // is left over may be used for centring. The starts are placed after that, once the gaps
        // are final.
        if (total < width) {
            SpreadColumnGaps(width - total, 2, maximumGap - run.MinimumGap,
                             [](std::int16_t) { return true; });
            total = ColumnLineTotal() + 2;
        }
        PlaceColumnStarts();
        // The table stands in the middle of the print width.
        const std::int32_t shift = total < width ? (width - total) / 2 : 0;
        // A start of 0 belongs to no placed column and must stay 0. With a total of 100 in a width
        // of 131, the others move right by 31 / 2 = 15.
        for (std::int16_t& start : TextReports().ColumnStarts)
            if (start > 0) start = Clamp16(start + shift);
    }
    page.PrintWidth = Clamp16(width);
    ReportRun().LineBuffer.assign(static_cast<std::size_t>(width + margins), ' ');
    s.LastStatus = -1;
    return true;
}

// The first three characters of a heading line are its kind, and the text follows directly. Blank
// text adds no line. HeadingLineLiterals is resized with each addition so that both lists keep the
// same length.
void AppendTitle(const std::string& kind, const std::string& text) {
    ReportRunState& r = ReportRun();
    const std::string trimmed = RTrim(text);
    if (trimmed.empty()) return;
    r.HeadingLines.push_back(kind + trimmed);
    r.HeadingLineLiterals.resize(r.HeadingLines.size());
}

// Gives the column, counted from 1, where a table cell begins; cell DecadeCount is the totals
// cell. With a label width of 20 and a gap of 2, cell 0 starts at 23 and cell 1 at 31. Heading,
// dashes and rows all use it, which keeps them aligned.
std::int64_t CellStart(const SummaryRun& run, std::int32_t cell) {
    return std::int64_t{run.LabelWidth} + run.MinimumGap + 1 +
           std::int64_t{cell} * (kCellWidth + run.MinimumGap);
}

void BuildHeading(const SummaryRun& run) {
    SharedState& s = state();
    // The selector's letter becomes part of the kind, so the selector has to be set before this is
    // called. With S the kind is "TS0".
    const std::string kind = "T" + s.ReportOutput.HeadingSelector.substr(0, 1) + "0";
    if (!run.TableOnly) {
        // The labels centred over their columns, as the other reports head them.
        const std::size_t before = ReportRun().HeadingLines.size();
        BuildRelationshipColumnHeading(0, 0);
        // The kind is overwritten only if a line was really added; otherwise the replacement would
        // hit a heading that was there before.
        if (ReportRun().HeadingLines.size() > before)
            ReportRun().HeadingLines.back().replace(0, 3, kind);
        s.LastStatus = -1;
        return;
    }
    std::string line(static_cast<std::size_t>(std::max<std::int16_t>(s.ReportPage.PrintWidth, 0)),
                     ' ');
    std::string dashes = line;
    PutText(line, 1, Label(kGroupSlot));
    // The loop runs one cell past the decades so that the totals column gets its dashes too. Its
    // heading stays blank here and is filled in below.
    for (std::int32_t d = 0; d <= run.DecadeCount; ++d) {
        const std::string cell = d < run.DecadeCount ? Decimal(run.FirstDecade + 10 * d) : "";
        PutText(line, CellStart(run, d), PadLeft(cell, kCellWidth, ' '));
        PutText(dashes, CellStart(run, d), std::string(kCellWidth, '-'));
    }
    const std::string total = FieldLabelVariant(FindReportField("08001"), 'H');
    PutText(line, CellStart(run, run.DecadeCount), PadLeft(RTrim(total), kCellWidth, ' '));
    AppendTitle(kind, line);
    AppendTitle("T00", dashes);
    s.LastStatus = -1;
}

// The text a counter slot shows for the group, right-aligned in the column's width; a year is
// zero-filled to the slot's own width first ("0938" in a column of 5 or 6).
std::string CounterText(const CounterSlot& c, const SummaryGroupCounters& g, std::int32_t width) {
    if (c.ShownWhen >= 0 && g.W[static_cast<std::size_t>(c.ShownWhen)] <= 0) return {};
    const std::int32_t value = g.W[static_cast<std::size_t>(c.Word)];
    std::string text = Decimal(value);
    if (c.Year)
        text = PadLeft(text, static_cast<int>(SlotWidth(static_cast<std::size_t>(c.Slot))), '0');
    return PadLeft(text, static_cast<int>(width), ' ');
}

// Month m is found at index m + 1 of the table, and its name is the three characters from offset 2
// of that entry. Month 0, which a date without a month gives, yields empty text, as does a table
// or an entry that is too short.
std::string MonthName(int month) {
    const std::vector<std::string>& months = state().MonthTable;
    if (month < 1 || month > 12 || static_cast<std::size_t>(month + 1) >= months.size()) return {};
    const std::string& entry = months[static_cast<std::size_t>(month + 1)];
    return entry.size() >= 5 ? entry.substr(2, 3) : std::string();
}

// Takes a position counted from 1. One beyond the key gives empty text, where substr alone would
// throw: date form 5 has a key of 4 characters but its month at 6.
std::string KeyPart(const SummaryRun& run, std::size_t at, std::size_t length) {
    const std::string& key = run.GroupKey;
    return at >= 1 && at - 1 < key.size() ? key.substr(at - 1, length) : std::string();
}

// Works from the stored group key and not from the current person, because by the time a group's
// line is printed the next group's first person has already been read.
std::string KeyText(const SummaryRun& run, std::int16_t slot) {
    switch (slot) {
        case kSoundexSlot:
            return run.GroupSoundex;
        case kYearSlot:
            return KeyPart(run, run.YearAt, 4);
        case kMonthSlot:
            return MonthName(std::atoi(KeyPart(run, run.MonthAt, 2).c_str()));
        // A day of 00 or blanks converts to 0 and leaves the column empty; other days keep their
        // two characters, such as "05".
        case kDaySlot: {
            const std::string day = KeyPart(run, run.DayAt, 2);
            return std::atoi(day.c_str()) == 0 ? std::string() : day;
        }
        default:
            return RTrim(run.GroupKey);
    }
}

// A group's line (or the totals line: without the first column, and in ISUM without the key
// columns and the ages).
void PrintGroupLine(const SummaryRun& run, const SummaryGroupCounters& g, std::int32_t first,
                    bool totals) {
    std::string& line = ReportRun().LineBuffer;
    const std::vector<std::int16_t>& starts = TextReports().ColumnStarts;
    for (std::size_t p = 1; p <= PositionCount(); ++p) {
        const std::int16_t slot = SlotAt(p);
        if (slot < 1 || p >= starts.size()) continue;
        // The start is where the data stands, centred under a longer label: the data takes the
        // slot's own width from there.
        const std::int32_t width = std::max(SlotWidth(static_cast<std::size_t>(slot)), 0);
        const std::int64_t at = starts[p];
        if (slot == kGroupSlot) {
            if (totals)
                PutText(line, at, Fit(run.TotalsLabel, 5));
            else
                // A decade's first year in 4 characters; a group's number in the column.
                PutText(line, at,
                        PadLeft(Decimal(first), run.Decades ? 4 : static_cast<int>(width), ' '));
            continue;
        }
        // In slot order the ages (24, 25), the Soundex (26) and the key columns (28 to 35) all lie
        // above 23, so one comparison leaves them out. The decade totals pass this test and do
        // show the ages.
        if (totals && !run.Decades && slot > 23) continue;
        const CounterSlot* c = CounterOf(slot);
        if (c == nullptr) {
            if (!totals)
                PutText(line, at, Fit(KeyText(run, slot), static_cast<std::size_t>(width)));
            continue;
        }
        PutText(line, at, CounterText(*c, g, width));
        // The star marks a group where W[2] and W[3] together do not account for all its persons,
        // for example 4 + 5 against 10. It stands in the first column after the number, which for
        // a start of 10 and a width of 6 is column 16.
        if (slot == kPersonsSlot && g.W[2] + g.W[3] < g.W[1]) PutText(line, at + width, "*");
    }
    WriteReportLine();
}

void PrintTotals(const SummaryRun& run, const SummaryGroupCounters& totals) {
    OutputReportLine();
    // The 0 is never printed, since the totals line puts its label in the group column.
    PrintGroupLine(run, totals, 0, true);
}

// ISUM: the person's key text under the key type.
const std::string& PersonKey(SummaryRun& run, RecordNumber id) {
    // The person must already be the store's current one. The result refers to text inside run
    // that the next call may overwrite, so IndexedPass copies it into GroupKey to keep it.
    SharedState& s = state();
    const PersonRecord& p = Store().CurrentPerson;
    std::string key;
    switch (run.Key) {
        case 1:
            FormatPersonSurname(kNameStyleReport);
            key = s.PersonTexts.FormattedSurname;
            break;
        case 2:
            key = p.GivenNames;
            break;
        case 3:
            key = FormatDateNumeric(p.BirthMonthDay, p.BirthYear);
            break;
        case 4:
            // Without a family, or when the family cannot be read, the key stays empty and the
            // person falls under the blank key. After the family record the person is read again,
            // because the counting that follows in IndexedPass uses this same id.
            if (p.FirstFamily != 0) {
                if (ReadMiscRecord(p.FirstFamily))
                    key = FormatDateNumeric(Store().CurrentFamily.MarriageMonthDay,
                                            Store().CurrentFamily.MarriageYear);
                ReadPersonOrKeep(id);
            }
            break;
        case 5:
            key = FormatDateNumeric(p.DeathMonthDay, p.DeathYear);
            break;
        case 6:
        case 7: {
            std::string birthDate, deathDate, age;
            std::string birthPlace(41, ' '), deathPlace(41, ' ');
            FormatVitalEvents(birthDate, birthPlace, deathDate, deathPlace, age);
            key = run.Key == 6 ? birthPlace : deathPlace;
            break;
        }
        default:
            key = std::string(1, p.Sex);
            break;
    }
    // The comparison is with the text before upper case and cutting, so a match skips both. This
    // stays valid over several passes because the key type, name form and length do not change
    // within a run.
    if (run.KeyKept && key == run.KeySource) return run.PersonKeyText;
    run.KeySource = key;
    if ((run.Key < 3 || run.Key > 5) && run.NameForm == 1) key = TranslateToUpper(key);
    // The key is brought to the compared length, so longer texts that agree that far fall into one
    // group. With a length of 5, Johnson and Johnston both become "Johns".
    run.PersonKeyText = Fit(key, run.CompareLength);
    run.KeyKept = true;
    return run.PersonKeyText;
}

// Where the run shows no Soundex, four blanks stand in for the code and nothing is computed.
std::string SoundexOf(const SummaryRun& run, const std::string& key) {
    if (!run.Soundex) return std::string(4, ' ');
    std::string code(4, ' ');
    ComputeSoundex(key, code);
    return code;
}

// Forms groups by watching the key change from one selected person to the next, so it relies on
// the index keeping equal keys together; a key that came back later would open a second group.
// Keys A, A, B print group 1 with two persons, then group 2 with one. Each pass starts its groups,
// totals and numbering afresh.
void IndexedPass(SummaryRun& run) {
    SharedState& s = state();
    s.AnswerKey = 0;
    s.ReportOutput.HeadingSelector = "S";
    const std::vector<std::int16_t>& order = Index().PersonList;
    const std::vector<std::int16_t>& flags = s.Selection.SelectionFlags;
    const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
    const std::int32_t count = std::clamp<std::int32_t>(
        Index().IndexHeader.PersonCount, 0, static_cast<std::int32_t>(order.size()) - 1);
    SummaryGroupCounters group, totals;
    run.GroupNumber = 0;
    run.GroupKey.assign(run.CompareLength, ' ');
    for (std::int32_t j = 1; j <= count; ++j) {
        const std::int32_t id = order[static_cast<std::size_t>(j)];
        // An entry of 0 or past the persons is no person.
        if (id < 1 || id > persons) continue;
        if (static_cast<std::size_t>(id) >= flags.size() ||
            flags[static_cast<std::size_t>(id)] == 0)
            continue;
        // A person that cannot be read ends the loop but not the report: the group begun so far
        // and the totals are still printed.
        if (!ReadPersonRecord(static_cast<RecordNumber>(id))) break;
        const std::string& key = PersonKey(run, static_cast<RecordNumber>(id));
        // W[1] above 0 means that a group is open, so the first person prints nothing. The
        // finished group must be printed before GroupKey changes, because its key columns are
        // taken from there.
        if (group.W[1] > 0 && key != run.GroupKey) {
            PrintGroupLine(run, group, run.GroupNumber, false);
            AddSummaryGroup(totals, group, true);
            group = SummaryGroupCounters{};
        }
        if (group.W[1] == 0) {
            run.GroupKey = key;
            run.GroupSoundex = SoundexOf(run, key);
            ++run.GroupNumber;
        }
        CountSummaryPerson(group, run.Counting, static_cast<RecordNumber>(id));
        // Esc is looked at after the person has been counted, so the last group and the totals
        // include that person.
        if (AnsweredEsc()) break;
    }
    // No change of key follows the last group, so it is closed here. If nobody was selected, there
    // is none to print.
    if (group.W[1] > 0) {
        PrintGroupLine(run, group, run.GroupNumber, false);
        AddSummaryGroup(totals, group, true);
    }
    PrintTotals(run, totals);
    OutputReportLine();
    // The selector and the number are set before the closing block is printed. The next pass puts
    // the selector back to S at its start.
    s.ReportOutput.HeadingSelector = "T";
    s.MessageVars.NVAR[1] = totals.W[4];
    PrintTitleBlock();
}

// YSUM: every selected person born in the decades, counted once for all passes. False when a
// person could not be read.
bool CountDecades(const SummaryRun& run, std::vector<SummaryGroupCounters>& decades) {
    SharedState& s = state();
    const std::vector<std::int16_t>& flags = s.Selection.SelectionFlags;
    const std::int32_t persons = std::clamp<std::int32_t>(
        DecodeRecordNumber(Store().NameHeader.PersonCount), 0, kMaxPersonCount);
    // One element more than there are decades: the last one holds the totals, and DecadePass reads
    // it as such.
    decades.assign(static_cast<std::size_t>(run.DecadeCount) + 1, SummaryGroupCounters{});
    const std::int32_t end = run.FirstDecade + 10 * run.DecadeCount;
    for (std::int32_t id = 1; id <= persons; ++id) {
        if (static_cast<std::size_t>(id) >= flags.size() ||
            flags[static_cast<std::size_t>(id)] == 0)
            continue;
        if (!ReadPersonRecord(static_cast<RecordNumber>(id))) return false;
        const std::int32_t year = Store().CurrentPerson.BirthYear;
        // The range must be tested before the division. From 1900, a birth in 1899 gives -1 / 10,
        // which is 0 in C++ and would land in the first decade. With 10 decades, 1999 goes to
        // index 9 and 2000 is left out.
        if (year < run.FirstDecade || year >= end) continue;
        CountSummaryPerson(decades[static_cast<std::size_t>((year - run.FirstDecade) / 10)],
                           run.Counting, static_cast<RecordNumber>(id));
    }
    SummaryGroupCounters& totals = decades.back();
    for (std::int32_t d = 0; d < run.DecadeCount; ++d) {
        decades[static_cast<std::size_t>(d)].W[0] = run.FirstDecade + 10 * d;
        AddSummaryGroup(totals, decades[static_cast<std::size_t>(d)], false);
    }
    return true;
}

// Only prints what CountDecades has gathered. Esc stops the lines early, yet the totals still
// cover all the decades, because they were added up beforehand.
void DecadePass(const SummaryRun& run, const std::vector<SummaryGroupCounters>& decades) {
    SharedState& s = state();
    s.AnswerKey = 0;
    if (!run.TableOnly) {
        for (std::int32_t d = 0; d < run.DecadeCount && !AnsweredEsc(); ++d)
            PrintGroupLine(run, decades[static_cast<std::size_t>(d)], run.FirstDecade + 10 * d,
                           false);
        PrintTotals(run, decades.back());
        return;
    }
    std::string& line = ReportRun().LineBuffer;
    // Each row is one counter across the decades, closing with its total from the last element.
    // Position 1 is the group column, which the table shows as its heading instead.
    for (std::size_t p = 2; p + 1 <= PositionCount(); ++p) {
        const std::int16_t slot = SlotAt(p);
        const CounterSlot* c = CounterOf(slot);
        if (c == nullptr) continue;
        PutText(line, 1, Label(slot));
        for (std::int32_t d = 0; d <= run.DecadeCount; ++d)
            PutText(line, CellStart(run, d),
                    CounterText(*c, decades[static_cast<std::size_t>(d)], kCellWidth));
        WriteReportLine();
    }
}

// The first decade and the number of decades (GetDECADES with the last run's values), and the
// form (XXXXM044). False on Esc or a first decade of 0.
bool AskDecades(SummaryRun& run) {
    SharedState& s = state();
    ListProgramState& kept = ListProgram();
    std::string first = kept.FirstDecade > 0 ? Decimal(kept.FirstDecade) : "1900";
    std::string number = kept.DecadeCount > 0 ? Decimal(kept.DecadeCount) : "10";
    s.AnswerKey = 0;
    GetDECADES(first, number);
    if (AnsweredEsc()) return false;
    const std::int32_t year = std::atoi(RTrim(first).c_str());
    if (year <= 0 || year > 9999) return false;
    std::int32_t count = std::atoi(RTrim(number).c_str());
    // An unusable number of decades falls back to 10, whereas an unusable first year ends the run.
    if (count < 1 || count > 99) count = 10;
    // Rounds down to the start of the decade: 1987 becomes 1980, and with 10 decades the range
    // ends before 2080. These values are kept before the next question, so they are offered again
    // even if that one is left with Esc.
    run.FirstDecade = year / 10 * 10;
    run.DecadeCount = count;
    kept.FirstDecade = run.FirstDecade;
    kept.DecadeCount = count;
    s.MessageVars.NVAR[5] = run.FirstDecade;
    s.MessageVars.NVAR[6] = run.FirstDecade + 10 * count;
    s.AnswerKey = 0;
    ShowMessage("XXXXM044");
    if (AnsweredEsc()) return false;
    run.TableOnly = s.AnswerKey == '2';
    return true;
}

// ISUM's key settings from the index. False for an index in ID order (LISTM025).
bool TakeIndexKey(SummaryRun& run) {
    SharedState& s = state();
    // The key word holds the type above its low byte and the length in its low seven bits: 276 is
    // 1 * 256 + 20, a surname key of length 20.
    run.Key = static_cast<std::int16_t>(Index().IndexKeyWords[1] / 256);
    if (run.Key == 9 || run.Key < 1 || run.Key > 9) {
        ShowMessage("LISTM025");
        return false;
    }
    run.NameForm = TextOptionOf(Index().IndexOptionsWord);
    run.DateForm = DateOptionOf(Index().IndexOptionsWord);
    if (run.Key >= 3 && run.Key <= 5) {
        struct DateKey {
            const char* Digit;
            std::size_t Length, Month, Day, Year;
        };
        // Several forms share a digit and differ only in how much of the date is kept. Forms 0, 3
        // and 5 all put the year first, and the lengths 11, 7 and 4 keep the whole date, year and
        // month, or the year alone.
        constexpr DateKey kForms[8] = {{"2", 11, 6, 9, 1}, {"0", 11, 1, 4, 7}, {"1", 11, 4, 1, 7},
                                       {"2", 7, 6, 9, 1},  {"0", 5, 1, 4, 7},  {"2", 4, 6, 9, 1},
                                       {"0", 2, 1, 4, 7},  {"1", 2, 4, 1, 7}};
        const DateKey& f = kForms[run.DateForm];
        // This setting and NameStyle below are shared with the rest of the program.
        // PrintIndexedSummary saves both beforehand and puts them back after the run.
        s.Configuration.DateFormatDigit = f.Digit;
        run.CompareLength = f.Length;
        run.MonthAt = f.Month;
        run.DayAt = f.Day;
        run.YearAt = f.Year;
    } else if (run.Key == 8) {
        run.CompareLength = 1;
    } else {
        run.CompareLength = static_cast<std::size_t>(Index().IndexKeyWords[1] & 127);
        run.Soundex = run.NameForm == 2 || run.NameForm == 3 || OptionOn("SNDX");
    }
    const std::int16_t subject = FindReportText("SFLD" + std::to_string(run.Key));
    // If no text is found for the key type, SUBJECT keeps what it held before.
    if (subject != 0) s.MessageVars.SUBJECT = RTrim(ReportTextAt(subject));
    ReportOptionFlags& f = s.ReportOptions;
    f.NameStyle = static_cast<std::int16_t>(run.NameForm == 2 ? (f.NameStyle | kSurnameUpper)
                                                              : (f.NameStyle & ~kSurnameUpper));
    return true;
}

// The run's start: the questions, the counting of the decades (before the output opens, so that
// a person that cannot be read leaves no report behind), the layout and the output.
bool StartSummary(SummaryRun& run, const std::string& code,
                  std::vector<SummaryGroupCounters>& decades) {
    SharedState& s = state();
    BeginReport(code);
    if (s.LastStatus != -1) return false;
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    if (run.Decades) {
        if (!AskDecades(run)) return false;
    } else {
        OpenIndexFile(IndexFileMode::Read);
        if (s.LastStatus != -1) return false;
        if (!TakeIndexKey(run)) return false;
    }
    // The values are matched by position: ages, places, marriages. This has to come before the
    // counting and the layout, since both depend on it.
    run.Counting = {OptionOn("AGES"), OptionOn("PLCT"), OptionOn("MCNT")};
    if (run.Decades && !CountDecades(run, decades)) return false;
    run.TotalsLabel = FieldLabelVariant(FindReportField("08001"), 'L');
    if (!LayoutColumns(run)) return false;
    OpenReportOutput();
    if (s.LastStatus != -1) return false;
    // BuildHeading takes the letter for its heading kind from the selector, so it is set here and
    // not left to the first pass.
    if (!run.Decades) s.ReportOutput.HeadingSelector = "S";
    BuildHeading(run);
    return true;
}

}  // namespace

void PrintIndexedSummary() {
    SharedState& s = state();
    // These are copies taken before the start can change the settings. The restoring and closing
    // below also run when StartSummary gives up halfway, so it can return at any step without
    // tidying up.
    const std::string keptDigit = s.Configuration.DateFormatDigit;
    const std::int16_t keptStyle = s.ReportOptions.NameStyle;
    const std::string code = RTrim(s.Programs.ReportSetupCode);
    SummaryRun run;
    // A code other than YSUM runs as the indexed summary.
    run.Decades = code == "YSUM";
    std::vector<SummaryGroupCounters> decades;
    if (StartSummary(run, code, decades)) {
        if (run.Decades) {
            RunReportPasses([&run, &decades] { DecadePass(run, decades); });
        } else {
            RunReportPasses([&run] { IndexedPass(run); });
        }
    }
    s.Configuration.DateFormatDigit = keptDigit;
    s.ReportOptions.NameStyle = keptStyle;
    CloseFamilyFileAndAll();
    state().FamilyFileOpen = 0;
}

}  // namespace jqv
