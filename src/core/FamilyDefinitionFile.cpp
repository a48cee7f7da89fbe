/*
 * Converts the family definition file between bytes and structures, without touching a channel.
 * The encoder and decoder of a record go through the same fields in the same order, and the
 * version decides whether a setup ends with its two integers. Parsing checks the header's counts
 * against the bytes, then moves one offset through file entries, setups and names. Building checks
 * that the counts agree, lays out the body and puts the header in front.
 */
#include "core/FamilyDefinitionFile.h"

#include <algorithm>

#include "platform/Bytes.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

// The largest value of a signed 16-bit field: counts beyond it do not fit, the file size is
// capped at it.
constexpr std::int64_t kMax16 = 32767;

// Throws where a plain cast would change the value: 40000 would become -25536.
std::int16_t Count16(std::size_t n) {
    if (n > static_cast<std::size_t>(kMax16)) throw RunTimeError(err::kOverflow);
    return static_cast<std::int16_t>(n);
}

}  // namespace

FdfHeader DecodeFdfHeader(std::string_view bytes) {
    ByteReader r(bytes);
    FdfHeader h;
    h.Tag = r.Text(3);
    h.Version = r.U8();
    h.FilesPerSetup = r.I16();
    h.OtherFileEntries = r.I16();
    h.SetupCount = r.I16();
    h.DefaultSetup = r.I16();
    h.FileSize = r.I16();
    return h;
}

std::string EncodeFdfHeader(const FdfHeader& header) {
    ByteWriter w;
    w.Text(header.Tag, 3);
    w.U8(header.Version);
    w.I16(header.FilesPerSetup);
    w.I16(header.OtherFileEntries);
    w.I16(header.SetupCount);
    w.I16(header.DefaultSetup);
    w.I16(header.FileSize);
    return w.Take();
}

FdfFileEntry DecodeFdfFileEntry(std::string_view bytes) {
    ByteReader r(bytes);
    FdfFileEntry e;
    e.Key = r.Text(kFileKeyWidth);
    e.Kind = r.Text(kFileKindWidth);
    e.FileName = r.Text(kFileNameWidth);
    return e;
}

std::string EncodeFdfFileEntry(const FdfFileEntry& entry) {
    ByteWriter w;
    w.Text(entry.Key, kFileKeyWidth);
    w.Text(entry.Kind, kFileKindWidth);
    w.Text(entry.FileName, kFileNameWidth);
    return w.Take();
}

// The fields take 8 + 30 + 4 * 26 + 4 = 146 bytes, and the two integers bring that to 150. These
// sums must match the size constants, or the setups that follow are read from the wrong place.
FamilySetup DecodeFamilySetup(std::string_view bytes, std::uint8_t version) {
    ByteReader r(bytes);
    FamilySetup s;
    s.Name = r.Text(kSetupNameWidth);
    s.Description = r.Text(kSetupDescriptionWidth);
    for (SetupFolder& folder : s.Folders) {
        folder.Drive = static_cast<char>(r.U8());
        folder.Path = r.Text(kSetupFolderPathWidth);
    }
    s.DatasetDrives = r.Text(4);
    if (version != 0) {
        s.BasePersonId = r.I16();
        s.RelativeCount = r.I16();
    }
    return s;
}

std::string EncodeFamilySetup(const FamilySetup& setup, std::uint8_t version) {
    ByteWriter w;
    w.Text(setup.Name, kSetupNameWidth);
    w.Text(setup.Description, kSetupDescriptionWidth);
    for (const SetupFolder& folder : setup.Folders) {
        w.U8(static_cast<std::uint8_t>(folder.Drive));
        w.Text(folder.Path, kSetupFolderPathWidth);
    }
    // The drives are filled up with zero bytes, not blanks, and cut at four, so that the fields
    // after them keep their place: "C" is stored as C and three zero bytes.
    w.Raw(std::string(setup.DatasetDrives).append(4, '\0').substr(0, 4));
    if (version != 0) {
        w.I16(setup.BasePersonId);
        w.I16(setup.RelativeCount);
    }
    return w.Take();
}

std::size_t FdfSetupStride(std::uint8_t version, std::int16_t filesPerSetup) {
    // A negative count is taken as 0, because the cast would turn it into a huge size. Version 1
    // with 4 names gives 150 + 4 * 12 = 198.
    const std::size_t names = filesPerSetup > 0 ? static_cast<std::size_t>(filesPerSetup) : 0;
    return (version == 0 ? kFamilySetupSizeV0 : kFamilySetupSize) + kFileNameWidth * names;
}

std::int64_t FdfContentLength(const FdfHeader& header) {
    if (header.FilesPerSetup < 0 || header.FilesPerSetup > kMaxFilesPerSetup ||
        header.OtherFileEntries < 0 || header.SetupCount < 0)
        throw RunTimeError(err::kSubscriptOutOfRange);
    // Version 1 with F 4, E 10 and S 2 gives 14 + 14 * 21 + 2 * 198 = 704 bytes.
    const std::int64_t entries = std::int64_t{header.FilesPerSetup} + header.OtherFileEntries;
    return static_cast<std::int64_t>(kFdfHeaderSize) +
           entries * static_cast<std::int64_t>(kFdfFileEntrySize) +
           std::int64_t{header.SetupCount} *
               static_cast<std::int64_t>(FdfSetupStride(header.Version, header.FilesPerSetup));
}

FamilyDefinitionContents ParseFamilyDefinitionFile(std::string_view bytes) {
    FamilyDefinitionContents c;
    c.Header = DecodeFdfHeader(bytes);
    const FdfHeader& h = c.Header;
    // This one test of the whole length keeps the slices below inside the bytes. Bytes after the
    // described length are ignored, and the stored FileSize is not consulted.
    if (FdfContentLength(h) > static_cast<std::int64_t>(bytes.size()))
        throw RunTimeError(err::kInputPastEndOfFile);

    std::size_t at = kFdfHeaderSize;
    const int entries = h.FilesPerSetup + h.OtherFileEntries;
    c.FileEntries.reserve(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i, at += kFdfFileEntrySize)
        c.FileEntries.push_back(DecodeFdfFileEntry(bytes.substr(at, kFdfFileEntrySize)));

    const std::size_t setupSize = h.Version == 0 ? kFamilySetupSizeV0 : kFamilySetupSize;
    c.Setups.reserve(static_cast<std::size_t>(h.SetupCount));
    c.SetupFileNames.reserve(static_cast<std::size_t>(h.SetupCount));
    for (int n = 0; n < h.SetupCount; ++n) {
        c.Setups.push_back(DecodeFamilySetup(bytes.substr(at, setupSize), h.Version));
        at += setupSize;
        // With F 0 an empty list is still added, so that SetupFileNames keeps one element per
        // setup.
        std::vector<std::string> names;
        for (int j = 0; j < h.FilesPerSetup; ++j, at += kFileNameWidth)
            names.push_back(std::string(bytes.substr(at, kFileNameWidth)));
        c.SetupFileNames.push_back(std::move(names));
    }
    return c;
}

std::string BuildFamilyDefinitionFile(const FamilyDefinitionContents& contents) {
    FdfHeader header = contents.Header;
    const std::size_t f = header.FilesPerSetup > 0 ? header.FilesPerSetup : 0;
    if (header.FilesPerSetup < 0 || header.FilesPerSetup > kMaxFilesPerSetup ||
        header.OtherFileEntries < 0 ||
        contents.FileEntries.size() != f + static_cast<std::size_t>(header.OtherFileEntries) ||
        contents.Setups.size() != contents.SetupFileNames.size())
        throw RunTimeError(err::kSubscriptOutOfRange);
    for (const std::vector<std::string>& names : contents.SetupFileNames) {
        // A setup with a name too few or too many would shift the setups after it.
        if (names.size() != f) throw RunTimeError(err::kSubscriptOutOfRange);
    }
    header.SetupCount = Count16(contents.Setups.size());

    std::string body;
    for (const FdfFileEntry& entry : contents.FileEntries)
        body += EncodeFdfFileEntry(entry);
    for (std::size_t n = 0; n < contents.Setups.size(); ++n) {
        body += EncodeFamilySetup(contents.Setups[n], header.Version);
        ByteWriter names;
        for (const std::string& name : contents.SetupFileNames[n])
            names.Text(name, kFileNameWidth);
        body += names.Take();
    }
    const std::int64_t size = static_cast<std::int64_t>(kFdfHeaderSize + body.size());
    // The size includes the 14 header bytes, and a file of 40000 bytes is stored as 32767. The
    // header is encoded last, as its size is known only once the body is laid out.
    header.FileSize = static_cast<std::int16_t>(std::min(size, kMax16));
    return EncodeFdfHeader(header) + body;
}

}  // namespace jqv
