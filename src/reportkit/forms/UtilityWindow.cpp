/*
 * Gives the utility windows their small font, their placing and sizing in twips, and one way to
 * unload, which closing the window also takes.
 */
#include "reportkit/forms/UtilityWindow.h"

#include <QCloseEvent>

#include "entry/forms/DesktopPlaces.h"
#include "platform/Twips.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

QString IndexedName(const char* array, int index) {
    return QString("%1_%2").arg(array).arg(index);
}

UtilityWindow::UtilityWindow(std::string section, Qt::WindowFlags flags)
    : QDialog(nullptr, flags), section_(std::move(section)) {
    // The layouts in twips are made for a font of 8.25 points.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
}

void UtilityWindow::PlaceWindow(int topOffset, int width, int height) {
    PlaceBelowMainWindow(*this, section_, topOffset, width, height);
}

void UtilityWindow::SetSizeTwips(int width, int height) {
    setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

void UtilityWindow::Unload() {
    if (!loaded_) return;
    // Cleared first, so that a second call, even one made from Unloading, returns at once. The
    // place is saved before hiding, and deletion is deferred because Unload can run inside one of
    // the window's own handlers.
    loaded_ = false;
    Unloading();
    SaveWindowPlace(*this, section_, false);
    hide();
    deleteLater();
}

void UtilityWindow::closeEvent(QCloseEvent* event) {
    Unload();
    event->accept();
}

}  // namespace jqv
