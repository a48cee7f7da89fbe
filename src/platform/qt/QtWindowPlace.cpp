#include "platform/qt/QtWindowPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "platform/Twips.h"

namespace jqv {

namespace {

// The frame around a window's client area in pixels: as the window system reports it once the
// window is shown, else a title bar above it.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    if (frame != inner)
        return {inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    return {0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

// The available area of the screen that holds the point, else of the primary screen.
QRect AvailableArea(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// Keeps a window on the screen again when it is shown: only then does the window system tell
// the frame that it puts around it.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget& window) : QObject(&window) {
        setObjectName(kKeeperName);
        window.installEventFilter(this);
    }
    static constexpr const char* kKeeperName = "jqvScreenKeeper";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent())
            KeepOnScreen(*static_cast<QWidget*>(watched));
        return false;
    }
};

void WatchShowing(QWidget& window) {
    if (window.findChild<QObject*>(ScreenKeeper::kKeeperName, Qt::FindDirectChildrenOnly) ==
        nullptr)
        new ScreenKeeper(window);
}

}  // namespace

QRect InTwips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

TwipsRect TwipsGeometry(const QWidget& window) {
    return {PixelsToTwips(window.x()), PixelsToTwips(window.y()), PixelsToTwips(window.width()),
            PixelsToTwips(window.height())};
}

void SetTwipsGeometry(QWidget& window, const TwipsRect& place, bool fixedSize) {
    if (fixedSize) {
        window.setFixedSize(TwipsToPixels(place.Width), TwipsToPixels(place.Height));
    } else {
        window.resize(TwipsToPixels(place.Width), TwipsToPixels(place.Height));
    }
    MoveWindowTwips(window, place.Left, place.Top);
}

void MoveWindowTwips(QWidget& window, int left, int top) {
    window.move(TwipsToPixels(left), TwipsToPixels(top));
    KeepOnScreen(window);
    if (window.isWindow()) WatchShowing(window);
}

void KeepOnScreen(QWidget& window) {
    // A maximized window is the screen's already; moving it would end that.
    constexpr Qt::WindowStates kScreenSized =
        Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    if (!window.isWindow() || (window.windowState() & kScreenSized) != 0) return;
    const QMargins frame = FrameMargins(window);
    // move() places the frame's corner.
    const QRect outer(window.pos(), window.size().grownBy(frame));
    const QRect area = AvailableArea(outer.center());
    if (area.isEmpty()) return;
    const auto twips = [](const QRect& r) {
        return TwipsRect{PixelsToTwips(r.x()), PixelsToTwips(r.y()), PixelsToTwips(r.width()),
                         PixelsToTwips(r.height())};
    };
    const TwipsRect place = twips(outer);
    const TwipsRect within = WithinArea(place, twips(area));
    if (within.Left != place.Left || within.Top != place.Top)
        window.move(TwipsToPixels(within.Left), TwipsToPixels(within.Top));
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
    MoveWindowTwips(window, place.Center - width / 2, place.Top);
}

}  // namespace jqv
