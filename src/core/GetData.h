#pragma once
// Asking for a few values through the Get Data dialog. Each call shows one question and leaves
// how it was left in AnswerKey (13 accepted, 27 cancelled) and LastStatus; callers test
// AnswerKey against 27 and check the ranges of what they got.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// A setup name, typed in upper case.
void GetSETUP(std::string& xname);
// The base person id of a chart: shown, and read back (0 when empty) even after a cancel.
void GetBRID(std::int16_t& x);
// The same box under a prompt of the caller's (a person id asked for another purpose).
void GetBRID(std::int16_t& x, const std::string& prompt);
// A range of person ids; an empty box gives 0, which callers take as the first or last person.
void GetIDRange(std::int16_t& id1, std::int16_t& id2);
// The first year and the number of decades, as the texts typed.
void GetDECADES(std::string& bgndecd, std::string& numdecd);
// The first and last year of a time line. An eyr of 0 offers the current year; a byr of 0 then
// offers the year 200 before eyr when eyr is above 200.
void GetTLYears(std::int16_t& byr, std::int16_t& eyr);
// The header lines of a GEDCOM export, hlit(1) to hlit(8): submitter, two address lines, phone,
// source, destination, two comment lines. OPT "SHOW" only shows them and returns at once.
void GetGCHdrInfo(std::vector<std::string>& hlit, std::string_view OPT);
// The header lines of a Tiny Tafel file, hlit(1) to hlit(10): name, three address lines, phone,
// service, BBS, three remark lines. OPT "SHOW" only shows them and returns at once.
void GetTTHdrInfo(std::vector<std::string>& hlit, std::string_view OPT);
// Takes down a header that "SHOW" left on the screen.
void UnloadGetData();

}  // namespace jqv
