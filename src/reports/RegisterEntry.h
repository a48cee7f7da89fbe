#pragma once
// One entry of the register report: the person's number, lineage, name, vital data, parents,
// comments and events, and in full entries the marriages, the children with their register
// numbers, the addresses and the medical, education, occupation and military records. Also
// the lineage text of an entry and its numbered events.

#include <cstdint>

#include "reports/EventPart.h"

namespace jqv {

// Prints the entry of RegisterPerson, whose work record the body has re-read and whose
// headings are already printed. With ancestorMode the entry is headed by the Ahnentafel number
// of its ancestor record; with briefMode it ends after the person's own paragraphs and events.
// Ends early after Esc (AnswerKey 27).
void PrintRegisterEntry(bool ancestorMode, bool briefMode);

enum class LineageStep { Build, Print };

// Build fills the lineage pieces of RegisterPerson from the work records re-read for the
// person, and may read other persons: the caller reads RegisterPerson again. Print writes them
// into the entry at the current position. Another value does nothing.
void RegisterLineage(LineageStep mode);

// Heading prints the events heading and restarts the event count; Event prints the event
// NextEventId with its comments and leaves it in CurrentEvent (NextEventId its next event, 0
// when it cannot be read). Another value does nothing.
void PrintRegisterEvents(EventPart mode);

}  // namespace jqv
