#pragma once
// Builds a family file from a compact description through the store's own operations, for the
// tests of the store and of every part that reads family files.
//
//   BuildFamilyFile({.Persons = {{.Surname = "SMITH", .GivenNames = "John", .Sex = 'M',
//                                 .BirthYear = 1900, .BirthPlace = "Boston"},
//                                {.Surname = "BROWN", .GivenNames = "Mary", .Sex = 'F'},
//                                {.Surname = "SMITH", .GivenNames = "Ann", .BirthYear = 1926}},
//                    .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925,
//                                  .Children = {3}}}});
//
// Persons are numbered 1, 2, ... in the order given; families get misc record numbers as they
// are allocated (FamilyNumbers() after the build).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "store/RecordNumber.h"

namespace jqv::testing {

struct TestEvent {
    std::string Code{};  // an EVENTS code, "BIRTH", "BAPTISM", ...
    std::int16_t Year = 0;
    std::int16_t MonthDay = 0;
    std::string Place{};  // up to 22 characters
    char Status = ' ';
    std::uint8_t Importance = 0;
    std::string Notes{};      // the event's comments
    std::string LongPlace{};  // up to 41 characters, in a long place record of the event
};

struct TestAddress {
    std::string Line1{};
    std::string City{};
    std::int16_t FromYear = 0;
    std::int16_t FromMonthDay = 0;
    std::string Line2{};
    std::string State{};    // the state (4 characters short, 12 long)
    std::string Postal{};   // zip code (5 short) or postal code (12 long)
    std::string Country{};  // long format only
    std::int16_t ToYear = 0;
    std::int16_t ToMonthDay = 0;
    std::int16_t PhoneArea = 0, PhoneExchange = 0, PhoneLine = 0;  // short format
    std::string Telephone{};                                       // long format
    std::string Notes{};
};

// An education (7), occupation (8), military (9) or medical (10) record; Text1 is the level,
// title, service or diagnosis, Text2 the first major or the status, Text3 the second major,
// Text4 the degree.
struct TestLifeRecord {
    std::uint8_t Kind = 7;
    std::int16_t Date1Year = 0, Date1MonthDay = 0, Date2Year = 0, Date2MonthDay = 0;
    std::string Text1{}, Text2{}, Text3{}, Text4{};
    std::string Notes{};
    std::vector<TestAddress> Addresses{};
};

struct TestPerson {
    std::string Surname{};
    std::string GivenNames{};
    char Sex = ' ';
    std::int16_t BirthYear = 0;
    std::int16_t BirthMonthDay = 0;
    std::int16_t DeathYear = 0;
    std::int16_t DeathMonthDay = 0;
    std::string BirthPlace{};
    std::string DeathPlace{};
    std::string Notes{};                   // "\" marks a line break
    std::vector<TestEvent> Events{};       // chained in this order
    std::vector<TestAddress> Addresses{};  // chained in this order (newest first)
    std::uint8_t QualifierBits = 0;
    std::uint8_t StatusBits = 0;
    std::int16_t BirthTime = 0;
    std::int16_t DeathTime = 0;
    std::vector<TestLifeRecord> LifeRecords{};  // chained by kind in this order
};

struct TestFamily {
    int FirstSpouse = 0;   // person number, 0 none
    int SecondSpouse = 0;  // person number, 0 none
    std::int16_t MarriageYear = 0;
    std::int16_t MarriageMonthDay = 0;
    std::string MarriagePlace{};
    std::string EndPlace{};
    std::string Status{};
    std::string Notes{};
    std::vector<int> Children{};  // person numbers: they get the spouses as father and mother
    std::int16_t EndYear = 0;
    std::int16_t EndMonthDay = 0;
    std::string EndStatus{};
    std::vector<TestAddress> Addresses{};
    // Only the children are linked to the spouses; no family record is made.
    bool NoRecord = false;
};

struct TestFamilyFile {
    std::string Name = "TEST";  // the datasets are NAME.NAM, NAME.ADR and NAME.OTH
    bool LongPlaceNames = true;
    bool LongAddresses = false;
    std::vector<TestPerson> Persons{};
    std::vector<TestFamily> Families{};
};

// Points the current setup's dataset names at NAME.NAM, NAME.ADR and NAME.OTH in the current
// folder.
void UseFamilyFileNames(const std::string& name);

// Creates the family file ("INIT", answering its own creation questions), adds everything and
// closes it. Needs the single-key table (LoadStoreDefinitions). False when a store operation
// failed.
bool BuildFamilyFile(const TestFamilyFile& layout);

// The misc record numbers of the families of the last build, in the order given.
const std::vector<RecordNumber>& FamilyNumbers();

// Copies the compiled definition files of runtime into the current folder and loads the
// start-up tables and message groups, so that messages and the yes key are the program's.
void LoadStoreDefinitions(const std::filesystem::path& runtime);

}  // namespace jqv::testing
