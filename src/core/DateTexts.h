#pragma once
// Dates, ages and times of day as the texts that users read and type. A date is stored as a year
// and mmdd = month * 100 + day (0 not recorded); a death year of 9999 marks a person known to be
// dead whose death date is not recorded. A time of day is hour * 100 + minute.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace jqv {

// The death year of a person known to be dead whose death date is not recorded.
inline constexpr std::int16_t kYearNotRecorded = 9999;

// The year of a date text in format 0-2: characters 1-4 in format 2, else characters 7-10.
std::int16_t ParseDateYear(std::string_view text, std::int16_t format);
// Month * 100 + day of a date text in format 0-2 (any other format reads as format 0).
std::int16_t ParseDateMonthDay(std::string_view text, std::int16_t format);

// The 10-character date in the configured format (DateFormatDigit): "0" MM-DD-YYYY,
// "1" DD.MM.YYYY, "2" YYYY.MM.DD, zero parts as zeros; any other digit gives six blanks and the
// year.
std::string FormatDateNumeric(std::int16_t mmdd, std::int16_t year);
// The same written over the 10 characters of out, for a date whose month and day are 0 to 99
// and year 0 to 9999 (as good as every date stored); false, with nothing written, for another.
inline constexpr std::size_t kNumericDateLength = 10;
bool PutDateNumeric(std::span<char, kNumericDateLength> out, std::int16_t mmdd, std::int16_t year);

// The date as day (1-2), month name (4-6) and year (8-11) in 11 characters when fixed is not 0,
// else without leading and trailing blanks. A year of 9999 is never shown; with mmdd 0 it shows
// the name of month 13 (month not recorded). A date with no part above 0 gives 11 blanks. A
// year of five digits is whole in the flowing form ("17 Dec 12345") and alone in the fixed one
// ("      12345"); after a month the fixed form shows its first digits and the cut mark
// ("17 Dec 123~").
std::string FormatDateWithMonthName(std::int16_t mmdd, std::int16_t year, std::int16_t fixed);
// The same in its 11 fixed characters, written over the first 11 of out.
inline constexpr std::size_t kMonthNameDateLength = 11;
void PutDateWithMonthName(std::span<char, kMonthNameDateLength> out, std::int16_t mmdd,
                          std::int16_t year);

// The age at death (or today, when both death parts are 0) in decimal; " ??" when the birth year
// is missing or the death year is missing or 9999, " --" when the age comes out negative.
std::string ComputeAgeText(std::int16_t birthMmdd, std::int16_t birthYear, std::int16_t deathMmdd,
                           std::int16_t deathYear);

// The age of ComputeAgeText as a number: the whole years (0 or more), kAgeUnknown for " ??" or
// kAgeNegative for " --".
inline constexpr int kAgeUnknown = -1;
inline constexpr int kAgeNegative = -2;
int ComputeAgeYears(std::int16_t birthMmdd, std::int16_t birthYear, std::int16_t deathMmdd,
                    std::int16_t deathYear);

// Hour * 100 + minute of a text "HH:MM".
std::int16_t ParseHHMM(std::string_view text);
// The 5-character text "HH:MM" of hour * 100 + minute.
std::string FormatHHMM(std::int16_t value);

}  // namespace jqv
