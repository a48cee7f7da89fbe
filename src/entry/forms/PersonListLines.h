#pragma once
// The lines of the person picker: one per person, in the order of their text. The sequence
// decides how a line begins: 0 "ID Number" with the id right-aligned in 5 characters (so the
// ids sort by number), 1 "Last, First" and 2 "First Last" with the name first and the id in
// brackets after the life years.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace jqv {

struct PersonListLine {
    std::string Text;
    std::int16_t Id = 0;
};

// The relationship text of a relationship code (0: none) for a person of a sex, at most 15
// characters; "*" in front marks a relative reached through a link that is not natural or a
// line not by blood.
std::string RelationshipText(std::int16_t code, char sex);

// The line of the person in CurrentPerson (its id given) in a sequence, with the relationship
// text when relationships is set; cut to 100 characters and right-trimmed.
std::string PersonLineText(std::int16_t sequence, std::int16_t id, bool relationships);

// The order of the list: the texts compared without regard to case, then as they stand.
bool ListOrder(const PersonListLine& a, const PersonListLine& b);

// Reads the persons 1 to the person count of the open family file (only those with a
// SelectionFlags entry in select-list mode) and returns their lines in the list's order.
// progress is called with each id that is a multiple of 100 and the lines made so far. Reading
// stops at the first person that cannot be read.
std::vector<PersonListLine> BuildPersonListLines(
    std::int16_t sequence, bool selectListOnly, bool relationships,
    const std::function<void(std::int16_t id, std::size_t lines)>& progress = {});

// The number of persons of the family file (its name dataset's header).
std::int16_t PersonCount();

}  // namespace jqv
