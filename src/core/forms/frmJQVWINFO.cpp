/*
 * Builds a small fixed-size window whose whole life is driven by events. ShowAbout creates it on
 * the heap, positions it, ties it to the main window and only then shows it, so it appears in its
 * final place. A mouse press arrives through the event filter on Frame1 and a loss of focus
 * through event(); both end in close(), which also deletes the object. The pointer ShowAbout
 * returns is therefore good only until the box closes.
 */
#include "core/forms/frmJQVWINFO.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Twips.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

// The day this version of the program was last updated.
struct UpdateDate {
    int Day;
    int Month;
    int Year;
};
constexpr UpdateDate kUpdateDate{15, 12, 2026};

constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

// Geometry in twips: the box and the frame inside it, a margin all round.
constexpr int kWidthTwips = 5400;
constexpr int kHeightTwips = 2700;
// Taken off each side of 5400 by 2700, this leaves the frame 5160 by 2460 twips.
constexpr int kMarginTwips = 120;
constexpr int kBelowMainTopTwips = 1075;

QFont LabelFont(double points, bool bold) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* NewLabel(QWidget* parent, const QString& text, const QString& name, double points,
                 bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(LabelFont(points, bold));
    // Clicks on a label count as clicks on the frame.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

QString frmJQVWINFO::UpdateDateText() {
    // Months count from 1 and the array from 0: month 12 reads index 11, "December". The month
    // must stay within 1 to 12, or the index leaves the array.
    return QString("Updated %1 %2 %3")
        .arg(kUpdateDate.Day)
        .arg(kMonthNames[kUpdateDate.Month - 1])
        .arg(kUpdateDate.Year);
}

frmJQVWINFO::frmJQVWINFO()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWINFO");
    setWindowTitle("JQVWINFO - About the Velmora");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->installEventFilter(this);

    Label[0] = NewLabel(Frame1, "Velmora", "Label_0", 13.5, true);
    Label[1] = NewLabel(Frame1, "for Windows", "Label_1", 13.5, false);
    Label[2] = NewLabel(Frame1, UpdateDateText(), "Label_2", 12, false);
    Label[3] = NewLabel(Frame1, "A family history program", "Label_3", 12, false);

    auto* inside = new QVBoxLayout(Frame1);
    // This stretch and the one after the labels share the spare height equally, which keeps the
    // four lines in the middle of the frame.
    inside->addStretch();
    for (QLabel* label : Label)
        inside->addWidget(label);
    inside->addStretch();

    auto* outside = new QVBoxLayout(this);
    const int margin = TwipsToPixels(kMarginTwips);
    outside->setContentsMargins(margin, margin, margin, margin);
    outside->addWidget(Frame1);
}

frmJQVWINFO* frmJQVWINFO::ShowAbout(QWidget* mainWindow) {
    auto* box = new frmJQVWINFO;
    box->PlaceOver(mainWindow);
    // The box has no parent, so Qt would not remove it along with the main window; this connection
    // closes it instead. With the box as receiver, the connection ends by itself if the box goes
    // first.
    if (mainWindow != nullptr) connect(mainWindow, &QObject::destroyed, box, &QWidget::close);
    box->show();
    box->activateWindow();
    return box;
}

void frmJQVWINFO::PlaceOver(const QWidget* mainWindow) {
    if (mainWindow == nullptr) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        move(screen.left() + (screen.width() - width()) / 2,
             screen.top() + (screen.height() - height()) / 2);
        return;
    }
    // The main window's outer corner, as move() places the box's; the widths are those inside
    // the borders, which centres the box whatever width the borders have.
    const QPoint corner = mainWindow->frameGeometry().topLeft();
    // Half the difference in widths goes on each side: a main window 9600 twips wide puts the 5400
    // wide box 2100 in from its corner. A narrower main window gives a negative offset, and the
    // box sticks out evenly.
    const int left = PixelsToTwips(corner.x()) +
                     (PixelsToTwips(mainWindow->width()) - PixelsToTwips(width())) / 2;
    const int top = PixelsToTwips(corner.y()) + kBelowMainTopTwips;
    MoveWindowTwips(*this, left, top);
}

bool frmJQVWINFO::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame1 && event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmJQVWINFO::event(QEvent* event) {
    // Another window took the focus: the box unloads.
    if (event->type() == QEvent::WindowDeactivate) {
        // The base class handles the event before close() starts the deletion. Qt defers that
        // deletion to the event loop, so returning from here is still valid.
        const bool handled = QDialog::event(event);
        close();
        return handled;
    }
    return QDialog::event(event);
}

}  // namespace jqv
