#pragma once
// The frame around a record of the address and misc datasets: where it stands, the range check,
// the free chain, and what a write or a free of the current record changes. Each dataset says
// how big its records are and where its free link sits; the rest is the same for both.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/DatasetHeaders.h"
#include "store/RecordNumber.h"

namespace jqv {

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
    // The record size, asked for only once the checks have passed (the address dataset takes
    // its format from the header then).
    std::size_t (*RecordSize)() = nullptr;
    // How many bytes from a record's start hold its free link.
    std::size_t LinkSize = 0;
    FreeLink (*DecodeLink)(std::string_view bytes) = nullptr;
    // The LinkSize bytes of a record being freed: marked free, with next as its next free record.
    std::string (*FreedLink)(std::string_view bytes, RecordNumber next) = nullptr;
    // Sets the header's change mark, writing the header when it did not carry it yet.
    void (*MarkDataset)() = nullptr;
};

// The 1-based byte position of record n in records of this size (the header is record 0).
std::int64_t RecordPosition(std::int32_t n, std::size_t size);

// True when n is a record of the dataset: from 1 to its highest record.
bool RecordInRange(const DatasetHeader& header, std::int32_t n);

// Takes the record at the head of the free chain for an allocation and moves the header copy's
// chain on; 0 when the head is no free record of the dataset (XXXXM057).
std::int32_t TakeFreeChainHead(const RecordFrame& frame, DatasetHeader& header, std::size_t size);

// The record after the highest for an allocation, raising the header copy's highest record; 0
// when the dataset is full.
std::int32_t AppendRecordNumber(DatasetHeader& header);

// Writes record n as encode() makes it. LastStatus 0 first; a closed file, a record out of range
// or one not writable sounds the alert and writes nothing. After the write the dataset is marked
// and LastStatus, PersonLinksChanged and FamilyFileChanged are set; a run-time error is reported
// as the dataset's record error.
void WriteFramedRecord(const RecordFrame& frame, std::int32_t n, bool writable,
                       std::string (*encode)());

// Puts record id at the front of the free chain. A closed file or a record out of range sets
// LastStatus 0; a record already free is left as it is, and so is LastStatus.
void FreeFramedRecord(const RecordFrame& frame, RecordNumber id);

}  // namespace jqv
