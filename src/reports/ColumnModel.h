#pragma once
// The column model the text reports share: label slots (ReportLabelText and ReportLabelWidth
// of ReportRun, by slot), the gap before each slot's column, and the positions along the line
// (ColumnSlots and ColumnStarts of TextReports, by position from 1). A column is as wide as the
// larger of its slot's width and its label.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace jqv {

// The column options' defaults: MNGP and MXGP the least and the largest gap, MINM the least name
// width (never more than kWidestName), and the place column when PNML leaves it automatic,
// wider where the store keeps long place names.
inline constexpr std::int16_t kDefaultMinimumGap = 2;
inline constexpr std::int16_t kDefaultMaximumGap = 5;
inline constexpr std::int16_t kDefaultNameWidth = 35;
inline constexpr std::int16_t kWidestName = 52;
inline constexpr std::int16_t kPlaceColumnWidth = 22;
inline constexpr std::int16_t kLongPlaceColumnWidth = 30;

// A numeric option of the current report: its value when the definition gives one of at least
// least, else fallback.
std::int16_t ReportOptionAtLeast(std::string_view code, std::int16_t least, std::int16_t fallback);

// Slots 0 to count with empty labels, widths and gaps 0; no positions.
void ResetLabelSlots(std::size_t count);

// Loads the label of key into the slot: its variant 'A', 'L' or 'H' as the text, and its width
// when the slot's width is still 0. A key that is not found leaves the text empty and the width
// as it was. True when found.
bool LoadLabelSlot(std::size_t slot, std::string_view key, char variant);

// The width, label and gap of a slot (0 or empty outside the slots).
std::int32_t SlotWidth(std::size_t slot);
// The widths by slot, for a walk along every cell of a line; valid until slots are reset.
std::span<const std::int16_t> SlotWidths();
std::int32_t SlotLabelLength(std::size_t slot);
std::int32_t SlotGap(std::size_t slot);
void SetSlotWidth(std::size_t slot, std::int64_t width);
void SetSlotGap(std::size_t slot, std::int64_t gap);
// The larger of the slot's width and its label's length.
std::int32_t SlotColumnWidth(std::size_t slot);
// The label text of a slot (empty outside the slots).
std::string SlotLabelText(std::int16_t slot);
// The same label as a view into the slots, valid until the labels are loaded again.
std::string_view SlotLabelView(std::int16_t slot);

// Appends a position for the slot; its number (from 1).
std::size_t AppendPosition(std::int16_t slot);
std::size_t PositionCount();
std::int16_t SlotAt(std::size_t position);
// The slots and the start columns by position (entry 0 unused), for a walk along every position
// of a line; valid until positions are added.
std::span<const std::int16_t> PositionSlots();
std::span<const std::int16_t> PositionStarts();
void SetSlotAt(std::size_t position, std::int16_t slot);
// True when the position's slot and its gap are both at least 1: the position takes room.
bool PositionTakesRoom(std::size_t position);
// The start column of a position (0 outside the positions).
std::int32_t PositionStart(std::size_t position);

// The characters the positions take: gap plus column width of each position that takes room,
// less 1 (the first gap counts its column's first character).
std::int32_t ColumnLineTotal();

// Spreads spare characters over the gaps of the positions from first to the last that take
// room and that counted() accepts: each grows by spare div n, the first spare mod n by one
// more; when that share reaches most, each grows by most and nothing more.
void SpreadColumnGaps(std::int32_t spare, std::size_t first, std::int32_t most,
                      const std::function<bool(std::int16_t slot)>& counted);

// The start columns: along the positions that take room, from offset on, each column after its
// gap, a column narrower than its label centred under the label.
void PlaceColumnStarts(std::int64_t offset = 0);

// Puts text, cut to width characters, into line from column (from 1); nothing when width or
// column is below 1.
void PutColumnText(std::string& line, std::int64_t column, std::string_view text,
                   std::int64_t width);

// A line of total characters that the available width cannot hold: on the Printer destination
// asks XXXXM009 ([NVAR1] the room, [NVAR2] the need, both with the margins) and returns false
// unless the answer is yes; then FullLineWidth grows to total + the margins and LineBuffer is
// widened to that when shorter.
bool WidenColumnLine(std::int32_t available, std::int32_t total);

}  // namespace jqv
