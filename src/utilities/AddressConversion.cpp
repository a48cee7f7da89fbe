/*
 * Rewrites a short address dataset as a long one and swaps the two files by renaming. The command
 * first opens the datasets to learn the format and asks for a yes, then reads the live file whole,
 * widens it in memory, has the writer put it in a temporary file and only then touches the live
 * name. Failures travel as RunTimeError to ConvertDataset, which puts the names back and drops the
 * temporary file. The outcome is left in LastStatus.
 */
#include "utilities/AddressConversion.h"

#include <algorithm>
#include <cstring>

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "store/AddressRecords.h"
#include "store/DatasetHeaders.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::string_view kOldExtension = ".OAF";
constexpr std::string_view kTemporaryExtension = ".AD$";
constexpr std::string_view kRenamedText = "Old Address File has been renamed: [FILENAME]...";
constexpr std::size_t kVersionLowByte = 1;
constexpr char kLongMark = 1;
constexpr int kConversionLine = 6;

// The short body's byte offsets and widths, and the long body's texts in their order.
constexpr std::size_t kLinesAt = 6;  // line 1 and line 2, 30 each
constexpr std::size_t kLinesWidth = 60;
constexpr std::size_t kCityAt = 66;
constexpr std::size_t kCityWidth = 15;
constexpr std::size_t kStateAt = 81;
constexpr std::size_t kStateWidth = 4;
constexpr std::size_t kZipAt = 85;
constexpr std::size_t kZipWidth = 5;
constexpr std::size_t kShortBodySize = kZipAt + kZipWidth;
constexpr std::size_t kPhoneWidth = 14;
// Offsets in the long body add up field by field: city at 74, state at 94, zip at 106, and the
// 16-byte country ends it at 134.
constexpr std::size_t kLongCityAt = kPhoneWidth + kLinesWidth;
constexpr std::size_t kLongStateAt = kLongCityAt + 20;
constexpr std::size_t kLongZipAt = kLongStateAt + 12;
constexpr std::size_t kLongBodySize = kLongZipAt + 12 + 16;

// Writes the stored 16-bit number at body[at], read unsigned, with leading zeros to width
// digits; returns the end.
char* PutZeroPadded(char* to, std::string_view body, std::size_t at, std::size_t width) {
    // The low byte comes first. Both go through unsigned char, since a signed byte above 127 would
    // spread its sign into the whole number.
    unsigned value = static_cast<unsigned char>(body[at]) |
                     static_cast<unsigned>(static_cast<unsigned char>(body[at + 1])) << 8;
    char digits[5];
    std::size_t count = 0;
    // Digits come out last first, so they are written back in reverse below; testing at the end
    // gives 0 its one digit.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // The width is a minimum: 7 at width 3 gives 007, while 12345 keeps all five digits.
    for (std::size_t i = count; i < width; ++i)
        *to++ = '0';
    while (count > 0)
        *to++ = digits[--count];
    return to;
}

// Appends the long body for a short one, field by field: the phone as "AAA-EEE-NNNN" (cut or
// blank-padded to its width), the two lines, then city, state and zip blank-padded to 20, 12
// and 12, and a blank country.
void AppendWidened(std::string& out, std::string_view body) {
    // Room for the worst case: three numbers of five digits and two dashes are 17 characters.
    char phone[17];
    char* end = PutZeroPadded(phone, body, 0, 3);
    *end++ = '-';
    end = PutZeroPadded(end, body, 2, 3);
    *end++ = '-';
    end = PutZeroPadded(end, body, 4, 4);
    const std::size_t phoneLength = std::min(static_cast<std::size_t>(end - phone), kPhoneWidth);

    const std::size_t start = out.size();
    // Filling with blanks first pads every field narrower than its long place and leaves the
    // country blank, so the copies below need no padding.
    out.append(kLongBodySize, ' ');
    char* to = out.data() + start;
    std::memcpy(to, phone, phoneLength);
    std::memcpy(to + kPhoneWidth, body.data() + kLinesAt, kLinesWidth);
    std::memcpy(to + kLongCityAt, body.data() + kCityAt, kCityWidth);
    std::memcpy(to + kLongStateAt, body.data() + kStateAt, kStateWidth);
    std::memcpy(to + kLongZipAt, body.data() + kZipAt, kZipWidth);
}

// A failed write leaves the channel open; the handler in ConvertDataset closes it through
// DropTemporary.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
    OpenChannel(kAddressChannel, path, OpenMode::BinaryNew);
    WriteBytes(kAddressChannel, 1, bytes);
    CloseChannel(kAddressChannel);
}

std::string ReadWholeFile(const std::string& path) {
    OpenChannel(kAddressChannel, path, OpenMode::BinaryRead);
    const std::int64_t length = ChannelLength(kAddressChannel);
    std::string bytes = ReadBytes(kAddressChannel, 1, static_cast<std::size_t>(length));
    CloseChannel(kAddressChannel);
    return bytes;
}

void DeleteIfPresent(const std::string& path) {
    if (FileExists(path)) DeleteFile(path);
}

// After a failure: all files closed, the temporary file gone, errors of that ignored.
void DropTemporary(const std::string& temporary) {
    // Closing comes first because the failed step may still hold the temporary file open.
    CloseAllChannels();
    try {
        DeleteIfPresent(temporary);
    } catch (const RunTimeError&) {
    }
}

// Checks the dataset; true when it is short and the yes key asked for its conversion.
bool ConversionWanted() {
    SharedState& s = state();
    OpenNameDataset(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    OpenAddressDataset(FamilyFileMode::Read);
    if (s.LastStatus != -1) {
        CloseFamilyFile();
        return false;
    }
    // Taken before the close, because the header in memory is authoritative only while the family
    // file is open.
    const std::int16_t version = Store().AddressHeader.Version;
    CloseFamilyFile();
    if ((version & 0xFF) != 0) {
        ShowMessage("GDCMM050");
        return false;
    }
    ShowMessage("GDCMM051");
    return AnsweredYes();
}

// Steps 4 to 7: the temporary file, the renames and the closing message.
bool ConvertDataset(const ConvertedFileWriter& write) {
    SharedState& s = state();

    const std::string live = DatasetPath(2);
    const std::string old = WithFileExtension(live, kOldExtension);
    const std::string temporary = WithFileExtension(live, kTemporaryExtension);
    try {
        ShowMessage("GDCMM053");
        // The size checks throw here, before any file has been written, deleted or renamed.
        const std::string converted = ConvertShortAddressFile(ReadWholeFile(live));
        DeleteIfPresent(temporary);
        write(temporary, converted);
        // The previous old file goes only once the new dataset is completely written, and it must
        // go to free the name for the rename.
        DeleteIfPresent(old);
        RenameFile(live, old);
    } catch (const RunTimeError& e) {
        DropTemporary(temporary);
        s.MessageVars.FILENAME = live;
        ShowErrorMessage("GDCMM052", e.Number(), e.Line() != 0 ? e.Line() : kConversionLine);
        return false;
    }
    s.MessageVars.FILENAME = old;
    ShowMessage(kRenamedText);
    try {
        // At this point no file bears the live name, so Esc has to rename the old one back before
        // the temporary file is dropped.
        if (AnsweredEsc()) {
            RenameFile(old, live);
            DropTemporary(temporary);
            return false;
        }
        RenameFile(temporary, live);
    } catch (const RunTimeError& e) {
        // The old file goes back under the live name.
        try {
            // The live name is missing when the second rename failed; the test keeps a file
            // already standing there from being replaced.
            if (!FileExists(live)) RenameFile(old, live);
        } catch (const RunTimeError&) {
        }
        DropTemporary(temporary);
        s.MessageVars.FILENAME = live;
        ShowErrorMessage("GDCMM052", e.Number(), e.Line() != 0 ? e.Line() : kConversionLine);
        return false;
    }
    ShowMessage("GDCMM054");
    return true;
}

}  // namespace

std::string WithFileExtension(std::string_view path, std::string_view extension) {
    const std::size_t folderEnd = path.find_last_of("\\/:");
    const std::size_t nameStart = folderEnd == std::string_view::npos ? 0 : folderEnd + 1;
    // A dot before the name's start belongs to a folder: in DATA.1\FAMILY the dot is at 4 and the
    // name starts at 7, so the extension is appended.
    const std::size_t dot = path.rfind('.');
    const std::size_t end = dot != std::string_view::npos && dot >= nameStart ? dot : path.size();
    return std::string(path.substr(0, end)) + std::string(extension);
}

std::string ConvertShortAddressFile(std::string_view bytes) {
    if (bytes.size() < kShortAddressRecordSize) throw RunTimeError(err::kInputPastEndOfFile);
    const DatasetHeader header = DecodeDatasetHeader(bytes);
    const std::int32_t records = DecodeRecordNumber(header.HighestRecord);
    // The header fills one record's room, so 10 records need 11 * 108 = 1188 bytes. Bytes beyond
    // that are not carried over.
    const std::size_t needed = (static_cast<std::size_t>(records) + 1) * kShortAddressRecordSize;
    if (bytes.size() < needed) throw RunTimeError(err::kInputPastEndOfFile);

    std::string out;
    out.reserve((static_cast<std::size_t>(records) + 1) * kLongAddressRecordSize);
    std::string head(bytes.substr(0, kDatasetHeaderSize));
    // Only the low byte is set, as the format test looks at nothing else; the version's high byte
    // stays.
    head[kVersionLowByte] = kLongMark;
    out += head;
    // Pads the header to a full long record, so that record n starts at n * 152.
    out.append(kLongAddressRecordSize - kDatasetHeaderSize, '\0');
    static_assert(kShortAddressRecordSize - kAddressPrefixSize >= kShortBodySize);
    static_assert(kLongAddressRecordSize - kAddressPrefixSize == kLongBodySize);
    for (std::int32_t n = 1; n <= records; ++n) {
        const std::string_view record = bytes.substr(
            static_cast<std::size_t>(n) * kShortAddressRecordSize, kShortAddressRecordSize);
        // Records keep their numbers and order, so links stored in the prefixes and elsewhere
        // still name the same records.
        out += record.substr(0, kAddressPrefixSize);
        AppendWidened(out, record.substr(kAddressPrefixSize));
    }
    return out;
}

void ConvertAddressFileToLongFormat() {
    ConvertAddressFileToLongFormat(&WriteWholeFile);
}

void ConvertAddressFileToLongFormat(const ConvertedFileWriter& write) {
    StartProgramContext("JQVGDCM");
    const bool converted = ConversionWanted() && ConvertDataset(write);
    CloseAllChannels();
    // Set last, because opening the datasets also uses LastStatus.
    state().LastStatus = converted ? -1 : 0;
}

}  // namespace jqv
