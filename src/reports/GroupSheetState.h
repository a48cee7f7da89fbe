#pragma once
// The run state of the family group sheet program GRPR: the section switches and counts, the
// fill character, the family stack of the spouse order, the templates of the print blocks and
// the texts every sheet of a run shares.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/StateSlot.h"
#include "reports/FlowingText.h"

namespace jqv {

// The twelve sections of a sheet, numbered as SectionPrintFlags holds them (from 1).
namespace sheet {
inline constexpr int kSpouses = 1;
inline constexpr int kChildren = 2;
inline constexpr int kAddresses = 3;
inline constexpr int kComments = 4;
inline constexpr int kMedical = 5;
inline constexpr int kEducation = 6;
inline constexpr int kOccupation = 7;
inline constexpr int kMilitary = 8;
inline constexpr int kRecordAddresses = 9;
inline constexpr int kRecordComments = 10;
inline constexpr int kEvents = 11;
inline constexpr int kChildComments = 12;
inline constexpr int kSectionCount = 12;
inline constexpr int kLabelSlotCount = 67;
// The fixed form's width, and the columns its left part ends at and its right part starts at.
inline constexpr int kFixedFormWidth = 125;
inline constexpr int kLeftPartEnd = 63;
inline constexpr int kRightPartStart = 65;
}  // namespace sheet

// One entry's person fields, already formatted: the main person, a spouse or a child.
// WholeBirthDate and WholeDeathDate hold a date whole where its fixed field must cut it (a year
// of five digits), for the free form; they are empty where the field holds the whole date.
struct SheetPersonBlock {
    std::string Id, OtherParentId, Name, BirthDate, BirthPlace, DeathDate, DeathPlace, Sex,
        ChildCount;
    std::string WholeBirthDate, WholeDeathDate;
};
// A parent of the main person or of a spouse.
struct SheetParentBlock {
    std::string Name, BirthDate, DeathDate, Age;
    std::string WholeBirthDate, WholeDeathDate;
};
// A marriage: of a spouse entry, or a child's first family.
struct SheetMarriageBlock {
    std::string MarriageDate, MarriagePlace, EndDate, EndPlace, Unused, SpouseId, SpouseName;
};
struct SheetEventBlock {
    std::string Code, Description, Date, Qualifier, Place, Importance;
};
// Fields kept one after the other in the run's KeptFieldRoom: where they start there (-1: none
// kept) and the length of their text there.
struct KeptFields {
    std::int32_t At = -1;
    std::int32_t Size = 0;
};

// What the sheets fill of a person from its own records, kept for the rest of the run, so that
// a person shown on several sheets (as the main person, a spouse, a child, a child's partner or
// a parent) is read and formatted once. Each part is kept only when its fill met no damage (its
// messages then come again with the next fill). Every text is kept in the run's KeptFieldRoom,
// so that the table of the persons' fills is plain data: made, kept and let go without a string
// of its own.
struct SheetPersonFill {
    bool HasName = false, HasVitals = false, HasChildCount = false, HasChildEntry = false;
    // Whether a parent block shows the age (both years known, the death's recorded).
    bool AgeShown = false;
    // Whether the marks of the person's links to the father and the mother are kept.
    bool HasLinkMarks = false;
    // The partner named in the marriage block of the person's child entry, and the family
    // whose kept marriage block the entry shows (0: the template's).
    std::int16_t ChildPartner = 0, ChildFamily = 0;
    // The marks of the links to the father and the mother (a child's entry shows them on both
    // parents' sheets).
    char FatherLinkMark = ' ', MotherLinkMark = ' ';
    std::int32_t ChildCount = 0;
    // The name as the report names the person.
    KeptFields Name;
    // The birth and death fields of the person block, then the dates whole.
    KeptFields Vitals;
    // The age's words as formatted with the vitals.
    KeptFields Age;
    // The free form's birth and death piece of those vitals, as placed, once composed.
    KeptFields FreeVitalsPiece;
    // The person's child entry as filled (a child shows on both parents' sheets): the fields
    // the entry does not share with the fills of the person and of the family, its id, sex,
    // count of children and the partner's id and name.
    KeptFields ChildEntry;
    // The free form's pieces of that entry once composed: its name, vitals and count of
    // children after the ID group, and the paragraph of its partner.
    KeptFields FreeChildTail, ChildPartnerPiece;
    // The person's block as the parent of an entry (a person is the parent of many), then its
    // pieces once composed: the free form's as father and as mother, and the fixed form's dates
    // from column 67 on.
    KeptFields ParentBlock;
    std::array<KeptFields, 2> ParentFree;
    KeptFields ParentFixedDates;
    // The fixed form's two lines of the person's child entry as composed for the first sheet
    // that shows it, kept in the run's ring of child lines: the first from column 5 on (after
    // the entry's number), the second whole.
    std::array<KeptFields, 2> FixedChildLines;
};
static_assert(std::is_trivially_destructible_v<SheetPersonFill>);

struct GroupSheetState {
    std::int16_t BlankFormRun = 0;
    char SheetFillChar = '_';
    std::int16_t UnderscoreMode = 0;    // -1: blanks of filled blocks become underscores (ULBF 4)
    std::int16_t BlankLinesAround = 0;  // BLKL 1
    std::int16_t EuropeanOrder = 0;     // EURA 1
    std::string SectionPrintFlags = std::string(sheet::kSectionCount, ' ');
    std::string SectionLineCounts = std::string(2 * sheet::kSectionCount, ' ');
    // Each section's count (from 1) as SectionLineCounts holds it, read when the counts are set.
    std::array<std::int32_t, sheet::kSectionCount + 1> SectionCounts{};
    std::int16_t BlankNoteLines = 0;
    std::int16_t RightLimitOverride = 0;
    std::int16_t SheetPersonId = 0;
    std::int16_t SheetFirstChild = 0;  // the sheet person's first child, as its start read it
    // The spouse order's stack is the text reports' FamilyStack (TextReports).
    std::int16_t SheetNextFamily = 0;
    std::int16_t SheetSpouseOrder = 0;
    std::vector<std::int16_t> PersonRelationCodes = std::vector<std::int16_t>(2, 0);
    std::vector<std::int32_t> PersonWorkPositions = std::vector<std::int32_t>(2, 0);
    std::int16_t MiscChainHeads[5] = {0, 0, 0, 0, 0};  // 1 medical, 2 education, 3 occupation,
                                                       // 4 military
    std::int16_t FillerLineMode = 0;
    std::int16_t SheetPerPage = 0;
    std::int16_t LongAddressFormat = 0;
    std::int16_t IdsOn = 0;  // the ID switch of the run (a value of 2 counts as off)

    // The tags into which ids are written, the templates, the separators and the heading line.
    std::string IdTag, OtherParentTag, SpouseIdTag;
    SheetPersonBlock PersonTemplate;
    SheetParentBlock ParentTemplate;
    SheetMarriageBlock MarriageTemplate;
    SheetEventBlock EventTemplate;
    // The blocks of the entry being printed.
    SheetPersonBlock Person;
    // The fill whose kept vitals the person block holds, as it was last set from them (null:
    // none known).
    const SheetPersonFill* PersonVitalsFrom = nullptr;
    SheetParentBlock Parents[2];
    // The fills of the entry's parent blocks when kept (null: not kept).
    SheetPersonFill* EntryParents[2] = {nullptr, nullptr};
    // The persons' fills of the run: where each person's stands in FilledPersons, by person id
    // (made as large as the file's persons on first use; 0 for none yet, else the place from
    // 1), and the fills as the run first asks for them, in room made for every person at once
    // (so that a fill never moves, and only the fills of persons shown are made).
    std::vector<std::int32_t> FilledPersonPlaces;
    std::vector<SheetPersonFill> FilledPersons;
    // The fields of the marriage blocks a family fills, without and with its places (its dates,
    // and its places), by family record number (made as large as the misc dataset on first
    // use): a family shows on both spouses' sheets and in its spouses' child entries.
    std::vector<std::array<KeptFields, 2>> FilledMarriages;
    // The texts the fills of persons and families keep, one after the other: one room for the
    // run, so that keeping a fill makes no string of its own.
    std::string KeptFieldRoom;
    std::string NameScratch;     // a name as formatted, before it is kept
    std::string IdGroupScratch;  // the free form's id group of the piece being put
    std::string IdGroupStart;    // "(" and the ID label, as every id group starts
    std::string IdGroupRoom;     // the free form's id group of a piece, in room made once
    // A child entry's other parent's id field as last filled, for the other parent and the
    // underscore mode it was filled with (the children of one sheet mostly share it). Made
    // anew with the templates.
    std::string OtherParentIdText;
    // The free form's group of that id: its label and the id, or nothing where the id is blank
    // (in the fixed form nothing).
    std::string OtherParentGroup;
    bool HasOtherParentIdText = false;
    std::int16_t OtherParentIdOf = 0;
    std::int16_t OtherParentIdUnderscores = 0;
    // Each label slot's text as flowing text places it, made when the slots are loaded.
    std::vector<std::string> FlowingLabels;
    // A person's birth and death places as formatted, before they go into the person block.
    std::string BirthPlaceScratch, DeathPlaceScratch;
    // The free form's paragraphs, one after the other in the room of the one before.
    FlowingText Paragraph;
    SheetMarriageBlock Marriage;
    SheetEventBlock Event;
    // The fixed form's event line as the template prints it, once composed in the run.
    std::string TemplateEventLine;
    bool HasTemplateEventLine = false;
    std::string Separator[4];  // 1 between sheets, 2 before sections, 3 between records
    std::string ChildrenHeading;
    std::string UnknownText;

    // The last column the fixed form's left part of a line may reach, once found (0: not yet).
    std::int64_t LeftPartsEnd = 0;
    // LineBuffer may hold what a cancelled sheet did not write: a page-mode run goes on with the
    // sheet asked for next.
    bool LineMayHoldRest = false;
    // The fixed form's filler child lines as composed once in the run (as FixedChildLines).
    std::array<KeptFields, 2> FillerChildLines;
    // The ring the child lines are kept in: room made once, written round, so that a child's
    // lines are kept for the other parent's sheet (which most often follows soon) in a few
    // pages of memory. A line kept at a place (counting every character the ring took) holds
    // until the ring has taken its room's worth after it.
    std::string ChildLineRing;
    std::int32_t ChildLineRingTaken = 0;

    // The fixed form's empty address block as its lines print it, once composed in the run.
    std::vector<std::string> FillerAddressLines;
    bool HasFillerAddressLines = false;

    // The address queue of the sheet: chain heads, extended by the chains' further links.
    std::vector<std::int16_t> AddressQueue;
    std::int16_t FirstAddressBlock = 0;
};

namespace state_slots {
inline constinit StateSlot<GroupSheetState> GroupSheets;
}  // namespace state_slots

// The family group sheets' run: made on first use, fresh after each ResetState().
inline GroupSheetState& GroupSheets() {
    return state_slots::GroupSheets.Get();
}

}  // namespace jqv
