#pragma once

#include <QFont>
#include <QString>

namespace jqv {

// The fixed-pitch family of the windows' column-aligned fields, lists and texts, and of the
// stand-ins for the Windows fonts the setups name: DejaVu Sans Mono where it is installed, else
// the system's fixed font. Chosen in one place, so every window lines its columns up alike
// whatever fonts a machine has.
QString FixedPitchFamily();

// A font of that family at the system fixed font's size, hinted as a typewriter font so that a
// substitution keeps to fixed-pitch faces.
QFont FixedPitchFont();

}  // namespace jqv
