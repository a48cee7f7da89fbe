/*
 * Maps stored record numbers to the run's person and family numbers, makes the pointers that carry
 * them and ends the output after a run-time error. A record number is decoded and checked against
 * the file's counts before it indexes a table, so a bad link gives 0 or false. The pointer methods
 * take their number unchecked, so a 0 has to be sorted out before them.
 */
#include "exchange/GedcomExportRun.h"

#include <algorithm>
#include <charconv>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

std::int32_t GedcomExportRun::SequenceOf(RecordNumber id) const {
    const std::int32_t n = DecodeRecordNumber(id);
    // The table's own size is tested too: with a PersonCount of 500 and Sequence still empty, id
    // 12 gives 0.
    if (n < 1 || n > PersonCount || static_cast<std::size_t>(n) >= Sequence.size()) return 0;
    return Sequence[static_cast<std::size_t>(n)];
}

std::int32_t GedcomExportRun::FamilyNumberOf(RecordNumber record) const {
    const std::int32_t n = DecodeRecordNumber(record);
    if (n < 1 || n > MiscCount || static_cast<std::size_t>(n) >= FamilyNumberTable.size()) return 0;
    return FamilyNumberTable[static_cast<std::size_t>(n)];
}

bool GedcomExportRun::ValidMisc(RecordNumber record) const {
    const std::int32_t n = DecodeRecordNumber(record);
    return n >= 1 && n <= MiscCount;
}

bool GedcomExportRun::ValidAddress(RecordNumber record) const {
    const std::int32_t n = DecodeRecordNumber(record);
    return n >= 1 && n <= AddressCount;
}

namespace {

// The head ("@" and the prefix), the number and "@": a pointer is short enough to be made in
// place.
GedcomShortText Pointer(const GedcomShortText& head, std::int32_t number) {
    GedcomShortText pointer = head;
    pointer.AppendNumber(number).Append('@');
    return pointer;
}

}  // namespace

GedcomShortText GedcomExportRun::PersonPointer(std::int32_t sequence) const {
    return Pointer(PersonPointerHead, sequence);
}

GedcomShortText GedcomExportRun::FamilyPointer(std::int32_t number) const {
    return Pointer(FamilyPointerHead, number);
}

void ReportGedcomOutputError(GedcomExportRun& run, const RunTimeError& error) {
    SharedState& s = state();
    ShowGedcomTotals();
    ShowErrorMessage("GDCMM017", error.Number(), error.Line());
    // Set after the message, so that an answer given there does not replace the Esc.
    s.LastStatus = 0;
    s.AnswerKey = kEscKey;
    s.AnswerText = "\x1b";
    run.OutputFailed = true;
}

bool GedcomOwnDialect() {
    const std::int16_t d = Gedcom().GedcomDialect;
    return d == 4 || d == 5;
}

// A dialect number other than 4 and 5, even 0, counts as standard.
bool GedcomStandardDialect() {
    return !GedcomOwnDialect();
}

}  // namespace jqv
