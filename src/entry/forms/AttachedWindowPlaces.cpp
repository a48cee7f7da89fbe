#include "entry/forms/AttachedWindowPlaces.h"

#include <QGuiApplication>
#include <QScreen>

#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/Twips.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr int kHighDrop = 450;

}  // namespace

TwipsRect BelowEditorPlace(const TwipsRect& editor, int drop, int ownWidth, int ownHeight,
                           int screenHeight) {
    int top = editor.Top + drop;
    if (screenHeight > 0 && top + ownHeight > screenHeight) top = editor.Top + kHighDrop;
    int left = editor.Left + HalfRounded(editor.Width - ownWidth);
    if (left < 0) left = editor.Left;
    return {left, top, ownWidth, ownHeight};
}

TwipsRect PersonEditorPlaceNow() {
    if (const frmJQVWUPDT* editor = frmJQVWUPDT::Loaded()) return TwipsGeometry(*editor);
    return MainWindowPlace();
}

int ScreenHeightTwips() {
    return PixelsToTwips(QGuiApplication::primaryScreen()->availableGeometry().height());
}

}  // namespace jqv
