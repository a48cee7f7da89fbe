#pragma once
// What a data validation run keeps while it reads the selected persons: the checks switched on by
// the setup's options, the words of its error lines, the birth years of the pre-pass and the
// spouses of the person being checked. Lives only for the run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace jqv {

// The checks and limits, read from the setup's options. A check that depends on another is off
// while that one is.
struct DataChecks {
    bool PersonDates = false;      // CKND
    bool FamilyDates = false;      // CKMD
    bool AddressDates = false;     // CKAD
    bool RecordDates = false;      // CKOD
    bool Ages = false;             // CKAG
    bool MarriageAges = false;     // CKMA, with CKAG
    bool SpouseAgeGaps = false;    // CKSA, with CKAG
    bool ParentAges = false;       // CKAB, with CKAG
    std::int16_t OtherParent = 0;  // CKUP: 1 a known other parent, 4 also an unknown one, else off
    bool BlankMarriages = false;   // CKBM
    bool FatherSurnames = false;   // CKFS
    bool SoundexSurnames = false;  // CKSN, with CKFS
    bool SexCodes = false;         // CKSX
    bool ParentSexes = false;      // CKPS, with CKSX
    bool SpouseSexes = false;      // CKSS, with CKSX
    std::int32_t HighestAge = 0;   // HIAG
    std::int32_t LargestAgeGap = 0;       // MDIF
    std::int32_t LowestMarriageAge = 0;   // LOMA
    std::int32_t HighestMarriageAge = 0;  // HIMA
    std::int32_t LowestParentAge = 0;     // LOAB
    std::int32_t HighestParentAge = 0;    // HIAB

    bool OtherParentCheck() const { return OtherParent == 1 || OtherParent == 4; }
    bool FamilyChecks() const {
        return FamilyDates || AddressDates || MarriageAges || SpouseAgeGaps || OtherParentCheck() ||
               BlankMarriages || SpouseSexes;
    }
    bool NeedsBirthYears() const {
        return Ages || MarriageAges || SpouseAgeGaps || ParentAges || NeedsSexCodes();
    }
    bool NeedsSexCodes() const { return ParentSexes || SpouseSexes; }
};

// Reads the options in their order; the dependent ones only when their check is on.
DataChecks ReadDataChecks();

// Record kinds of the date words RT1 to RT7.
namespace datakind {
constexpr int kPerson = 1;
constexpr int kFamily = 2;
constexpr int kEducation = 3;  // to 6 medical, the item types 7 to 10
constexpr int kEvent = 7;
}  // namespace datakind

// Each record's last walk in one dataset, so that a chain that comes back to one of its members
// ends there. Walks of different datasets may nest.
class ChainWalks {
public:
    void Size(std::int32_t highest) { last_.assign(static_cast<std::size_t>(highest) + 1, 0); }
    void Begin() { ++number_; }
    // True when n was met before in this walk (or lies outside the dataset); marks it met.
    bool Met(std::int32_t n) {
        if (n < 0 || static_cast<std::size_t>(n) >= last_.size()) return true;
        std::int32_t& last = last_[static_cast<std::size_t>(n)];
        if (last == number_) return true;
        last = number_;
        return false;
    }

private:
    std::vector<std::int32_t> last_;
    std::int32_t number_ = 0;
};

struct DataRun {
    DataChecks Checks;
    std::int32_t P = 0;  // person count
    std::int32_t A = 0;  // highest address record
    std::int32_t M = 0;  // highest misc record
    std::int32_t CurrentYear = 0;
    // RT1 to RT7, ADDRESS and DT1 to DT4, each with a blank after it, empty when missing.
    std::array<std::string, 8> KindWords{};
    std::string AddressWord;
    std::array<std::string, 5> DateWords{};
    std::string FatherWord, MotherWord;
    char Male = 'M', Female = 'F', ThirdSex = 'U';
    std::vector<std::int16_t> BirthYears;  // 0..P, entry 0 an unknown person
    bool SexCodeFileOpen = false;
    std::vector<std::int32_t> Spouses;  // of the current person, 0 for a family without one
    std::int32_t Processed = 0;
    ChainWalks PersonWalks, MiscWalks, AddressWalks;
};

// A person, misc or address number read from a record: within 1 to the highest, else 0.
std::int32_t PersonIdOf(const DataRun& run, std::int16_t stored);

// The checks of one selected person (the main pass).
void CheckPersonData(DataRun& run, std::int32_t id);

}  // namespace jqv
