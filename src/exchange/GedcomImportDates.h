#pragma once
// The dates of the GEDCOM import as the family file's fields take them. A person's birth and
// death date keep one doubt mark, which stands for about as well (the export writes it as ABT);
// an event date keeps its qualifier in the status character, "A" for about and a mark ("?",
// "!") as written; a family's marriage and end date and the dates of items and addresses keep
// none. What a field cannot hold as written is listed with the date line, one entry per date: a
// date of another calendar, before Christ or of a year beyond four digits is left out, a range
// or period keeps its first date, another qualifier is folded into the doubt mark or dropped, a
// mark written after a person's date is kept as about, and a date text in parentheses is
// dropped.

#include <cstdint>
#include <string>

namespace jqv {

enum class GedcomDateField { Person, Event, Plain };

// The date of the line just read into year, month-day and qualifier as ParseGedcomDate reads
// it, with the entry of what the field loses; false, with nothing stored, when the date is
// left out or does not fit its fields (the line is then listed or skipped).
bool ImportGedcomDate(GedcomDateField field, std::int16_t& year, std::int16_t& monthDay,
                      std::string& qualifier);

}  // namespace jqv
