#pragma once
// The pointer work files of a GEDCOM run in the work path: JQ$PTR1 with a PersonPointerRecord
// (20 bytes) per person of the transfer on channel 6, JQ$PTR2 with a FamilyPointerRecord
// (14 bytes) per family on channel 7. Record n lies at byte (n - 1) * size + 1; there is no
// header. The records are held in memory while the run reads and writes them; the files get
// their bytes by SaveGedcomPointerFiles.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/GedcomState.h"

namespace jqv {

inline constexpr std::size_t kPersonPointerRecordSize = 20;
inline constexpr std::size_t kFamilyPointerRecordSize = 14;
// Record numbers run from 1 to this.
inline constexpr std::int32_t kLastPointerRecord = 65535;

std::string EncodePersonPointerRecord(const PersonPointerRecord& record);
// Throws RunTimeError 62 when fewer than 20 bytes are given.
PersonPointerRecord DecodePersonPointerRecord(std::string_view bytes);
std::string EncodeFamilyPointerRecord(const FamilyPointerRecord& record);
FamilyPointerRecord DecodeFamilyPointerRecord(std::string_view bytes);

enum class PointerFilesControl { Open, Delete };

// Open: deletes both files and opens them afresh (empty, in memory as on disk); an error shows
// XXXXM030 and is tried again unless answered with Esc. Delete: deletes both files, errors
// ignored. Another value does nothing. LastStatus -1 when Open opened both.
void ControlGedcomPointerFiles(PointerFilesControl mode);

// Record n (1 to 65535; another number throws RunTimeError 63). A record never written reads as
// all zeros, as a new one is written; writing past the last record fills the gap with zeros.
// Inline: the numbering and the record writers read and write them many times a person.
inline PersonPointerRecord ReadPersonPointerRecord(std::int32_t n);
inline void WritePersonPointerRecord(std::int32_t n, const PersonPointerRecord& record);
// Room for person records 1 to count (at most 65535), so that writing them one after another
// never moves the records written before; nothing is written or read.
void ReservePersonPointerRecords(std::int32_t count);
inline FamilyPointerRecord ReadFamilyPointerRecord(std::int32_t n);
inline void WriteFamilyPointerRecord(std::int32_t n, const FamilyPointerRecord& record);
// Record n to be changed in place, as a read of it and the write of it back would change it: a
// record never written is written (all zeros) first. The reference holds until the next record
// is written.
inline PersonPointerRecord& PersonPointerRecordAt(std::int32_t n);
inline FamilyPointerRecord& FamilyPointerRecordAt(std::int32_t n);

// Writes the records into JQ$PTR1 and JQ$PTR2 (through channels 6 and 7 while they are open).
// Throws RunTimeError when a file cannot be written.
void SaveGedcomPointerFiles();

// The paths of JQ$PTR1 (1) and JQ$PTR2 (2) in the work path.
std::string GedcomPointerFilePath(int file);

namespace pointer_records {

// The error of a record number outside 1 to 65535.
[[noreturn]] void ThrowBadRecordNumber();

// The place of record n in its records.
inline std::size_t IndexOf(std::int32_t n) {
    if (n < 1 || n > kLastPointerRecord) [[unlikely]]
        ThrowBadRecordNumber();
    return static_cast<std::size_t>(n - 1);
}

template <typename Record>
Record Read(const std::vector<Record>& records, std::int32_t n) {
    const std::size_t i = IndexOf(n);
    return i < records.size() ? records[i] : Record{};
}

template <typename Record>
Record& At(std::vector<Record>& records, std::int32_t n) {
    const std::size_t i = IndexOf(n);
    if (i >= records.size()) records.resize(i + 1);
    return records[i];
}

template <typename Record>
void Write(std::vector<Record>& records, std::int32_t n, const Record& record) {
    At(records, n) = record;
}

}  // namespace pointer_records

inline PersonPointerRecord ReadPersonPointerRecord(std::int32_t n) {
    return pointer_records::Read(Gedcom().PointerFiles.Persons, n);
}

inline void WritePersonPointerRecord(std::int32_t n, const PersonPointerRecord& record) {
    pointer_records::Write(Gedcom().PointerFiles.Persons, n, record);
}

inline FamilyPointerRecord ReadFamilyPointerRecord(std::int32_t n) {
    return pointer_records::Read(Gedcom().PointerFiles.Families, n);
}

inline void WriteFamilyPointerRecord(std::int32_t n, const FamilyPointerRecord& record) {
    pointer_records::Write(Gedcom().PointerFiles.Families, n, record);
}

inline PersonPointerRecord& PersonPointerRecordAt(std::int32_t n) {
    return pointer_records::At(Gedcom().PointerFiles.Persons, n);
}

inline FamilyPointerRecord& FamilyPointerRecordAt(std::int32_t n) {
    return pointer_records::At(Gedcom().PointerFiles.Families, n);
}

}  // namespace jqv
