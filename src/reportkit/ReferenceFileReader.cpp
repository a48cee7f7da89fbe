/*
 * Fetches reports and entries from the open channel, one bounded piece per record, and leaves the
 * parsing to ReadReportAt and ReadEntryAt. The end of data in References().FileHeader limits the
 * reads, so that header must be loaded before any call here. Two walks rest on the single reads:
 * one in file order within a report, one along a person's chain across reports.
 */
#include "reportkit/ReferenceFileReader.h"

#include <algorithm>
#include <string>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"

namespace jqv {

namespace {

constexpr std::int64_t kTextRoom = 256;  // a length byte and at most 255 characters

// The bytes from offset on, as many as a record with its text needs, within the end of data.
std::string BytesAt(std::int64_t offset, std::int64_t size, std::int64_t limit) {
    // The text's length is unknown until its length byte is read, so its largest size is fetched
    // along with the record. An entry at 1000 asks for 20 + 256 = 276 bytes, or for 50 when the
    // limit is 1050.
    const std::int64_t count = std::min(size + kTextRoom, limit - offset);
    if (offset < 0 || count <= 0) return {};
    try {
        // Channel positions count from 1, file offsets from 0.
        return ReadBytes(kReferenceFileChannel, offset + 1, static_cast<std::size_t>(count));
    } catch (const RunTimeError&) {
        // An empty piece fails the slice check in the parser, so a failed read gives false just as
        // an overrun does.
        return {};
    }
}

std::int64_t EndOfData() {
    return References().FileHeader.EndOfData;
}

}  // namespace

bool ReadReferenceReport(std::int32_t offset, ReferenceReportAt& report) {
    const std::string bytes = BytesAt(offset, kReferenceReportHeaderSize, EndOfData());
    // The piece's Base is its own offset, so the parser can go on using file offsets.
    return ReadReportAt({bytes, offset}, offset, EndOfData(), report);
}

bool ReadReferenceEntry(std::int32_t offset, std::int32_t limit, ReferenceEntryAt& entry) {
    const std::int64_t end = std::min<std::int64_t>(limit, EndOfData());
    const std::string bytes = BytesAt(offset, kReferenceEntrySize, end);
    return ReadEntryAt({bytes, offset}, offset, end, entry);
}

std::vector<ReferenceEntryAt> ReadReportEntries(const ReferenceReportAt& report) {
    std::vector<ReferenceEntryAt> entries;
    for (std::int32_t at = report.FirstEntry; at < report.Header.End;) {
        ReferenceEntryAt entry;
        // An unreadable entry ends the list but keeps the entries before it.
        if (!ReadReferenceEntry(at, report.Header.End, entry)) break;
        entries.push_back(entry);
        at = entry.After;
    }
    return entries;
}

std::vector<ReferenceEntryAt> ReadPersonReferences(std::int16_t personId) {
    const std::vector<std::int32_t>& positions = References().PersonEntryPositions;
    std::vector<ReferenceEntryAt> entries;
    // Ids index the table directly and slot 0 is not a person, so an id of 0 or one beyond the
    // table gives an empty list.
    if (personId < 1 || static_cast<std::size_t>(personId) >= positions.size()) return entries;
    for (std::int32_t at = positions[static_cast<std::size_t>(personId)]; at != 0;) {
        ReferenceEntryAt entry;
        // The limit is the end of data, not a report's end, because the chain runs on into later
        // reports.
        if (!ReadReferenceEntry(at, static_cast<std::int32_t>(EndOfData()), entry)) break;
        entries.push_back(entry);
        at = NextInChain(entry, EndOfData());
    }
    return entries;
}

}  // namespace jqv
