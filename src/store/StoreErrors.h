#pragma once
// The reports of a family file that cannot be read or written as its headers and links say.

#include <cstdint>

#include "platform/RunTimeError.h"

namespace jqv {

// A run-time error while reading or writing a record of dataset slot 1-3: XXXXM055 with the
// error's text, number and line and the dataset's path in [FILENAME].
// After ReportRecordErrorsOnce only the first such error shows its message while the family
// file stays open; every one counts as a skipped record for the run's result.
void ReportRecordError(int slot, const RunTimeError& error);

// For a report that reads every person: a damaged dataset shows its read error once, not once
// per record that cannot be read. Lasts until the family file is opened again.
void ReportRecordErrorsOnce();

// A chain of dataset slot 1-3 that loops or names a record that cannot hold a link: XXXXM057
// with the record number in [MVAR]; LastStatus 0.
void ReportDamagedChain(int slot, std::int32_t recordNumber);

}  // namespace jqv
