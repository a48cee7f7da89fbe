#pragma once
// The family file of the tests of the notes, address and misc records editors: 1 John SMITH
// with notes, three addresses (1950 newest, 1940, 1930 with notes) and two education records
// (1920 with notes and an address that has notes, 1915); 2 Mary BROWN with one event and nothing
// else attached; their family (married 1925) with notes and one address. Short or long address
// format.

#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

inline TestFamilyFile AttachedRecordsFamily(bool longAddresses) {
    TestPerson john{.Surname = "SMITH", .GivenNames = "John", .Sex = 'M', .BirthYear = 1900};
    john.Notes = "Born at home";
    john.Addresses = {
        {.Line1 = "3 New Street", .City = "Boston", .FromYear = 1950, .FromMonthDay = 101},
        {.Line1 = "2 Mid Street", .City = "Salem", .FromYear = 1940, .FromMonthDay = 601},
        {.Line1 = "1 Old Street",
         .City = "Lynn",
         .FromYear = 1930,
         .FromMonthDay = 315,
         .Notes = "First home"},
    };
    john.LifeRecords = {
        {.Kind = 7,
         .Date1Year = 1920,
         .Date1MonthDay = 901,
         .Text1 = "College",
         .Text2 = "History",
         .Text3 = "Latin",
         .Text4 = "BA",
         .Notes = "Graduated with honours",
         .Addresses = {{.Line1 = "College Hall",
                        .City = "Cambridge",
                        .FromYear = 1920,
                        .Notes = "Room 12"}}},
        {.Kind = 7, .Date1Year = 1915, .Text1 = "School"},
    };
    TestFamily family{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925};
    family.Notes = "Married in June";
    family.Addresses = {{.Line1 = "5 Family Road", .City = "Boston", .FromYear = 1925}};
    return {.LongPlaceNames = true,
            .LongAddresses = longAddresses,
            .Persons = {john,
                        {.Surname = "BROWN",
                         .GivenNames = "Mary",
                         .Sex = 'F',
                         .Events = {{.Code = "BAPTISM", .Year = 1906}}}},
            .Families = {family}};
}

}  // namespace jqv::testing
