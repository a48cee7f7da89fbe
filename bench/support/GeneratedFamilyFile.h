#pragma once
// The generated family file the benchmarks share: up to 32,767 persons (the most a name dataset
// holds) with families, places, notes and events, built once into a scratch folder with the
// compiled definitions.

#include <filesystem>
#include <string>

#include "store/FamilyFileBuilder.h"

namespace jqv::bench {

inline constexpr int kGeneratedPersons = 32767;

// The file of the given number of persons (1 to kGeneratedPersons), with persons / 3 families.
// Person p > 2 is a child of family (p - 3) / 3, whose spouses are persons 2j + 1 and 2j + 2,
// except the husband of every tenth family, who married in (no parents in the file, a surname of
// his own that his children bear). Dates run from 1400 to about 2010: each child born after
// the parents' marriage, each marriage some twenty years after the younger spouse's birth,
// deaths up to 2020, the later-born living. For the validation runs a few slips are planted:
// some husbands entered twice (the same names and birth date as the husband of the family
// before), a 30 February, a marriage at 12, a death before the birth. About 61,000 misc
// records at the full size: places, families, notes and events stay below the 65,534 a misc
// dataset holds. A smaller file is the same generation cut short: the first persons are the
// same persons with the same dates, and the persons past two thirds of it are unmarried.
testing::TestFamilyFile GeneratedFamilyFile(const std::string& name = "BENCH",
                                            int persons = kGeneratedPersons);

// GeneratedFamilyFile with an address for every third person (the reports print them) and some
// education, occupation, military and medical items (about 3,600 at the full size), the misc
// dataset staying below 65,534 records.
testing::TestFamilyFile ValidationFamilyFile(const std::string& name = "VALID",
                                             int persons = kGeneratedPersons);

// A pedigree of 32,767 persons: person 1 and a full sibling, person 2, then their ancestors
// generation by generation until the name dataset is full (15 generations above person 1, the
// last one partly filled). Ids rise with the generation, fathers before mothers. From the fourth
// generation up some couples stand on two lines: now and then two cousins marry, so their
// grandparents are reached twice.
testing::TestFamilyFile PedigreeFamilyFile(const std::string& name = "PEDIGREE");

// A full pedigree of 32,767 persons: person n's parents are persons 2n and 2n + 1, so every
// couple stands once and the 15 generations above and including person 1 fill the name dataset.
// Even ids and person 1 are men.
testing::TestFamilyFile FullPedigreeFamilyFile(const std::string& name = "FULLPED");

// A scratch folder holding the definitions and one family file built from a layout, made on
// first use and removed at exit. Use() makes it current and its family file the current setup's.
class BenchFolder {
public:
    BenchFolder(const std::string& tag, const testing::TestFamilyFile& layout);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    bool Built() const { return built_; }
    void Use() const;
    const std::filesystem::path& Path() const { return folder_; }
    // Copies the program's report definition file into the folder (over one there) and gives
    // its path there, for the benchmarks of programs that read their setups from it.
    std::filesystem::path AddReportDefinitions() const;
    // The same for the program's printer definition file, with the shipped printer setups.
    std::filesystem::path AddPrinterDefinitions() const;

private:
    std::filesystem::path folder_;
    std::string name_;
    bool built_ = false;
};

// The folder with GeneratedFamilyFile("BENCH"), made current.
const BenchFolder& GeneratedFolder();
// The folder with ValidationFamilyFile("VALID"), made current.
const BenchFolder& ValidationFolder();
// The folder tag + "-small" with ValidationFamilyFile("SMALL", smallPersons) when persons is
// smallPersons, else tag + "-large" with the full ValidationFamilyFile("LARGE"); each made once,
// made current.
const BenchFolder& ValidationFolder(const std::string& tag, int persons, int smallPersons);

}  // namespace jqv::bench
