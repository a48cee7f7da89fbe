#include "core/forms/DesktopUserInterface.h"

#include <QCoreApplication>

namespace jqv {

DesktopUserInterface::~DesktopUserInterface() {
    UnloadMessageWindow();
}

MessageAnswer DesktopUserInterface::AskQuestion(const ShownMessage& message) {
    // A question always gets a fresh window, shown modally until it is answered.
    UnloadMessageWindow();
    window_ = new frmJQVWMsg;
    window_->SetMessageText(message.text);
    window_->exec();
    const MessageAnswer answer = window_ ? window_->Answer() : MessageAnswer{};
    UnloadMessageWindow();
    return answer;
}

void DesktopUserInterface::ShowNotice(const ShownMessage& message) {
    if (window_ && !window_->isVisible()) UnloadMessageWindow();
    if (!window_) window_ = new frmJQVWMsg;
    window_->SetMessageText(message.text);
    window_->show();
    window_->raise();
    // Paint it now: the work the notice announces usually follows at once.
    window_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DesktopUserInterface::UnloadMessageWindow() {
    delete window_.data();
    window_.clear();
}

bool DesktopUserInterface::MessageWindowOpen() const {
    return window_ && window_->isVisible();
}

}  // namespace jqv
