#pragma once
// The state of one GEDCOM import run, shared by its header, pass 1, pass 2 and link passes: the
// family file's base and formats, the header counts, the restart point, the words, the three
// maps with the cross-reference numbers behind them, the child lists of the families and the
// room pass 2 may need. Plus the small line tests all passes use.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "exchange/GedcomLineAccountState.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"

namespace jqv {

// Cross-references of one record kind told apart by their whole text: each new text gets the
// next number, in order of first sight, up to 32,766; later new texts get 0.
class GedcomXrefNumbers {
public:
    static constexpr std::int16_t kLargest = 32766;
    // The number of the text, given to it now when it has none; 0 for an empty text or when
    // the numbers are used up.
    std::int16_t Number(std::string_view text);
    // The number of a text seen before, 0 otherwise.
    std::int16_t Find(std::string_view text) const;
    // The text of a number given before, empty for any other number.
    std::string_view Text(std::int16_t number) const;
    std::int16_t Count() const { return count_; }

private:
    // Most files number their records "@I1@", "@I2@", ...: a text ("I1", as the reader gives
    // it without the @ signs) of the prefix the first such text had, followed by a number
    // without leading zeros, is kept by that number in a direct table. Every other text goes
    // to a hash table.
    static constexpr std::uint32_t kLargestKey = 1U << 20;
    // The key of a text in the direct table, 0 when it has none there; sets the prefix on the
    // first text of that form when asked to.
    std::uint32_t KeyOf(std::string_view text, bool setPrefix);
    std::uint32_t KeyOf(std::string_view text) const;
    std::string prefix_;
    bool hasPrefix_ = false;
    std::vector<std::int16_t> byKey_;
    // The hash table: open addressing over a power-of-two table of slots, each with the number
    // of a text and the text's hash, so that a probe seldom compares texts; looked up by a view
    // of the line's text, without a copy.
    struct Slot {
        std::uint32_t Hash = 0;
        std::int16_t Number = 0;  // 0: empty
    };
    // The slot that holds the text, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view text, std::uint32_t hash) const;
    void Grow();
    std::vector<Slot> slots_;
    std::int32_t hashed_ = 0;  // the texts in the hash table
    // The texts by number, one after another: the text of number n ends at ends_[n - 1] (the
    // texts of at most kLargest references of a line's length fit the count).
    void Keep(std::string_view text);
    std::string chars_;
    std::vector<std::uint32_t> ends_;
    std::int16_t count_ = 0;
};

// A child line of a family: the child's cross-reference number and the adoption marks of its
// F042 lines (the qualifier bits 1, 4 or 5).
struct GedcomChildLine {
    std::int16_t Child = 0;
    std::uint8_t Adoption = 0;
};

// A child's family line (FAMC), or the family an adoption event of the child names: the child
// and family cross-reference numbers, the adoption marks of the lines under it (qualifier
// bits 1, 4 or 5), whether its pedigree is birth, and whether it links (a FAMC line) or only
// marks the adoption.
struct GedcomChildFamilyLine {
    std::int16_t Child = 0;
    std::int16_t Family = 0;
    std::uint8_t Adoption = 0;
    bool Birth = false;
    bool Links = true;
};

// A piece of the text of a level-0 NOTE record: its first value, a continuation line joined
// with one blank, a CONC line joined as written, or a continuation after a line break (a CONT
// line of GEDCOM 5.5).
enum class GedcomNoteJoin { Start, Blank, Glued, Break };
struct GedcomNotePiece {
    GedcomNoteJoin Join = GedcomNoteJoin::Start;
    std::string Text;
};

// The words the import stores, from the report definition or their defaults. The labels of
// places moved into notes are the words with ":".
struct GedcomImportWords {
    std::string SeeNotes = "see notes";
    std::string Born = "Born";
    std::string Married = "Married";
    std::string Died = "Died";
    std::string ParentRecord = "Parent REC";
};

// What a marriage, divorce or event block of a FAM record becomes: the family's marriage (its
// first marriage), the family's end (its first divorce or other end), an event of the family
// (every further one, and an event of another kind), or nothing (a divorce line with the value
// "N").
enum class GedcomFamilyBlock : std::uint8_t { Marriage, End, Event, Nothing };

struct GedcomImportRun {
    std::int16_t ImportBase = 0;
    bool LongPlaceNames = false;
    bool LongAddresses = false;
    bool LongPlacesToNotes = false;
    std::int16_t HeaderIndividuals = 0;
    std::int16_t HeaderFamilies = 0;
    bool HeaderNamesDialect = false;  // the header named a dialect of this program
    std::int64_t RestartPosition = 1;
    std::int32_t RestartLineCount = 0;
    std::int32_t Pass1LineCount = 0;
    std::vector<std::string> SavedMonthTable;
    GedcomImportWords Words;

    GedcomXrefNumbers PersonXrefs;
    GedcomXrefNumbers FamilyXrefs;
    std::vector<std::int16_t> PersonXrefMap;    // xref number -> person sequence number
    std::vector<std::int16_t> FamilyXrefMap;    // xref number -> family sequence number
    std::vector<std::int16_t> FamilyRecordMap;  // family sequence number -> misc record
    std::int16_t PersonsNumbered = 0;
    std::int16_t FamiliesNumbered = 0;
    // By sequence number: the cross-reference number of the record (entry 0 unused).
    std::vector<std::int16_t> PersonXrefOfSequence{0};
    std::vector<std::int16_t> FamilyXrefOfSequence{0};
    // By family sequence number: its child lines in file order.
    std::vector<std::vector<GedcomChildLine>> FamilyChildren;
    // Dialects 1 and 2: every FAMC line, and every family an adoption event names.
    std::vector<GedcomChildFamilyLine> ChildFamilyLines;
    // The texts of the level-0 NOTE records by their cross-reference text, for the NOTE lines
    // that point at them.
    std::unordered_map<std::string, std::vector<GedcomNotePiece>> NoteRecords;
    // The NOTE records whose text a note of a person, family, event, item or address takes:
    // their lines are not skipped input.
    std::unordered_set<std::string> NoteRecordsTaken;

    // The records pass 2 will create, tallied in pass 1.
    std::int32_t MiscRecordsNeeded = 0;
    std::int32_t AddressRecordsNeeded = 0;
    // The blocks of the FAM records by the line count of their first line, in file order, as
    // pass 1 decided them.
    std::vector<std::pair<std::int32_t, GedcomFamilyBlock>> FamilyBlocks;

    // Pass 2: the persons created by sequence number, the line count at the last refresh of
    // the totals, the end of the lines reached, and Esc answered (no link passes follow).
    bool PassesStarted = false;
    std::vector<bool> PersonCreated;
    // By family sequence number: its first FAM record has been read.
    std::vector<bool> FamilyRead;
    std::int32_t LinesAtRefresh = 0;
    // The level of the change date (CHAN) whose lines are being passed over, -1 outside one.
    std::int16_t ChangeBlockLevel = -1;
    bool AtEnd = false;
    bool Cancelled = false;
    // Pass 1 has numbered the records.
    bool Numbered = false;
    // Pass 2 stopped because a dataset could not give a record (GedcomFullDataset): the line
    // count of the INDI or FAM line of the record in which it stopped, and whether that record
    // was made (it is then not whole).
    bool Stopped = false;
    std::int32_t StoppedAtLine = 0;
    bool StoppedInsideRecord = false;
    // The room of the text of a run of lines without a level number (GedcomBrokenRun), kept
    // from one line read to the next so that a read that meets none makes no text.
    std::string BrokenRunText;
    // The events made from FAM records: the person sequence number of the spouse who owns
    // each, and its record; linked into the spouses' event chains after pass 2.
    std::vector<std::pair<std::int16_t, std::int16_t>> FamilyEvents;
    // The file was refused after pass 1 (no room for it): nothing was imported.
    bool Refused = false;
    // INDI and FAM records (and broken record lines) that pass 2 did not import, each logged
    // with its reason.
    std::int32_t RecordsSkipped = 0;
    // The sequence numbers of the INDI and FAM record being imported (the listing shows the
    // numbers the file gives them instead).
    std::int16_t CurrentPersonSequence = 0;
    std::int16_t CurrentFamilySequence = 0;
};

// The decision of pass 1 for the family block whose first line has the line count, or the
// fallback when pass 1 made none.
GedcomFamilyBlock GedcomFamilyBlockAt(const GedcomImportRun& run, std::int32_t line,
                                      GedcomFamilyBlock fallback);

// True when an event type (a TYPE value) names a divorce ("Divorced", "Divorce"), and when it
// names a marriage: a word of marriage ("Married", "Marriage", "Wedding", "Civil", "Religious",
// ...) or the import's own status words.
bool GedcomTypeNamesDivorce(std::string_view type);
bool GedcomTypeNamesMarriage(const GedcomImportRun& run, std::string_view type);

// Writes a line into the log: the numbers of the person and family being imported, then the
// report text of the name (or the name itself, when the report has no such text).
void LogGedcomImportText(std::string_view textName);
// Logs why the record whose first line was just read is not imported, and counts it; nothing
// before pass 1 has numbered the records (a file read through without importing).
void LogGedcomRecordSkipped(GedcomImportRun& run, std::string_view textName);

// The records of the listing of a person and of a family by sequence number (0 for none), as
// the file names them.
GedcomEntryRecords GedcomSequenceEntryRecords(const GedcomImportRun& run, std::int16_t person,
                                              std::int16_t family);

// Lists the link line just read when its pointer names no record of the file that was
// numbered (numbers and map of the record kind it links to); true when it was listed.
bool ListDanglingGedcomLink(const GedcomXrefNumbers& numbers, const std::vector<std::int16_t>& map);

// The sequence number of an xref number in a map; 0 for none and beyond the map. Asked for
// every link the passes follow: inline.
inline std::int16_t MappedSequence(const std::vector<std::int16_t>& map, std::int16_t xref) {
    if (xref <= 0 || static_cast<std::size_t>(xref) >= map.size()) return 0;
    return map[static_cast<std::size_t>(xref)];
}
// Makes room for entry xref: the map grows to xref + 100 entries, at most 32,767.
void GrowXrefMap(std::vector<std::int16_t>& map, std::int16_t xref);

// True when the line just read has the tag of the key in the loaded column (a blank cell
// never matches). Inline: the passes ask it many times a line.
// A pass that holds the GEDCOM program's state asks it of that state.
inline bool GedcomTagIs(const GedcomModuleState& g, std::int16_t slot) {
    const GedcomTagText& tag = g.GedcomTagTable[static_cast<std::size_t>(slot)];
    return tag.Same(g.GedcomLineTag) && !tag.Same(g.GedcomTagTable[kGedcomFillerSlot]);
}
inline bool GedcomTagIs(std::int16_t slot) {
    return GedcomTagIs(Gedcom(), slot);
}

// True when option "GD0n" of the run's setup is on (bit n of GedcomOptionBits).
inline bool GedcomImportOption(const GedcomModuleState& g, int bit) {
    return (g.GedcomOptionBits >> bit & 1) != 0;
}
inline bool GedcomImportOption(int bit) {
    return GedcomImportOption(Gedcom(), bit);
}

// Counts the line just read as skipped (which also logs it).
void SkipGedcomLine();

// Reads the next line of pass 2 after the answer a page wait of the log left is taken: Esc
// cancels the run, another answer shows GDCMM026 while the log goes to the screen. False at the
// end of the lines and after Esc.
bool NextGedcomImportLine(GedcomImportRun& run);

// False once the end of the lines is reached, the run was cancelled or stopped.
inline bool GedcomLinesLeft(const GedcomImportRun& run) {
    return !run.AtEnd && !run.Cancelled && !run.Stopped;
}

// The value of the line just read, whole: after the pointer when there is one, its tabs read as
// blanks, without the blanks around it. (Notes take their text as written instead.)
std::string GedcomImportValue();
// The same value without a copy: a view into the line, or into held when the value has tabs.
// It stays valid until the next line is read or held changes.
std::string_view GedcomImportValueView(std::string& held);

// A quality line (E004) carries the date's mark in this program's own dialects (2 to 5) and in
// the GEDCOM 5.5 files its earlier versions wrote (their header names the dialect); in other
// GEDCOM 5.5 files it is a source's quality of evidence, which the family file has no place
// for. ListGedcomQuality lists the line just read as such.
bool GedcomQualityIsMark(const GedcomImportRun& run);
void ListGedcomQuality();

// True when the line just read holds a pointer: an "@" text that is no escape ("@#DJULIAN@"
// opens a date of another calendar). Inline: the passes ask it of many lines.
inline bool GedcomLineHasPointer(const GedcomModuleState& g = Gedcom()) {
    const std::string_view pointer = g.GedcomLinePointerText;
    return !pointer.empty() && pointer.front() != '#';
}

// The tag field of the line just read without its padding blanks, as a view into the field
// (inline: the passes ask it of many lines).
inline std::string_view GedcomLineTagView() {
    std::string_view tag = Gedcom().GedcomLineTag;
    while (!tag.empty() && tag.back() == ' ')
        tag.remove_suffix(1);
    return tag;
}

// True when the line just read is a CONC line, which continues a note without a blank in
// dialect 1.
bool GedcomConcLine();

// True when the line just read has one of the tags that start a note (of a person, misc item,
// address or family), or one of those that continue one.
bool GedcomNoteStartTag();
bool GedcomNoteContinuationTag();

// The record number the store left in CurrentMiscPrefix after allocating a misc record of the
// type, or 0 when none could be had (the misc dataset is then marked full, which stops pass 2).
std::int16_t AllocateGedcomMiscRecord(std::uint8_t type);

// Marks the dataset as unable to give the record the import asked for; pass 2 stops at its
// next line.
inline constexpr std::int16_t kGedcomNameDataset = 1;
inline constexpr std::int16_t kGedcomAddressDataset = 2;
inline constexpr std::int16_t kGedcomMiscDataset = 3;
void MarkGedcomDatasetFull(std::int16_t dataset);

}  // namespace jqv
