#pragma once
// A test of the text report programs: the program's compiled definitions loaded as at start-up
// (the store's tables and messages, the report definitions and the shipped printer setups), the
// checked letter page, the clock fixed at 9 Mar 2024 and the File destination REPORT.TXT.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "relations/AhnentafelNumber.h"
#include "store/FamilyFileBuilder.h"

#include "support/TestEnvironment.h"

namespace jqv::testing {

// The family of the relationship reports, around the base Bob SMITH (id 5). Ids:
//   1 John SMITH 1850-1900 (Boston) x 2 Mary BROWN 1855-1920, married 1878 without an end date,
//     so John's death ends the marriage; Mary's notes hold braces and a line break ("\").
//     Children 3 Tom and 17 Edith.
//   3 Tom SMITH 1880-1950 (baptism event) x 4 Ann GREEN 1885-1960, married 1905 in Salem, ended
//     1945; child 5 Bob. Tom and Ann are first cousins: their mothers Mary and Jane are sisters.
//   5 Bob SMITH 1910-1980, the base, with an event VOYAGE (a code the EVENTS table lacks) with
//     a comment. Married 1935 to 6 Sue WHITE 1912-1990: children 7 Carl 1936-2000 and 8 Dora
//     1938, death year 9999 (unknown), whose father link is not natural. Bob's second marriage,
//     1970, has no partner.
//   9 George GREEN 1855-1925 x 10 Jane BROWN 1860-1930 (Concord), married 1882: child 4 Ann.
//   11 William BROWN 1825-1890 x 12 Elizabeth KING 1830-1895, married 1852: children, in this
//     order, 2 Mary, 10 Jane and 18 Robert BROWN 1862-1930.
//   13 Henry SMITH 1820-1880 x 14 Martha HALL 1825-1885, married 1848: child 1 John.
//   15 Peter GREEN 1825-1870 x 16 Lucy ROSE 1828-1890, married 1850: child 9 George.
//   18 Robert BROWN x 17 Edith SMITH 1883-1940 (his sister Mary's daughter), married 1905, with
//     family notes: children 19 Grace BROWN 1908-1990 and 20 Harry BROWN 1912-1970, the base's
//     first cousins.
// Bob's lineages: 2 Tom, 3 Ann, 4 John, 5 Mary, 6 George, 7 Jane, 8 Henry, 9 Martha, 10 and 14
// William, 11 and 15 Elizabeth, 12 Peter, 13 Lucy. From William, Grace stands at the paths
// (3,1) (through Robert) and (1,2,1) (Mary, Edith), Harry at (3,2) and (1,2,2), Bob at (1,1,1)
// and (2,1,1).
TestFamilyFile RelationshipFamilyFile();
// A pedigree of the given depth along the all-father line, for Ahnentafel numbers past 2^31,
// 2^53 and 2^63: 1 is the base person, persons 2g and 2g + 1 (Father<g> LINE and Mother<g>
// WIFE) the parents of the father of generation g - 1, with the numbers 2^g and 2^g + 1.
TestFamilyFile DeepPedigreeFamilyFile(int generations);
// A pedigree of the given depth whose line runs alternately through a father and a mother, so
// that past 2^53 every mother's number is one a real cannot hold: 1 is the base person; at
// generation g, person 2g (Line<g>, a man for odd g, a woman for even g) is the parent of the
// line's person of generation g - 1, and 2g + 1 (Spouse<g>) the other parent. The numbers are
// 1, 2 and 3, 5 and 4, 10 and 11, 21 and 20, ...
TestFamilyFile AlternatingPedigreeFamilyFile(int generations);
// The exact Ahnentafel numbers of that pedigree's persons, by id (entry 0 unused).
std::vector<AhnentafelBits> AlternatingPedigreeNumbers(int generations);
// The exact number in decimal digits, worked out apart from the program's own formatter.
std::string ExactDigits(AhnentafelBits n);
// Every run of at least six digits in text that is not one of the allowed texts, once each.
std::vector<std::string> UnexpectedNumbers(const std::string& text,
                                           const std::vector<std::string>& allowed);
// The relationship work file of the kind (TEST.RW1 to TEST.RW3) for the base person, with the
// generations up and down, not-natural children included unless adoptions is false, built anew
// over one of an earlier build. False when the build failed.
bool BuildRelationshipWorkFile(std::int16_t kind, std::int16_t base, int up, int down,
                               bool adoptions = true);

inline constexpr std::string_view kReportFile = "REPORT.TXT";

// Selects the persons 1 to the count, every one primary.
void SelectFirstPersons(int count);

// True when a line of the printed page holds the text.
bool PageHolds(const FixedPrintDevice::Page& page, const std::string& text);

// The page the expected report and chart texts were checked on: letter paper, 8.5 by 11 inches,
// with margins of 0.75 inch at the top, 0.5 at the bottom, 0.7 inside and 0.5 outside. It
// replaces the form and margins of the current printer setup (the shipped screen setup after
// start-up, whose form is as wide as the widest report), and of its entry in the list of setups,
// keeping its font, symbols and options.
void UseCheckedLetterPage();

class ReportsRun : public TestEnvironment {
protected:
    void SetUp() override;
};

}  // namespace jqv::testing
