#pragma once
// Record numbers as every link of the family file stores them: an unsigned number from 0 to
// 65534 in a signed 16-bit field. 1 to 32767 are stored as they are, 32768 to 65534 as the
// number minus 65535 (-32767 to -1); 0 means none, and 65535 cannot be stored.

#include <cstdint>

#include "core/NumberTexts.h"

namespace jqv {

// The stored (signed 16-bit) form of a record number or link.
using RecordNumber = std::int16_t;

constexpr std::int32_t kLargestRecordNumber = 65534;
// The name dataset holds at most this many persons.
constexpr std::int32_t kMaxPersonCount = 32767;

// The stored form of value. With a divisor above 0 the value is first divided by it and rounded
// to the nearest whole number (a byte offset divided back into a record number). Values that
// cannot be stored (65535, above 65535, below -32767) give 0.
RecordNumber EncodeRecordNumber(std::int32_t value, std::int16_t divisor = 0);

// The record number that stored stands for, times multiplier (a record size gives the byte
// offset of the record). Every read of a record asks it.
inline std::int32_t DecodeRecordNumber(RecordNumber stored, std::int16_t multiplier = 1) {
    return RecordNumberOf(stored) * std::int32_t{multiplier};
}

// True when two stored links name the same record.
inline bool SameRecord(RecordNumber a, RecordNumber b) {
    return DecodeRecordNumber(a) == DecodeRecordNumber(b);
}

}  // namespace jqv
