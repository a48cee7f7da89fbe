#pragma once
// What the person text helpers leave for their callers: the surname of the last formatted name,
// the vital dates completed from a person's events, and the latest residence found.

#include <cstdint>
#include <string>

namespace jqv {

// A person's birth and death dates (year and month * 100 + day).
struct VitalDates {
    std::int16_t PersonId = 0;  // the person they belong to (stored record number)
    std::int16_t BirthYear = 0;
    std::int16_t BirthMonthDay = 0;
    std::int16_t DeathYear = 0;
    std::int16_t DeathMonthDay = 0;
};

struct PersonTextsState {
    // The surname used by the last person name formatted: the husband's surname when the
    // married-name rule applied, upper-cased in the capital styles.
    std::string FormattedSurname;
    // The dates that the last formatting of vital events put into the current person, completed
    // from its birth, baptism, death and burial events, and the dates its record holds. A write
    // of that person stores the record's own dates in place of completed ones left unchanged.
    // Reading a person ends it (PersonId 0).
    VitalDates CompletedDates;
    VitalDates StoredDates;
    std::int16_t LatestResidence = 0;        // address record number (stored form), 0 none
    std::int16_t LatestResidenceSpouse = 0;  // person id of the spouse of a family residence
};

}  // namespace jqv
