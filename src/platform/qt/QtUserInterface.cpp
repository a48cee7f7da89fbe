#include "platform/qt/QtUserInterface.h"

#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/DosPath.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/qt/QtKeyCodes.h"
#include "platform/qt/QtText.h"

namespace jqv {

namespace {

const QColor kMessageBackground(192, 255, 255);

// The answer of a key press: its key code (letters upper case, Enter 13, Esc 27, space 32);
// -1 for the modifier keys, which only prepare the key that answers, and for keys without a code.
int AnswerKeyCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            return -1;
        default:
            break;
    }
    const int code = KeyCodeOf(event);
    return code > 0 ? code : -1;
}

// The message window: the text on a light cyan ground. When it asks, the first key that gives an
// answer closes it; closed in any other way it answers Esc.
class MessageDialog : public QDialog {
  public:
    explicit MessageDialog(bool asks) : asks_(asks) {
        setWindowTitle("JQVWMSG -  Message");
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, kMessageBackground);
        setPalette(palette);
        setAutoFillBackground(true);
        label_ = new QLabel(this);
        label_->setWordWrap(true);
        label_->setObjectName("MessageText");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label_);
    }

    void SetText(const std::string& text) { label_->setText(ToQString(text)); }
    const MessageAnswer& Answer() const { return answer_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!asks_) return;
        const int code = AnswerKeyCode(*event);
        if (code < 0) return;
        answer_.key = static_cast<std::int16_t>(code);
        answer_.text = std::string(1, Chr(code));
        accept();
    }

  private:
    bool asks_;
    QLabel* label_ = nullptr;
    MessageAnswer answer_;
};

// "http:", "mailto:", "file:" and the like; a one-letter prefix is a drive letter.
bool HasUrlScheme(const QString& target) {
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    return scheme.match(target).hasMatch();
}

}  // namespace

QtUserInterface::QtUserInterface() = default;

QtUserInterface::~QtUserInterface() {
    UnloadMessageWindow();
}

MessageAnswer QtUserInterface::AskQuestion(const ShownMessage& message) {
    UnloadMessageWindow();
    MessageDialog dialog(true);
    dialog.SetText(message.text);
    dialog.exec();
    return dialog.Answer();
}

void QtUserInterface::ShowNotice(const ShownMessage& message) {
    if (!notice_) notice_ = new MessageDialog(false);
    static_cast<MessageDialog*>(notice_.data())->SetText(message.text);
    notice_->show();
    notice_->raise();
    // Paint it now: the work the notice announces usually follows at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserInterface::UnloadMessageWindow() {
    delete notice_.data();
}

bool QtUserInterface::MessageWindowOpen() const {
    return notice_ && notice_->isVisible();
}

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

}  // namespace jqv
