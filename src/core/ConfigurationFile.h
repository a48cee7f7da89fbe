#pragma once
// The configuration file (.CFG): a 69-byte ConfigRecord followed by five name-and-address lines,
// each a length byte and that many characters. Read once at start-up into Configuration and
// UserAddressLines.

#include <array>
#include <string>
#include <string_view>

#include "core/SharedState.h"

namespace jqv {

constexpr std::size_t kConfigRecordSize = 69;
constexpr std::size_t kAddressLineCount = 5;
constexpr std::string_view kConfigFileTag = "JQVCONFG";
constexpr std::int16_t kConfigFileVersion = 1;
// The outcomes that ConfigTag shows instead of the configuration's name.
constexpr std::string_view kConfigNotFound = "NOTFOUND";
constexpr std::string_view kConfigInvalid = "INVALID";

// Entries 1 to 5 are the lines; entry 0 is unused.
using AddressLines = std::array<std::string, kAddressLineCount + 1>;

// The record field by field. Decoding throws RunTimeError 62 when fewer than 69 bytes are given;
// encoding fits every text to its width.
ConfigRecord DecodeConfigRecord(std::string_view bytes);
std::string EncodeConfigRecord(const ConfigRecord& record);

// The five counted lines from offset; throws RunTimeError 62 when a line runs past the end.
AddressLines DecodeAddressLines(std::string_view bytes, std::size_t offset);
// Lines longer than 255 characters, the limit of the length byte, are cut.
std::string EncodeAddressLines(const AddressLines& lines);

// A whole file as the program writes it: the record with the tag "JQVCONFG" and version 1 in
// place of what the record holds, then the lines.
std::string BuildConfigurationFile(const ConfigRecord& record, const AddressLines& lines);

// Reads name + ".CFG" from the current directory into Configuration and UserAddressLines.
// ConfigTag tells the outcome: the name (fitted to 8) when the file was read, "INVALID" for a
// foreign file or another version, "NOTFOUND" for a missing or unreadable one; the last two run
// on the built-in defaults. Nothing is shown; all files are closed.
void LoadConfigurationFile(std::string_view name);

}  // namespace jqv
