#pragma once
// The default places of the editors of attached records (addresses, misc records, notes), taken
// when nothing is saved in their settings sections: below the person editor and centred on it.
// All values are in twips.

#include "platform/WindowPlace.h"

namespace jqv {

// drop below the editor's top, or 450 below it when the window would then reach below the
// bottom of the screen (screenHeight; 0 for no such test); centred on the editor, or at its
// left edge when the centred left would be negative.
TwipsRect BelowEditorPlace(const TwipsRect& editor, int drop, int ownWidth, int ownHeight,
                           int screenHeight);

// The person editor's place, or the main window's when the editor is not loaded.
TwipsRect PersonEditorPlaceNow();
// The height of the screen.
int ScreenHeightTwips();

}  // namespace jqv
