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

// A configuration as the configuration window edits it: the record and the five lines.
struct ConfigurationCopy {
    ConfigRecord Record;
    AddressLines Lines{};
};

// The configuration window's reader of name + ".CFG": a file whose editor field starts with a zero
// byte is "INVALID" on the defaults; any other keeps its record (a foreign tag and version too,
// the tag taking the name when it is "JQVCONFG" version 1) and its lines. A missing or
// unreadable file is "NOTFOUND" on the defaults. Reserved 1 is never 0 and reserved 2 is 1.
ConfigurationCopy ReadConfigurationFile(std::string_view name);

// The name the window saves a copy under: the trimmed name, or "JQVCONFG" for "INVALID",
// "NOTFOUND" and any name that start-up could not take (not a plain file name).
std::string ConfigurationSaveName(const ConfigRecord& record);

// Writes the copy as name + ".CFG" in the current directory, in place of any old file, which
// stays as it was when the write fails: the record tagged "JQVCONFG" version 1, then the lines.
// Throws RunTimeError when it cannot.
void WriteConfigurationCopy(std::string_view name, const ConfigurationCopy& copy);

// Reads name + ".CFG" from the current directory into Configuration and UserAddressLines.
// ConfigTag tells the outcome: the name (fitted to 8) when the file was read, "INVALID" for a
// foreign file or another version, "NOTFOUND" for a missing or unreadable one; the last two run
// on the built-in defaults. Nothing is shown; all files are closed.
void LoadConfigurationFile(std::string_view name);

}  // namespace jqv
