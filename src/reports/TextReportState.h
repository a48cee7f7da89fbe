#pragma once
// The run state the text report programs share, and the relationship report program's own:
// the remembered setup codes, the spouse-family stack and the column model of its bodies.

#include <cstdint>
#include <string>
#include <vector>

#include "core/StateSlot.h"

namespace jqv {

struct TextReportState {
    // The base person of a chart, as the base-person prompt last left it.
    std::int16_t ReportBaseRecordId = 0;
    // The pending note chains: NotesChainHead names the current person's notes, the second
    // chain a further chain a program prints after it (0 none).
    std::int16_t NotesChainHead = 0;
    std::int16_t SecondNotesChainHead = 0;
    // The column at which the event lines of an entry start, the next event to print (0 none)
    // and the events printed for the current entry.
    std::int16_t EventBaseColumn = 0;
    std::int16_t NextEventId = 0;
    std::int16_t EventCounter = 0;
    bool EventsSwitch = false;         // events print (option EVNT)
    bool EventCommentsSwitch = false;  // with their comments (option PRXC)

    // The relationship report program: the summary code (ASUM, DSUM or RSUM) and the third
    // code (ADUP, DDUP or RELS) of the setup list shown last.
    std::string SummarySetupCode;
    std::string ThirdSetupCode;
    // -1 when the last generation summary printed its table only; every summary run sets it.
    std::int16_t SummaryTableOnly = 0;
    // The families of the current person in the order their spouses print: element 0 stays 0
    // and ends the list; FamilyStackTop is the element printed next.
    std::vector<std::int16_t> FamilyStack;
    std::int32_t FamilyStackTop = 0;
    std::int16_t NextFamilyId = 0;       // the next family whose spouse prints, 0 none
    std::int16_t SpouseOrderSwitch = 0;  // -1: spouses in the reverse order of the chain
    std::int16_t MainPersonId = 0;       // the person whose entry is being printed

    // The column model, by position 1 to ReportPage.ColumnSlotCount (entry 0 unused): the slot
    // at each position (0 removed) and its first character in LineBuffer; and by slot, the
    // blanks before its column.
    std::vector<std::int16_t> ColumnSlots;
    std::vector<std::int16_t> ColumnStarts;
    std::vector<std::int16_t> ColumnGaps;
};

namespace state_slots {
inline constinit StateSlot<TextReportState> TextReports;
}  // namespace state_slots

// The text report programs' run: made on first use, fresh after each ResetState().
inline TextReportState& TextReports() {
    return state_slots::TextReports.Get();
}

}  // namespace jqv
