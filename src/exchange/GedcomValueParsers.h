#pragma once
// The parsers of GEDCOM values for the import: dates into a packed year and month-day with a
// qualifier character, names into surname and given names, times into hour * 100 + minute,
// phone texts into the three numbers of a short address, and two character tests. Dates read
// GedcomDialect and MonthTable as the import has set them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/AddressRecords.h"

namespace jqv {

// The largest year a free-form date stores: the reports print four digits, and 9999 is a death
// or end not dated.
inline constexpr std::int64_t kLargestGedcomYear = 9998;

// Fills year (only when the value holds one), month-day (month * 100 + day) and the qualifier.
// Dialects 3 and 4 read the fixed form "yyyymmdd" followed by the qualifier, after six
// characters when the value starts with "D". The others read the free form: a qualifier word
// (ABT, ABOUT, CAL, EST, INT, BEF, BEFORE, AFT, AFTER, BET, FROM, in any case) gives "A" and the
// first date of a range; otherwise a mark after the day or the year ("?", "!") is the qualifier.
// Calendar escapes ("@#DJULIAN@") and the second half of a dual year ("1750/51") are passed
// over. An empty value sets month-day 0 and leaves year and qualifier as they are. False, with
// nothing stored, when a day is above 31, a month above 12, or a year above what the family
// file's dates hold (9998 in the free form, whose 9999 is a death not dated; 9999 in the fixed
// form).
bool ParseGedcomDate(std::string_view value, std::int16_t& year, std::int16_t& monthDay,
                     std::string& qualifier);

// What a free-form date says beyond the day, month and year with a doubt mark that the
// packed date holds, read from the value as written.
struct GedcomDateShape {
    bool OtherCalendar = false;  // an escape other than @#DGREGORIAN@ and @#DJULIAN@
    bool BeforeChrist = false;   // "BC", "B.C." or "BCE" after the year
    // The leading word as the parser reads it: ABT, BEF, CAL, TO ... (a view of a fixed text).
    std::string_view Qualifier;
    bool SecondDate = false;    // a range ("BET ... AND ...") or period ("FROM ... TO ...")
    bool Phrase = false;        // a text in parentheses
    bool Marked = false;        // a mark after the day or year ("?", "!"), also after a blank
    bool DualYear = false;      // a year with its second form ("1716/17", "1056/1060")
    bool Julian = false;        // an @#DJULIAN@ escape
    bool NotADate = false;      // a word no GEDCOM date has ("Deceased", "Unknown", "11st")
    bool YearTooLarge = false;  // a number above kLargestGedcomYear ("About 14447 to 52")
    // The first word that named a month, upper-cased, and its month: the parse of the same
    // value finds it here instead of in the month table again.
    std::array<char, 12> MonthWord{};
    std::size_t MonthWordSize = 0;
    std::int64_t MonthOfWord = 0;
    // A value of the plain form ("12 MAR 1850", "ABT 1850": a qualifier word of one date or
    // none, a day and a month word or a month word or neither, a year; capitals and digits
    // between single blanks): the parts the parse reads, which the parse of the same value takes
    // from here.
    struct PlainParts {
        bool Read = false;
        std::int64_t Year = 0;
        bool HasYear = false;
        std::int64_t Month = 0;
        std::int64_t Day = 0;
        char Mark = ' ';
    };
    PlainParts Plain;
};
GedcomDateShape ShapeOfGedcomDate(std::string_view value);
// ParseGedcomDate of a value whose shape is known already (ShapeOfGedcomDate of the value), so
// that the free form is not looked at twice.
bool ParseGedcomDateOfShape(std::string_view value, const GedcomDateShape& shape,
                            std::int16_t& year, std::int16_t& monthDay, std::string& qualifier);

// Surname (20 characters) and given names (30): "John /Smith/", "/Smith/", "Smith, John".
// Underscores in the surname become blanks, tabs become blanks everywhere, and the blanks
// around the surname and the given names are no part of them. The result tells which of the two was
// cut to fit, and gives the parts as the value writes them, blanks around them trimmed: the given
// names, the surname and the suffix after the surname ("II" of "William /Blythe/ II").
struct GedcomNameParts {
    bool SurnameCut = false;
    bool GivenNamesCut = false;
    bool SurnameUnderscores = false;  // the surname's "_" became blanks
    std::string GivenNames;
    std::string Surname;
    std::string Suffix;
};
GedcomNameParts ParseGedcomName(std::string_view value, std::string& surname,
                                std::string& givenNames);
// The same into parts kept from a name before, whose texts keep their room.
void ParseGedcomNameInto(std::string_view value, std::string& surname, std::string& givenNames,
                         GedcomNameParts& parts);

// A time into hour * 100 + minute: "14:30" and "1430" give 1430, "10:00 pm" (a.m. and p.m. in
// their usual spellings) 2200, an empty text 0. Seconds are dropped, which the result says
// where they are not 0; a text that is no time of day (after the hours and minutes only the
// 12-hour mark may follow) leaves time unchanged.
enum class GedcomTimeRead { Whole, SecondsDropped, NotATime };
GedcomTimeRead ParseGedcomTime(std::string_view value, std::int16_t& time);

// The first three runs of digits as area code, exchange and number; a run of 32767 or more
// leaves its field 0.
void ParseGedcomPhone(std::string_view phone, ShortAddressBody& address);

// "A" to "Z" and "a" to "z"; "0" to "9". An empty text is neither.
bool IsLetterChar(std::string_view c);
bool IsDigitChar(std::string_view c);

}  // namespace jqv
