#pragma once
// The word of a phase ("INIT", "PRINT", ...), as tests that record the phases they saw compare
// them.

#include <string>

#include "core/ProgramPhase.h"

namespace jqv {

inline std::string ProgramPhaseWord(ProgramPhase phase) {
    switch (phase) {
        case ProgramPhase::Init:
            return "INIT";
        case ProgramPhase::Print:
            return "PRINT";
        case ProgramPhase::Process:
            return "PROCESS";
        case ProgramPhase::Build:
            return "BUILD";
        case ProgramPhase::Show:
            return "SHOW";
    }
    return "";
}

}  // namespace jqv
