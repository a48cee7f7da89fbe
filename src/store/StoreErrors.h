#pragma once
// The reports of a family file that cannot be read or written as its headers and links say.
//
// During a program's run (ProgramRunScope) every read error and every linked record number out
// of range is damage of the file: its message shows once for the run, every one is counted in
// RunResult.DamagedReads, and the run does not pass for a clean one. Outside a run (an editor
// at work) each shows its message every time and counts nothing.

#include <cstdint>
#include <string_view>

#include "platform/RunTimeError.h"

namespace jqv {

// A run-time error while reading or writing a record of dataset slot 1-3: XXXXM055 with the
// error's text, number and line and the dataset's path in [FILENAME].
void ReportRecordError(int slot, const RunTimeError& error);

// A record number of dataset slot 1-3 beyond the dataset: the message code (XXXXM050,
// XXXXM052, XXXXM054) with the number in [MVAR]. A number read from a link of the file is
// damage; one that a user typed (TypedRecordNumber) is not.
void ReportRecordOutOfRange(int slot, std::string_view code, std::int32_t recordNumber);

// While it lives, the record numbers read are ones a user typed: out of range, each shows its
// message every time and counts no damage.
class TypedRecordNumber {
public:
    TypedRecordNumber();
    ~TypedRecordNumber();
    TypedRecordNumber(const TypedRecordNumber&) = delete;
    TypedRecordNumber& operator=(const TypedRecordNumber&) = delete;
};

// A chain of dataset slot 1-3 that loops or names a record that cannot hold a link: XXXXM057
// with the record number in [MVAR]; LastStatus 0.
void ReportDamagedChain(int slot, std::int32_t recordNumber);

// An index file of the family file that its own size, its key words or the family file
// contradicts: XXXXM076, with the index file's path already in [FILENAME]. In a program's run
// it shows once and is counted in RunResult.DamagedIndexFiles; outside a run it shows every time.
void ReportDamagedIndexFile();

// A dataset of slot 1-3 that holds more records than its header counted: XXXXM075 with the
// records held in [NVAR1], the header's count in [NVAR2] and the dataset's path in [FILENAME].
// In a program's run it shows once, also for a quiet open, and is counted in
// RunResult.DamagedHeaders; outside a run it shows unless quiet.
void ReportMiscountedHeader(int slot, std::int32_t held, std::int32_t counted, bool quiet);

// An index file made before the last change of its family file, whose order no longer agrees
// with it: XXXXM077, with the index file's path already in [FILENAME]. A notice, no damage: in a
// program's run it shows once, also for a quiet open; outside a run it shows unless quiet.
void ReportOutdatedIndexFile(bool quiet);

// True for the codes of the messages by which the store reports damage of the family file and
// its index file (the read errors above, XXXXM057, XXXXM075 and XXXXM076): the user acknowledges
// them; they ask for no choice.
bool IsFamilyFileDamageMessage(std::string_view code);

// True for the messages of the store that the user only acknowledges: the damage messages and
// the notice of an outdated index file (XXXXM077).
bool IsAcknowledgedStoreMessage(std::string_view code);

}  // namespace jqv
