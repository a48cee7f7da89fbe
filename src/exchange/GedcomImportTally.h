#pragma once
// The room pass 2 of the GEDCOM import will take, tallied in pass 1 from the lines as pass 2
// will read them: the misc records of the families, places, events and items, the note lines
// of 38 characters that each note needs (the text of a NOTE record counted at every line that
// points at it), and the address records. Also the decision for every marriage, divorce and
// event block of a FAM record: the family's marriage, its end, or an event of the family.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/GedcomImportRun.h"

namespace jqv {

class GedcomRoomTally {
public:
    // What a level-0 line starts, as pass 2 will take it: a person, a family, or nothing.
    enum class Record { None, Person, Family };

    explicit GedcomRoomTally(GedcomImportRun& run);

    // The level-0 line just read starts the record.
    void StartRecord(Record record);
    // A line of level 1 or deeper just read.
    void Line();
    // After the last line: the records needed go into the run.
    void Finish();

private:
    enum class Block { Event, Item, Address };
    // What the level-1 line of the record opened for the level-2 lines under it.
    // FamilyBlock: a marriage or event line of a family, decided at its end; FamilyEnd: the
    // divorce line that is the family's end.
    enum class Top { None, Birth, Death, Open, Ignored, FamilyBlock, FamilyEnd };

    struct Nested {
        Block Kind;
        std::int16_t Level;
        std::size_t Chain;  // the note chain of the event, item or address
    };
    // A note being read: its text length with the joins, the NOTE records it points at, and
    // the note chain of its owner, which a note joins after the text the chain holds.
    struct Note {
        std::int16_t Level = 0;
        std::int16_t ContinuationLevel = 0;
        std::int64_t Chars = 0;
        std::vector<std::string> Records;
        std::size_t Chain = 0;
    };
    // A marriage, divorce or event block of a family, decided when it ends.
    struct FamilyBlock {
        std::size_t Index = 0;  // in the run's FamilyBlocks
        bool Even = false;      // an event line (EVEN), not a marriage line (MARR)
        bool Term = false;
        bool Typed = false;
        std::string Type;                                   // the first type other than TERM
        std::vector<std::pair<std::int64_t, bool>> Places;  // lengths, and the tag "PLAC"
        std::size_t FirstNote = 0;  // the notes from here on stand in the block
        std::size_t Chain = 0;      // the comments of the event it may become
    };

    void PersonTop();
    void PersonUnder();
    bool Attached(std::int16_t level);
    void FamilyTop();
    void FamilyUnder();
    void NestedLine(Block kind);
    void Push(Block kind, std::int16_t level);

    std::size_t OwnerChain() const;
    void AddChainText(std::size_t chain, std::int64_t chars);
    // A note starts, behind the label of the event it came under (none by default).
    void StartNote(std::int16_t level, std::string_view label = {});
    bool ContinuesNote();
    void AddNoteValue();
    void CloseNote();

    void Place(std::int64_t& stored, std::int64_t length, bool lengthTested,
               std::int64_t labelLength);
    void EventPlace(std::int64_t length, std::size_t chain);
    void OpenFamilyBlock(bool even);
    void DivorceLine();
    void CloseFamilyBlock();
    void CloseTop();
    void CloseRecord();

    std::int64_t PlaceLimit() const;
    static std::int64_t NoteLines(std::int64_t chars);

    GedcomImportRun& run_;
    const GedcomModuleState& g_;
    Record record_ = Record::None;
    Top top_ = Top::None;
    std::vector<Nested> nested_;
    bool noteOpen_ = false;
    Note note_;
    std::vector<Note> notes_;
    // The note chains: the record's own (a person's or a family's) and one for each block.
    std::size_t chains_ = 0;
    std::size_t recordChain_ = 0;
    FamilyBlock familyBlock_;
    bool marriageTaken_ = false;
    bool endTaken_ = false;
    bool birthTaken_ = false;
    bool deathTaken_ = false;
    // The first and second place of the record as its place record will store them.
    std::int64_t firstPlace_ = 0;
    std::int64_t secondPlace_ = 0;
    std::int64_t misc_ = 0;
    std::int64_t addresses_ = 0;
};

}  // namespace jqv
