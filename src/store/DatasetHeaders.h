#pragma once
// The headers in record 0 of the three datasets, with their codecs.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

constexpr std::size_t kNameHeaderSize = 23;
constexpr std::size_t kDatasetHeaderSize = 19;

// Version word bits.
constexpr std::int16_t kChangeMark = 0x100;     // written since the last proper close
constexpr std::int16_t kLongPlaceNamesBit = 1;  // name dataset: long place names allowed

// The creation date and time of a family file, copied into every dataset and work file header.
struct FamilyFileStamp {
    std::int16_t Year = 0;
    std::int16_t MonthDay = 0;  // month * 100 + day
    std::int16_t Time = 0;      // hour * 100 + minute

    bool operator==(const FamilyFileStamp&) const = default;
};

struct NameDatasetHeader {
    char Tag = 'N';                       // offset 0
    std::int16_t Version = 0;             // 1: bit 0 long place names, bit 8 change mark
    RecordNumber PersonCount = 0;         // 3: highest person record number
    FamilyFileStamp Created;              // 5, 7, 9
    std::int16_t LastUpdateYear = 0;      // 11
    std::int16_t LastUpdateMonthDay = 0;  // 13
    std::int16_t ChangeDateYear = 0;      // 15: start of the change period
    std::int16_t ChangeDateMonthDay = 0;  // 17
    std::int16_t OwnChangesCount = 0;     // 19
    std::int16_t AnyChangesCount = 0;     // 21

    bool operator==(const NameDatasetHeader&) const = default;
};

// The header of the address ("A") and misc ("M") datasets.
struct DatasetHeader {
    char Tag = ' ';                       // offset 0
    std::int16_t Version = 0;             // 1: low byte the address format; bit 8 change mark
    RecordNumber HighestRecord = 0;       // 3
    FamilyFileStamp Stamp;                // 5, 7, 9: copy of the name dataset's
    std::int16_t LastUpdateYear = 0;      // 11
    std::int16_t LastUpdateMonthDay = 0;  // 13
    RecordNumber FreeChainHead = 0;       // 15
    std::int16_t FreeCount = 0;           // 17

    bool operator==(const DatasetHeader&) const = default;
};

// An empty header with the dataset's tag ('A' or 'M').
inline DatasetHeader EmptyDatasetHeader(char tag) {
    DatasetHeader header;
    header.Tag = tag;
    return header;
}

std::string EncodeNameHeader(const NameDatasetHeader& header);
// The same kNameHeaderSize bytes written at a place in a buffer that has room for them.
void PutNameHeader(const NameDatasetHeader& header, char* at);
// Reads the first kNameHeaderSize bytes; RunTimeError 62 when there are fewer.
NameDatasetHeader DecodeNameHeader(std::string_view bytes);
std::string EncodeDatasetHeader(const DatasetHeader& header);
// The same kDatasetHeaderSize bytes written at a place in a buffer that has room for them.
void PutDatasetHeader(const DatasetHeader& header, char* at);
DatasetHeader DecodeDatasetHeader(std::string_view bytes);

}  // namespace jqv
