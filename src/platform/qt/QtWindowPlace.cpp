#include "platform/qt/QtWindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Twips.h"

namespace jqv {

QRect InTwips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

TwipsRect TwipsGeometry(const QWidget& window) {
    return {PixelsToTwips(window.x()), PixelsToTwips(window.y()), PixelsToTwips(window.width()),
            PixelsToTwips(window.height())};
}

void SetTwipsGeometry(QWidget& window, const TwipsRect& place, bool fixedSize) {
    window.move(TwipsToPixels(place.Left), TwipsToPixels(place.Top));
    if (fixedSize) {
        window.setFixedSize(TwipsToPixels(place.Width), TwipsToPixels(place.Height));
    } else {
        window.resize(TwipsToPixels(place.Width), TwipsToPixels(place.Height));
    }
}

void PlaceWindow(QWidget& window, std::string_view section, const TwipsRect& defaultPlace,
                 bool resizable) {
    SetTwipsGeometry(window, ReadWindowPlace(section, defaultPlace, resizable), !resizable);
}

void SaveWindowPlace(const QWidget& window, std::string_view section, bool resizable) {
    SaveWindowPlace(section, TwipsGeometry(window), resizable);
}

CentredPlace LoadCentredPlace(std::string_view section) {
    CentredPlace onScreen;
    if (!WindowPlaceSaved(section)) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        onScreen = {PixelsToTwips(screen.height() * 3 / 4), PixelsToTwips(screen.width() / 2)};
    }
    return ReadCentredPlace(section, onScreen);
}

CentredPlace SaveCentredPlace(const QWidget& window, std::string_view section) {
    const CentredPlace place{PixelsToTwips(window.y()),
                             PixelsToTwips(window.x()) + PixelsToTwips(window.width()) / 2};
    SaveCentredPlace(section, place);
    return place;
}

void SetCentredGeometry(QWidget& window, const CentredPlace& place, int width, int height) {
    window.setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
    window.move(TwipsToPixels(place.Center - width / 2), TwipsToPixels(place.Top));
}

}  // namespace jqv
