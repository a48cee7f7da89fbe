#include "entry/forms/DesktopPlaces.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include "platform/Twips.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

TwipsRect InTwips(const QRect& r) {
    return {PixelsToTwips(r.x()), PixelsToTwips(r.y()), PixelsToTwips(r.width()),
            PixelsToTwips(r.height())};
}

}  // namespace

QWidget* MainWindowWidget() {
    QWidget* fallback = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "mnuJQVWMain") return widget;
        if (!fallback && qobject_cast<QMainWindow*>(widget)) fallback = widget;
    }
    return fallback;
}

TwipsRect MainWindowPlace() {
    if (const QWidget* main = MainWindowWidget()) {
        TwipsRect place = InTwips(main->frameGeometry());
        place.Width = PixelsToTwips(main->width());
        place.Height = PixelsToTwips(main->height());
        return place;
    }
    return InTwips(QGuiApplication::primaryScreen()->availableGeometry());
}

int ScreenWidthTwips() {
    return PixelsToTwips(QGuiApplication::primaryScreen()->availableGeometry().width());
}

void FocusMainWindow() {
    if (QWidget* main = MainWindowWidget()) {
        main->activateWindow();
        main->raise();
        main->setFocus(Qt::OtherFocusReason);
    }
}

void PlaceBelowMainWindow(QWidget& window, std::string_view section, int drop, int width,
                          int height) {
    PlaceWindow(window, section, BelowMainWindowPlace(MainWindowPlace(), drop, width, height),
                false);
}

}  // namespace jqv
