#pragma once
// The parsers of GEDCOM values for the import: dates into a packed year and month-day with a
// qualifier character, names into surname and given names, times into hour * 100 + minute,
// phone texts into the three numbers of a short address, and two character tests. Dates read
// GedcomDialect and MonthTable as the import has set them.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/AddressRecords.h"

namespace jqv {

// Fills year (only when the value holds one), month-day (month * 100 + day) and the qualifier.
// Dialects 3 and 4 read the fixed form "yyyymmdd" followed by the qualifier, after six
// characters when the value starts with "D". The others read the free form: a qualifier word
// (ABT, ABOUT, CAL, EST, INT, BEF, BEFORE, AFT, AFTER, BET, FROM, in any case) gives "A" and the
// first date of a range; otherwise a mark after the day or the year ("?", "!") is the qualifier.
// Calendar escapes ("@#DJULIAN@") and the second half of a dual year ("1750/51") are passed
// over. An empty value sets month-day 0 and leaves year and qualifier as they are. False, with
// nothing stored, when a day is above 31, a month above 12 or a number 32768 or more.
bool ParseGedcomDate(std::string_view value, std::int16_t& year, std::int16_t& monthDay,
                     std::string& qualifier);

// What a free-form date says beyond the day, month and year with a doubt mark that the
// packed date holds, read from the value as written.
struct GedcomDateShape {
    bool OtherCalendar = false;  // an escape other than @#DGREGORIAN@ and @#DJULIAN@
    bool BeforeChrist = false;   // "BC", "B.C." or "BCE" after the year
    std::string Qualifier;       // the leading word as the parser reads it: ABT, BEF, CAL, TO ...
    bool SecondDate = false;     // a range ("BET ... AND ...") or period ("FROM ... TO ...")
    bool Phrase = false;         // a text in parentheses
    bool Marked = false;         // a mark after the day or year ("?", "!")
    bool DualYear = false;       // a year with its second form ("1716/17", "1056/1060")
    bool Julian = false;         // an @#DJULIAN@ escape
    bool NotADate = false;       // a word no GEDCOM date has ("Deceased", "Unknown", "11st")
};
GedcomDateShape ShapeOfGedcomDate(std::string_view value);

// Surname (20 characters) and given names (30): "John /Smith/", "/Smith/", "Smith, John".
// Underscores in the surname become blanks. The result tells which of the two was cut to fit,
// and gives the parts as the value writes them, blanks around them trimmed: the given names,
// the surname and the suffix after the surname ("II" of "William /Blythe/ II").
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

// "14:30" gives 1430, "1430" too. False, with time unchanged, when the result is 32768 or more.
bool ParseGedcomTime(std::string_view value, std::int16_t& time);

// The first three runs of digits as area code, exchange and number; a run of 32767 or more
// leaves its field 0.
void ParseGedcomPhone(std::string_view phone, ShortAddressBody& address);

// "A" to "Z" and "a" to "z"; "0" to "9". An empty text is neither.
bool IsLetterChar(std::string_view c);
bool IsDigitChar(std::string_view c);

}  // namespace jqv
