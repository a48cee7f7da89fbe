#include "exchange/GedcomPointerFiles.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomState.h"
#include "platform/Bytes.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

constexpr int kPersonChannel = 6;
constexpr int kFamilyChannel = 7;
// Every retry waits for an answer; this only ends one that would come back without end.
constexpr int kMaxAttempts = 100;

GedcomPointerFilesState& Records() {
    return Gedcom().PointerFiles;
}

void CloseQuietly(int channel) {
    try {
        CloseChannel(channel);
    } catch (const RunTimeError&) {
        // the files are made afresh or removed
    }
}

void DeleteIfPresent(const std::string& path) {
    if (FileExists(path)) DeleteFile(path);
}

// Writes bytes as the whole content of a pointer file.
void SaveFile(int channel, int file, std::string_view bytes) {
    const bool open = ChannelOpen(channel);
    if (!open) OpenChannel(channel, GedcomPointerFilePath(file), OpenMode::Binary);
    if (!bytes.empty()) WriteBytes(channel, 1, bytes);
    FlushChannel(channel);
    if (!open) CloseChannel(channel);
}

// One attempt of "OPEN"; false after an error.
bool OpenBoth() {
    SharedState& s = state();
    for (int file = 1; file <= 2; ++file) {
        const std::string path = GedcomPointerFilePath(file);
        try {
            DeleteIfPresent(path);
            OpenChannel(file == 1 ? kPersonChannel : kFamilyChannel, path, OpenMode::Binary);
        } catch (const RunTimeError& e) {
            CloseQuietly(kPersonChannel);
            CloseQuietly(kFamilyChannel);
            s.MessageVars.MVAR = path;
            s.MessageVars.FILENAME = path;
            ShowErrorMessage("XXXXM030", e.Number(), e.Line());
            return false;
        }
    }
    return true;
}

// The little-endian fields of a record, each put at out and out moved past it.
void PutI16(char*& out, std::int16_t value) {
    StoreI16(out, value);
    out += sizeof value;
}

// The bytes of a record put at out, which has the record's size of room.
void PutPersonPointerRecord(char* out, const PersonPointerRecord& r) {
    for (std::int16_t v : {r.Person, r.Father, r.Mother, r.FirstChild, r.NextSiblingViaFather,
                           r.NextSiblingViaMother, r.SpouseFamily, r.ChildFamily, r.LinkMarks})
        PutI16(out, v);
    out[0] = r.Sex;
    out[1] = static_cast<char>(r.QualifierBits);
}

void PutFamilyPointerRecord(char* out, const FamilyPointerRecord& r) {
    for (std::int16_t v : {r.FamilyRecord, r.Husband, r.Wife, r.HusbandNextFamily, r.WifeNextFamily,
                           r.FirstChild, r.LinkMarks})
        PutI16(out, v);
}

// The records one after another, as the file holds them: each record's fields lie in memory as
// the file lays them out (little-endian, one after another without a gap), so the records are
// written as they are held.
static_assert(std::endian::native == std::endian::little, "the files are little-endian");
static_assert(std::is_standard_layout_v<PersonPointerRecord> &&
              sizeof(PersonPointerRecord) == kPersonPointerRecordSize &&
              offsetof(PersonPointerRecord, LinkMarks) == 16 &&
              offsetof(PersonPointerRecord, Sex) == 18 &&
              offsetof(PersonPointerRecord, QualifierBits) == 19);
static_assert(std::is_standard_layout_v<FamilyPointerRecord> &&
              sizeof(FamilyPointerRecord) == kFamilyPointerRecordSize &&
              offsetof(FamilyPointerRecord, LinkMarks) == 12);
template <typename Record>
std::string_view RecordsBytes(const std::vector<Record>& records) {
    return {reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record)};
}

}  // namespace

void pointer_records::ThrowBadRecordNumber() {
    throw RunTimeError(err::kBadRecordNumber);
}

std::string EncodePersonPointerRecord(const PersonPointerRecord& r) {
    std::string bytes(kPersonPointerRecordSize, '\0');
    PutPersonPointerRecord(bytes.data(), r);
    return bytes;
}

PersonPointerRecord DecodePersonPointerRecord(std::string_view bytes) {
    ByteReader in(bytes);
    PersonPointerRecord r;
    for (std::int16_t* v : {&r.Person, &r.Father, &r.Mother, &r.FirstChild, &r.NextSiblingViaFather,
                            &r.NextSiblingViaMother, &r.SpouseFamily, &r.ChildFamily, &r.LinkMarks})
        *v = in.I16();
    r.Sex = static_cast<char>(in.U8());
    r.QualifierBits = in.U8();
    return r;
}

std::string EncodeFamilyPointerRecord(const FamilyPointerRecord& r) {
    std::string bytes(kFamilyPointerRecordSize, '\0');
    PutFamilyPointerRecord(bytes.data(), r);
    return bytes;
}

FamilyPointerRecord DecodeFamilyPointerRecord(std::string_view bytes) {
    ByteReader in(bytes);
    FamilyPointerRecord r;
    for (std::int16_t* v : {&r.FamilyRecord, &r.Husband, &r.Wife, &r.HusbandNextFamily,
                            &r.WifeNextFamily, &r.FirstChild, &r.LinkMarks})
        *v = in.I16();
    return r;
}

void ControlGedcomPointerFiles(PointerFilesControl mode) {
    SharedState& s = state();
    if (mode != PointerFilesControl::Open && mode != PointerFilesControl::Delete) return;
    CloseQuietly(kPersonChannel);
    CloseQuietly(kFamilyChannel);
    Records() = GedcomPointerFilesState{};
    if (mode == PointerFilesControl::Delete) {
        for (int file = 1; file <= 2; ++file) {
            try {
                DeleteIfPresent(GedcomPointerFilePath(file));
            } catch (const RunTimeError&) {
                // a file that stays is replaced by the next run
            }
        }
        return;
    }
    s.LastStatus = 0;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (OpenBoth()) {
            s.LastStatus = -1;
            return;
        }
        if (AnsweredEsc()) return;
    }
}

void ReservePersonPointerRecords(std::int32_t count) {
    Records().Persons.reserve(static_cast<std::size_t>(std::clamp(count, 0, kLastPointerRecord)));
}

void SaveGedcomPointerFiles() {
    SaveFile(kPersonChannel, 1, RecordsBytes(Records().Persons));
    SaveFile(kFamilyChannel, 2, RecordsBytes(Records().Families));
}

std::string GedcomPointerFilePath(int file) {
    return state().Setups.WorkFilePath + (file == 1 ? "JQ$PTR1" : "JQ$PTR2");
}

}  // namespace jqv
