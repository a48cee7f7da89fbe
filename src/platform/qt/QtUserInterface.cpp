#include "platform/qt/QtUserInterface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

#include "platform/DosPath.h"
#include "platform/RunTimeError.h"
#include "platform/qt/QtText.h"

namespace jqv {

namespace {

// "http:", "mailto:", "file:" and the like; a one-letter prefix is a drive letter.
bool HasUrlScheme(const QString& target) {
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    return scheme.match(target).hasMatch();
}

}  // namespace

QtUserInterface::QtUserInterface() = default;

QtUserInterface::~QtUserInterface() = default;

void QtUserInterface::PlatformMessageBox(const std::string& text) {
    QMessageBox::information(QApplication::activeWindow(), "JQVWIN", ToQString(text));
}

bool QtUserInterface::OpenDocument(const std::string& target) {
    const QString text = ToQString(target);
    if (HasUrlScheme(text)) return QDesktopServices::openUrl(QUrl(text));
    try {
        const std::string host = HostPath(target).string();
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(host)));
    } catch (const RunTimeError&) {
        return false;
    }
}

void QtUserInterface::Beep() {
    QApplication::beep();
}

void QtUserInterface::RefreshOpenForms() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) widget->repaint();
    }
}

void QtUserInterface::SetBusyPointer(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace jqv
