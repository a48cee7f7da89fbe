#pragma once
// The default places of the editing windows, taken when nothing is saved in their settings
// sections (platform/WindowPlace): computed from the main window or from the window that opened
// them. All values are in twips.

#include "platform/WindowPlace.h"

namespace jqv {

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

// A wide window opened from the main window, where it leaves the main window in sight: centred
// across the screen, just below the main window's frame (mainWindow is the frame's place); where
// the screen is too short for that, at the screen's foot, covering only the main window's lower
// part. Its top is never above the main window's top.
TwipsRect BelowMainWindowOnScreen(const TwipsRect& mainWindow, const TwipsRect& screen,
                                  int ownWidth, int ownHeight);

inline constexpr int kPickerWidth = 6870;
inline constexpr int kPickerHeight = 4150;

}  // namespace jqv
