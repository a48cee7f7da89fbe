#pragma once
// Where the windows stand. Each window keeps its place in the per-user settings under a section
// of its own ("frmUPDT", "frmLIST", "frmMSG", ...). The key "TOP" read with the default 0 tells
// whether anything was saved: 0 means nothing yet, and the window takes a default place. All
// values are in twips.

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

// The place of a window whose width follows what it shows (the message window, the Get Data
// dialog): its top and its horizontal centre.
struct CentredPlace {
    int Top = 0;
    int Center = 0;
    friend bool operator==(const CentredPlace&, const CentredPlace&) = default;
};

// True when the section holds a saved place ("TOP" is not 0).
bool WindowPlaceSaved(std::string_view section);

// The saved place of a window, or defaultPlace when nothing was saved yet. The size of
// defaultPlace is the design size: always kept by a fixed-size window, the default of a
// resizable one.
TwipsRect ReadWindowPlace(std::string_view section, const TwipsRect& defaultPlace, bool resizable);
// Saves "Top" and "Left", and for a resizable window "Width" and "Height", as decimal texts.
void SaveWindowPlace(std::string_view section, const TwipsRect& place, bool resizable);

// The saved "Top" and "Center", or defaultPlace when nothing was saved yet.
CentredPlace ReadCentredPlace(std::string_view section, const CentredPlace& defaultPlace);
void SaveCentredPlace(std::string_view section, const CentredPlace& place);

// The place moved, as little as it takes, to lie within the area; a window larger than the area
// keeps its left or top edge at the area's, so that its title and first controls show. The size
// stays.
TwipsRect WithinArea(const TwipsRect& place, const TwipsRect& area);

// Half of a distance, rounded to an integer as the place computations are (halves to even).
int HalfRounded(int twips);

}  // namespace jqv
