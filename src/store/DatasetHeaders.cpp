/*
 * Converts dataset headers between their structs and the packed bytes at the start of each
 * dataset. A header is one tag byte followed by 16-bit words without padding, so the words sit at
 * odd offsets and a struct cannot simply be copied. The writers list the words in an array and the
 * readers take them one after another; both orders must stay the same, since nothing in the bytes
 * names a field. The encoders allocate a buffer of the exact size and leave the filling to the Put
 * functions.
 */
#include "store/DatasetHeaders.h"

#include "platform/Bytes.h"

namespace jqv {

namespace {

// Separate statements fix the order of the reads, each of which moves the reader on by one word.
FamilyFileStamp ReadStamp(ByteReader& in) {
    FamilyFileStamp stamp;
    stamp.Year = in.I16();
    stamp.MonthDay = in.I16();
    stamp.Time = in.I16();
    return stamp;
}

}  // namespace

void PutNameHeader(const NameDatasetHeader& h, char* at) {
    at[0] = h.Tag;
    // Eleven words after the tag give 1 + 11 * 2 = 23 bytes, which is kNameHeaderSize. A new field
    // changes that constant and DecodeNameHeader too.
    const std::int16_t fields[] = {h.Version,
                                   h.PersonCount,
                                   h.Created.Year,
                                   h.Created.MonthDay,
                                   h.Created.Time,
                                   h.LastUpdateYear,
                                   h.LastUpdateMonthDay,
                                   h.ChangeDateYear,
                                   h.ChangeDateMonthDay,
                                   h.OwnChangesCount,
                                   h.AnyChangesCount};
    char* to = at + 1;
    for (const std::int16_t field : fields) {
        StoreI16(to, field);
        to += 2;
    }
}

std::string EncodeNameHeader(const NameDatasetHeader& h) {
    std::string bytes(kNameHeaderSize, '\0');
    PutNameHeader(h, bytes.data());
    return bytes;
}

NameDatasetHeader DecodeNameHeader(std::string_view bytes) {
    // Bytes after the header are ignored, so a whole record may be passed in.
    ByteReader in(bytes.substr(0, kNameHeaderSize));
    NameDatasetHeader h;
    h.Tag = static_cast<char>(in.U8());
    h.Version = in.I16();
    h.PersonCount = in.I16();
    h.Created = ReadStamp(in);
    h.LastUpdateYear = in.I16();
    h.LastUpdateMonthDay = in.I16();
    h.ChangeDateYear = in.I16();
    h.ChangeDateMonthDay = in.I16();
    h.OwnChangesCount = in.I16();
    h.AnyChangesCount = in.I16();
    return h;
}

void PutDatasetHeader(const DatasetHeader& h, char* at) {
    at[0] = h.Tag;
    // Nine words: 1 + 9 * 2 = 19 bytes, kDatasetHeaderSize. HighestRecord lands at offset 3,
    // FreeCount at 17.
    const std::int16_t fields[] = {
        h.Version,        h.HighestRecord,      h.Stamp.Year,    h.Stamp.MonthDay, h.Stamp.Time,
        h.LastUpdateYear, h.LastUpdateMonthDay, h.FreeChainHead, h.FreeCount};
    char* to = at + 1;
    for (const std::int16_t field : fields) {
        StoreI16(to, field);
        to += 2;
    }
}

std::string EncodeDatasetHeader(const DatasetHeader& h) {
    std::string bytes(kDatasetHeaderSize, '\0');
    PutDatasetHeader(h, bytes.data());
    return bytes;
}

DatasetHeader DecodeDatasetHeader(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kDatasetHeaderSize));
    DatasetHeader h;
    h.Tag = static_cast<char>(in.U8());
    h.Version = in.I16();
    h.HighestRecord = in.I16();
    h.Stamp = ReadStamp(in);
    h.LastUpdateYear = in.I16();
    h.LastUpdateMonthDay = in.I16();
    h.FreeChainHead = in.I16();
    h.FreeCount = in.I16();
    return h;
}

}  // namespace jqv
