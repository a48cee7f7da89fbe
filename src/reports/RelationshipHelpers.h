#pragma once
// The helpers of the relationship report program's bodies: the order in which a person's spouse
// families print, the notes printer of the events, the column heading of the report form, the
// RELID path of a descendant record and the labels of the duplicate-line report.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "relations/RelationshipWorkReader.h"
#include "store/RecordNumber.h"

namespace jqv {

// Reads the family into CurrentFamily; false (after the store's message) when the id cannot be
// read or the record is no family.
bool ReadFamilyRecord(RecordNumber family);

// The next family in the person's chain after this family (read into CurrentFamily): the link
// of the spouse who is the person; 0 when the person is neither spouse.
RecordNumber NextFamilyOf(RecordNumber person);

// From TextReports.NextFamilyId, the current person's first family: with SpouseOrderSwitch on,
// stacks the person's families and sets NextFamilyId to the last of them (printed first), or 0.
// The chain is followed for at most as many records as the misc dataset holds.
void StackSpouseFamilies();

// NextFamilyId := the family whose spouse prints next: with SpouseOrderSwitch on the one below
// on the stack (0 at its bottom); otherwise the next family in the main person's chain, after
// CurrentFamily.
void NextSpouseFamily();

// Writes the pending note chains (NotesChainHead, then SecondNotesChainHead) from the page's
// notes indent up to its right limit, clears them, and ends the line.
void WritePendingNotes();

// Prints the pending note chains (NotesChainHead, then SecondNotesChainHead) at NotesIndent and
// writes the line. From the first call on, the notes lead-in label (slot 1) is blank.
void PrintRelationshipNotes();

// Appends the report form's column heading, a title line "T00", to HeadingLines: each label
// centred over its column (in free format only the columns before the name), and over the time
// line the begin and end years. LastStatus -1.
void BuildRelationshipColumnHeading(std::int32_t beginYear, std::int32_t endYear);

// The RELID path of the current descendant record, "(2,1,3)", read up through the parents'
// records ("PTRREC"); empty at depth 0. CurrentDescendantRecord then holds the level-1 record's
// parent.
std::string FormatRelIdPath(int mode);

// The RELID paths of a run's descendant records, each as FormatRelIdPath(1) gives it, appended to
// one text that only grows while the paths are made. A path is read up only to the first parent
// whose own path an earlier one read whole without a failed read, and goes on from that parent's
// text, which is the start of the earlier path in the same text: the work file stays as it is
// while a run reads it. CurrentDescendantRecord is then left at a record of the path.
class RelIdPaths {
public:
    // The parents are read with reads.
    RelIdPaths(std::string& text, RelationshipWorkPositionReads& reads)
        : text_(text), reads_(reads) {}

    // Appends the current record's path to the text.
    void Append();

private:
    // A path's text without the closing parenthesis, in text_: "(2,1" for the record at level 2
    // that is the first child of the second child.
    struct KeptPath {
        std::int64_t Key = kNoKey;
        std::uint32_t At = 0;
        std::uint32_t Size = 0;
    };
    // No key is -1: a key is a position times 65536 plus a level below 32767.
    static constexpr std::int64_t kNoKey = -1;

    const KeptPath* Find(std::int64_t key) const;
    void Keep(std::int64_t key, std::size_t at, std::size_t size);
    std::size_t SlotOf(std::int64_t key) const;

    std::string& text_;
    RelationshipWorkPositionReads& reads_;
    // By a record's position and the levels above it, its path's kept text: a table of a power
    // of two entries, looked up from the key's slot onwards, kept at most half full.
    std::vector<KeptPath> read_;
    std::size_t readCount_ = 0;
    // The path being read and the parents read for it, kept from path to path for their room.
    std::vector<std::int16_t> childNumbers_;
    std::vector<std::pair<std::int64_t, std::int32_t>> readNow_;
};

// The relationship names of a run by the person's sex and the two distances, each as
// FormatRelationshipName("M", ...) gives it without trailing blanks. A name depends on nothing
// else that changes during a run, so each is made once.
class RelationshipNameMemo {
public:
    const std::string& Name(char sex, std::int16_t a, std::int16_t b,
                            const std::vector<std::string>& words);

private:
    std::unordered_map<std::uint64_t, std::string> names_;
};

// Label slots 1 to 4 of the duplicate-line report: person ID, name, relationship and the
// lineage or RELID label, with their L variants and widths.
void LoadDuplicateLineLabels();

}  // namespace jqv
