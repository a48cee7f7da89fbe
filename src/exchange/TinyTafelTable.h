#pragma once
// The surname table of the Tiny Tafel program: its rows made from the groups, the showing in
// the surname table window frmJQVWTTFL (installed by the window; until then nothing is shown),
// and the edits taken back into the groups and the person records.
//
// A row is 37 characters: 1 the change count as a character code, 2 the delete mark, 3-6 the
// person count, 7-10 and 11 the earliest person's birth year and mark, 12-15 and 16 the latest
// person's, 17-36 the surname (in Soundex modes after the code and two blanks).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// Positions (0-based) in a row of the cells the window edits, and the row's width.
inline constexpr std::size_t kRowChangeCount = 0;
inline constexpr std::size_t kRowDeleteMark = 1;
inline constexpr std::size_t kRowEarliestMark = 10;
inline constexpr std::size_t kRowLatestMark = 15;
inline constexpr std::size_t kTafelRowWidth = 37;

// The edited cells of one row as the window holds them: DEL, AIL and DIL.
struct TafelRowCells {
    char Delete = ' ';
    char EarliestMark = ' ';
    char LatestMark = ' ';
};

// Shows rows modally and gives back the cells of each row, or nothing when the showing was
// dropped (the window's close box).
using SurnameTableWindow =
    std::function<bool(const std::vector<std::string>& rows, std::vector<TafelRowCells>& cells)>;
void InstallSurnameTableWindow(SurnameTableWindow window);

// Shows the rows and copies the edited cells back: each row's change count becomes the number
// of its cells that differ, and TCHG their total (0 when the showing was dropped).
void ShowTABLE(std::vector<std::string>& TDATA, std::int16_t& TCHG);

// The row of group g from the persons read (earliest and latest person's birth years, the
// earliest person's TafelSurname), its change count blank.
std::string ComposeTafelRow(std::int16_t g, std::int16_t earliestYear, std::int16_t latestYear,
                            std::string_view surname);

// Builds TafelRows from the groups, shows them and applies the edits ("BUILD"). The family file
// is opened for reading unless the build left it open.
void ShowSurnameTable();
// Shows TafelRows again and applies the edits ("SHOW").
void ShowSurnameTableAgain();
// Takes the changed rows into the groups, and on the yes answer to TTFLM013 the changed levels
// into the persons' status bits.
void ApplySurnameTableEdits();

}  // namespace jqv
