#pragma once
// Where the editing windows stand. Each window keeps its place in the per-user settings under a
// section of its own ("frmUPDT", "frmLIST", ...). The key "TOP" read with the default 0 tells
// whether anything was saved: 0 means nothing yet, and the window takes a default place computed
// from the main window or from the window that opened it. All values are in twips.

#include <string_view>

namespace jqv {

struct TwipsRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// The saved place of a window, or defaultPlace when nothing was saved yet. The size of
// defaultPlace is the design size: always kept by a fixed-size window, the default of a
// resizable one.
TwipsRect ReadWindowPlace(std::string_view section, const TwipsRect& defaultPlace, bool resizable);
// Saves "Top" and "Left", and for a resizable window "Width" and "Height", as decimal texts.
void SaveWindowPlace(std::string_view section, const TwipsRect& place, bool resizable);
// True when the section holds a saved place ("TOP" is not 0).
bool WindowPlaceSaved(std::string_view section);

// Half of a distance, rounded to an integer as the place computations are (halves to even).
int HalfRounded(int twips);

// Default places of the windows of the family data entry. ownWidth and ownHeight are the design
// size of the window being placed.
// The person editor: 1060 below the main window's top, centred across it (left 1 when that
// would be negative).
TwipsRect PersonEditorPlace(const TwipsRect& mainWindow, int ownWidth, int ownHeight);
// The spouse and family editor: beside the person editor on its right; when the screen is too
// narrow, 2715 lower and half overlapping it.
TwipsRect RightOfEditorPlace(const TwipsRect& editor, int ownWidth, int ownHeight, int screenWidth);
// The parents window: beside the person editor on its left; when that would leave the screen,
// 2715 lower and half overlapping it.
TwipsRect LeftOfEditorPlace(const TwipsRect& editor, int ownWidth, int ownHeight);
// The person picker: 2515 below the main window's top, 6870 wide and 4150 high, centred across
// the main window (left 1 when that would be negative).
TwipsRect PersonPickerPlace(const TwipsRect& mainWindow);

// A window opened from the main window: drop below the main window's top, centred across it,
// its left edge at least 1.
TwipsRect BelowMainWindowPlace(const TwipsRect& mainWindow, int drop, int ownWidth, int ownHeight);

inline constexpr int kPickerWidth = 6870;
inline constexpr int kPickerHeight = 4150;

}  // namespace jqv
