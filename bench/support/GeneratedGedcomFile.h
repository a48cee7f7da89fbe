#pragma once
// The generated GEDCOM file the benchmarks share: GEDCOM 5.5 text as other programs write it
// (CHAR UTF-8, CR LF, cross-references that are not numbers): 30,000 persons in 10,000 families
// born from 1700 on, with the usual date forms, places, births, deaths, burials,
// baptisms, occupations, notes with CONC and CONT, note records and change dates.
//
// Sized so that its import fits one family file: about 49,000 misc records (10,000 families,
// 27,000 place records, 1,500 events, 1,500 occupations, some 9,000 note lines) of the 65,534 a
// misc dataset holds, and no place longer than 22 characters. 331,053 lines, 5.9 MB.

#include <filesystem>
#include <string>

namespace jqv::bench {

inline constexpr int kGedcomPersons = 30000;
inline constexpr int kGedcomFamilies = 10000;

// The text, the same on every call: by default the file described above; a smaller count of
// persons gives the same generation cut short (a family for every three persons, a note record
// for every hundred).
std::string GeneratedGedcomText(int persons = kGedcomPersons);

// Writes the text into the folder under the name and returns the file's path.
std::filesystem::path WriteGeneratedGedcomFile(const std::filesystem::path& folder,
                                               const std::string& name = "BENCH.GED",
                                               int persons = kGedcomPersons);

}  // namespace jqv::bench
