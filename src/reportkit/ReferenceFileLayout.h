#pragma once
// Layout of the report reference file (.REF): a 26-byte file header, then per report a 100-byte
// report header, its optional title text (a length byte and the text) and its 20-byte entries,
// each optionally followed by a text of its own. Little-endian; offsets are 0-based.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/DatasetHeaders.h"

namespace jqv {

constexpr std::size_t kReferenceFileHeaderSize = 26;
constexpr std::size_t kReferenceReportHeaderSize = 100;
constexpr std::size_t kReferenceEntrySize = 20;
constexpr char kReferenceFileTag = 'W';
constexpr std::uint8_t kReferenceFileKind = 4;
constexpr std::uint8_t kReferenceFileComplete = 0;
constexpr std::uint8_t kReferenceFileNew = 255;
constexpr std::uint8_t kReferenceTitleFollows = 128;   // in a report header's flags
constexpr std::int16_t kReferenceTextFollows = 0x400;  // in an entry's kind
constexpr std::int16_t kReferenceKindMask = 0x3ff;
constexpr int kMaxReferenceReports = 255;

struct ReferenceFileHeader {
    char Tag = kReferenceFileTag;
    std::uint8_t Kind = kReferenceFileKind;
    std::uint8_t Status = kReferenceFileNew;
    std::uint8_t ReportCount = 0;
    FamilyFileStamp Stamp;
    std::int16_t CreatedYear = 0;
    std::int16_t CreatedMonthDay = 0;
    std::int16_t PersonCount = 0;     // persons referenced (the reports' new persons)
    std::int32_t ReferenceCount = 0;  // references in the file
    std::int16_t HighestPage = 0;
    std::int32_t EndOfData = static_cast<std::int32_t>(kReferenceFileHeaderSize);

    bool operator==(const ReferenceFileHeader&) const = default;
};

struct ReferenceReportHeader {
    std::uint8_t Flags = 0;  // the definition's reference flags, + 128 when a title text follows
    std::uint8_t Reserved = 0;
    std::string Code = std::string(4, ' ');
    std::string Title = std::string(72, ' ');
    std::int16_t Year = 0;
    std::int16_t MonthDay = 0;
    std::int16_t Time = 0;       // hour * 100 + minute
    std::int16_t FirstPage = 0;  // the first page holding a reference, 0 while none
    std::int16_t LastPage = 0;
    std::int16_t NewPersons = 0;  // persons with no entry in an earlier report
    std::int16_t Persons = 0;     // persons referenced in this report
    std::int32_t References = 0;
    std::int32_t End = 0;  // offset just after the report's last entry

    bool operator==(const ReferenceReportHeader&) const = default;
};

struct ReferenceEntry {
    std::int16_t PersonId = 0;
    std::int16_t Page = 0;
    double Position = 0;     // the page line (or a chart position)
    std::int16_t Kind = 0;   // low 10 bits the kind, + 0x400 when a text follows
    std::uint8_t Code1 = 0;  // set by the collecting program (generations up, ...)
    std::uint8_t Code2 = 0;  // (generations down, ...)
    std::int32_t Next = 0;   // offset of the person's next entry, 0 none

    bool operator==(const ReferenceEntry&) const = default;
};

// Decoders throw RunTimeError 62 when the bytes end before the record does.
ReferenceFileHeader DecodeReferenceFileHeader(std::string_view bytes);
std::string EncodeReferenceFileHeader(const ReferenceFileHeader& header);
ReferenceReportHeader DecodeReferenceReportHeader(std::string_view bytes);
std::string EncodeReferenceReportHeader(const ReferenceReportHeader& header);
ReferenceEntry DecodeReferenceEntry(std::string_view bytes);
std::string EncodeReferenceEntry(const ReferenceEntry& entry);

// The length byte and text that may follow a report header or an entry (cut to 255 bytes).
std::string EncodeReferenceText(std::string_view text);

}  // namespace jqv
