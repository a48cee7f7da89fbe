#include "core/ConfigurationFile.h"

#include <algorithm>

#include "core/FamilyFileClose.h"
#include "core/StartupEnvironment.h"
#include "platform/Bytes.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr int kChannel = 1;
constexpr std::string_view kExtension = ".CFG";
constexpr std::string_view kDefaultEditor = "EDIT";
constexpr std::int16_t kDefaultConfigWord1 = 63;
// The record and five lines of at most 255 characters each: nothing past it is read.
constexpr std::size_t kLongestFile = kConfigRecordSize + kAddressLineCount * 256;

enum class Outcome { Valid, Invalid, NotFound };

struct ReadConfiguration {
    Outcome outcome = Outcome::NotFound;
    ConfigRecord record;
    AddressLines lines{};
};

// The file's bytes up to the longest configuration file. Throws RunTimeError when it cannot be
// opened or read.
std::string ReadConfigurationBytes(int channel, std::string_view name) {
    OpenChannel(channel, std::string(name) + std::string(kExtension), OpenMode::BinaryRead);
    const std::int64_t length = ChannelLength(channel);
    const auto count = static_cast<std::size_t>(
        std::min<std::int64_t>(length, static_cast<std::int64_t>(kLongestFile)));
    std::string bytes = ReadBytes(channel, 1, count);
    CloseChannel(channel);
    return bytes;
}

bool IsProgramsFile(const ConfigRecord& record) {
    return record.ConfigTag == kConfigFileTag && record.ConfigVersion == kConfigFileVersion;
}

bool EditorIsEmpty(const ConfigRecord& record) {
    return !record.EditorName.empty() && record.EditorName[0] == '\0';
}

// Reads the file and judges it: a record that isValid rejects is Invalid and its lines are not
// read. A file too short for what is read is NotFound.
template <typename Judge>
ReadConfiguration Read(int channel, std::string_view name, Judge isValid) {
    ReadConfiguration read;
    // Only a plain name can name a file in the current directory.
    if (!IsPlainName(name)) return read;
    try {
        // A missing file, the usual case, is told without an open that fails.
        if (!FileExists(std::string(name) + std::string(kExtension))) return read;
        const std::string bytes = ReadConfigurationBytes(channel, name);
        read.record = DecodeConfigRecord(bytes);
        if (!isValid(read.record)) {
            read.outcome = Outcome::Invalid;
            return read;
        }
        read.lines = DecodeAddressLines(bytes, kConfigRecordSize);
        read.outcome = Outcome::Valid;
    } catch (const RunTimeError&) {
        CloseChannel(channel);
        read.outcome = Outcome::NotFound;
    }
    return read;
}

// The last channel that is not open: the window reads and writes while the family file may be
// open on the first ones.
int FreeChannel() {
    for (int channel = kLastChannel; channel > kFirstChannel; --channel)
        if (!ChannelOpen(channel)) return channel;
    return kFirstChannel;
}

ConfigRecord DefaultsTagged(std::string_view tag) {
    ConfigRecord c;
    c.ConfigTag = std::string(tag);
    return c;
}

}  // namespace

ConfigRecord DecodeConfigRecord(std::string_view bytes) {
    ByteReader r(bytes);
    ConfigRecord c;
    c.ConfigTag = r.Text(8);
    c.ConfigVersion = r.I16();
    c.ConfigFlag = r.Text(1);
    c.DateFormatDigit = r.Text(1);
    c.FdfName = r.Text(8);
    c.PdfName = r.Text(8);
    c.TablePrefix = r.Text(3);
    c.MessagePrefix = r.Text(3);
    c.ThirdPrefix = r.Text(3);
    c.ReportPrefix = r.Text(3);
    c.ColourAttributes = r.Text(12);
    c.ConfigWord1 = r.I16();
    c.ConfigWord2 = r.I16();
    c.EditorName = r.Text(8);
    c.ConfigFlags = r.Text(5);
    return c;
}

std::string EncodeConfigRecord(const ConfigRecord& c) {
    ByteWriter w;
    w.Text(c.ConfigTag, 8);
    w.I16(c.ConfigVersion);
    w.Text(c.ConfigFlag, 1);
    w.Text(c.DateFormatDigit, 1);
    w.Text(c.FdfName, 8);
    w.Text(c.PdfName, 8);
    w.Text(c.TablePrefix, 3);
    w.Text(c.MessagePrefix, 3);
    w.Text(c.ThirdPrefix, 3);
    w.Text(c.ReportPrefix, 3);
    // Binary fields: padded with zero bytes, not blanks.
    w.Raw(std::string(c.ColourAttributes).append(12, '\0').substr(0, 12));
    w.I16(c.ConfigWord1);
    w.I16(c.ConfigWord2);
    w.Text(c.EditorName, 8);
    w.Raw(std::string(c.ConfigFlags).append(5, '\0').substr(0, 5));
    return w.Take();
}

AddressLines DecodeAddressLines(std::string_view bytes, std::size_t offset) {
    ByteReader r(bytes, offset);
    AddressLines lines{};
    for (std::size_t i = 1; i <= kAddressLineCount; ++i)
        lines[i] = r.CountedText();
    return lines;
}

std::string EncodeAddressLines(const AddressLines& lines) {
    ByteWriter w;
    for (std::size_t i = 1; i <= kAddressLineCount; ++i)
        w.CountedText(lines[i]);
    return w.Take();
}

std::string BuildConfigurationFile(const ConfigRecord& record, const AddressLines& lines) {
    ConfigRecord stored = record;
    stored.ConfigTag = std::string(kConfigFileTag);
    stored.ConfigVersion = kConfigFileVersion;
    return EncodeConfigRecord(stored) + EncodeAddressLines(lines);
}

ConfigurationCopy ReadConfigurationFile(std::string_view name) {
    ConfigurationCopy copy;
    const ReadConfiguration read = Read(
        FreeChannel(), name, [](const ConfigRecord& record) { return !EditorIsEmpty(record); });
    switch (read.outcome) {
        case Outcome::Valid:
            copy.Record = read.record;
            if (IsProgramsFile(read.record)) copy.Record.ConfigTag = Fit(name, 8);
            copy.Lines = read.lines;
            break;
        case Outcome::Invalid:
            copy.Record = DefaultsTagged(kConfigInvalid);
            break;
        case Outcome::NotFound:
            copy.Record = DefaultsTagged(kConfigNotFound);
            break;
    }
    if (copy.Record.ConfigWord1 == 0) copy.Record.ConfigWord1 = kDefaultConfigWord1;
    copy.Record.ConfigWord2 = 1;
    return copy;
}

std::string ConfigurationSaveName(const ConfigRecord& record) {
    const std::string name = Trim(record.ConfigTag);
    if (name == kConfigInvalid || name == kConfigNotFound) return std::string(kConfigFileTag);
    return ConfigurationName(name);
}

void WriteConfigurationCopy(std::string_view name, const ConfigurationCopy& copy) {
    const std::string fileName = std::string(name) + std::string(kExtension);
    const std::string temporary = std::string(name) + ".CF$";
    const int channel = FreeChannel();
    // The new file is written whole beside the old one and then takes its place, so a failed
    // write leaves the old configuration as it was.
    try {
        DeleteIfPresent(temporary);
        OpenChannel(channel, temporary, OpenMode::BinaryNew);
        WriteBytes(channel, 1, BuildConfigurationFile(copy.Record, copy.Lines));
        CloseChannel(channel);
        ReplaceFileWith(temporary, fileName, std::string(name) + ".CF~");
    } catch (const RunTimeError&) {
        CloseChannel(channel);
        try {
            DeleteIfPresent(temporary);
        } catch (const RunTimeError&) {
        }
        throw;
    }
}

void LoadConfigurationFile(std::string_view name) {
    SharedState& s = state();
    s.UserAddressLines = {};
    const ReadConfiguration read = Read(kChannel, name, IsProgramsFile);
    ConfigRecord& c = s.Configuration;
    switch (read.outcome) {
        case Outcome::Valid:
            c = read.record;
            c.ConfigTag = Fit(name, 8);
            if (EditorIsEmpty(c)) c.EditorName = std::string(kDefaultEditor);
            for (std::size_t i = 1; i <= kAddressLineCount; ++i)
                s.UserAddressLines[i] = read.lines[i];
            break;
        case Outcome::Invalid:
            // The defaults, but the fields they do not cover keep what was read.
            c = ConfigRecord{};
            c.ConfigTag = std::string(kConfigInvalid);
            c.ConfigVersion = read.record.ConfigVersion;
            c.ConfigFlags = read.record.ConfigFlags;
            break;
        case Outcome::NotFound:
            c = DefaultsTagged(kConfigNotFound);
            break;
    }
    CloseFamilyFileAndAll();
    if (c.ConfigWord1 == 0) c.ConfigWord1 = kDefaultConfigWord1;
}

}  // namespace jqv
