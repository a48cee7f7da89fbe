#pragma once
// The check that the lines an import held reached the family file, as a dialect-1 export of it
// shows them: each held line's value in the record its record became. Persons are told apart by
// the order of their INDI records (the import gives them the ids of that order on an empty
// family file), families by their spouses, as the family file ties children to their parents
// and not to a family; a pointer is evidenced by the tie it makes, or by an entry of the listing
// filed under both records it ties. Where dialect 1 has no line for a value (the importance of
// an event, a military or medical item, the mark "!" of a sure date), the value counts as shown.

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/GedcomLineAccountState.h"

namespace jqv::testing {

// A date of a held or an exported line.
struct HeldDate {
    std::int16_t Year = 0;
    std::int16_t MonthDay = 0;
    std::string Qualifier;  // "A", "?", "!" or blank
};

// What one held line says, read as the import read it.
struct HeldValue {
    enum class Kind : std::uint8_t {
        Text,
        Name,
        Date,
        Time,
        Mark,
        Tie,
        Phone,
        Pointer,
        Record,
        Nothing
    };
    GedcomHeldLine Line;
    Kind What = Kind::Text;
    std::vector<HeldDate> Dates;
    std::int16_t Time = 0;
    // The keys of the tag table that have the line's tag, and those of the level-1 line above
    // it; none for a line of level 1.
    std::vector<std::string> Keys;
    std::vector<std::string> BlockKeys;
    // The nearest pointer line above it in its record (-1 for none), and, for a mark, whether its
    // block holds a date.
    int PointerAbove = -1;
    bool BlockDated = false;
};

// The tags of the import's table that tell the records and the spouse lines.
struct HeldRecordTags {
    std::string Person;
    std::string Family;
    std::string Husband;
    std::string Wife;
    std::string Spouse;  // the spouse's pointer under a husband or wife line (PAF 2.0)
};

class HeldValueCheck {
public:
    // Takes the held lines of the import just run (Gedcom().LineAccount with KeepHeldLines),
    // read with its dialect and tag table.
    HeldValueCheck();

    // The held lines whose value neither the exported file (dialect 1, UTF-8, exported right
    // after the import) shows nor the import's listing names, each with its line number, its
    // text and what was looked for.
    std::vector<std::string> MissingFrom(const std::string& exported,
                                         const std::vector<std::string>& listing) const;

private:
    HeldRecordTags tags_;
    std::vector<HeldValue> values_;
};

}  // namespace jqv::testing
