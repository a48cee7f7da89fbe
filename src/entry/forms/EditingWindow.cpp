#include "entry/forms/EditingWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "entry/FamilyFileReopen.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

void KeepTextsReadable(QWidget& frame) {
    QPalette palette = frame.palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    frame.setPalette(palette);
}

EditingWindow::EditingWindow(FormFlag flag, std::string section, bool resizable, QWidget* opener)
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      flag_(flag),
      section_(std::move(section)),
      resizable_(resizable),
      opener_(opener) {}

EditingWindow::~EditingWindow() {
    Unload();
}

void EditingWindow::Load(const TwipsRect& defaultPlace) {
    SetFormOpen(flag_);
    loaded_ = true;
    PlaceWindow(*this, section_, defaultPlace, resizable_);
    // A dependent window keeps its opener disabled while it is open.
    if (opener_) opener_->setEnabled(false);
    ReopenFamilyFile();
}

void EditingWindow::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    ClearFormOpen(flag_);
    SaveWindowPlace(*this, section_, resizable_);
    hide();
    if (opener_) {
        opener_->setEnabled(true);
        opener_->activateWindow();
        opener_->setFocus(Qt::OtherFocusReason);
    }
    Unloaded();
}

bool EditingWindow::TryUnload() {
    if (!loaded_) return true;
    if (!QueryUnload()) return false;
    Unload();
    return true;
}

void EditingWindow::Activated() {
    ReopenFamilyFile();
    if (RedisplayOnReturn == -1) ShowRecordAgain();
}

bool EditingWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && loaded_) Activated();
    return QDialog::event(event);
}

void EditingWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc presses the cancel button of the state; without one it does nothing.
        if (cancelButton_ && cancelButton_->isVisible() && cancelButton_->isEnabled())
            cancelButton_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EditingWindow::closeEvent(QCloseEvent* event) {
    if (!TryUnload()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace jqv
