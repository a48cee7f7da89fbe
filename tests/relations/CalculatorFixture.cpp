/*
 * Builds the test family in memory: first the persons, then dates for Adam and Eve, then the
 * couples with their children. No person carries an id; it is the place in Persons counted from 1,
 * and the families name spouses and children by it. Persons must therefore be added in exactly
 * this order, since the tests compare ids.
 */
#include "relations/CalculatorFixture.h"

namespace jqv::testing {

TestFamilyFile CalculatorFamily() {
    TestFamilyFile family;
    const auto person = [&family](const char* given, const char* surname, char sex) {
        family.Persons.push_back({.Surname = surname, .GivenNames = given, .Sex = sex});
    };
    person("Adam", "SMITH", 'M');   // 1
    person("Eve", "JONES", 'F');    // 2
    person("Carl", "SMITH", 'M');   // 3
    person("Cora", "SMITH", 'F');   // 4
    person("Cyril", "SMITH", 'M');  // 5
    person("Sara", "WOOD", 'F');    // 6
    person("Sam", "BLACK", 'M');    // 7
    person("Dan", "SMITH", 'M');    // 8
    person("Dora", "BLACK", 'F');   // 9
    person("Ed", "SMITH", 'M');     // 10
    person("Hal", "GREEN", 'M');    // 11
    person("Mia", "WHITE", 'F');    // 12
    person("Ian", "BROWN", 'M');    // 13
    person("Hugo", "GREEN", 'M');   // 14
    person("Ivy", "BROWN", 'F');    // 15
    person("Fay", "BLACK", 'F');    // 16
    person("Gus", "GRAY", 'M');     // 17
    person("Gil", "GRAY", 'M');     // 18
    person("Abe", "KING", 'M');     // 19
    person("Amy", "KING", 'F');     // 20
    person("Bob", "LANE", 'M');     // 21
    person("Bea", "LANE", 'F');     // 22
    person("Al", "KING", 'M');      // 23
    person("Ada", "KING", 'F');     // 24
    person("Beth", "LANE", 'F');    // 25
    person("Ben", "LANE", 'M');     // 26
    person("Kim", "KING", 'M');     // 27
    person("Lee", "LANE", 'F');     // 28
    // Index 0 is id 1. The references are taken after the last person is added, because a growing
    // list may move its elements.
    TestPerson& adam = family.Persons[0];
    adam.BirthYear = 1850;
    // Month times 100 plus day: 3 * 100 + 12 is 12 March.
    adam.BirthMonthDay = 312;
    adam.DeathYear = 1921;
    adam.QualifierBits = 0x40;  // death date "?"
    TestPerson& eve = family.Persons[1];
    eve.BirthYear = 1852;
    eve.QualifierBits = 0x10;  // birth date "?"

    // The man is the first spouse in each couple. Mia (12) stands in two families, which makes
    // Hugo and Ivy half-siblings.
    family.Families = {
        {.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3, 4, 5}},
        {.FirstSpouse = 3, .SecondSpouse = 6, .Children = {8}},
        {.FirstSpouse = 7, .SecondSpouse = 4, .Children = {9, 16}},
        {.FirstSpouse = 8, .SecondSpouse = 9, .Children = {10}},
        {.FirstSpouse = 11, .SecondSpouse = 12, .Children = {14}},
        {.FirstSpouse = 13, .SecondSpouse = 12, .Children = {15}},
        {.FirstSpouse = 17, .SecondSpouse = 16, .Children = {18}},
        {.FirstSpouse = 19, .SecondSpouse = 20, .Children = {23, 24}},
        {.FirstSpouse = 21, .SecondSpouse = 22, .Children = {25, 26}},
        {.FirstSpouse = 23, .SecondSpouse = 25, .Children = {27}},
        {.FirstSpouse = 26, .SecondSpouse = 24, .Children = {28}},
    };
    return family;
}

}  // namespace jqv::testing
