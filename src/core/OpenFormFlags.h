#pragma once
// Which windows are open: one bit per window in the words of OpenFormFlags. A window sets its bit
// when it is loaded and clears it when it is unloaded; other code tests the bits to learn which
// windows are open, which window opened a dependent one, and which windows to unload.

#include <cstdint>

#include "core/SharedState.h"

namespace jqv {

// A window's place in OpenFormFlags: the word (1 to 10) and the bit.
struct FormFlag {
    int Word;
    std::int16_t Bit;
};

namespace forms {
// Word 1.
inline constexpr FormFlag RelW{1, 0x01};     // frmJQVWRelW, relationship work file
inline constexpr FormFlag RPgm{1, 0x02};     // frmJQVWRPgm, report program dialog
inline constexpr FormFlag File{1, 0x04};     // frmJQVWFile, path/file dialog
inline constexpr FormFlag View{1, 0x08};     // frmJQVWView, report viewer
inline constexpr FormFlag Slct{1, 0x10};     // frmJQVWSlct, select window
inline constexpr FormFlag NdWk{1, 0x20};     // frmJQVWNdWk, node work file
inline constexpr FormFlag UPgm{1, 0x40};     // frmJQVWUPgm, utility program dialog
inline constexpr FormFlag Printer{1, 0x80};  // frmJQVWPrinter, printer setups
// Word 2 (bit 0x02 is not used).
inline constexpr FormFlag List{2, 0x01};  // frmJQVWList, person picker
inline constexpr FormFlag FFDF{2, 0x04};  // frmJQVWFFDF, family file setup
inline constexpr FormFlag RCLC{2, 0x08};  // frmJQVWRCLC, relationship calculator
inline constexpr FormFlag DCLC{2, 0x10};  // frmJQVWDCLC, date calculator
inline constexpr FormFlag UPDT{2, 0x20};  // frmJQVWUPDT, person editor
inline constexpr FormFlag Spse{2, 0x40};  // frmJQVWSpse, spouse and family editor
inline constexpr FormFlag Note{2, 0x80};  // frmJQVWNote, notes editor
// Word 3.
inline constexpr FormFlag Pare{3, 0x01};  // frmJQVWPare, parents window
inline constexpr FormFlag Chld{3, 0x02};  // frmJQVWChld, children window
inline constexpr FormFlag Adrs{3, 0x04};  // frmJQVWAdrs, address editor
inline constexpr FormFlag Evnt{3, 0x08};  // frmJQVWEvnt, events editor
inline constexpr FormFlag Misc{3, 0x10};  // frmJQVWMisc, misc-record editor
inline constexpr FormFlag INDX{3, 0x20};  // frmJQVWINDX, index file window
inline constexpr FormFlag TTFL{3, 0x40};  // frmJQVWTTFL, surname table window
inline constexpr FormFlag RPIX{3, 0x80};  // frmJQVWRPIX, report index window
// Words 4 to 8 are not used. Word 9.
inline constexpr FormFlag Msg{9, 0x01};   // frmJQVWMsg, message window
inline constexpr FormFlag MsgD{9, 0x02};  // frmJQVWMsgD, Get Data dialog
}  // namespace forms

inline void SetFormOpen(FormFlag flag) {
    state().OpenFormFlags[flag.Word] |= flag.Bit;
}
inline void ClearFormOpen(FormFlag flag) {
    state().OpenFormFlags[flag.Word] &= static_cast<std::int16_t>(~flag.Bit);
}
inline bool FormIsOpen(FormFlag flag) {
    return (state().OpenFormFlags[flag.Word] & flag.Bit) != 0;
}

}  // namespace jqv
