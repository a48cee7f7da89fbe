#pragma once
// The dates of the GEDCOM import as the family file's fields take them: a person's birth and
// death date and an event date keep a doubt mark, which the export writes as ABT; a family's
// marriage and end date keep none. What a field cannot hold as written is listed with the
// date line, one entry per date: a date of another calendar or before Christ is left out, a
// range or period keeps its first date, another qualifier is folded into the doubt mark or
// dropped, and a date text in parentheses is dropped.

#include <cstdint>
#include <string>

namespace jqv {

enum class GedcomDateField { WithDoubt, Plain };

// The date of the line just read into year, month-day and qualifier as ParseGedcomDate reads
// it, with the entry of what the field loses; false, with nothing stored, when the date is
// left out or does not fit its fields (the line is then listed or skipped).
bool ImportGedcomDate(GedcomDateField field, std::int16_t& year, std::int16_t& monthDay,
                      std::string& qualifier);

}  // namespace jqv
