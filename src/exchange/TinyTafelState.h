#pragma once
// The Tiny Tafel program's own state: the surname groups of the last build, the
// rows of the surname table, and how the index grouped them. Reached as TinyTafel().

#include <cstdint>
#include <string>
#include <vector>

#include "core/StateSlot.h"

namespace jqv {

// Group flags: bits 0-1 the latest person's interest level, bits 2-3 the earliest person's.
inline constexpr std::int16_t kLatestLevelBits = 0x03;
inline constexpr std::int16_t kEarliestLevelBits = 0x0C;
inline constexpr std::int16_t kLatestLevelChanged = 0x10;    // edited, not yet stored
inline constexpr std::int16_t kEarliestLevelChanged = 0x20;  // edited, not yet stored
inline constexpr std::int16_t kGroupDeleted = 0x80;          // left out of the file

struct SurnameGroup {
    std::int16_t EarliestPerson = 0;  // the earliest known birth year (the ancestor end)
    std::int16_t LatestPerson = 0;    // the latest birth year (the descendant end)
    std::int16_t PersonCount = 0;
    std::int16_t Flags = 0;
    std::int16_t Order = 0;  // the group number at this place of the output order
    // (letter code - 64) * 1000 + the three digits; 32 bits hold every letter of the code page.
    std::int32_t SoundexKey = 0;
};

struct TinyTafelState {
    // Entries 1 to SurnameGroupCount (entry 0 unused).
    std::vector<SurnameGroup> SurnameGroups{SurnameGroup{}};
    std::int16_t SurnameGroupCount = 0;
    // The surname the current person is grouped under (20 characters).
    std::string TafelSurname = std::string(20, ' ');
    // The surname table's rows, one 37-character text per group, in group order.
    std::vector<std::string> TafelRows;
    // Cells changed in the last showing; -1 while level changes wait to be stored.
    std::int16_t TafelChangeCount = 0;
    // The index file's text option of the last build (0 to 3) and its surname key length.
    std::int16_t GroupingMode = 0;
    std::int16_t KeyLength = 20;
};

namespace state_slots {
inline constinit StateSlot<TinyTafelState> TinyTafel;
}  // namespace state_slots

// The Tiny Tafel program's run: made on first use, fresh after each ResetState().
inline TinyTafelState& TinyTafel() {
    return state_slots::TinyTafel.Get();
}

}  // namespace jqv
