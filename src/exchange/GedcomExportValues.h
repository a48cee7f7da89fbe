#pragma once
// The forms in which the GEDCOM export writes its values, shared by all its record writers:
// lines by tag key, dates, times, date ranges, places and phone numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/GedcomDatePair.h"
#include "exchange/GedcomShortText.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "store/AddressRecords.h"
#include "store/RecordNumber.h"

namespace jqv {

struct GedcomExportRun;

// The slot holds a tag of the run's dialect: neither the filler nor empty. Inline: it is asked
// for every line.
inline bool GedcomTagPresentAt(const GedcomModuleState& g, std::int16_t slot) {
    const std::string& tag = g.GedcomTagTable[static_cast<std::size_t>(slot)];
    return !tag.empty() && !SameGedcomTag(tag, g.GedcomTagTable[kGedcomFillerSlot]);
}
inline bool GedcomTagPresent(GedcomKey key) {
    return GedcomTagPresentAt(Gedcom(), key.Slot());
}
// Inline: the level is set around nearly every line written.
inline void SetGedcomLevel(int level) {
    Gedcom().GedcomLevel = static_cast<std::int16_t>(level);
}
// Writes one line at the current level with the key's tag, when that tag is present; false when
// it is not (nothing written; after a failed write nothing is written either).
bool WriteExportLine(GedcomKey key, std::string_view value = {}, std::string_view xref = {});
// Writes one line at the current level with the tag of a slot that belongs to no key (the
// literal tags of dialect 1); nothing after a failed write.
void WriteExportSlotLine(std::int16_t slot, std::string_view value = {});
// As WriteExportLine, only when the value is not blank.
void WriteExportValue(GedcomKey key, std::string_view value);

// A date part is given when its year or its month-and-day is 1 or more.
// A day is written only with its month: "11" alone reads as the year 11.
inline bool MonthGiven(std::int16_t monthDay) {
    return monthDay >= 100;
}
inline bool DateGiven(std::int16_t year, std::int16_t monthDay) {
    return year >= 1 || MonthGiven(monthDay);
}
// The date in the dialect's form: day, month name and year (dialects 1, 2 and 5), or eight
// digits year, month, day (dialects 3 and 4).
GedcomShortText ExportDateText(std::int16_t monthDay, std::int16_t year);
// The eight digits of that form written at at.
inline constexpr std::size_t kNumericDateSize = 8;
void PutNumericDate(char* at, std::int16_t monthDay, std::int16_t year);
// The run writes GEDCOM 5.5 (dialect 1), where the forms of the standard replace those of the
// tag table: among them, a date's qualifier mark goes into the date value (GEDCOM 5.5 has no
// line for it), while the other dialects write it on a line of its own or after the digits.
inline bool GedcomWrites55() {
    return Gedcom().GedcomDialect == 1;
}
// The date with its qualifier mark in dialect 1: "ABT" before a date of a year or a month and
// day when the mark is kAboutMark (the "A" that the import keeps for ABT, BEF, AFT and the like,
// and a person's doubt mark, which stands for about), the date followed by "?" for an event's
// doubt mark, as it was read or typed; the date alone otherwise and in the other dialects.
inline constexpr char kAboutMark = 'A';
GedcomShortText QualifiedExportDateText(std::int16_t monthDay, std::int16_t year, char mark);
// True when that date text carries the mark (about and "?" in dialect 1).
bool DateTextHoldsMark(char mark);
// hour * 100 + minute: 0930 in dialect 4, 09:30 in the others.
GedcomShortText ExportTimeText(std::int16_t time);
// A value of the family file that the dialect has no line for, and that therefore does not go
// out, is counted: the run's end names the count and does not pass for a whole export.
void CountUnwrittenExportValue(std::int32_t values = 1);
// The same for a value under a key the dialect has no tag for; true when it was written.
bool WriteExportValueOrCount(GedcomKey key, std::string_view value);

// The two dates of an address (from and until) or of a life record, each written when given:
// the own dialects on lines of their own, the standard ones as one date line, "FROM ... TO ..."
// for a period (GedcomDatePair.h).
void WriteExportDateRange(std::int16_t fromYear, std::int16_t fromMonthDay, std::int16_t toYear,
                          std::int16_t toMonthDay, DatePair pair = DatePair::Period);

// The two place texts of a place record (birth and death, or marriage and end), without their
// trailing blanks, and empty without the places option or a place record. kind 1 reads a
// person's, 3 a family's places. The texts are views of the store's own, which stay as they are
// until its next place read.
struct ExportPlaces {
    std::string_view First;
    std::string_view Second;
};
ExportPlaces ReadExportPlaces(const GedcomExportRun& run, RecordNumber placeRecord, int kind);
// Writes a place line when the text is not blank, counting it as a place.
void WriteExportPlace(GedcomKey key, std::string_view place);

// The phone of a short address: blank when no part is above 0, else "   -   -    " (dialect 4)
// or "(000) 000-0000" filled with the three numbers.
std::string ShortAddressPhone(const ShortAddressBody& address);

// The qualifier bits of a parent link that is not natural.
inline constexpr std::uint8_t kFatherNotNatural = 0x01;
inline constexpr std::uint8_t kMotherNotNatural = 0x04;
// "HUSB", "WIFE" or "BOTH" for the parents whose link is not natural; empty for none.
std::string_view AdoptionText(std::uint8_t qualifierBits);

}  // namespace jqv
