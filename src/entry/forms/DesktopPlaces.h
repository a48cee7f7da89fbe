#pragma once
// The places on the desktop that default window positions are computed from, in twips.

#include "entry/forms/WindowPlacement.h"

class QWidget;

namespace jqv {

// The main window (the top-level window named "mnuJQVWMain", else the application's main
// window), or nullptr.
QWidget* MainWindow();
// The main window's place (the top-level window named "mnuJQVWMain", else the application's
// main window); the screen's place when there is none.
TwipsRect MainWindowPlace();
// The width of the screen.
int ScreenWidthTwips();

}  // namespace jqv
