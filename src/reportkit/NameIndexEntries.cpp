// The lines of one person in the name index: the person's columns (or, in the free form, the
// person's items as wrapped text) and the list of the pages and lines that name the person.

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/MessageFacility.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/NameIndex.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReferenceFileReader.h"
#include "reportkit/ReportIndexState.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportState.h"
#include "reportkit/WrappedText.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kUnknownYear = 9999;
constexpr std::int16_t kReferenceIndent = 5;

// At most the first width characters. A zero or negative width gives an empty string, and a
// shorter text comes back unpadded.
std::string Cut(std::string_view text, std::int64_t width) {
    return std::string(text.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(width, 0))));
}

// Pads with zeros on the left, so the year 850 becomes "0850" and keeps the four places that
// YearsText sets aside.
std::string Year4(std::int16_t year) {
    const std::string digits = Decimal(year);
    return digits.size() >= 4 ? digits : std::string(4 - digits.size(), '0') + digits;
}

// The GENDER word of the person's sex: entry 1 or 2 when the sex is the first or second code of
// the GENDER table, else entry 3. Characters: 1 the code, 2 the letter, 3-12 the word.
std::string GenderWord(char sex) {
    const SharedState& s = state();
    const std::vector<std::string>& codes = s.Tables.GenderCodes;
    // Entry 3 stands unless one of the first two codes matches, so a short or empty code table
    // also ends here.
    std::size_t k = 3;
    for (std::size_t i = 1; i <= 2; ++i) {
        if (i < codes.size() && !codes[i].empty() && codes[i][0] == sex) {
            k = i;
            break;
        }
    }
    const std::vector<std::string>& words = Reports().GenderWords;
    return k < words.size() ? words[k] : std::string();
}

// Unpacks the person's code from ComputeIndexRelationships: the high byte is the up count, the low
// seven bits the down count, and bit 128 the not-by-blood mark. Code 515 (2 * 256 + 3) gives up 2
// and down 3, passed on as -2 and 3 - 2 = 1. A person outside the table, or with code 0, has no
// relation text.
std::string RelationText(std::int16_t personId, const NameIndexValues& values) {
    const SharedState& s = state();
    const std::vector<std::int16_t>& codes = ReportIndex().IndexRelationCodes;
    if (personId < 1 || static_cast<std::size_t>(personId) >= codes.size()) return {};
    // Read as unsigned, since a high byte of 128 or more would make the signed value negative and
    // spoil the division by 256.
    const auto c = static_cast<std::uint16_t>(codes[static_cast<std::size_t>(personId)]);
    if (c == 0) return {};
    const auto up = static_cast<std::int16_t>(c / 256);
    const auto down = static_cast<std::int16_t>(c & 127);
    std::string text = FormatRelationshipName(
        "M", std::string(1, Store().CurrentPerson.Sex), static_cast<std::int16_t>(-up),
        static_cast<std::int16_t>(down - up), s.RelationWords);
    if (values.MarkNotByBlood && (c & 128) != 0) text = "*" + text;
    return text;
}

bool AgeShown(const NameIndexValues& values) {
    const SharedState& s = state();
    if (Trim(values.Age) == "??" || Trim(values.Age).empty()) return false;
    return !(s.ReportOptions.Age == 2 && Store().CurrentPerson.DeathYear == 0);
}

// The birth-death years from a column's start: birth at offsets 0-3, "-" at 4, death at 5-8
// (or "??" at 6-7 for an unknown year).
std::string YearsText() {
    const PersonRecord& p = Store().CurrentPerson;
    if (p.BirthYear == 0 && p.DeathYear == 0) return {};
    // Nine blanks keep the dash in place whichever year is missing: a birth in 1850 without a
    // death gives "1850-" and four blanks, and a death alone leaves the first four places blank.
    std::string text(9, ' ');
    if (p.BirthYear != 0) PutText(text, 1, Year4(p.BirthYear));
    PutText(text, 5, "-");
    if (p.DeathYear >= 1 && p.DeathYear < kUnknownYear) PutText(text, 6, Year4(p.DeathYear));
    if (p.DeathYear == kUnknownYear) PutText(text, 7, "??");
    return text;
}

std::string ColumnValue(std::int16_t type, std::int16_t personId, std::int64_t w,
                        NameIndexValues& values) {
    switch (type) {
        case indexcolumn::kId: {
            // Right-justified with at least one leading blank to part it from the column before:
            // person 42 in a width of 6 becomes four blanks and "42".
            const std::string id = " " + Decimal(personId);
            return id.size() >= static_cast<std::size_t>(std::max<std::int64_t>(w, 0))
                       ? Cut(id, w)
                       : std::string(static_cast<std::size_t>(w) - id.size(), ' ') + id;
        }
        case indexcolumn::kSex: {
            const std::string word = GenderWord(Store().CurrentPerson.Sex);
            return word.size() > 1 ? word.substr(1, 1) : std::string();
        }
        case indexcolumn::kAge:
            return AgeShown(values) ? Cut(values.Age, w) : std::string();
        case indexcolumn::kName:
            return Cut(RTrim(FormatPersonName(values.NameStyle)), w);
        case indexcolumn::kBirth:
            return Cut(values.BirthDate, w);
        case indexcolumn::kDeath:
            return Cut(values.DeathDate, w);
        case indexcolumn::kYears:
            // Not cut to w: the text is either empty or exactly nine characters.
            return YearsText();
        case indexcolumn::kRelation:
            return Cut(LTrim(RelationText(personId, values)), w);
        default:
            return {};
    }
}

// Puts each column's value into LineBuffer but does not write the line. WriteReferenceList adds
// the references to the same buffer and sends it out.
void WriteColumns(std::int16_t personId, NameIndexValues& values) {
    SharedState& s = state();
    const ReportIndexState& index = ReportIndex();
    for (int k = 1; k <= s.ReportPage.ColumnSlotCount; ++k) {
        const std::int16_t type = index.IndexColumnTypes[k];
        const std::int16_t start = index.IndexColumnStarts[k];
        // Slots count from 1; one without a type or a start column is passed over.
        if (type < 1 || start < 1) continue;
        s.ReportPage.CurrentColumn = start;
        const std::int64_t w = ReportRun().ReportLabelWidth[type];
        PutText(ReportRun().LineBuffer, start, ColumnValue(type, personId, w, values));
    }
}

// The free form's items, composed as the wrapped text of the person.
class FreeFormItems {
public:
    // The item goes after position p plus gap blanks; p then moves to the last character before
    // the first run of runLength blanks from the item's start.
    void Add(std::string_view item, std::size_t gap, std::size_t runLength) {
        const std::size_t start = p_ + gap;
        // The extra blanks give the search below its run even when the item is the last text in
        // the buffer.
        if (text_.size() < start + item.size() + runLength)
            text_.resize(start + item.size() + runLength, ' ');
        text_.replace(start, item.size(), item);
        // With runLength 3 an item may hold two blanks in a row and still count as one. Adding
        // "John Smith" (gap 0, run 3) sets p_ to 10; "(12)" with gap 1 and run 2 then starts at
        // offset 11 and moves p_ to 15.
        const std::size_t run = text_.find(std::string(runLength, ' '), start);
        p_ = run == std::string::npos ? RTrimView(text_).size() : run;
    }
    // The item goes after position p, which then moves to its end.
    void AddToEnd(std::string_view item) {
        if (text_.size() < p_ + item.size()) text_.resize(p_ + item.size(), ' ');
        text_.replace(p_, item.size(), item);
        p_ += RTrimView(item).size();
    }
    std::string Text() const { return RTrim(text_); }

private:
    std::string text_;
    // The number of characters settled so far, which is also the offset where the next item goes
    // when there is no gap.
    std::size_t p_ = 0;
};

// Joins the items in the order of the column slots, each bringing its own comma or parentheses. An
// item that is left out therefore takes its punctuation with it, and a slot type without a case
// adds nothing.
std::string FreeFormText(std::int16_t personId, NameIndexValues& values) {
    SharedState& s = state();
    const ReportIndexState& index = ReportIndex();
    const std::vector<std::string>& labels = ReportRun().ReportLabelText;
    const PersonRecord& person = Store().CurrentPerson;
    FreeFormItems items;
    for (int k = 1; k <= s.ReportPage.ColumnSlotCount; ++k) {
        const std::int16_t type = index.IndexColumnTypes[k];
        switch (type) {
            case indexcolumn::kName:
                items.Add(RTrim(FormatPersonName(values.NameStyle)), 0, 3);
                break;
            case indexcolumn::kId:
                items.Add("(" + labels[type] + Decimal(personId) + ")", 1, 2);
                break;
            case indexcolumn::kSex: {
                const std::string word = GenderWord(person.Sex);
                // The word starts at the third character, after the code and the letter.
                items.Add(", " + (word.size() > 2 ? word.substr(2) : std::string()), 0, 3);
                break;
            }
            case indexcolumn::kAge:
                if (AgeShown(values))
                    items.Add(", " + labels[type] + " " + LTrim(values.Age), 0, 2);
                break;
            case indexcolumn::kBirth:
            case indexcolumn::kDeath: {
                const std::string& date =
                    type == indexcolumn::kBirth ? values.BirthDate : values.DeathDate;
                // A date that is all blanks is dropped together with its label.
                if (!Trim(date).empty())
                    items.Add(", " + labels[type] + " " + LTrim(RTrim(date)), 0, 3);
                break;
            }
            case indexcolumn::kYears:
                if (person.BirthYear > 0 || person.DeathYear > 0) {
                    std::string years = ",";
                    if (person.BirthYear > 0) {
                        years += " " + Year4(person.BirthYear);
                    }
                    if (person.DeathYear > 0)
                        years += (person.BirthYear > 0 ? "-" : " -") +
                                 (person.DeathYear == kUnknownYear ? std::string("??")
                                                                   : Year4(person.DeathYear));
                    items.AddToEnd(years);
                }
                break;
            case indexcolumn::kRelation: {
                const std::string relation = LTrim(RelationText(personId, values));
                if (!relation.empty()) items.AddToEnd(", " + relation);
                break;
            }
            default:
                break;
        }
    }
    return items.Text();
}

// The name column's start, where the free-form text begins.
std::int16_t FirstColumnStart() {
    return ReportIndex().IndexColumnStarts[1];
}

// The fewest digits that read back as the same value, so 12.0 prints as "12" and 3.5 as "3.5".
std::string ShortestDecimal(double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return result.ec == std::errc() ? std::string(digits, result.ptr) : std::string("0");
}

// One reference: its text (a chart position) with the position number, or page-line; then the
// kind's symbol when RSYM is on.
std::string ReferenceItem(const ReferenceEntryAt& at, const NameIndexValues& values) {
    const ReferenceEntry& e = at.Entry;
    std::string item;
    if ((e.Kind & kReferenceTextFollows) != 0) {
        item = at.Text;
        if (e.Position > 0) item += "(" + ShortestDecimal(e.Position) + ")";
    } else {
        item = Decimal(e.Page) + "-" + ShortestDecimal(e.Position);
    }
    std::string symbol;
    const std::vector<std::string>& labels = state().Tables.ReferenceKindLabels;
    const int kind = e.Kind & kReferenceKindMask;
    // Entry 0 of the label table holds the number of labels as text. It is capped at the entries
    // really present, so that labels[kind] below stays within the table.
    const std::int64_t count =
        labels.empty()
            ? 0
            : std::min<std::int64_t>(Val(labels[0]), static_cast<std::int64_t>(labels.size()) - 1);
    if (values.KindSymbols && kind >= 1 && kind <= count) symbol = RTrim(labels[kind]);
    // The trim also removes the separating blank when there is no symbol.
    return RTrim(item + " " + symbol);
}

// The list so far, ending in column w, and the line written.
void WriteReferenceLine(const std::string& list, std::int16_t w) {
    std::string& line = ReportRun().LineBuffer;
    // Right-aligned over the dots: with w 80 a list of 20 characters starts in column 61, and the
    // dots before it remain as a leader.
    PutText(line, std::int64_t{w} - static_cast<std::int64_t>(list.size()) + 1, list);
    WriteReportLine();
}

// Packs the person's references into lines. The first shares LineBuffer with the person's text
// from column start on; the later ones hold references alone, without dots.
void WriteReferenceList(std::int16_t personId, std::int64_t start, const NameIndexValues& values) {
    SharedState& s = state();
    const std::int16_t w = s.ReportPage.PrintWidth;
    const std::int64_t indent = std::int64_t{FirstColumnStart()} + kReferenceIndent;
    s.ReportPage.IndentColumn = Clamp16(indent);
    // Both end columns count: start 41 and w 80 leave 40 places.
    std::int64_t room = std::int64_t{w} - start + 1;
    if (room > 0)
        PutText(ReportRun().LineBuffer, start, std::string(static_cast<std::size_t>(room), '.'));
    std::string list;
    for (const ReferenceEntryAt& at : ReadPersonReferences(personId)) {
        if (AnsweredEsc()) return;
        const std::string item = ReferenceItem(at, values);
        // The 2 is for the separator, which is two blanks before a line's first item and ", "
        // before the others. If the very first item does not fit, the person's line goes out with
        // an empty list and the references begin on the next one.
        if (static_cast<std::int64_t>(list.size() + item.size() + 2) > room) {
            WriteReferenceLine(list, w);
            list.clear();
            // Measured from the indent, so a right-aligned list within this room does not reach
            // left of that column. A name starting in column 3 gives indent 8 and, with w 80, 73
            // places.
            room = std::int64_t{w} - indent + 1;
        }
        list += (list.empty() ? "  " : ", ") + item;
    }
    if (!list.empty() && !AnsweredEsc()) WriteReferenceLine(list, w);
}

}  // namespace

// Prints the person held in Store().CurrentPerson, so the caller must have read that record and
// filled values beforehand, as PrintPersons does.
void PrintNameIndexPerson(std::int16_t personId, NameIndexValues& values) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    if (s.ReportOptions.FreeForm == -1) {
        // A text too long for one line goes on 5 columns in from the name, for every person
        // alike, as the reference lines do.
        page.IndentColumn = Clamp16(std::int64_t{FirstColumnStart()} + kReferenceIndent);
        page.CurrentColumn = FirstColumnStart();
        ReportRun().WrapBuffer = FreeFormText(personId, values);
        WriteWrappedText();
        if (AnsweredEsc()) return;
        // The list continues on the line that the wrapped text leaves in LineBuffer. Text ending
        // in column 30 leaves 31 and 32 blank, and the dots start in 33.
        const auto end = static_cast<std::int64_t>(RTrimView(ReportRun().LineBuffer).size());
        WriteReferenceList(personId, end + 3, values);
        return;
    }
    WriteColumns(personId, values);
    // The references take the last slot's column, and their dots run from its start to the print
    // width.
    const std::int16_t start = ReportIndex().IndexColumnStarts[page.ColumnSlotCount];
    WriteReferenceList(personId, start, values);
}

}  // namespace jqv
