/*
 * Builds the layout of a family file with nine persons and three families as plain data, which the
 * test environment then turns into a file. Persons are referred to by their place in the list,
 * counted from 1, so a person inserted in the middle shifts the numbers the families use. A change
 * to a value here changes what the exports write, and with it the golden files.
 */
#include "exchange/GedcomExportFixture.h"

#include <string>

#include "store/MiscRecords.h"
#include "store/PersonRecord.h"

namespace jqv::testing {

namespace {

// Its 97 characters are more than the seventy a note line is cut at, so the export has to continue
// it on a second line.
const std::string kLongNote =
    "BORN IN OHIO. MOVED WEST IN 1920 WITH HIS BROTHER AND WORKED ON THE RAILWAY UNTIL HIS "
    "RETIREMENT.";

}  // namespace

TestFamilyFile GedcomExportFixture() {
    // Month and day are stored as month times 100 plus day: 1214 is 14 December, and the baptism's
    // 100 is January without a day. The birth time 930 is 09:30. The life records cover a period,
    // a first date alone and a last date alone, which the export words differently.
    TestPerson john{
        .Surname = "SMITH",
        .GivenNames = "JOHN HENRY",
        .Sex = 'M',
        .BirthYear = 1898,
        .BirthMonthDay = 1214,
        .DeathYear = 1960,
        .BirthPlace = "Boston, Suffolk, Massachusetts, USA",
        .DeathPlace = "Salem",
        .Notes = kLongNote,
        .Events = {{.Code = "BAPTISM",
                    .Year = 1899,
                    .MonthDay = 100,
                    .Place = "St. Mary's",
                    .Status = '!',
                    .Importance = 2,
                    .Notes = "Godfather was his uncle."}},
        .Addresses = {{.Line1 = "12 Elm Street",
                       .City = "Salem",
                       .FromYear = 1930,
                       .Line2 = "Apt 3",
                       .State = "MA",
                       .Postal = "01970",
                       .ToYear = 1950,
                       .ToMonthDay = 615,
                       .PhoneArea = 978,
                       .PhoneExchange = 555,
                       .PhoneLine = 12,
                       .Notes = "The family house."}},
        .QualifierBits = 0x10,
        .BirthTime = 930,
        .LifeRecords = {
            {.Kind = kEducationType,
             .Date1Year = 1916,
             .Date2Year = 1920,
             .Text1 = "College",
             .Text2 = "History",
             .Text3 = "Latin",
             .Text4 = "BA"},
            {.Kind = kOccupationType,
             .Date1Year = 1921,
             .Text1 = "Railway clerk",
             .Notes = "Boston and Maine."},
            {.Kind = kMilitaryType, .Date2Year = 1919, .Text1 = "Army", .Text2 = "Private"},
            {.Kind = kMedicalType,
             .Date1Year = 1958,
             .Date1MonthDay = 300,
             .Text1 = "Heart disease",
             .Text2 = "Chronic",
             .Addresses = {{.Line1 = "Salem Hospital", .City = "Salem"}}}}};
    // The birth has a day and month but no year, 5 March. The death year 9999 stands for a death
    // without a known date, and the bit 0x40 marks that death as uncertain.
    TestPerson mary{.Surname = "BROWN",
                    .GivenNames = "MARY",
                    .Sex = 'F',
                    .BirthMonthDay = 305,
                    .DeathYear = 9999,
                    .BirthPlace = "Dublin",
                    .QualifierBits = 0x40,
                    .StatusBits = kOwnSurname};
    TestPerson ann{.Surname = "SMITH",
                   .GivenNames = "ANN",
                   .Sex = 'F',
                   .BirthYear = 1926,
                   .QualifierBits = 0x01 | 0x20};
    TestPerson peter{.Surname = "SMITH", .GivenNames = "PETER", .Sex = 'M', .BirthYear = 1928};
    // The death time 5 is five minutes past midnight, and 1102 is 2 November.
    TestPerson paul{.Surname = "SMITH",
                    .GivenNames = "PAUL",
                    .Sex = 'M',
                    .BirthYear = 1930,
                    .DeathYear = 1931,
                    .DeathMonthDay = 1102,
                    .DeathTime = 5};
    TestPerson james{.Surname = "JONES", .GivenNames = "JAMES", .Sex = 'M'};
    TestPerson ellen{.Surname = "KING", .GivenNames = "ELLEN", .Sex = 'F'};
    TestPerson tom{.Surname = "JONES", .GivenNames = "TOM", .Sex = 'M', .BirthYear = 1950};
    // The empty surname makes the export write a name with nothing between its slashes.
    TestPerson susan{.Surname = "", .GivenNames = "SUSAN", .Sex = 'F'};
    // John, person 1, is a spouse in two families, so his links must lead from the first to the
    // second. Children 3, 4 and 5 are Ann, Peter and Paul; a test that leaves out Peter makes the
    // links pass over the middle child. In the last family Tom, person 8, has both parents, but
    // NoRecord leaves them without a family record.
    return {.Persons = {john, mary, ann, peter, paul, james, ellen, tom, susan},
            .Families = {{.FirstSpouse = 1,
                          .SecondSpouse = 2,
                          .MarriageYear = 1925,
                          .MarriageMonthDay = 601,
                          .MarriagePlace = "Boston",
                          .Status = "Married",
                          .Notes = "Married in the cathedral.",
                          .Children = {3, 4, 5}},
                         {.FirstSpouse = 1,
                          .SecondSpouse = 9,
                          .MarriageYear = 1962,
                          .EndPlace = "Reno",
                          .Status = "Married",
                          .EndYear = 1970,
                          .EndStatus = "Divorced"},
                         {.FirstSpouse = 6, .SecondSpouse = 7, .Children = {8}, .NoRecord = true}}};
}

}  // namespace jqv::testing
