#pragma once
// The frame around a record of the address and misc datasets: where it stands, the range check,
// the free chain, and what a write or a free of the current record changes. Each dataset says
// how big its records are and where its free link sits; the rest is the same for both.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/DatasetHeaders.h"
#include "store/RecordNumber.h"

namespace jqv {

// The largest record of a framed dataset (the address dataset's long format): the room the frame
// puts a record together in.
constexpr std::size_t kLargestFramedRecord = 152;

// What the free link of a record holds: its type byte and the next record on the free chain.
struct FreeLink {
    std::uint8_t RecordType = 0;
    RecordNumber Next = 0;
};

// One dataset as the frame sees it. Made for each call: Header refers into the shared state.
struct RecordFrame {
    int Slot = 0;  // the dataset's file-name slot, for the error reports
    int Channel = 0;
    DatasetHeader& Header;  // the open dataset's header
    // The record size (the address dataset's follows the format decided at the open).
    std::size_t (*RecordSize)() = nullptr;
    // How many bytes from a record's start hold its free link.
    std::size_t LinkSize = 0;
    FreeLink (*DecodeLink)(std::string_view bytes) = nullptr;
    // The LinkSize bytes of a record being freed: marked free, with next as its next free record.
    std::string (*FreedLink)(std::string_view bytes, RecordNumber next) = nullptr;
    // Sets the header's change mark, writing the header when it did not carry it yet.
    void (*MarkDataset)() = nullptr;
    // Puts a new blank record with its own number into record (the record's size).
    void (*PutBlankRecord)(RecordNumber stored, std::span<char> record) = nullptr;
    // What an allocation changes in the header copy besides the free chain: the change mark
    // (and the address dataset's last update date).
    void (*StampAllocation)(DatasetHeader& header) = nullptr;
    // Decodes a whole record into the current-record buffers; false for a record no buffer
    // takes.
    bool (*TakeRecord)(std::string_view bytes) = nullptr;
};

// The 1-based byte position of record n in records of this size (the header is record 0).
inline std::int64_t RecordPosition(std::int32_t n, std::size_t size) {
    return std::int64_t{n} * static_cast<std::int64_t>(size) + 1;
}

// True when n is a record of the dataset: from 1 to its highest record.
inline bool RecordInRange(const DatasetHeader& header, std::int32_t n) {
    return n > 0 && n <= DecodeRecordNumber(header.HighestRecord);
}

// Allocates a new blank record and makes it the current one: the record at the head of the free
// chain when the header counts free records and names a head, else one after the highest. Writes
// the blank record, then the header. LastStatus -1 when the new record is in the buffers; 0 when
// the dataset is full, or the head of its free chain is no free record (XXXXM057: a live record
// is never overwritten). A run-time error is left to the caller.
void AllocateFramedRecord(const RecordFrame& frame);

// Writes record n as put() puts it into room for a whole record: put tells how many bytes from
// the record's start it put there. LastStatus 0 first; a closed file, a record out of range
// or one not writable sounds the alert and writes nothing. After the write the dataset is marked
// and LastStatus, PersonLinksChanged and FamilyFileChanged are set; a run-time error is reported
// as the dataset's record error.
void WriteFramedRecord(const RecordFrame& frame, std::int32_t n, bool writable,
                       std::size_t (*put)(std::span<char> room));

// Puts record id at the front of the free chain. A closed file or a record out of range sets
// LastStatus 0; a record already free is left as it is, and so is LastStatus.
void FreeFramedRecord(const RecordFrame& frame, RecordNumber id);

}  // namespace jqv
