#pragma once
// Placing a window from its settings section and saving its place back, in twips, for every
// window of the program. Every placement ends inside the screen's available area (without the
// desktop's panels), the window's frame included: a saved place from a larger screen, or a
// default place low on a small one, never leaves a window's buttons off the screen.

#include <string_view>

#include "platform/WindowPlace.h"

#include <QRect>

class QWidget;

namespace jqv {

// A rectangle given in twips, in pixels (for the controls laid out in twips).
QRect InTwips(int left, int top, int width, int height);

// The window's geometry in twips, and the window moved and sized to one (a fixed size when
// fixedSize, else resized), then kept on the screen.
TwipsRect TwipsGeometry(const QWidget& window);
void SetTwipsGeometry(QWidget& window, const TwipsRect& place, bool fixedSize);
// Moves a window, at its size, to a place in twips, then keeps it on the screen.
void MoveWindowTwips(QWidget& window, int left, int top);
// Moves a window as little as it takes to lie within the available area of its screen.
void KeepOnScreen(QWidget& window);

// Puts the window at its saved place, or at defaultPlace when nothing was saved; a resizable
// window takes its saved size too, a fixed-size one the size of defaultPlace.
void PlaceWindow(QWidget& window, std::string_view section, const TwipsRect& defaultPlace,
                 bool resizable);
// Saves the window's place (and its size when resizable) into its section.
void SaveWindowPlace(const QWidget& window, std::string_view section, bool resizable);

// The saved top and centre of a window whose width follows what it shows, or, when nothing was
// saved, three quarters down the screen and centred on it.
CentredPlace LoadCentredPlace(std::string_view section);
// Saves the window's top and centre, and returns them.
CentredPlace SaveCentredPlace(const QWidget& window, std::string_view section);
// Moves the window, sized to width and height, so that its centre stands at the place's (as far
// as the screen allows).
void SetCentredGeometry(QWidget& window, const CentredPlace& place, int width, int height);

}  // namespace jqv
