#pragma once
// The places on the desktop that default window positions are computed from, in twips.

#include <string_view>

#include "entry/forms/WindowPlacement.h"

class QWidget;

namespace jqv {

// The main window (the top-level window named "mnuJQVWMain", else the application's main
// window), or nullptr.
QWidget* MainWindowWidget();
// The main window's place (the top-level window named "mnuJQVWMain", else the application's
// main window); the screen's place when there is none.
TwipsRect MainWindowPlace();
// The width of the screen.
int ScreenWidthTwips();

// Brings the main window to the front and gives it the focus, when there is one.
void FocusMainWindow();

// Puts a fixed-size window opened from the main window at the place saved in its section, or,
// when nothing is saved, drop twips below the main window's top and centred across it.
void PlaceBelowMainWindow(QWidget& window, std::string_view section, int drop, int width,
                          int height);

}  // namespace jqv
