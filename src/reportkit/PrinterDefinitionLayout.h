#pragma once
// Layout of the printer definition file (.PDF): a 10-byte header (tag "PDF", version 1, setup
// count, default setup, file length), then the setups one after another from offset 10, each the
// 128-byte printer setup record followed by a length byte and the print device's name and a
// length byte and the font name. Little-endian signed 16-bit numbers, blank-padded texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"
#include "reportkit/ReportState.h"

namespace jqv {

constexpr std::size_t kPdfHeaderSize = 10;
constexpr std::size_t kPrinterSetupSize = 128;
// The fewest bytes a setup takes: its record and two empty names.
constexpr std::size_t kMinPrinterEntrySize = kPrinterSetupSize + 2;
constexpr std::string_view kPdfTag = "PDF";
constexpr std::uint8_t kPdfVersion = 1;
constexpr std::size_t kPrinterSetupNameWidth = 15;

// Decoders throw RunTimeError 62 when the bytes end before the record does.
PdfHeader DecodePdfHeader(std::string_view bytes);
std::string EncodePdfHeader(const PdfHeader& header);
PrinterSetup DecodePrinterSetup(ByteReader& in);
std::string EncodePrinterSetup(const PrinterSetup& setup);

// A setup with its two names.
struct PrinterSetupEntry {
    PrinterSetup Setup;
    std::string DeviceName;
    std::string FontName;
};

struct PrinterDefinitionContents {
    PdfHeader Header;
    std::vector<PrinterSetupEntry> Setups;
};

// Reads a whole file: a negative setup count, or more setups than the bytes could hold, and
// entries running past the end throw RunTimeError 62. The tag, version, default setup and file
// length are not judged here.
PrinterDefinitionContents ParsePrinterDefinitionFile(std::string_view bytes);

// Lays out a file as the program writes it: tag "PDF", version 1, the setups in the order given,
// the default setup as given and the file's length. Names longer than 255 bytes are cut to 255.
// Throws RunTimeError 6 when the file would pass 32767 bytes, the most its length field holds.
std::string BuildPrinterDefinitionFile(const std::vector<PrinterSetupEntry>& setups,
                                       std::int16_t defaultSetup);

}  // namespace jqv
