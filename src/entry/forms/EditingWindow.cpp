#include "entry/forms/EditingWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "entry/forms/FamilyFileReopen.h"
#include "platform/Twips.h"

namespace jqv {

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
    const TwipsRect place = ReadWindowPlace(section_, defaultPlace, resizable_);
    move(TwipsToPixels(place.Left), TwipsToPixels(place.Top));
    if (resizable_) {
        resize(TwipsToPixels(place.Width), TwipsToPixels(place.Height));
    } else {
        setFixedSize(TwipsToPixels(place.Width), TwipsToPixels(place.Height));
    }
    // A dependent window keeps its opener disabled while it is open.
    if (opener_) opener_->setEnabled(false);
    ReopenFamilyFile();
}

TwipsRect EditingWindow::Place() const {
    return {PixelsToTwips(x()), PixelsToTwips(y()), PixelsToTwips(width()),
            PixelsToTwips(height())};
}

void EditingWindow::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    ClearFormOpen(flag_);
    SaveWindowPlace(section_, Place(), resizable_);
    hide();
    if (opener_) {
        opener_->setEnabled(true);
        opener_->activateWindow();
        opener_->setFocus(Qt::OtherFocusReason);
    }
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
    Unload();
    QDialog::closeEvent(event);
}

}  // namespace jqv
