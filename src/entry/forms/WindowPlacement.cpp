#include "entry/forms/WindowPlacement.h"

#include <algorithm>

namespace jqv {

namespace {

// Centred across a window, or 1 when that would be left of the screen.
int CentredAcross(const TwipsRect& window, int ownWidth) {
    const int left = window.Left + HalfRounded(window.Width - ownWidth);
    return left < 0 ? 1 : left;
}

// Below a window, lower and half overlapping it.
constexpr int kOverlapDrop = 2715;

}  // namespace

TwipsRect PersonEditorPlace(const TwipsRect& mainWindow, int ownWidth, int ownHeight) {
    return {CentredAcross(mainWindow, ownWidth), mainWindow.Top + 1060, ownWidth, ownHeight};
}

TwipsRect RightOfEditorPlace(const TwipsRect& editor, int ownWidth, int ownHeight,
                             int screenWidth) {
    if (editor.Left + 2 * ownWidth > screenWidth)
        return {editor.Left + HalfRounded(ownWidth), editor.Top + kOverlapDrop, ownWidth,
                ownHeight};
    return {editor.Left + ownWidth, editor.Top, ownWidth, ownHeight};
}

TwipsRect LeftOfEditorPlace(const TwipsRect& editor, int ownWidth, int ownHeight) {
    if (editor.Left - ownWidth < 0)
        return {editor.Left - HalfRounded(ownWidth), editor.Top + kOverlapDrop, ownWidth,
                ownHeight};
    return {editor.Left - ownWidth, editor.Top, ownWidth, ownHeight};
}

TwipsRect BelowMainWindowPlace(const TwipsRect& mainWindow, int drop, int ownWidth, int ownHeight) {
    return {std::max(1, mainWindow.Left + HalfRounded(mainWindow.Width - ownWidth)),
            mainWindow.Top + drop, ownWidth, ownHeight};
}

TwipsRect BelowMainWindowOnScreen(const TwipsRect& mainWindow, const TwipsRect& screen,
                                  int ownWidth, int ownHeight) {
    constexpr int kGap = 60;
    const int below = mainWindow.Top + mainWindow.Height + kGap;
    const int foot = screen.Top + screen.Height - ownHeight;
    const int top = std::max(std::min(below, foot), mainWindow.Top);
    return {std::max(1, CentredAcross(screen, ownWidth)), top, ownWidth, ownHeight};
}

TwipsRect PersonPickerPlace(const TwipsRect& mainWindow) {
    return {CentredAcross(mainWindow, kPickerWidth), mainWindow.Top + 2515, kPickerWidth,
            kPickerHeight};
}

}  // namespace jqv
