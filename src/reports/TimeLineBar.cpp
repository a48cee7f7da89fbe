/*
 * Draws a life as one row of characters: EmptyTimeLineBar makes the row and MarkTimeLine enters
 * one event at a time where PlaceTimeMark puts it. A birth or death overwrites what stands to its
 * right, so the birth has to be marked first.
 */
#include "reports/TimeLineBar.h"

#include <algorithm>
#include <cmath>

namespace jqv {

std::string EmptyTimeLineBar(const TimeLineScale& scale) {
    return scale.Width > 0 ? std::string(static_cast<std::size_t>(scale.Width), scale.Background)
                           : std::string();
}

// Needs a positive Width and an EndYear after BeginYear, which MarkTimeLine checks first. With
// 1800 to 1900 on 50 characters, 1850 lands on 25, 1801 rounds from 0.5 to 0 and takes position 1
// with its own mark, and 1797 becomes "<".
TimeMarkPlace PlaceTimeMark(const TimeLineScale& scale, std::int32_t year, int mark) {
    const std::int32_t w = scale.Width;
    if (year > scale.EndYear) return {w, 5};
    const double yearsPerCharacter = static_cast<double>(scale.EndYear - scale.BeginYear) / w;
    // The default rounding of the platform: to the nearest, halves to even.
    const double at = std::nearbyint((year - scale.BeginYear) / yearsPerCharacter);
    if (at < 0) return {1, 0};
    if (at == 0) return {1, mark};
    if (at > w) return {w, 5};
    return {static_cast<std::int32_t>(at), mark};
}

void MarkTimeLine(const TimeLineScale& scale, std::string& bar, std::int32_t year, int mark,
                  std::int32_t deathYear) {
    const std::int32_t w = scale.Width;
    if (w <= 0 || scale.EndYear <= scale.BeginYear || bar.size() < static_cast<std::size_t>(w))
        return;
    const TimeMarkPlace place = PlaceTimeMark(scale, year, mark);
    if (static_cast<std::size_t>(place.Symbol) < scale.Symbols.size())
        bar[static_cast<std::size_t>(place.Position - 1)] =
            scale.Symbols[static_cast<std::size_t>(place.Symbol)];
    const auto rest = static_cast<std::size_t>(place.Position);
    if (place.Position >= w) return;
    // The rest of the bar is written over in place.
    const auto from = bar.begin() + static_cast<std::ptrdiff_t>(rest);
    const auto to = bar.begin() + w;
    // The test is on the mark, not the symbol placed: a birth before BeginYear shows "<" and still
    // starts the life line.
    if (mark == timemark::kBirth && deathYear < 9999)
        std::fill(from, to, scale.LifeLine);
    else if (mark == timemark::kDeath)
        std::fill(from, to, scale.Background);
}

}  // namespace jqv
