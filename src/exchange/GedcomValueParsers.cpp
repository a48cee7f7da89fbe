#include "exchange/GedcomValueParsers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "store/PersonRecord.h"

namespace jqv {

namespace {

// Numbers are read wide and capped far above every field, so that no digit run overflows.
constexpr std::int64_t kNumberCap = 1'000'000'000;
constexpr std::int64_t kLargestDay = 31;
constexpr std::int64_t kLargestMonth = 12;
constexpr std::int64_t kLargestPhonePart = 32767;
constexpr std::size_t kLastComparedMonthEntry = 13;
// The fixed form's four digits; 9999 there is the death or end not dated.
constexpr std::int64_t kLargestFixedYear = 9999;

bool Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits from t[i]: its value (capped), i moved past it; false when there is none.
bool DigitRun(std::string_view t, std::size_t& i, std::int64_t& value) {
    if (i >= t.size() || !Digit(t[i])) return false;
    value = 0;
    for (; i < t.size() && Digit(t[i]); ++i)
        value = std::min(value * 10 + (t[i] - '0'), kNumberCap);
    return true;
}

// The number a text starts with, leading blanks ignored; 0 when it starts with no number.
std::int64_t LeadingNumber(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    std::int64_t value = 0;
    DigitRun(t, i, value);
    return value;
}

void SkipBlanks(std::string_view t, std::size_t& i) {
    while (i < t.size() && t[i] == ' ')
        ++i;
}

// The text without its calendar escapes ("@#DJULIAN@", "@#DFRENCH R@"): the value itself when
// it has none, else the text put together in out.
std::string_view WithoutCalendarEscapes(std::string_view value, std::string& out) {
    if (value.find("@#") == std::string_view::npos) return value;
    out.clear();
    std::size_t i = 0;
    while (i < value.size()) {
        if (value.substr(i, 2) == "@#") {
            const std::size_t close = value.find('@', i + 2);
            i = close == std::string_view::npos ? value.size() : close + 1;
            continue;
        }
        out += value[i++];
    }
    return out;
}

// The upper-case word of letters from t[i], i moved past it.
std::string LetterWord(std::string_view t, std::size_t& i) {
    const std::size_t from = i;
    while (i < t.size() && Letter(t[i]))
        ++i;
    return UpperAscii(t.substr(from, i - from));
}

// The qualifier word the word is, as a view of the fixed text; empty when it is none.
std::string_view QualifierWord(std::string_view word) {
    static constexpr std::array<std::string_view, 13> kWords = {
        "ABT", "ABOUT", "CAL", "EST",     "INT",  "BEF", "BEFORE",
        "AFT", "AFTER", "BET", "BETWEEN", "FROM", "TO"};
    for (std::string_view w : kWords) {
        if (word == w) return w;
    }
    return {};
}

bool IsQualifierWord(std::string_view word) {
    return !QualifierWord(word).empty();
}

// The words that end the first date of a range ("UNTIL" as this program's earlier exports
// wrote a period).
bool IsRangeWord(std::string_view word) {
    return word == "AND" || word == "TO" || word == "UNTIL";
}

// The second half of a dual year ("/51" of "1750/51") is passed over.
void SkipDualYear(std::string_view t, std::size_t& i) {
    if (i + 1 < t.size() && t[i] == '/' && Digit(t[i + 1])) {
        ++i;
        while (i < t.size() && Digit(t[i]))
            ++i;
    }
}

bool IsMark(char c) {
    return c == '?' || c == '!';
}

// The character after a day or a year: a mark ("?", "!"), also one written after blanks
// ("1908 ?"), or a blank becomes the qualifier while none is set, and is passed over; a letter
// or a digit stays for the next part.
void TakeMark(std::string_view t, std::size_t& i, char& qualifier) {
    if (i >= t.size() || Letter(t[i]) || Digit(t[i])) return;
    std::size_t mark = i;
    while (mark < t.size() && t[mark] == ' ')
        ++mark;
    if (mark > i && mark < t.size() && IsMark(t[mark])) i = mark;
    if (qualifier == ' ') qualifier = t[i];
    ++i;
}

// The English month names, for the words that write a month out whole.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// The month of a word: its three letters against the month table (entries 13 down to 1,
// characters 3 to 5; entry e is month e - 1), or an English month name written whole or as
// "SEPT". Any other word is no month ("Deceased" is no December): 0.
std::int64_t MonthOfWord(std::string_view word) {
    if (word.empty()) return 0;
    // The words of capitals the dates mostly hold are their own upper case: no text is built.
    const bool itself = TranslatesToItself(word);
    const std::string translated = itself ? std::string() : TranslateToUpper(word);
    const std::string_view key = itself ? word : std::string_view(translated);
    if (key.size() > 3) {
        if (key == "SEPT") return 9;
        for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
            if (key == kMonthNames[m]) return static_cast<std::int64_t>(m) + 1;
        }
    }
    const std::vector<std::string>& table = state().MonthTable;
    if (table.size() < 2 || key.size() != 3) return 0;
    for (std::size_t e = std::min(kLastComparedMonthEntry, table.size() - 1); e >= 1; --e) {
        // Characters 3 to 5 of the entry against the three letters, without a library call.
        const std::string& entry = table[e];
        if (entry.size() >= 5 && entry[2] == key[0] && entry[3] == key[1] && entry[4] == key[2])
            return static_cast<std::int64_t>(e) - 1;
    }
    return 0;
}

// The shape's month word when it is the word, else the month table's answer.
std::int64_t MonthOfShapeWord(std::string_view word, const GedcomDateShape* shape) {
    if (shape != nullptr && shape->MonthOfWord != 0 &&
        word == std::string_view(shape->MonthWord.data(), shape->MonthWordSize))
        return shape->MonthOfWord;
    return MonthOfWord(word);
}

// Keeps a word and the month it names in the shape when it is the first that names one.
void KeepMonthInShape(std::string_view word, std::int64_t month, GedcomDateShape& shape) {
    if (month != 0 && shape.MonthOfWord == 0 && word.size() <= shape.MonthWord.size()) {
        std::copy(word.begin(), word.end(), shape.MonthWord.begin());
        shape.MonthWordSize = word.size();
        shape.MonthOfWord = month;
    }
}

// The month of a word of the shape, kept in the shape when it is the first that names one.
std::int64_t MonthKeptInShape(std::string_view word, GedcomDateShape& shape) {
    const std::int64_t month = MonthOfWord(word);
    KeepMonthInShape(word, month, shape);
    return month;
}

struct DateParts {
    std::int64_t Year = 0;
    bool HasYear = false;
    std::int64_t Month = 0;
    std::int64_t Day = 0;
};

// A day is stored only with its month: "11" alone would be read back as the year 11. A year is
// stored only as large as the family file's dates hold it.
bool StoreDate(const DateParts& d, std::int16_t& year, std::int16_t& monthDay,
               std::int64_t largestYear) {
    if (d.Day > kLargestDay || d.Month > kLargestMonth || d.Year > largestYear) return false;
    if (d.Day > 0 && d.Month == 0) return false;
    if (d.HasYear) year = static_cast<std::int16_t>(d.Year);
    monthDay = static_cast<std::int16_t>(100 * d.Month + d.Day);
    return true;
}

std::string_view QualifierOfWord(std::string_view word);
bool IsBeforeChrist(std::string_view word);

// A date of the plain form (GedcomDateShape::Plain), whose words the free form reads as they
// stand: no mark, second year, escape, range or phrase, and no month word that a qualifier, a
// range, an era or (as the first word) a qualifier's start could be. Read in one scan.
struct PlainDate {
    std::string_view QualifierWord;  // the word as written, empty for none
    std::string_view MonthWord;      // empty for none
    DateParts Parts;
    bool LargeNumber = false;  // a number above the largest year
};

// A word of a plain date: digits (their number) or capitals.
struct PlainDateWord {
    std::string_view Text;
    bool Number = false;
    std::int64_t Value = 0;
};

// The qualifier words of a single date.
bool IsSingleDateQualifier(std::string_view word) {
    return word == "ABT" || word == "ABOUT" || word == "CAL" || word == "EST" || word == "INT" ||
           word == "BEF" || word == "BEFORE" || word == "AFT" || word == "AFTER";
}

// Splits the value at single blanks into at most kMostPlainDateWords words of digits (up to
// four) or of capitals; false for any other value.
constexpr std::size_t kMostPlainDateWords = 4;
bool SplitPlainDate(std::string_view value, std::array<PlainDateWord, kMostPlainDateWords>& words,
                    std::size_t& count) {
    constexpr std::size_t kLongestNumber = 4;
    count = 0;
    PlainDateWord* word = nullptr;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == ' ') {
            if (word == nullptr) return false;  // a blank first or after another
            word = nullptr;
            continue;
        }
        const bool digit = Digit(c);
        if (!digit && (c < 'A' || c > 'Z')) return false;
        if (word == nullptr) {
            if (count == kMostPlainDateWords) return false;
            word = &words[count++];
            word->Text = value.substr(i, 0);
            word->Number = digit;
        }
        if (digit != word->Number) return false;
        word->Text = std::string_view(word->Text.data(), word->Text.size() + 1);
        if (digit) word->Value = word->Value * 10 + (c - '0');
        if (digit && word->Text.size() > kLongestNumber) return false;
    }
    return count > 0 && word != nullptr;
}

bool ReadPlainDate(std::string_view value, PlainDate& plain) {
    std::array<PlainDateWord, kMostPlainDateWords> words;
    std::size_t count = 0;
    if (!SplitPlainDate(value, words, count)) return false;
    std::size_t w = 0;
    if (!words[0].Number && IsSingleDateQualifier(words[0].Text))
        plain.QualifierWord = words[w++].Text;
    for (std::size_t n = w; n < count; ++n) {
        if (words[n].Number && words[n].Value > kLargestGedcomYear) plain.LargeNumber = true;
    }
    DateParts& d = plain.Parts;
    const std::size_t left = count - w;
    if (left == 1) {
        if (!words[w].Number) return false;
        d.Year = words[w].Value;
        d.HasYear = d.Year > 0;
        return true;
    }
    if (left == 3) {
        if (!words[w].Number) return false;
        d.Day = words[w++].Value;
    }
    if (count - w != 2 || words[w].Number || !words[w + 1].Number) return false;
    const std::string_view month = words[w].Text;
    if (IsQualifierWord(month) || IsRangeWord(month) || IsBeforeChrist(month) ||
        (w == 0 && !QualifierOfWord(month).empty()))
        return false;
    d.Month = MonthOfWord(month);
    if (d.Month == 0) return false;
    plain.MonthWord = month;
    d.Year = words[w + 1].Value;
    d.HasYear = d.Year > 0;
    return true;
}

bool ParseFixedDate(std::string_view value, std::int16_t& year, std::int16_t& monthDay,
                    std::string& qualifier) {
    const std::size_t from = !value.empty() && value.front() == 'D' ? 6 : 0;
    const std::string_view digits = from < value.size() ? value.substr(from, 8) : "";
    DateParts d;
    d.Year = LeadingNumber(digits.substr(0, std::min<std::size_t>(4, digits.size())));
    d.HasYear = true;
    d.Month = digits.size() > 4 ? LeadingNumber(digits.substr(4, 2)) : 0;
    d.Day = digits.size() > 6 ? LeadingNumber(digits.substr(6, 2)) : 0;
    if (!StoreDate(d, year, monthDay, kLargestFixedYear)) return false;
    qualifier = from + 8 < value.size() ? std::string(1, value[from + 8]) : std::string();
    return true;
}

bool ParseFreeDate(std::string_view value, const GedcomDateShape* shape, std::int16_t& year,
                   std::int16_t& monthDay, std::string& qualifier) {
    if (shape != nullptr && shape->Plain.Read) {
        const GedcomDateShape::PlainParts& plain = shape->Plain;
        const DateParts d{plain.Year, plain.HasYear, plain.Month, plain.Day};
        if (!StoreDate(d, year, monthDay, kLargestGedcomYear)) return false;
        qualifier.assign(1, plain.Mark);
        return true;
    }
    std::string unescaped;
    const std::string_view t = WithoutCalendarEscapes(value, unescaped);
    char mark = ' ';
    std::size_t i = 0;
    SkipBlanks(t, i);
    std::size_t afterWord = i;
    const std::string first = LetterWord(t, afterWord);
    const bool partQualifier =
        first.size() >= 2 &&
        (t.substr(i, 2) == "AB" || t.substr(i, 2) == "AF" || t.substr(i, 2) == "BE");
    if (IsQualifierWord(first) || partQualifier) {
        mark = 'A';
        i = afterWord;
        if (i < t.size() && t[i] == '.') ++i;
    }
    SkipBlanks(t, i);
    std::int64_t number = 0;
    const bool hasNumber = DigitRun(t, i, number);
    if (hasNumber) {
        SkipDualYear(t, i);
        TakeMark(t, i, mark);
    }
    SkipBlanks(t, i);
    DateParts d;
    const std::string word = LetterWord(t, i);
    if (!IsRangeWord(word)) {
        d.Month = MonthOfShapeWord(word, shape);
        if (d.Month != 0 && i < t.size() && t[i] == '.') ++i;
        SkipBlanks(t, i);
        d.HasYear = DigitRun(t, i, d.Year);
        if (d.HasYear) {
            SkipDualYear(t, i);
            TakeMark(t, i, mark);
        }
    }
    if (d.Month == 0 && !d.HasYear) {
        d.Year = number;
        d.HasYear = hasNumber;
    } else {
        d.Day = number;
    }
    d.HasYear = d.HasYear && d.Year > 0;
    if (!StoreDate(d, year, monthDay, kLargestGedcomYear)) return false;
    qualifier.assign(1, mark);
    return true;
}

// The calendar escapes of a value; true when one names a calendar other than the Gregorian
// and the Julian, whose dates the packed date holds as written.
bool NamesOtherCalendar(std::string_view value) {
    for (std::size_t at = value.find("@#"); at != std::string_view::npos;
         at = value.find("@#", at + 2)) {
        const std::size_t close = value.find('@', at + 2);
        const std::string name = UpperAscii(Trim(value.substr(
            at + 2, close == std::string_view::npos ? std::string_view::npos : close - at - 2)));
        if (name != "DGREGORIAN" && name != "DJULIAN") return true;
        if (close == std::string_view::npos) break;
    }
    return false;
}

// The value without its escapes and parenthesized texts, upper-cased: its words are the
// blank-separated parts (NextDateWord).
std::string DateWordsText(std::string_view value) {
    std::string unescaped;
    const std::string_view text = WithoutCalendarEscapes(value, unescaped);
    std::string plain;
    plain.reserve(text.size());
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (depth == 0) plain += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (c == ')' && depth > 0) --depth;
    }
    return plain;
}

// The next word of the text from i, i moved past it; empty when there is none.
std::string_view NextDateWord(std::string_view text, std::size_t& i) {
    SkipBlanks(text, i);
    const std::size_t from = i;
    while (i < text.size() && text[i] != ' ')
        ++i;
    return text.substr(from, i - from);
}

// The qualifier a leading word stands for, as the parser reads it (a view of a fixed text);
// empty for none.
std::string_view QualifierOfWord(std::string_view word) {
    while (!word.empty() && word.back() == '.')
        word.remove_suffix(1);
    if (word == "ABOUT") return "ABT";
    if (word == "BEFORE") return "BEF";
    if (word == "AFTER") return "AFT";
    if (word == "BETWEEN") return "BET";
    if (const std::string_view fixed = QualifierWord(word); !fixed.empty()) return fixed;
    if (word.size() >= 2 && Letter(word[0]) && Letter(word[1])) {
        const std::string_view head = word.substr(0, 2);
        if (head == "AB") return "ABT";
        if (head == "AF") return "AFT";
        if (head == "BE") return word.starts_with("BET") ? "BET" : "BEF";
    }
    return {};
}

bool IsBeforeChrist(std::string_view word) {
    // Every era word starts with its B: any other word is passed at its first character.
    if (word.empty() || word.front() != 'B') return false;
    return word == "BC" || word == "B.C." || word == "B.C" || word == "BCE" || word == "B.C.E.";
}

// A day or year with what may follow it: its second form ("1716/17") and a mark ("?", "!").
bool IsNumberWord(std::string_view word, bool& dual) {
    std::size_t i = 0;
    std::int64_t value = 0;
    if (!DigitRun(word, i, value)) return false;
    if (i + 1 < word.size() && word[i] == '/' && Digit(word[i + 1])) {
        dual = true;
        ++i;
        DigitRun(word, i, value);
    }
    while (i < word.size() && (word[i] == '?' || word[i] == '!'))
        ++i;
    return i == word.size();
}

// A word a date may hold: a day or year, a month, a qualifier or range word, an era (beforeChrist:
// the word is one), a mark; the first word may be a qualifier as the parser reads it ("Abt.",
// "Bef"). The fixed words are tried before the month, whose table look-up is the dearest. A dual
// year and the first month word found are noted in the shape.
bool IsDateWord(std::string_view word, bool first, bool beforeChrist, GedcomDateShape& shape) {
    if (IsNumberWord(word, shape.DualYear)) return true;
    if (beforeChrist) return true;
    if (word == "?" || word == "!") return true;
    while (!word.empty() && word.back() == '.')
        word.remove_suffix(1);
    if (word.empty()) return false;
    if (IsQualifierWord(word) || IsRangeWord(word)) return true;
    if (MonthKeptInShape(word, shape) != 0) return true;
    return first && !QualifierOfWord(word).empty();
}

}  // namespace

GedcomDateShape ShapeOfGedcomDate(std::string_view value) {
    GedcomDateShape shape;
    if (PlainDate plain; ReadPlainDate(value, plain)) {
        if (!plain.QualifierWord.empty()) shape.Qualifier = QualifierOfWord(plain.QualifierWord);
        KeepMonthInShape(plain.MonthWord, plain.Parts.Month, shape);
        shape.YearTooLarge = plain.LargeNumber;
        const DateParts& d = plain.Parts;
        shape.Plain = {true,    d.Year, d.HasYear,
                       d.Month, d.Day,  plain.QualifierWord.empty() ? ' ' : 'A'};
        return shape;
    }
    const bool escapes = value.find("@#") != std::string_view::npos;
    shape.OtherCalendar = escapes && NamesOtherCalendar(value);
    shape.Phrase = value.find('(') != std::string_view::npos;
    // Without escapes and parenthesized texts the words are those of the value upper-cased.
    const std::string text = escapes || shape.Phrase ? DateWordsText(value) : UpperAscii(value);
    std::size_t at = 0;
    std::string_view next = NextDateWord(text, at);
    if (!next.empty()) shape.Qualifier = QualifierOfWord(next);
    shape.Julian = escapes && UpperAscii(value).find("@#DJULIAN@") != std::string::npos;
    for (std::size_t w = 0; !next.empty(); ++w) {
        const std::string_view word = next;
        next = NextDateWord(text, at);
        const bool beforeChrist = IsBeforeChrist(word);
        if (!IsDateWord(word, w == 0, beforeChrist, shape)) shape.NotADate = true;
        if (w > 0 && IsRangeWord(word) && !next.empty()) shape.SecondDate = true;
        if (w > 0 && beforeChrist) shape.BeforeChrist = true;
        if (!word.empty() && Digit(word.front())) {
            if (std::any_of(word.begin(), word.end(), IsMark)) shape.Marked = true;
            if (LeadingNumber(word) > kLargestGedcomYear) shape.YearTooLarge = true;
        }
        if (w > 0 && (word == "?" || word == "!")) shape.Marked = true;
    }
    return shape;
}

namespace {

// The shape, when given, is the value's: blanks after the value change no part of it.
bool ParseDate(std::string_view value, const GedcomDateShape* shape, std::int16_t& year,
               std::int16_t& monthDay, std::string& qualifier) {
    const std::string_view trimmed = RTrimView(value);
    if (trimmed.empty()) {
        monthDay = 0;
        return true;
    }
    const std::int16_t dialect = Gedcom().GedcomDialect;
    if (dialect == 3 || dialect == 4) return ParseFixedDate(trimmed, year, monthDay, qualifier);
    if (shape == nullptr) {
        const GedcomDateShape own = ShapeOfGedcomDate(trimmed);
        return ParseDate(trimmed, &own, year, monthDay, qualifier);
    }
    if (shape->NotADate) return false;
    return ParseFreeDate(trimmed, shape, year, monthDay, qualifier);
}

}  // namespace

bool ParseGedcomDate(std::string_view value, std::int16_t& year, std::int16_t& monthDay,
                     std::string& qualifier) {
    return ParseDate(value, nullptr, year, monthDay, qualifier);
}

bool ParseGedcomDateOfShape(std::string_view value, const GedcomDateShape& shape,
                            std::int16_t& year, std::int16_t& monthDay, std::string& qualifier) {
    return ParseDate(value, &shape, year, monthDay, qualifier);
}

GedcomNameParts ParseGedcomName(std::string_view value, std::string& surname,
                                std::string& givenNames) {
    GedcomNameParts parts;
    ParseGedcomNameInto(value, surname, givenNames, parts);
    return parts;
}

void ParseGedcomNameInto(std::string_view value, std::string& surname, std::string& givenNames,
                         GedcomNameParts& parts) {
    parts.SurnameCut = false;
    parts.GivenNamesCut = false;
    parts.SurnameUnderscores = false;
    parts.GivenNames.clear();
    parts.Surname.clear();
    parts.Suffix.clear();
    // A tab is a blank; the blanks around a part are not part of it. The parts are views into
    // the value (or its copy with blanks for tabs) until they are stored.
    std::string untabbed;
    if (value.find('\t') != std::string_view::npos) {
        untabbed.assign(value);
        std::replace(untabbed.begin(), untabbed.end(), '\t', ' ');
        value = untabbed;
    }
    const std::string_view text = RTrimView(value);
    // The fields are fitted once: blank for a value without a name, else to the parts.
    if (text.empty()) {
        FitInto(surname, {}, kSurnameWidth);
        FitInto(givenNames, {}, kGivenNamesWidth);
        return;
    }
    std::string_view sur;
    std::string_view given;
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        given = text.substr(0, slash);
        const std::size_t close = text.find('/', slash + 1);
        sur = text.substr(slash + 1, close == std::string_view::npos ? std::string_view::npos
                                                                     : close - slash - 1);
        if (close != std::string_view::npos) parts.Suffix = TrimView(text.substr(close + 1));
    } else {
        const std::size_t comma = text.find(',');
        const std::size_t c = comma == std::string_view::npos ? 0 : comma + 1;  // 1-based, 0 none
        if (c >= 2) sur = text.substr(0, c - 1);
        if (c + 1 < text.size()) given = LTrimView(text.substr(c));
    }
    parts.SurnameUnderscores = sur.find('_') != std::string_view::npos;
    parts.GivenNames = TrimView(given);
    if (parts.SurnameUnderscores) {
        // The blanks that were underscores are trimmed too.
        std::string blanked(sur);
        std::replace(blanked.begin(), blanked.end(), '_', ' ');
        parts.Surname = TrimView(blanked);
    } else {
        parts.Surname = TrimView(sur);
    }
    FitInto(surname, parts.Surname, kSurnameWidth);
    FitInto(givenNames, parts.GivenNames, kGivenNamesWidth);
    parts.SurnameCut = parts.Surname.size() > kSurnameWidth;
    parts.GivenNamesCut = parts.GivenNames.size() > kGivenNamesWidth;
}

namespace {

constexpr std::int64_t kHoursPerDay = 24;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr std::int64_t kHalfDay = 12;

// The 12-hour mark after a time, blanks before it passed over: "AM", "A.M.", "A", "PM", "P.M."
// or "P" in any case. 'a' or 'p', or ' ' when the rest of the text is empty; '?' for any other
// text.
char DayHalf(std::string_view rest) {
    std::string word;
    for (char c : rest) {
        if (c == '.' || c == ' ') continue;
        word += c;
    }
    word = UpperAscii(word);
    if (word.empty()) return ' ';
    if (word == "AM" || word == "A") return 'a';
    if (word == "PM" || word == "P") return 'p';
    return '?';
}

}  // namespace

GedcomTimeRead ParseGedcomTime(std::string_view value, std::int16_t& time) {
    const std::string text = Trim(value);
    std::size_t i = 0;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    bool seconds = false;
    // An empty time line carries no time, and loses none.
    if (text.empty()) {
        time = 0;
        return GedcomTimeRead::Whole;
    }
    if (!DigitRun(text, i, hour)) return GedcomTimeRead::NotATime;
    if (i < text.size() && text[i] == ':') {
        ++i;
        DigitRun(text, i, minute);
        // Seconds and their fractions ("10:31:40", "10:31:40.25"); none of them ("10:31:00")
        // is nothing dropped.
        if (i < text.size() && text[i] == ':') {
            std::int64_t part = 0;
            ++i;
            seconds = DigitRun(text, i, part) && part != 0;
            if (i < text.size() && text[i] == '.') {
                ++i;
                seconds = (DigitRun(text, i, part) && part != 0) || seconds;
            }
        }
    } else {
        // "1430": hours and minutes in four digits.
        minute = hour % 100;
        hour /= 100;
    }
    const char half = DayHalf(std::string_view(text).substr(i));
    if (half == '?') return GedcomTimeRead::NotATime;
    if (half != ' ') {
        if (hour < 1 || hour > kHalfDay) return GedcomTimeRead::NotATime;
        hour %= kHalfDay;
        if (half == 'p') hour += kHalfDay;
    }
    if (hour >= kHoursPerDay || minute >= kMinutesPerHour) return GedcomTimeRead::NotATime;
    time = static_cast<std::int16_t>(hour * 100 + minute);
    return seconds ? GedcomTimeRead::SecondsDropped : GedcomTimeRead::Whole;
}

void ParseGedcomPhone(std::string_view phone, ShortAddressBody& address) {
    std::array<std::int16_t*, 3> fields = {&address.PhoneAreaCode, &address.PhoneExchange,
                                           &address.PhoneLine};
    for (std::int16_t* field : fields)
        *field = 0;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < phone.size() && next < fields.size()) {
        std::int64_t value = 0;
        if (!DigitRun(phone, i, value)) {
            ++i;
            continue;
        }
        if (value < kLargestPhonePart) *fields[next] = static_cast<std::int16_t>(value);
        ++next;
    }
}

bool IsLetterChar(std::string_view c) {
    return !c.empty() && Letter(c.front());
}

bool IsDigitChar(std::string_view c) {
    return !c.empty() && Digit(c.front());
}

}  // namespace jqv
