#pragma once
// The mode of an open or other operation that can be made quiet: its mode (an enum class of the
// words the operation knows) and whether it is quiet, its questions skipped. A plain mode converts
// to a loud one, Quietly() makes the quiet one:
//     OpenFamilyFile(FamilyFileMode::Read);
//     OpenFamilyFile(Quietly(FamilyFileMode::Read));

namespace jqv {

template <typename M>
struct ModeWord {
    constexpr ModeWord(M mode, bool quiet = false) : Mode(mode), Quiet(quiet) {}  // NOLINT

    M Mode;
    bool Quiet;

    constexpr bool Is(M mode) const { return Mode == mode; }
};

template <typename M>
constexpr ModeWord<M> Quietly(M mode) {
    return ModeWord<M>(mode, true);
}

}  // namespace jqv
