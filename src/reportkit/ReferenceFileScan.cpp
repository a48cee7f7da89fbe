/*
 * Parses reports and entries out of a buffer that holds the whole file or a piece of it, with
 * every position given as a file offset. Slice maps those offsets into the buffer and refuses what
 * it does not hold; the record readers decode what it returns, and ScanReferenceFile strings them
 * together from the first report to the end of data. Offsets are worked out in 64 bits and
 * narrowed only once they are known to lie within the caller's limit, so a large value cannot wrap
 * past a check.
 */
#include "reportkit/ReferenceFileScan.h"

namespace jqv {

namespace {

// The bytes from offset to limit (file offsets), or false when the buffer does not hold them.
bool Slice(const ReferenceBytes& file, std::int64_t offset, std::int64_t limit,
           std::string_view& out) {
    const std::int64_t size = static_cast<std::int64_t>(file.Bytes.size());
    // With Base 1000 and 120 bytes held, 1000 to 1020 becomes positions 0 to 20, while 1110 to
    // 1130 is refused because 130 exceeds 120. An offset before Base must fail here, as the
    // subtraction below would turn into a huge unsigned position.
    if (offset < file.Base || limit < offset || limit - file.Base > size) return false;
    out = file.Bytes.substr(static_cast<std::size_t>(offset - file.Base),
                            static_cast<std::size_t>(limit - offset));
    return true;
}

// A length byte and its text at offset, before limit.
bool ReadText(const ReferenceBytes& file, std::int64_t offset, std::int64_t limit,
              std::string& text, std::int64_t& after) {
    std::string_view length;
    if (offset >= limit || !Slice(file, offset, offset + 1, length)) return false;
    // Read as unsigned, or a length of 128 and up could come out negative where char is signed.
    const std::int64_t n = static_cast<unsigned char>(length[0]);
    std::string_view body;
    // The text may end exactly at limit. A length byte of 5 at offset 1020 puts the body at 1021
    // to 1025 and after at 1026.
    if (offset + 1 + n > limit || !Slice(file, offset + 1, offset + 1 + n, body)) return false;
    text = std::string(body);
    after = offset + 1 + n;
    return true;
}

}  // namespace

bool ReadReportAt(const ReferenceBytes& file, std::int64_t offset, std::int64_t endOfData,
                  ReferenceReportAt& report) {
    const std::int64_t headerEnd = offset + static_cast<std::int64_t>(kReferenceReportHeaderSize);
    std::string_view bytes;
    if (offset < static_cast<std::int64_t>(kReferenceFileHeaderSize) || headerEnd > endOfData ||
        !Slice(file, offset, headerEnd, bytes))
        return false;
    // Clears what an earlier read left, such as a title text this report may lack. A failure from
    // here on leaves the report partly filled, so its contents count only when the result is true.
    report = ReferenceReportAt{};
    report.Offset = static_cast<std::int32_t>(offset);
    report.Header = DecodeReferenceReportHeader(bytes);
    // Entries start right after the header unless a title comes between: a report at 26 has its
    // first entry at 126, or at 137 with a title of 10 characters.
    std::int64_t first = headerEnd;
    if ((report.Header.Flags & kReferenceTitleFollows) != 0 &&
        !ReadText(file, headerEnd, endOfData, report.Text, first))
        return false;
    // End comes from the file and steers the callers' loops, so it is checked before they use it.
    // An End equal to first is accepted and means a report with no entries.
    if (report.Header.End < first || report.Header.End > endOfData) return false;
    report.FirstEntry = static_cast<std::int32_t>(first);
    return true;
}

bool ReadEntryAt(const ReferenceBytes& file, std::int64_t offset, std::int64_t end,
                 ReferenceEntryAt& entry) {
    const std::int64_t entryEnd = offset + static_cast<std::int64_t>(kReferenceEntrySize);
    std::string_view bytes;
    if (entryEnd > end || !Slice(file, offset, entryEnd, bytes)) return false;
    entry = ReferenceEntryAt{};
    entry.Offset = static_cast<std::int32_t>(offset);
    entry.Entry = DecodeReferenceEntry(bytes);
    std::int64_t after = entryEnd;
    // The text must also end by the caller's limit, so inside a report it cannot reach into the
    // next report's header.
    if ((entry.Entry.Kind & kReferenceTextFollows) != 0 &&
        !ReadText(file, entryEnd, end, entry.Text, after))
        return false;
    entry.After = static_cast<std::int32_t>(after);
    return true;
}

bool ScanReferenceFile(std::string_view bytes, const ReferenceFileHeader& header,
                       const std::function<void(const ReferenceReportAt&)>& onReport,
                       const std::function<void(const ReferenceEntryAt&)>& onEntry) {
    const ReferenceBytes file{bytes, 0};
    const std::int64_t endOfData = header.EndOfData;
    // Bytes beyond the end of data are tolerated and not looked at. A file of just the header,
    // with an end of data of 26, passes when its report count is 0.
    if (endOfData < static_cast<std::int64_t>(kReferenceFileHeaderSize) ||
        endOfData > static_cast<std::int64_t>(bytes.size()))
        return false;
    int reports = 0;
    std::int64_t offset = static_cast<std::int64_t>(kReferenceFileHeaderSize);
    while (offset < endOfData) {
        ReferenceReportAt report;
        if (!ReadReportAt(file, offset, endOfData, report)) return false;
        // The callbacks run while the walk is still going, so a false result can follow many
        // calls; what they gathered must then be discarded.
        if (onReport) onReport(report);
        for (std::int64_t at = report.FirstEntry; at < report.Header.End;) {
            ReferenceEntryAt entry;
            // Since no entry may pass End, the loop stops exactly on it. A remainder too short for
            // an entry, under 20 bytes, makes the file invalid.
            if (!ReadEntryAt(file, at, report.Header.End, entry)) return false;
            if (onEntry) onEntry(entry);
            at = entry.After;
        }
        ++reports;
        offset = report.Header.End;
        // A report holds at least its header, so the walk always moves on.
    }
    return reports == header.ReportCount;
}

std::int32_t NextInChain(const ReferenceEntryAt& entry, std::int64_t endOfData) {
    const std::int64_t next = entry.Entry.Next;
    // A stored 0 also lands here, being below After. Requiring forward steps keeps a damaged chain
    // from looping: with After at 146 and the end of data at 500, offsets 146 to 480 are followed
    // and others end the chain.
    if (next < entry.After || next + static_cast<std::int64_t>(kReferenceEntrySize) > endOfData)
        return 0;
    return static_cast<std::int32_t>(next);
}

}  // namespace jqv
