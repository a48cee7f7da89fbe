#pragma once
// The run state of the vertical box chart: the walker's settings and per-level tables, what the
// renderer keeps per level while a box is drawn, and the per-person table of the latest boxes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/StateSlot.h"
#include "relations/AhnentafelNumber.h"
#include "store/ChainWalk.h"
#include "store/RecordNumber.h"

namespace jqv {

inline constexpr std::int16_t kVBoxDescendants = 1;
inline constexpr std::int16_t kVBoxAncestors = 2;

// Level states: idle, set up and waiting, drawing (the line states 1 to 9), finished.
inline constexpr std::int16_t kLevelIdle = 0;
inline constexpr std::int16_t kLevelWaiting = -1;
inline constexpr std::int16_t kLevelFinished = 10;

struct VBoxLevel {
    // The walker's part.
    std::int16_t State = kLevelIdle;
    RecordNumber Person = 0;
    RecordNumber Next = 0;
    RecordNumber FirstChild = 0;          // descendants
    std::int16_t ChildNumber = 0;         // descendants
    ChainWalk Children;                   // descendants: the walk of the person's child chain
    RecordNumber Parent = 0;              // descendants
    RecordNumber Father = 0;              // ancestors
    RecordNumber Mother = 0;              // ancestors
    AhnentafelNumber Ahnentafel;          // ancestors: the person's number, exact
    RecordNumber Child = 0;               // ancestors
    std::array<char, 2> Marks{' ', ' '};  // ancestors: father-link and mother-link marks
    std::int16_t Families = 0;            // -1 spouses are shown and the person has a family
    RecordNumber Family = 0;
    // The renderer's part.
    bool LineOpen = false;  // the connector runs on down to the next person's name line
    int TextStart = 1;      // 1-based column of the line text where later lines start
    int SplitColumn = 1;    // where a split name's second line starts
    std::string BirthDate, BirthPlace, DeathDate, DeathPlace;
    int LongestText = 0;  // NBOX 2: the longest text of this level so far
    std::int16_t SpouseState = -1;
    RecordNumber NextFamily = 0;
    std::int32_t FamiliesTaken = 0;
    ChainWalk FamilyWalk;     // the person's family chain, from the first family
    RecordNumber Spouse = 0;  // -1 an unrecorded spouse
    RecordNumber CurrentFamily = 0;
};

struct VBoxSettings {
    std::int16_t Direction = kVBoxDescendants;
    std::int16_t HighestLevel = 0;
    std::int16_t LineFilter = 1;
    bool Adoptions = false;
    bool Nesting = false;
    bool Spouses = false;
};

struct VerticalBoxChart {
    VBoxSettings Settings;
    std::vector<VBoxLevel> Levels;
    // Per person id (1 to the person count): the row of the latest box (0 none) and its level,
    // negative for a spouse box.
    std::vector<std::int32_t> PersonRow;
    std::vector<std::int16_t> PersonLevel;
    // Per person id: non-zero once the person had a box of its own (not as a spouse) at a level
    // above 0. A later spouse box does not clear it, so a person met again is always a repeat.
    std::vector<std::uint8_t> PersonBoxed;
    std::int32_t PersonCount = 0;
    // The level the renderer is composing when it calls the walker.
    std::int16_t CurrentLevel = 0;
};

namespace state_slots {
inline constinit StateSlot<VerticalBoxChart> VerticalBox;
}  // namespace state_slots

// The one chart of the running program: made on first use, fresh after each ResetState().
inline VerticalBoxChart& CurrentVerticalBoxChart() {
    return state_slots::VerticalBox.Get();
}

// Sizes the level tables for levels 0 to the highest level and the per-person tables for the
// family file's person count, all empty.
void ResetVerticalBoxTables(VerticalBoxChart& chart, std::int32_t personCount);

// True when id names a person of the chart's tables (1 to the person count).
inline bool KnownPerson(const VerticalBoxChart& chart, std::int32_t id) {
    return id >= 1 && id <= chart.PersonCount;
}

}  // namespace jqv
