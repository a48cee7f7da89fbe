#include "utilities/forms/UtilityWindow.h"

#include <QCloseEvent>

#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/WindowPlacement.h"
#include "platform/Settings.h"
#include "platform/Twips.h"

namespace jqv {

namespace {

constexpr int kSavedDefault = 1440;

}  // namespace

QRect TwipsRectangle(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

QString IndexedName(const char* array, int index) {
    return QString("%1_%2").arg(array).arg(index);
}

void FocusMainWindow() {
    if (QWidget* main = MainWindowWidget()) {
        main->activateWindow();
        main->setFocus(Qt::OtherFocusReason);
    }
}

UtilityWindow::UtilityWindow(std::string section, Qt::WindowFlags flags)
    : QDialog(nullptr, flags), section_(std::move(section)) {
    // The layouts in twips are made for a font of 8.25 points.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
}

void UtilityWindow::PlaceWindow(int topOffset, int width, int height) {
    int top = kSavedDefault;
    int left = kSavedDefault;
    if (!WindowPlaceSaved(section_)) {
        const TwipsRect main = MainWindowPlace();
        top = main.Top + topOffset;
        left = std::max(1, main.Left + HalfRounded(main.Width - width));
    }
    top = GetSettingNumber(section_, "Top", top);
    left = GetSettingNumber(section_, "Left", left);
    move(TwipsToPixels(left), TwipsToPixels(top));
    SetSizeTwips(width, height);
}

void UtilityWindow::SetSizeTwips(int width, int height) {
    setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

void UtilityWindow::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    Unloading();
    SaveWindowPlace(section_, {PixelsToTwips(x()), PixelsToTwips(y()), 0, 0}, false);
    hide();
    deleteLater();
}

void UtilityWindow::closeEvent(QCloseEvent* event) {
    Unload();
    event->accept();
}

}  // namespace jqv
