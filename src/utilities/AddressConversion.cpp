#include "utilities/AddressConversion.h"

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "store/AddressRecords.h"
#include "store/DatasetHeaders.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::string_view kOldExtension = ".OAF";
constexpr std::string_view kTemporaryExtension = ".AD$";
constexpr std::string_view kRenamedText = "Old Address File has been renamed: [FILENAME]...";
constexpr std::size_t kVersionLowByte = 1;
constexpr char kLongMark = 1;
constexpr int kConversionLine = 6;

std::string Phone(const ShortAddressBody& body) {
    return FormatUnsignedZeroPadded(body.PhoneAreaCode, 3) + "-" +
           FormatUnsignedZeroPadded(body.PhoneExchange, 3) + "-" +
           FormatUnsignedZeroPadded(body.PhoneLine, 4);
}

LongAddressBody Widened(const ShortAddressBody& body) {
    LongAddressBody wide;
    wide.Telephone = Fit(Phone(body), wide.Telephone.size());
    wide.AddressLine1 = Fit(body.AddressLine1, wide.AddressLine1.size());
    wide.AddressLine2 = Fit(body.AddressLine2, wide.AddressLine2.size());
    wide.City = Fit(body.City, wide.City.size());
    wide.State = Fit(body.State, wide.State.size());
    wide.PostalCode = Fit(body.Zip, wide.PostalCode.size());
    return wide;
}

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
    CloseAllChannels();
    try {
        DeleteIfPresent(temporary);
    } catch (const RunTimeError&) {
    }
}

// Checks the dataset; true when it is short and the yes key asked for its conversion.
bool ConversionWanted() {
    SharedState& s = state();
    OpenNameDataset("READ");
    if (s.LastStatus != -1) return false;
    OpenAddressDataset("READ");
    if (s.LastStatus != -1) {
        CloseFamilyFile();
        return false;
    }
    const std::int16_t version = s.Store.AddressHeader.Version;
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
        const std::string converted = ConvertShortAddressFile(ReadWholeFile(live));
        DeleteIfPresent(temporary);
        write(temporary, converted);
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
        if (s.AnswerKey == 27) {
            RenameFile(old, live);
            DropTemporary(temporary);
            return false;
        }
        RenameFile(temporary, live);
    } catch (const RunTimeError& e) {
        // The old file goes back under the live name.
        try {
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
    const std::size_t dot = path.rfind('.');
    const std::size_t end = dot != std::string_view::npos && dot >= nameStart ? dot : path.size();
    return std::string(path.substr(0, end)) + std::string(extension);
}

std::string ConvertShortAddressFile(std::string_view bytes) {
    if (bytes.size() < kShortAddressRecordSize) throw RunTimeError(err::kInputPastEndOfFile);
    const DatasetHeader header = DecodeDatasetHeader(bytes);
    const std::int32_t records = DecodeRecordNumber(header.HighestRecord);
    const std::size_t needed = (static_cast<std::size_t>(records) + 1) * kShortAddressRecordSize;
    if (bytes.size() < needed) throw RunTimeError(err::kInputPastEndOfFile);

    std::string out;
    out.reserve((static_cast<std::size_t>(records) + 1) * kLongAddressRecordSize);
    std::string head(bytes.substr(0, kDatasetHeaderSize));
    head[kVersionLowByte] = kLongMark;
    out += head;
    out.append(kLongAddressRecordSize - kDatasetHeaderSize, '\0');
    for (std::int32_t n = 1; n <= records; ++n) {
        const std::string_view record = bytes.substr(
            static_cast<std::size_t>(n) * kShortAddressRecordSize, kShortAddressRecordSize);
        out += record.substr(0, kAddressPrefixSize);
        out += EncodeLongAddressBody(
            Widened(DecodeShortAddressBody(record.substr(kAddressPrefixSize))));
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
    state().LastStatus = converted ? -1 : 0;
}

}  // namespace jqv
