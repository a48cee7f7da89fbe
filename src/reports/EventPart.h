#pragma once
// What a report's event printer is asked to print: the events heading, or one event.

namespace jqv {

enum class EventPart { Heading, Event };

}  // namespace jqv
