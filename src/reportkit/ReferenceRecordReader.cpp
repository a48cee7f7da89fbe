/*
 * A cursor over the open reference file: its position stays in ReportIndex() between calls, and
 * the record read is left in References(). RecordOffset tells where reading continues and
 * CurrentReportEntry.End where the current report stops; comparing the two decides between an
 * entry and the next report header. Both must be set, as RewindReferenceRecords does for a
 * readable file, before stepping on.
 */
#include "reportkit/ReferenceRecordReader.h"

#include "core/SharedState.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReferenceFileReader.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportIndexState.h"

namespace jqv {

namespace {

constexpr auto kFirstReportOffset = static_cast<std::int32_t>(kReferenceFileHeaderSize);

// The report header at offset becomes the current report; kind 1, or 9 when it cannot be read.
std::int16_t LoadReport(std::int32_t offset) {
    ReferenceReportAt report;
    // Returning before any assignment leaves the former report and position in place.
    if (!ReadReferenceReport(offset, report)) return referencerecord::kEnd;
    References().CurrentReportEntry = report.Header;
    References().ReferenceText = report.Text;
    ReportIndex().CurrentReportOffset = offset;
    ReportIndex().RecordOffset = report.FirstEntry;
    return referencerecord::kReport;
}

// The entry at the reader's offset; kind 2, or 9 when it overruns the current report.
std::int16_t LoadEntry() {
    ReferenceFileState& refs = References();
    ReferenceEntryAt entry;
    if (!ReadReferenceEntry(ReportIndex().RecordOffset, refs.CurrentReportEntry.End, entry))
        return referencerecord::kEnd;
    refs.CurrentReference = entry.Entry;
    refs.ReferenceText = entry.Text;
    const std::int16_t p = entry.Entry.PersonId;
    // Only an empty slot is filled, so during a walk from the start it keeps the person's earliest
    // entry. An id outside the table is still delivered as an entry, just not recorded.
    if (p >= 1 && static_cast<std::size_t>(p) < refs.PersonEntryPositions.size()) {
        std::int32_t& first = refs.PersonEntryPositions[static_cast<std::size_t>(p)];
        if (first == 0) first = entry.Offset;
    }
    ReportIndex().RecordOffset = entry.After;
    return referencerecord::kEntry;
}

}  // namespace

bool RewindReferenceRecords() {
    ReferenceReportAt report;
    const bool read = ReadReferenceReport(kFirstReportOffset, report);
    ReportIndex().CurrentReportOffset = kFirstReportOffset;
    // With no readable report the position goes to the end of data, so a following Next gives 9.
    // On success it is the first entry, not the header, that Next delivers.
    ReportIndex().RecordOffset = read ? report.FirstEntry : References().FileHeader.EndOfData;
    if (read) References().CurrentReportEntry = report.Header;
    return read;
}

void ReadReferenceRecord(ReferenceRead mode, std::int16_t& kind) {
    if (mode == ReferenceRead::First) {
        kind = LoadReport(kFirstReportOffset);
        if (kind != referencerecord::kReport) return;
    }
    if (ReportIndex().RecordOffset >= References().FileHeader.EndOfData) {
        kind = referencerecord::kEnd;
        return;
    }
    // With End at 500 and an entry of 20 bytes at 480, Next reads that entry and moves to 500; the
    // call after it goes on to the header there.
    if (ReportIndex().RecordOffset < References().CurrentReportEntry.End &&
        mode != ReferenceRead::NextReport) {
        kind = LoadEntry();
        return;
    }
    // NextReport inside the last report arrives here with End at the end of data; no header fits
    // there, so the result is 9.
    kind = LoadReport(References().CurrentReportEntry.End);
}

}  // namespace jqv
