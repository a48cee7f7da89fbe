#pragma once
// The reports of a family file that cannot be read or written as its headers and links say.

#include <cstdint>

#include "platform/RunTimeError.h"

namespace jqv {

// A run-time error while reading or writing a record of dataset slot 1-3: XXXXM055 with the
// error's text, number and line and the dataset's path in [FILENAME].
void ReportRecordError(int slot, const RunTimeError& error);

// A chain of dataset slot 1-3 that loops or names a record that cannot hold a link: XXXXM057
// with the record number in [MVAR]; LastStatus 0.
void ReportDamagedChain(int slot, std::int32_t recordNumber);

}  // namespace jqv
