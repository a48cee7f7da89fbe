#pragma once
// The family file of the person editor's tests: a couple (1 John SMITH, 2 Mary BROWN, married
// 1925), their two dated children (3 Ann, born 10 March 1926; 4 Bob, born 1 July 1930) and one
// more person (5 Carl JONES), with long place names on.

#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

inline TestFamilyFile PersonEditorFamily() {
    return {.LongPlaceNames = true,
            .Persons = {{.Surname = "SMITH",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1900,
                         .BirthMonthDay = 412,
                         .BirthPlace = "Boston"},
                        {.Surname = "BROWN", .GivenNames = "Mary", .Sex = 'F', .BirthYear = 1905},
                        {.Surname = "SMITH",
                         .GivenNames = "Ann",
                         .Sex = 'F',
                         .BirthYear = 1926,
                         .BirthMonthDay = 310},
                        {.Surname = "SMITH",
                         .GivenNames = "Bob",
                         .Sex = 'M',
                         .BirthYear = 1930,
                         .BirthMonthDay = 701},
                        {.Surname = "JONES", .GivenNames = "Carl", .Sex = 'M', .BirthYear = 1950}},
            .Families = {
                {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925, .Children = {3, 4}}}};
}

}  // namespace jqv::testing
