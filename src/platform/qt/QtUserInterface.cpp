#include "platform/qt/QtUserInterface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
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

constexpr int kOpenerStartMs = 2000;
constexpr int kOpenerAnswerMs = 3000;

// The desktop's opener for an address. It ends at once with an error when nothing can open it
// (no browser, no program for the kind of file); one still at work after a few seconds has
// handed the address to a program that stays in front, and is left to run.
bool OpenWithDesktop(const QUrl& url) {
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty()) return QDesktopServices::openUrl(url);
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(opener, {url.toString()});
    if (!process->waitForStarted(kOpenerStartMs)) {
        process->deleteLater();
        return false;
    }
    if (!process->waitForFinished(kOpenerAnswerMs)) return true;
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

}  // namespace

QtUserInterface::QtUserInterface() = default;

QtUserInterface::~QtUserInterface() = default;

void QtUserInterface::PlatformMessageBox(const std::string& text) {
    QMessageBox::information(QApplication::activeWindow(), "JQVWIN", ToQString(text));
}

bool QtUserInterface::OpenDocument(const std::string& target) {
    const QString text = ToQString(target);
    if (HasUrlScheme(text)) return OpenWithDesktop(QUrl(text));
    try {
        const std::string host = HostPath(target).string();
        return OpenWithDesktop(QUrl::fromLocalFile(QString::fromStdString(host)));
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
