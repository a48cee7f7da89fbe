/*
 * Turns a record number, or a byte offset with its divisor, into signed 16-bit link form: 40000
 * becomes -25535.
 */
#include "store/RecordNumber.h"

#include <cmath>

#include "core/NumberTexts.h"

namespace jqv {

RecordNumber EncodeRecordNumber(std::int32_t value, std::int16_t divisor) {
    std::int64_t n = value;
    if (divisor > 1) n = std::llrint(static_cast<double>(value) / divisor);
    if (n > kLargestRecordNumber || n < -32767) return 0;
    if (n > 32767) n -= 65535;
    return static_cast<RecordNumber>(n);
}

}  // namespace jqv
