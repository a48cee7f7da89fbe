#pragma once
// The family file of the spouse editor's and the children window's tests:
//   1 Adam KING (died 15 March 1980), married three times: 2 Beth LANE in 1940 (children 6 Ann
//     and 7 Bob), 3 Cora MOSS in June 1950 (no death recorded), 4 Dora NASH in 1960 (child 13
//     Jo);
//   2 Beth married again: 5 Carl OWEN in 1950;
//   8 Earl and 9 Fay PARK, married May 1960, both died in 1990 (Fay in February, Earl in
//     November);
//   10 Gus REED with a family without a spouse that has long places, two addresses (one with
//     notes) and notes;
//   11 Hal STONE with twelve families without a spouse, 1980 to 1991;
//   12 Ivy TATE without a family; 14 Ken and 15 Lea VALE, married 2000, both living.
// Long place names are on.

#include <vector>

#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

// The families' places in the layout (FamilyNumbers() gives their record numbers).
namespace spousefamily {
inline constexpr int AdamBeth = 0;
inline constexpr int AdamCora = 1;
inline constexpr int AdamDora = 2;
inline constexpr int CarlBeth = 3;
inline constexpr int EarlFay = 4;
inline constexpr int GusAlone = 5;
inline constexpr int HalFirst = 6;  // the first of Hal's twelve
inline constexpr int KenLea = 18;
}  // namespace spousefamily

inline TestFamilyFile SpouseEditorFamily() {
    TestFamilyFile file{
        .LongPlaceNames = true,
        .Persons =
            {
                {.Surname = "KING",
                 .GivenNames = "Adam",
                 .Sex = 'M',
                 .BirthYear = 1920,
                 .DeathYear = 1980,
                 .DeathMonthDay = 315},
                {.Surname = "LANE", .GivenNames = "Beth", .Sex = 'F', .BirthYear = 1922},
                {.Surname = "MOSS", .GivenNames = "Cora", .Sex = 'F', .BirthYear = 1925},
                {.Surname = "NASH", .GivenNames = "Dora", .Sex = 'F', .BirthYear = 1930},
                {.Surname = "OWEN", .GivenNames = "Carl", .Sex = 'M', .BirthYear = 1918},
                {.Surname = "KING",
                 .GivenNames = "Ann",
                 .Sex = 'F',
                 .BirthYear = 1941,
                 .BirthMonthDay = 505},
                {.Surname = "KING",
                 .GivenNames = "Bob",
                 .Sex = 'M',
                 .BirthYear = 1943,
                 .BirthMonthDay = 707},
                {.Surname = "PARK",
                 .GivenNames = "Earl",
                 .Sex = 'M',
                 .BirthYear = 1935,
                 .DeathYear = 1990,
                 .DeathMonthDay = 1120},
                {.Surname = "PARK",
                 .GivenNames = "Fay",
                 .Sex = 'F',
                 .BirthYear = 1938,
                 .DeathYear = 1990,
                 .DeathMonthDay = 210},
                {.Surname = "REED", .GivenNames = "Gus", .Sex = 'M', .BirthYear = 1940},
                {.Surname = "STONE", .GivenNames = "Hal", .Sex = 'M', .BirthYear = 1950},
                {.Surname = "TATE", .GivenNames = "Ivy", .Sex = 'F', .BirthYear = 1960},
                {.Surname = "KING", .GivenNames = "Jo", .Sex = 'F', .BirthYear = 1962},
                {.Surname = "VALE", .GivenNames = "Ken", .Sex = 'M', .BirthYear = 1975},
                {.Surname = "VALE", .GivenNames = "Lea", .Sex = 'F', .BirthYear = 1976},
            },
        .Families = {
            {.FirstSpouse = 1,
             .SecondSpouse = 2,
             .MarriageYear = 1940,
             .MarriageMonthDay = 610,
             .Status = "Married",
             .Children = {6, 7}},
            {.FirstSpouse = 1,
             .SecondSpouse = 3,
             .MarriageYear = 1950,
             .MarriageMonthDay = 601,
             .Status = "Married"},
            {.FirstSpouse = 1,
             .SecondSpouse = 4,
             .MarriageYear = 1960,
             .MarriageMonthDay = 301,
             .Status = "Married",
             .Children = {13}},
            {.FirstSpouse = 5, .SecondSpouse = 2, .MarriageYear = 1950, .MarriageMonthDay = 901},
            {.FirstSpouse = 8, .SecondSpouse = 9, .MarriageYear = 1960, .MarriageMonthDay = 501},
            {.FirstSpouse = 10,
             .MarriageYear = 1965,
             .MarriagePlace = "Saint Johnsbury, Caledonia County",
             .EndPlace = "Montpelier, Washington County",
             .Status = "Partners",
             .Notes = "Met at the county fair in the summer of 1964\\A second line",
             .Addresses =
                 {{.Line1 = "12 Main St", .City = "Boston", .FromYear = 1965, .Notes = "Rented"},
                  {.Line1 = "4 Elm St", .City = "Salem", .FromYear = 1970}}},
        }};
    for (int year = 1980; year <= 1991; ++year)
        file.Families.push_back(
            {.FirstSpouse = 11, .MarriageYear = static_cast<std::int16_t>(year)});
    file.Families.push_back(
        {.FirstSpouse = 14, .SecondSpouse = 15, .MarriageYear = 2000, .MarriageMonthDay = 101});
    return file;
}

}  // namespace jqv::testing
