#pragma once
// The run state of the list program LIST: which selected persons its list covers, the order and
// form of the list, the spouse-family walk of the entry being printed, and what one run keeps
// for the next (the LifeLine years).

#include <cstdint>
#include <string>
#include <vector>

#include "core/StateSlot.h"

namespace jqv {

struct ListProgramState {
    // The selection kinds the list covers, ANDed with SelectionFlags: 1 primary, 2 secondary,
    // 3 both.
    std::int16_t ListSelectionMask = 3;
    // The list walks PersonList (the index file's order) rather than the IDs 1 to the count.
    bool ListInIndexOrder = false;
    std::int16_t ListedPersonId = 0;
    // The next spouse family of the listed person to print, 0 none.
    std::int16_t ListNextFamilyId = 0;
    // The families printed oldest first (option SP12 with all families).
    bool FamiliesOldestFirst = false;
    // The LifeLine years of the last run, offered again by the next.
    std::int16_t LifeLineBeginYear = 0;
    std::int16_t LifeLineEndYear = 0;
    // The Soundex code of the last name printed, 4 characters.
    std::string SoundexCode = std::string(4, ' ');
    // Where the Soundex code comes from: 0 or 1 the surname, 2 the given names, 6 the birth
    // place, 7 the death place.
    std::int16_t SoundexSource = 0;
    // Layout results the body reads: places on a second line under the dates, IDs under the
    // name, the parents' IDs (PPID 1).
    bool CombinedDatePlace = false;
    bool IdsInNameField = false;
    bool ParentIds = false;
    // The decades of the last decade summary, offered again by the next.
    std::int32_t FirstDecade = 0;
    std::int32_t DecadeCount = 0;
};

namespace state_slots {
inline constinit StateSlot<ListProgramState> ListProgram;
}  // namespace state_slots

// The list program's run: made on first use, fresh after each ResetState().
inline ListProgramState& ListProgram() {
    return state_slots::ListProgram.Get();
}

}  // namespace jqv
