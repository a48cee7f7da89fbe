#pragma once
// The select file (.SEL): a 32-byte header, the stored rules (159 bytes each, rule 1 first), then
// one value byte per person id from id 1 (0 not selected, 1 primary, 2 secondary).

#include <cstdint>
#include <string>
#include <string_view>

#include "store/DatasetHeaders.h"

namespace jqv {

inline constexpr std::size_t kSelectHeaderSize = 32;
inline constexpr char kSelectFileTag = 'W';
inline constexpr std::uint8_t kSelectFileKind = 5;
inline constexpr std::uint8_t kSelectFileSaved = 2;
inline constexpr std::uint8_t kSelectFileBeingWritten = 255;
// The lowest id of a file that selects nobody.
inline constexpr std::int16_t kNoSelectedId = 32767;
inline constexpr std::size_t kProgramGroupWidth = 4;

struct SelectFileHeader {
    char Tag = kSelectFileTag;                // 0
    std::uint8_t FileKind = kSelectFileKind;  // 1
    std::uint8_t Status = 0;                  // 2: 255 being written, 2 saved
    FamilyFileStamp Stamp;                    // 3, 5, 7
    std::int16_t CreatedYear = 0;             // 9
    std::int16_t CreatedMonthDay = 0;         // 11
    // Characters 4 to 7 of the name of the program that saved the file; zero bytes until then.
    std::string ProgramGroup = std::string(kProgramGroupWidth, '\0');  // 13
    std::uint8_t Reserved = 0;                                         // 17
    std::uint8_t RuleCount = 0;                                        // 18
    std::uint8_t SecondaryBits = 0;                                    // 19: SecondarySelectionBits
    std::int16_t PersonCount = 0;     // 20: the family file's, when the file was made
    std::int16_t PrimaryCount = 0;    // 22
    std::int16_t SecondaryCount = 0;  // 24
    std::int16_t TotalCount = 0;      // 26
    std::int16_t LowestId = 0;        // 28: kNoSelectedId when none
    std::int16_t HighestId = 0;       // 30: 0 when none

    bool operator==(const SelectFileHeader&) const = default;
};

std::string EncodeSelectFileHeader(const SelectFileHeader& header);
// Reads the first kSelectHeaderSize bytes; RunTimeError 62 when there are fewer.
SelectFileHeader DecodeSelectFileHeader(std::string_view bytes);

// The 0-based offset of the value byte of id 1.
std::int64_t SelectValuesOffset(std::int32_t ruleCount);

// Counts selection values as select files count them: a value with bit 1 is primary, one whose
// two low bits are exactly 2 is secondary, and every value other than 0 moves the lowest and
// highest ids.
struct SelectionTally {
    std::int32_t Primary = 0;
    std::int32_t Secondary = 0;
    std::int32_t Lowest = kNoSelectedId;
    std::int32_t Highest = 0;

    void Count(std::int32_t id, std::int32_t value) {
        if (value <= 0) return;
        if ((value & 1) != 0) {
            ++Primary;
        } else if ((value & 3) == 2) {
            ++Secondary;
        }
        if (id < Lowest) Lowest = id;
        if (id > Highest) Highest = id;
    }
    std::int32_t Total() const { return Primary + Secondary; }
};

}  // namespace jqv
