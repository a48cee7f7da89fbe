#pragma once
// One entry of the register report: the person's number, lineage, name, vital data, parents,
// comments and events, and in full entries the marriages, the children with their register
// numbers, the addresses and the medical, education, occupation and military records. Also
// the lineage text of an entry and its numbered events.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/EventPart.h"

namespace jqv {

// What one entry works with while it prints; it lives for the entry (the lineage until the
// next "BUILD").
struct RegisterEntryState {
    // The lineage of the entry's person, one text per generation step and one for the block's
    // ancestor (entries 0 to 99, grown for a deeper block); LineagePieceCount of them are used,
    // from entry 1.
    std::vector<std::string> LineagePieces = std::vector<std::string>(100);
    std::int32_t LineagePieceCount = 0;
    // The address chain heads of the entry: the person's own, then those of the families
    // visited, in visit order.
    std::vector<std::int16_t> AddressList;
    // The person's medical, education, occupation and military chains.
    std::array<std::int16_t, 4> RecordHeads{};
};

// The entry state of the running register (part of the register's run state).
RegisterEntryState& CurrentRegisterEntry();
// A fresh entry state, at the start of each run.
void ResetRegisterEntryState();

// Prints the entry of RegisterPerson, whose work record the body has re-read and whose
// headings are already printed. With ancestorMode the entry is headed by the Ahnentafel number
// of its ancestor record; with briefMode it ends after the person's own paragraphs and events.
// Ends early after Esc (AnswerKey 27).
void PrintRegisterEntry(bool ancestorMode, bool briefMode);

enum class LineageStep { Build, Print };

// Build fills the lineage pieces of RegisterPerson from the work records re-read for the
// person; Print writes them into the entry at the current position. Another value does nothing.
void RegisterLineage(LineageStep mode);

// Heading prints the events heading and restarts the event count; Event prints the event
// NextEventId with its comments and leaves it in CurrentEvent (NextEventId its next event, 0
// when it cannot be read). Another value does nothing.
void PrintRegisterEvents(EventPart mode);

}  // namespace jqv
