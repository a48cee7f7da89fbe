#pragma once
// The generated family file the benchmarks share: 32,767 persons (the most a name dataset holds)
// with families, places, notes and events, built once into a scratch folder with the compiled
// definitions.

#include <filesystem>
#include <string>

#include "store/FamilyFileBuilder.h"

namespace jqv::bench {

inline constexpr int kGeneratedPersons = 32767;

// Person p > 2 is a child of family (p - 3) / 3, whose spouses are persons 2j + 1 and 2j + 2.
// About 61,000 misc records: places, families, notes and events stay below the 65,534 a misc
// dataset holds.
testing::TestFamilyFile GeneratedFamilyFile(const std::string& name = "BENCH");

// A pedigree of 32,767 persons in 15 generations: person n has the father 2n and the mother
// 2n + 1. Some couples stand on two lines (cousin marriages): every 97th person from the fifth
// generation on takes the parents of the person at the same place in the other half of its
// generation, so those couples are met twice from person 1.
testing::TestFamilyFile PedigreeFamilyFile(const std::string& name = "PEDIGREE");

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

private:
    std::filesystem::path folder_;
    std::string name_;
    bool built_ = false;
};

// The folder with GeneratedFamilyFile("BENCH"), made current.
const BenchFolder& GeneratedFolder();

}  // namespace jqv::bench
