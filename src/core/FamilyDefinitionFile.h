#pragma once
// The layout of the family definition file (.FDF): a 14-byte header, F + E file entries of 21
// bytes, then S setups of 150 bytes (146 in version 0), each followed by F file names of 12
// characters. Little-endian 16-bit integers, blank-padded texts, no gaps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FamilySetupState.h"

namespace jqv {

constexpr std::size_t kFdfHeaderSize = 14;
constexpr std::size_t kFdfFileEntrySize = 21;
constexpr std::size_t kFamilySetupSize = 150;
constexpr std::size_t kFamilySetupSizeV0 = 146;
constexpr std::size_t kSetupFolderPathWidth = 25;
constexpr std::size_t kSetupNameWidth = 8;
constexpr std::size_t kSetupDescriptionWidth = 30;
constexpr std::string_view kFdfTag = "FDF";
// The version this program writes; 0 is read too, 2 and above are refused.
constexpr std::uint8_t kFdfVersion = 1;
// The most file names a setup can carry: slots 1 to 14 of the file-name table.
constexpr int kMaxFilesPerSetup = kFileNameSlots - 1;

// Each decoder throws RunTimeError 62 when the bytes end before the record does.
FdfHeader DecodeFdfHeader(std::string_view bytes);
std::string EncodeFdfHeader(const FdfHeader& header);
FdfFileEntry DecodeFdfFileEntry(std::string_view bytes);
std::string EncodeFdfFileEntry(const FdfFileEntry& entry);
// version 0 reads 146 bytes, with base person id and relative count 0.
FamilySetup DecodeFamilySetup(std::string_view bytes, std::uint8_t version);
std::string EncodeFamilySetup(const FamilySetup& setup, std::uint8_t version);

// The size of one setup with its file names.
std::size_t FdfSetupStride(std::uint8_t version, std::int16_t filesPerSetup);

// Checks the header's counts: throws RunTimeError 9 when F is outside 0 to 14 or E or S is
// negative. Returns the length of the file those counts describe.
std::int64_t FdfContentLength(const FdfHeader& header);

// A whole file.
struct FamilyDefinitionContents {
    FdfHeader Header;
    std::vector<FdfFileEntry> FileEntries;  // F + E
    std::vector<FamilySetup> Setups;        // S
    // F names per setup, as stored (12 characters each).
    std::vector<std::vector<std::string>> SetupFileNames;
};

// Reads a file: the header's counts are checked (FdfContentLength) and every record must lie
// inside the bytes (RunTimeError 62). The tag and version are not judged here.
FamilyDefinitionContents ParseFamilyDefinitionFile(std::string_view bytes);

// Lays out a file as the program writes it. The header's tag, version, F, E, default setup are
// taken as given; the setup count and the file size (capped at 32767) come from the contents.
// Throws RunTimeError 9 when the counts of file entries or names do not agree with F and E, and
// 6 when a count does not fit 16 bits.
std::string BuildFamilyDefinitionFile(const FamilyDefinitionContents& contents);

}  // namespace jqv
