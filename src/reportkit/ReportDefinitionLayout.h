#pragma once
// Layout of the report definition file (RPTS.RDF behind a three-letter prefix): the header, the
// program directory of 10-byte entries, the table blocks, the common texts, labels and options,
// and the 86-byte report records, each followed by its options, heading lines, texts and labels.
// Little-endian signed 16-bit numbers, blank-padded texts, 1-based positions.
//
// The items of a definition are kept in the forms the stores hold them:
//   option        4-character code, then the value as a two-character number (6 bytes)
//   heading line  group, selector and mode characters, then the text (the length byte dropped)
//   text          8-character name, length byte, then the text
//   label         5-character key, width byte, lengths of A, L and H, then the three texts

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"
#include "reportkit/ReportState.h"

namespace jqv {

constexpr std::size_t kRdfHeaderSize = 24;
constexpr std::size_t kRdfHeaderSizeV0 = 22;
constexpr std::size_t kRdfProgramEntrySize = 10;
constexpr std::size_t kRdfTableBlockHeadSize = 12;
constexpr std::size_t kReportRecordSize = 86;
constexpr std::size_t kRdfOptionSize = 6;
constexpr std::size_t kHeadingLineHeadSize = 4;
constexpr std::size_t kReportTextHeadSize = 9;
constexpr std::size_t kFieldLabelHeadSize = 9;
constexpr std::string_view kRdfTag = "RDF";
// The version this program writes; 0 is read too, later ones only after a question.
constexpr std::uint8_t kRdfVersion = 1;
// Record positions are 16-bit: every record must begin within the first 32767 bytes.
constexpr std::int64_t kMaxRdfRecordPosition = 32767;

struct RdfProgramEntry {
    std::string Code;  // 4 characters
    std::int16_t ChangeCounter = 0;
    std::int16_t Reserved = 0;
    std::int16_t Position = 0;  // below 1: no record
};

struct RdfTableBlock {
    std::string Name;  // 8 characters: "MONTHS  ", "GENDER  ", "RELATION", "REFERENC", ...
    std::int16_t Reserved = 0;
    std::vector<std::string> Entries;
};

enum class RdfItemKind { Option, HeadingLine, Text, Label };

// The header's size for a version: 22 bytes for version 0, 24 for every other.
std::size_t RdfHeaderSize(std::uint8_t version);

// Decoders throw RunTimeError 62 when the bytes end before the record does.
RdfHeader DecodeRdfHeader(std::string_view bytes);
std::string EncodeRdfHeader(const RdfHeader& header);
RdfProgramEntry DecodeRdfProgramEntry(ByteReader& in);
void EncodeRdfProgramEntry(const RdfProgramEntry& entry, ByteWriter& out);
ReportRecord DecodeReportRecord(ByteReader& in);
std::string EncodeReportRecord(const ReportRecord& record);

// A table block; a count of 0 or less has no entries. Throws 62 when the count is more than the
// bytes left could hold.
RdfTableBlock DecodeRdfTableBlock(ByteReader& in);
// Throws RunTimeError 6 when there are more than 32767 entries or an entry is longer than 255.
void EncodeRdfTableBlock(const RdfTableBlock& block, ByteWriter& out);

// The file's bytes of one item of the kind, at the reader's position; throws RunTimeError 62
// when they are not all there.
std::string_view NextRdfItem(ByteReader& in, RdfItemKind kind);
// The stored form of an item's file bytes (NextRdfItem).
std::string StoredRdfItem(RdfItemKind kind, std::string_view item);

// count items of one kind where they lie in the file, checked as DecodeRdfItems checks them;
// the reader moves past them. The bytes stay the reader's.
struct RdfItemRun {
    RdfItemKind Kind = RdfItemKind::Option;
    std::string_view Bytes;
    std::int16_t Count = 0;
};
RdfItemRun SkipRdfItems(ByteReader& in, RdfItemKind kind, std::int16_t count);

// count items of one kind in the stored forms. A negative count, or more items than the bytes
// left could hold, throws RunTimeError 62 before anything is read.
std::vector<std::string> DecodeRdfItems(ByteReader& in, RdfItemKind kind, std::int16_t count);
// Throws RunTimeError 6 when an item cannot be stored (a text longer than 255 bytes, label
// lengths that do not add up).
void EncodeRdfItem(RdfItemKind kind, std::string_view stored, ByteWriter& out);

// The stored forms of items.
std::string MakeRdfOption(std::string_view code, std::int16_t value);
std::string MakeHeadingLine(char group, char selector, char mode, std::string_view text);
std::string MakeReportText(std::string_view name, std::string_view text);
std::string MakeFieldLabel(std::string_view key, std::uint8_t width, std::string_view a,
                           std::string_view l, std::string_view h);

struct FieldLabelParts {
    std::string Key;  // 5 characters
    std::uint8_t Width = 0;
    std::string A, L, H;
};
// The parts of a stored label; texts that the lengths do not reach stay short.
FieldLabelParts SplitFieldLabel(std::string_view stored);
// The name and the text of a stored text.
std::string ReportTextName(std::string_view stored);
std::string ReportTextBody(std::string_view stored);

// A placeholder record for a setup the file does not define.
ReportRecord PlaceholderReportRecord(std::string_view code);

// The first byte after the header and the program directory: no record may begin before it.
std::int64_t RdfDirectoryEnd(const RdfHeader& header);
// Throws RunTimeError 63 unless a record at this 1-based position lies after the directory and
// wholly inside a file of fileSize bytes.
void CheckRdfRecordPosition(std::int64_t position, const RdfHeader& header, std::int64_t fileSize);

// A whole file, for the definition compiler and its dump.
struct RdfReport {
    RdfProgramEntry Entry;
    bool HasRecord = false;
    ReportRecord Record;
    std::vector<std::string> Options, HeadingLines, Texts, Labels;
};

struct ReportDefinitionContents {
    RdfHeader Header;  // the tag, the version and the reserved word; the counts are derived
    std::vector<RdfTableBlock> Blocks;
    std::vector<std::string> CommonTexts, CommonLabels, CommonOptions;
    std::vector<RdfReport> Reports;  // in directory order
};

// Lays out a file: the header counts, the records' item counts and the positions come from the
// contents. A report without a record keeps its entry's position. Throws RunTimeError 6 when a
// count does not fit 16 bits, a record would begin past byte 32767, an item cannot be stored, or
// a version-0 file is given common options.
std::string BuildReportDefinitionFile(const ReportDefinitionContents& contents);

// Reads a whole file, checking every count and position (RunTimeError 62 or 63). The tag is not
// judged here; a version above 1 is read with the version-1 layout.
ReportDefinitionContents ParseReportDefinitionFile(std::string_view bytes);

}  // namespace jqv
