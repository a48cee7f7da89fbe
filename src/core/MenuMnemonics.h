#pragma once
// The keyboard letters of a menu's captions: Alt plus the letter opens a menu of the bar, the
// letter alone chooses an item of an open menu. Each caption gets a letter no other caption of
// the same menu has, the captions' words left as they stand.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

inline constexpr std::size_t kNoMnemonic = static_cast<std::size_t>(-1);

// For each caption, the position of its letter (or digit): the first word start whose letter is
// still free, else the first free letter inside a word. A caption all of whose letters are taken
// gets one where an earlier caption can move to another letter of its own; kNoMnemonic only
// when no such move exists. Letters are compared without regard to case.
std::vector<std::size_t> MnemonicPositions(const std::vector<std::string_view>& captions);
// The same, each caption first taking the letter at its preferred position (kNoMnemonic for
// none) when no caption before it took that letter: the letters captions already show stay
// unless another caption needs the room.
std::vector<std::size_t> MnemonicPositions(const std::vector<std::string_view>& captions,
                                           const std::vector<std::size_t>& preferred);

// The caption as a menu shows it with its letter marked by "&" (an "&" of the caption doubled).
std::string MarkedCaption(std::string_view caption, std::size_t position);

}  // namespace jqv
