#pragma once
// The register report's run state: the print flags and switches read from the report's
// options, the section texts, the per-person tables of the collection and numbering (register
// numbers live in Selection.SelectionFlags), the family order and the section state the
// entry printer reads.

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SharedState.h"
#include "core/StateSlot.h"
#include "relations/RelationshipWorkRecords.h"
#include "reports/FlowingText.h"
#include "reports/KeptTexts.h"

namespace jqv {

namespace regr {
// Positions 1 to 12 of RegisterState::PrintFlags.
inline constexpr int kSpouses = 1;          // PRSP
inline constexpr int kChildren = 2;         // PRCH
inline constexpr int kAddresses = 3;        // PRAD
inline constexpr int kComments = 4;         // PRCM
inline constexpr int kMedical = 5;          // PRME
inline constexpr int kEducation = 6;        // PRED
inline constexpr int kOccupation = 7;       // PRWK
inline constexpr int kMilitary = 8;         // PRML
inline constexpr int kRecordAddresses = 9;  // PRXA
inline constexpr int kRecordComments = 10;  // PRXC
inline constexpr int kEvents = 11;          // PREV
inline constexpr int kChildComments = 12;   // CHCM
inline constexpr int kPrintFlagCount = 12;
inline constexpr int kLabelSlotCount = 67;
// The family stack holds entries 0 to this capacity when a run starts and grows by 5.
inline constexpr std::size_t kFamilyStackCapacity = 10;
inline constexpr std::size_t kLineagePieceCount = 100;
// The Roman numerals below this number are made once a run.
inline constexpr std::int32_t kKeptRomanNumerals = 40;
}  // namespace regr

struct LineageLink;

// What one entry works with while it prints; it lives for the entry (the lineage until the
// next "BUILD").
struct RegisterEntryState {
    // The lineage of the entry's person, one text per generation step (or, for the steps from
    // a kept step whose lineage is known, one text for them all) and one for the block's
    // ancestor (entries 0 to 99, grown for a deeper block); LineagePieceCount of them are used,
    // from entry 1.
    std::vector<std::string> LineagePieces = std::vector<std::string>(100);
    std::int32_t LineagePieceCount = 0;
    // The kept steps the lineage walk went through since its last step taken afresh, in order,
    // and the room their joined lineages are made in.
    std::vector<LineageLink*> KeptSteps;
    std::string JoinedLineage;
    // The address chain heads of the entry: the person's own, then those of the families
    // visited, in visit order.
    std::vector<std::int16_t> AddressList;
    // The person's medical, education, occupation and military chains.
    std::array<std::int16_t, 4> RecordHeads{};
    // The paragraph being composed (the lineage writes into the name's paragraph).
    FlowingText Prose;
    // Items composed apart, to be placed in a paragraph as one.
    FlowingText Items;
};

// A descendant record a lineage walks through: its position in the work file, the record, its
// block's generation and its depth in the block.
struct LineageRecord {
    std::int32_t Position = 0;
    RelDescendantRecord Record;
    std::int16_t Block = 0;
    std::int32_t Depth = 0;
};

// The record a lineage walk numbers a person by, found from a record of the entry's block (see
// the lineage's NumberingRecord): the position, block and depth of the record it was found from
// (a position holds one record), the entry's block and the record found.
struct LineageNumbering {
    std::int32_t FromPosition = 0;
    std::int32_t FromDepth = 0;
    std::int16_t FromBlock = 0;
    std::int16_t Block = 0;
    LineageRecord Found;
};

// One step of a lineage from a record up to its parent: the step's text after its leading
// bracket or comma, and the record the next step starts from. Ended when the record has no
// parent to step to. A kept step's texts are kept ones (RegisterState::Texts).
struct LineageLink {
    bool Ended = false;
    std::string_view Text;
    LineageRecord Next;
    // Once known for a kept step: the lineage from this step to its end as it follows an
    // earlier step, each step's piece ("," and its text, without trailing blanks) in turn and
    // the last closed by ")", and the number of steps it holds (0 while not known).
    std::string_view Joined;
    std::int32_t JoinedSteps = 0;
};

// Where a text stands within another (0-based), empty at 0.
struct RegisterTextSpan {
    std::uint16_t At = 0;
    std::uint16_t Length = 0;
    std::string_view In(std::string_view text) const {
        return At <= text.size() ? text.substr(At, Length) : std::string_view();
    }
};

// A person's line as an entry names the person, a partner or a child: the name, and the birth
// and death items that follow it as flowing text (see FlowingText::PutFlowing), side by side in
// one text. The text is a kept one (RegisterState::Texts) or the entry's own. For a person with
// children, whom an entry may name as a parent, what that naming takes from the line goes with
// it: the birth and death dates as the items show them, and the age a parent's paragraph shows
// (none when the dates give no age to show).
struct RegisterPersonLine {
    std::string_view Text;
    std::uint16_t NameLength = 0;
    bool ParentParts = false;
    RegisterTextSpan BirthDate, DeathDate;  // within the items
    std::array<char, 3> Age{};
    std::uint8_t AgeLength = 0;

    std::string_view Name() const { return Text.substr(0, NameLength); }
    std::string_view Vitals() const {
        return Text.substr(std::min<std::size_t>(NameLength, Text.size()));
    }
};

// A parent of an entry's person or partner as the entry names it: the parent's paragraph after
// its label (the ID group, the name, the birth date, the death date with the age) as flowing
// text; Id 0 for no parent.
struct RegisterParentText {
    std::int16_t Id = 0;
    std::string_view Items;
};

// A family's marriage as an entry shows it: the dates with the month name and, from the
// family's place record, the places, each as flowing text places it after a blank (see
// FlowingText::PutFlowingAfterBlank).
struct RegisterMarriageText {
    std::string_view Date, Place, EndDate, EndPlace;
};

// A lineage step kept: the position and block it was taken from, and the step.
struct KeptLineageLink {
    std::int32_t Position = 0;
    std::int16_t Block = 0;
    LineageLink Link;
};

// A child's numbers in the lists of children of its parents' entries: the parent (0 none) and
// the number, for each of two parents.
struct RegisterListedChild {
    std::array<std::int16_t, 2> Parents{};
    std::array<std::int32_t, 2> Numbers{};
};

// Values kept by an id from 0 to a count (a person id, a family's record number): a small index
// per id into the values in the order they were kept, which stay where they are. The index
// takes two bytes an id, so it holds ids below 65535 (record numbers stay below them).
template <class T>
class KeptValues {
public:
    // No value kept, room for ids 0 to entries - 1 (below 65535).
    void Reset(std::size_t entries) {
        at_.assign(std::min<std::size_t>(entries, kMostIds), 0);
        values_.clear();
    }
    // Whether a value for id can be kept.
    bool Holds(std::int32_t id) const {
        return id >= 0 && static_cast<std::size_t>(id) < at_.size();
    }
    // The value kept for id; null when none is or id is outside the table.
    const T* Find(std::int32_t id) const {
        if (!Holds(id)) return nullptr;
        const std::size_t at = at_[static_cast<std::size_t>(id)];
        return at == 0 ? nullptr : &values_[at - 1];
    }
    T* Find(std::int32_t id) { return const_cast<T*>(std::as_const(*this).Find(id)); }
    // Keeps value for id (Holds(id), none kept yet).
    T& Keep(std::int32_t id, const T& value) {
        values_.push_back(value);
        at_[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(values_.size());
        return values_.back();
    }

private:
    // Each id kept once: at most as many values as ids, each index one more than its value's.
    static constexpr std::size_t kMostIds = 65535;
    std::vector<std::uint16_t> at_;
    std::deque<T> values_;
};

struct RegisterState {
    // One character per print option (see regr::), blank when the option is not known.
    std::string PrintFlags;

    // Switches, each on when its option's value is 1.
    bool PostalCodeFirst = false;  // EFUR: the postal code before the city
    bool UpperRomanUnits = false;  // URMN
    // The small Roman numerals in their fields, with lower and with upper units, made when first
    // asked for.
    std::array<std::vector<std::string>, 2> RomanNumerals;
    bool PrintLineage = false;      // PLIN
    bool ReverseFamilies = false;   // SP12: families in the reverse of the chain order
    bool NumberAll = false;         // NGSA: persons without an entry use up a number too
    bool LineageNumbers = false;    // NGSC
    bool LineageRomans = false;     // NGSR
    bool LineageNames = false;      // NGSN
    bool HeadingsFromBase = false;  // NGHL: descendant headings relative to the base person
    bool MarkNotByBlood = false;    // EXAD
    bool Relationships = false;     // RELA (from the report's common switches)
    std::int16_t Bypass = 0;        // BYPS: 10 or 11 children bypass, 10 or 12 wives bypass

    // The report's texts: the separators laid out to the print width, the section and block
    // headers and the stand-in for a missing spouse.
    std::string FirstSeparator;   // LINESEP1
    std::string SecondSeparator;  // LINESEP2
    std::string SectionHeaderText;
    std::string AncestorBlockHeaderText;
    std::string UnknownText;
    // The base person's name (style 1), which the page titles' [SUBJECT] names throughout.
    std::string BaseName;
    // The work file's kind (1 ancestors, 2 descendants, 3 relatives), which picks the titles.
    std::int16_t FileKind = 0;

    // By person id, 0 to the person count: the generation code (D - 256 G, + 128 when EXAD is
    // on and the link is not by blood) and the work-file position of the record that gave it.
    std::vector<std::int16_t> GenerationCodes;
    std::vector<std::int32_t> WorkPositions;
    // The ancestor section's persons: every person with an ancestor record, once, at the first
    // of them in generation order, with that record's code and position (by person id, 0 for a
    // person who is no ancestor). A person met first as an older ancestor's descendant keeps
    // that code in GenerationCodes and is an ancestor here all the same.
    std::vector<std::int16_t> AncestorList;
    std::vector<std::int16_t> AncestorCodes;
    std::vector<std::int32_t> AncestorPositions;
    // The listed persons, entries 1 to PersonListCount, in collection order (entry 0 unused).
    std::vector<std::int16_t> RegisterList;
    std::int32_t PersonListCount = 0;

    // The next family of the entry's person to print (0 none); the order is kept on the text
    // reports' family stack (TextReports.FamilyStack, entry 0 stays 0).
    std::int16_t NextRegisterFamilyId = 0;

    // The highest ancestor generation and descendant depth of the work file, and the REGRM004
    // answer ('1' ancestors only, '2' descendants only, anything else both; 0 not asked).
    std::int32_t HighestGeneration = 0;
    std::int32_t HighestDepth = 0;
    char SectionAnswer = 0;

    // Section state: ancestor mode (entries of the ancestor section), brief mode (brief entries
    // under Ahnentafel numbers), the pending section header and the previous entry's G and D.
    bool AncestorMode = false;
    bool BriefMode = false;
    bool SectionHeaderPending = false;
    std::int32_t PreviousGeneration = 0;
    std::int32_t PreviousDepth = 0;
    // The entry's person, its register number (SelectionFlags value), G, D and not-by-blood mark
    // decoded from its generation code.
    std::int16_t RegisterPerson = 0;
    std::int16_t RegisterNumber = 0;
    // The generation code of the entry's record: its ancestor record's in the ancestor section.
    std::int16_t EntryCode = 0;
    std::int32_t Generation = 0;
    std::int32_t Depth = 0;
    bool NotByBlood = false;

    // The address dataset's long-address switch, taken when the output opens.
    std::int16_t LongAddressFormat = 0;

    // A right limit the next notes printing takes instead of the print width (0 none).
    std::int16_t PendingNotesWidth = 0;

    // The lineage steps already taken, each kept with the record's position and the entry's
    // block it was taken from, by the person of that record (one step of each person): the work
    // file, the persons and the register numbers stay as they are while the entries print, so a
    // step reads the same records each time.
    KeptValues<KeptLineageLink> LineageLinks;
    // The numbering records found from the records the lineage steps start from and lead to, by
    // the person of the record they were found from (one record of each person), kept as the
    // steps are: an entry's first step starts from its own record, which its children's steps
    // lead to.
    KeptValues<LineageNumbering> Numberings;
    // The parents already named and the person lines already composed, by person id from 0
    // to the person count, kept as the lineage steps are: a person is named in the entry of
    // each parent and in the person's own, a parent in the entry of each child.
    KeptValues<RegisterParentText> ParentTexts;
    KeptValues<RegisterPersonLine> PersonLines;
    // The names of the partners named on a child's line before their own lines are composed, by
    // person id as the lines, for those lines to take.
    KeptValues<std::string_view> PersonNames;
    // The numbers the entries' lists of children gave each child, by the child's id, kept as
    // the lists print for the lineages that step from the child to the parent.
    KeptValues<RegisterListedChild> ListedChildren;
    // The marriages already shown, by family record, kept as the parents are: a family shows in
    // the entry of a spouse's parent as the spouse's marriage and in the spouse's own entry.
    KeptValues<RegisterMarriageText> MarriageTexts;
    // The texts the kept lineage steps, parents, person lines and marriages show.
    KeptTexts Texts;
    // The fixed-width fields a person's vital texts are formatted into, kept for their room.
    std::string BirthField, BirthPlaceField, DeathField, DeathPlaceField, AgeField;

    // The entry being printed.
    RegisterEntryState Entry;
};

namespace state_slots {
inline constinit StateSlot<RegisterState> Register;
}  // namespace state_slots

// The register run's state: each "PRINT" starts it afresh, and it stays until the next one;
// made on first use, fresh after each ResetState().
inline RegisterState& CurrentRegister() {
    return state_slots::Register.Get();
}

// The entry state of the running register.
inline RegisterEntryState& CurrentRegisterEntry() {
    return CurrentRegister().Entry;
}

// The paragraph the entry is composing.
inline FlowingText& EntryProse() {
    return CurrentRegisterEntry().Prose;
}

// The print flag at position 1 to 12 (a blank outside or when the option was not found).
// Inline, as every part of every entry asks for one.
inline char RegisterFlag(int position) {
    const std::string& flags = CurrentRegister().PrintFlags;
    if (position < 1 || static_cast<std::size_t>(position) > flags.size()) return ' ';
    return flags[static_cast<std::size_t>(position - 1)];
}

// The register value of a person id (SelectionFlags: positive a register number with an entry,
// negative a number without one, 0 outside the register); 0 outside the table.
inline std::int16_t RegisterValueOf(std::int32_t person) {
    const std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
    if (person < 1 || static_cast<std::size_t>(person) >= flags.size()) return 0;
    return flags[static_cast<std::size_t>(person)];
}

}  // namespace jqv
