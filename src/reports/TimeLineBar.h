#pragma once
// The time-line bar of a person's life: a row of background characters over the years from a
// begin year to an end year, with marks for the birth, marriages, births of children and the
// death, and a life line from the birth on. The relationship reports and the list report's
// LifeLine column draw it alike.

#include <cstdint>
#include <string>

namespace jqv {

namespace timemark {
inline constexpr int kBirth = 1;
inline constexpr int kMarriage = 2;
inline constexpr int kChildBirth = 3;
inline constexpr int kDeath = 4;
}  // namespace timemark

struct TimeLineScale {
    std::int32_t BeginYear = 0;
    std::int32_t EndYear = 0;
    std::int32_t Width = 0;  // characters of the bar
    // "<", then the birth, marriage, child-birth and death marks, then ">".
    std::string Symbols = "<*Mc+>";
    char Background = '.';
    char LifeLine = '-';
};

// A bar of background characters; empty when the width is not positive.
std::string EmptyTimeLineBar(const TimeLineScale& scale);

// The 1-based position of a year on the bar, the nearest whole character (halves to even),
// and the symbol it takes (0 "<" before the bar, 5 ">" after it, else the mark).
struct TimeMarkPlace {
    std::int32_t Position = 0;
    int Symbol = 0;
};
TimeMarkPlace PlaceTimeMark(const TimeLineScale& scale, std::int32_t year, int mark);

// Puts a mark into the bar. After a birth (unless the death year is 9999, unknown) the rest of
// the bar shows the life line, after a death the background.
void MarkTimeLine(const TimeLineScale& scale, std::string& bar, std::int32_t year, int mark,
                  std::int32_t deathYear);

}  // namespace jqv
