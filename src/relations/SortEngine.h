#pragma once
// The sort of index generation: each segment of the person ids is sorted in memory by its keys
// (a Shell sort), the segments before the last are kept in the sort work file, and a k-way merge
// of all segments gives the final order in PersonList. The sizes N, L, S and SegmentNumber come
// from Index().Sort.
//
// Segments cover the persons in id order: segment 0 holds the N mod S persons 1..N mod S (it is
// empty when S divides N), full segment n (1..N \ S) the S persons after N mod S + S * (n - 1).
// Every segment but the last full one is in the work file, the key of person p at byte offset
// (p - 1) * L; the last one is merged straight from memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "relations/IndexState.h"

namespace jqv {

// The channel of the sort work file while a generation runs.
inline constexpr int kSortWorkChannel = 5;

// The keys of the segment being built, entries 1..Count() of Length() bytes each, in person
// order: the key of person p at entry p minus the segment's start position.
class SegmentKeys {
public:
    // Makes room for count keys of length bytes, all zero. Throws std::bad_alloc.
    void Reserve(std::int32_t count, std::int32_t length);
    void Drop();

    std::int32_t Count() const { return count_; }
    std::int32_t Length() const { return length_; }
    unsigned char* Key(std::int32_t entry) {
        return bytes_.data() + static_cast<std::size_t>(entry - 1) * length_;
    }
    const unsigned char* Key(std::int32_t entry) const {
        return bytes_.data() + static_cast<std::size_t>(entry - 1) * length_;
    }
    // Entries 1..count as they stand, one after the other.
    std::string_view Bytes(std::int32_t count) const {
        return {reinterpret_cast<const char*>(bytes_.data()),
                static_cast<std::size_t>(count) * static_cast<std::size_t>(length_)};
    }

private:
    std::vector<unsigned char> bytes_;
    std::int32_t count_ = 0;
    std::int32_t length_ = 0;
};

class SortEngine {
public:
    // operation: "SETUP" (reserves the merge arrays when the run is segmented), "SEGMENT"
    // (sorts the PersonList range of segment SegmentNumber by the keys in segmentKeys),
    // "MERGE" (merges all segments into PersonList) or "CLEANUP" (drops the merge arrays and
    // clears SortStatisticsFlag). Any other word does nothing. Result in SortStatus: -1 success,
    // 0 failure; a failure shows XXXXM071 and cleans up.
    void Run(std::string_view operation, std::vector<std::int16_t>& personList,
             SegmentKeys& segmentKeys);

    std::int16_t SortStatus = -1;

private:
    void SetUp();
    void SortSegment(std::vector<std::int16_t>& personList, const SegmentKeys& keys);
    void Merge(std::vector<std::int16_t>& personList, const SegmentKeys& keys);
    void CleanUp();
    void DropMergeArrays();
    // Loads the head key of run r into RunHeadKey(r).
    void LoadHeadKey(std::int32_t r, const SegmentKeys& keys);
    const unsigned char* HeadKey(std::int32_t r) const;

    std::vector<std::int16_t> mergeSource_;
    std::vector<std::int32_t> runNext_;
    std::vector<std::int32_t> runEnd_;
    std::vector<std::int32_t> runOrder_;
    std::vector<unsigned char> runHeadKeys_;
    std::vector<char> scratch_;
};

}  // namespace jqv
