#pragma once
// Reading the reports and entries of a report reference file from its bytes, every count,
// offset and length checked against the end of data: a report or entry that overruns makes the
// file invalid.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "reportkit/ReferenceFileLayout.h"

namespace jqv {

// Bytes of the file from offset Base on (the whole file when Base is 0).
struct ReferenceBytes {
    std::string_view Bytes;
    std::int64_t Base = 0;
};

struct ReferenceReportAt {
    std::int32_t Offset = 0;
    ReferenceReportHeader Header;
    std::string Text;             // the title text after the header, when flag 128 is set
    std::int32_t FirstEntry = 0;  // the offset of the report's first entry
};

struct ReferenceEntryAt {
    std::int32_t Offset = 0;
    ReferenceEntry Entry;
    std::string Text;        // when the kind has 0x400
    std::int32_t After = 0;  // the offset after the entry and its text
};

// The report header at offset with its text; false unless it lies wholly before endOfData and
// its end lies after its first entry's offset and not past endOfData.
bool ReadReportAt(const ReferenceBytes& file, std::int64_t offset, std::int64_t endOfData,
                  ReferenceReportAt& report);
// The entry at offset with its text; false unless it lies wholly before end.
bool ReadEntryAt(const ReferenceBytes& file, std::int64_t offset, std::int64_t end,
                 ReferenceEntryAt& entry);

// Walks every report from offset 26 to the end of data and every entry of each; false when the
// end of data lies outside 26 to the file's size, a report or entry overruns, or the number of
// reports differs from the header's count. The whole file is in bytes.
bool ScanReferenceFile(std::string_view bytes, const ReferenceFileHeader& header,
                       const std::function<void(const ReferenceReportAt&)>& onReport,
                       const std::function<void(const ReferenceEntryAt&)>& onEntry);

// The offset of the entry after one in a person's chain, 0 at the end: a next offset must lie
// after the entry and leave room for an entry before endOfData, or the chain ends.
std::int32_t NextInChain(const ReferenceEntryAt& entry, std::int64_t endOfData);

}  // namespace jqv
