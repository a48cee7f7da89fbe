#pragma once
// What every editing window of the family data entry shares: its bit in OpenFormFlags while it
// is loaded, its place in the per-user settings, the window that opened it (disabled while this
// one is open, enabled and given the focus again when it unloads), the family file reopened
// for writing whenever the window is activated, the record shown again on activation after
// another window worked on it, and the cancel button that Esc presses.

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <string>

#include "core/OpenFormFlags.h"
#include "entry/forms/WindowPlacement.h"

#include <QPushButton>

namespace jqv {

// A display-only or disabled frame keeps its texts in the normal colours, as they are read there.
void KeepTextsReadable(QWidget& frame);

class EditingWindow : public QDialog {
    Q_OBJECT
public:
    // flag: the window's bit; section: its settings section ("frmUPDT"); opener: the window that
    // opened it (nullptr for none), disabled until this one unloads.
    EditingWindow(FormFlag flag, std::string section, bool resizable, QWidget* opener);
    ~EditingWindow() override;

    // The state last given to the button bar: 1 browse, 2 update menu, 3 edit.
    std::int16_t ButtonState = 0;
    // -1 when the shown record must be read and shown again when the window is next activated.
    std::int16_t RedisplayOnReturn = 0;

    // The button that Esc presses (nullptr for none). The button bar's states choose it.
    void SetCancelButton(QPushButton* button) { cancelButton_ = button; }
    QPushButton* CancelButton() const { return cancelButton_; }

    // Before this window opens another one that may change what it shows.
    void ExpectChangesElsewhere() { RedisplayOnReturn = -1; }

    // Unloading: clears the bit, saves the place, enables the opener again and gives it the
    // focus. Closing the window unloads it; so does deleting it.
    void Unload();
    // Unloads the window unless its query step refuses the close; false when it refused.
    bool TryUnload();
    bool Loaded() const { return loaded_; }
    QWidget* Opener() const { return opener_.data(); }

protected:
    // Loading, once the window has built its controls: sets the bit, places the window
    // (defaultPlace when no place was saved), disables the opener and reopens the family file.
    void Load(const TwipsRect& defaultPlace);
    // Reads and shows the record again and applies ButtonState again (after other work).
    virtual void ShowRecordAgain() {}
    // Call after a record has been shown: nothing is then shown twice on return.
    void RecordShown() { RedisplayOnReturn = 0; }
    // Activation: the family file is reopened and the record shown again when it must be.
    virtual void Activated();
    // Asked before the window closes; false keeps it open.
    virtual bool QueryUnload() { return true; }
    // After the unload, for what the window does last (a window that overrides it calls Unload
    // in its own destructor, since the base destructor no longer reaches it).
    virtual void Unloaded() {}

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    FormFlag flag_;
    std::string section_;
    bool resizable_;
    QPointer<QWidget> opener_;
    QPointer<QPushButton> cancelButton_;
    bool loaded_ = false;
};

}  // namespace jqv
