#pragma once
// The family file of the events editor's tests: 1 John SMITH with four events (his baptism with
// comments of two lines and a long place), 2 Mary BROWN with none, and 3 Ann SMITH without a
// birth date but with a BIRTH event; long place names as asked.

#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

inline constexpr const char* kBaptismPlace = "St Mary's Church, Boston, Massachusetts";

inline TestFamilyFile EventEditorFamily(bool longPlaceNames = true) {
    return {
        .LongPlaceNames = longPlaceNames,
        .Persons = {
            {.Surname = "SMITH",
             .GivenNames = "John",
             .Sex = 'M',
             .BirthYear = 1900,
             .BirthMonthDay = 412,
             .BirthPlace = "Boston",
             .Events = {{.Code = "BIRTH",
                         .Year = 1900,
                         .MonthDay = 412,
                         .Place = "Boston",
                         .Importance = 5},
                        {.Code = "BAPTISM",
                         .Year = 1900,
                         .MonthDay = 501,
                         .Place = std::string(kBaptismPlace).substr(0, 22),
                         .Notes = "Baptised by Father Kelly in the presence of his grandparents",
                         .LongPlace = longPlaceNames ? kBaptismPlace : ""},
                        {.Code = "CENSUS", .Year = 1910, .Place = "Suffolk County", .Status = '?'},
                        {.Code = "DEATH",
                         .Year = 1970,
                         .MonthDay = 1103,
                         .Place = "Boston",
                         .Status = '!'}}},
            {.Surname = "BROWN", .GivenNames = "Mary", .Sex = 'F', .BirthYear = 1905},
            {.Surname = "SMITH",
             .GivenNames = "Ann",
             .Sex = 'F',
             .Events = {{.Code = "BIRTH", .Year = 1926, .MonthDay = 310, .Place = "Quincy"}}},
        }};
}

}  // namespace jqv::testing
