#pragma once
// Writes a mode into a failure message: its number and, when quiet, "Q".

#include <ostream>

#include "core/ModeWord.h"

namespace jqv {

template <typename M>
std::ostream& operator<<(std::ostream& out, const ModeWord<M>& mode) {
    return out << "mode " << static_cast<int>(mode.Mode) << (mode.Quiet ? "Q" : "");
}

}  // namespace jqv
