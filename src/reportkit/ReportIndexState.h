#pragma once
// The report index program's own state: the table of contents built from the
// reference file, the name index's columns, and the relationship codes of its persons. A print
// run rebuilds all of it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/StateSlot.h"

namespace jqv {

// The nine column types of the name index: 1 ID, 2 sex, 3 age, 4 name, 5 birth, 6 death,
// 7 birth-death years, 8 relationship, 9 references.
constexpr int kIndexColumnTypeCount = 9;
constexpr int kMaxIndexColumns = 8;

struct ReportIndexState {
    // Entries 0 to IndexReportCount + 1, 113 characters each: 1-2 the number, 3-6 the code,
    // 7-78 the title, 95-98 the first page.
    std::vector<std::string> ContentsLines;
    std::int16_t IndexReportCount = 0;
    // By position 1 to ColumnSlotCount: the column type and its start column.
    std::array<std::int16_t, kMaxIndexColumns + 1> IndexColumnTypes{};
    std::array<std::int16_t, kMaxIndexColumns + 1> IndexColumnStarts{};
    // By type 1 to 9: the blanks before the column.
    std::array<std::int16_t, kIndexColumnTypeCount + 1> IndexColumnGaps{};
    // By person id: up * 256 + down (+ 128 for a link not by blood), 0 for none.
    std::vector<std::int16_t> IndexRelationCodes;
    std::string IndexBaseName;
    // The report index window's text of its name index row, kept by Continue.
    std::string IndexBaseText;
    // ReadReferenceRecord's place in the open reference file: the 0-based offset it reads next
    // and the offset of the current report's header.
    std::int32_t RecordOffset = 0;
    std::int32_t CurrentReportOffset = 0;
};

namespace state_slots {
inline constinit StateSlot<ReportIndexState> ReportIndex;
}  // namespace state_slots

// The report index program's run: made on first use, fresh after each ResetState().
inline ReportIndexState& ReportIndex() {
    return state_slots::ReportIndex.Get();
}

}  // namespace jqv
