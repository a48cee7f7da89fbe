#pragma once
// Opening and creating the relationship work file of a kind (1 ancestors, 2 descendants,
// 3 relatives) on channel #5, and reading its records by position.
//
// Modes: WorkFileMode Read, Write or New, loud or quiet: a quiet open does
// not report a missing file, a wrong or unfinished file (XXXXM033) or a file of another family
// file (XXXXM034); the replace question of New (XXXXM002) and file errors (XXXXM030) are
// shown in any case.

#include <cstdint>
#include <string>
#include <string_view>

#include "relations/RelationshipWorkRecords.h"
#include "relations/WorkFileMode.h"

namespace jqv {

inline constexpr int kWorkFileChannel = 5;

// The kind an open works on: 0 takes it from WorkHeader (1 when only its highest generation is
// non-zero, 2 when only its highest depth is, else 3); anything outside 1 to 3 becomes 3.
std::int16_t SettledWorkFileKind(std::int16_t kind);

// The work path followed by the file name of FileNameTable slot 4 + kind.
std::string RelationshipWorkFilePath(std::int16_t kind);

// Opens the work file; kind is settled as above, also in the caller's variable. LastStatus -1
// when the file is open on #5: WorkHeader then holds its header and, after Read and Write,
// CurrentAncestorRecord the base record. A file whose records do not fit the kind (descendant
// records in an ancestor file, ancestor generations in a descendant file) fails as a wrong file
// (XXXXM033). New creates the file (after XXXXM002 when it exists)
// and writes WorkHeader with status 255, the family file's stamp and today's date.
void OpenRelationshipWorkFile(ModeWord<WorkFileMode> mode, std::int16_t& kind);

// True for a header the reader can walk: "W", kind 3, complete, depths and generations within
// the largest max GL and no negative count.
bool RelWorkHeaderSound(const RelWorkHeader& header);

// The records of the open work file at 0-based positions, for a run of reads during which
// nothing else opens or closes channel #5: taken from the file's bytes in memory when the open
// for reading holds them and channel #5 still holds that open, else read from the channel. A
// position inside the header throws RunTimeError 63, one whose record runs past the end of the
// file 62.
class WorkFileRecords {
public:
    WorkFileRecords();

    // A walk reads a few records at each step: those the bytes hold are read in place here.
    RelAncestorRecord Ancestor(std::int64_t position) const {
        const char* p = HeldRecord(position, kRelAncestorRecordSize);
        return p != nullptr ? LoadRelAncestorRecord(p) : ReadAncestor(position);
    }
    RelGenLevelRecord Level(std::int64_t position) const {
        const char* p = HeldRecord(position, kRelGenLevelRecordSize);
        return p != nullptr ? LoadRelGenLevelRecord(p) : ReadLevel(position);
    }
    RelDescendantRecord Descendant(std::int64_t position) const {
        const char* p = HeldRecord(position, kRelDescendantRecordSize);
        return p != nullptr ? LoadRelDescendantRecord(p) : ReadDescendant(position);
    }

private:
    // The record's bytes when the held bytes hold it whole after the header, else null.
    const char* HeldRecord(std::int64_t position, std::size_t size) const {
        const auto at = static_cast<std::uint64_t>(position);
        return position >= static_cast<std::int64_t>(kRelWorkHeaderSize) && at <= held_.size() &&
                       held_.size() - at >= size
                   ? held_.data() + at
                   : nullptr;
    }
    // The record read from the channel, or the error of a position inside the header.
    RelAncestorRecord ReadAncestor(std::int64_t position) const;
    RelGenLevelRecord ReadLevel(std::int64_t position) const;
    RelDescendantRecord ReadDescendant(std::int64_t position) const;
    template <typename Record, std::size_t Size, Record (*Decode)(std::string_view)>
    Record Read(std::int64_t position) const;

    // The file's bytes when held, else empty.
    std::string_view held_;
};

// The same, one read at a time.
RelAncestorRecord ReadAncestorRecordAt(std::int64_t position);
RelGenLevelRecord ReadLevelRecordAt(std::int64_t position);
RelDescendantRecord ReadDescendantRecordAt(std::int64_t position);

// Writes WorkHeader at the start of the open work file.
void WriteWorkHeader();

}  // namespace jqv
