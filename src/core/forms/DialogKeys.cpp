#include "core/forms/DialogKeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/MenuMnemonics.h"
#include "platform/qt/QtText.h"

namespace jqv {

namespace {

// The position of a caption's keyboard letter (after a single "&"), or -1.
qsizetype MarkedLetter(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return i + 1;
        ++i;
    }
    return -1;
}

bool IsReturnKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers others = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && others == 0;
}

// Enter or Return on a push button with the focus presses that button.
bool PressFocusedButton(QObject* watched, const QKeyEvent& key) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || !IsReturnKey(key) || !button->hasFocus() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

QDialog* DialogOf(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr ? qobject_cast<QDialog*>(widget->window()) : nullptr;
}

// Serves every window of the application through one event filter.
class DialogKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                return PressFocusedButton(watched, *static_cast<QKeyEvent*>(event));
            case QEvent::ShortcutOverride:
                // Captions change while a dialog is up: the letters are brought up to date
                // before the shortcut map looks for the one pressed.
                if ((static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier) != 0)
                    MarkDialogOf(watched);
                return false;
            case QEvent::Show:
                if (auto* dialog = qobject_cast<QDialog*>(watched)) MarkButtonLetters(*dialog);
                return false;
            case QEvent::Paint:
                // A caption set, or a button shown, after the dialog showed gets its letter
                // before it is drawn.
                if (qobject_cast<QPushButton*>(watched) != nullptr) MarkDialogOf(watched);
                return false;
            default:
                return false;
        }
    }

private:
    static void MarkDialogOf(QObject* watched) {
        if (QDialog* dialog = DialogOf(watched)) MarkButtonLetters(*dialog);
    }
};

}  // namespace

void MarkButtonLetters(QWidget& window) {
    // Only the buttons shown count: a hidden button's letter does nothing, and it gets one again
    // when it shows.
    std::vector<QPushButton*> shown;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isVisibleTo(&window) && !button->text().isEmpty()) shown.push_back(button);
    // The letters the buttons hold stay, each with the first button that holds it, unless a
    // button without one needs the room; those buttons stand first, with their letters
    // preferred.
    std::string taken;
    std::vector<QPushButton*> held;
    std::vector<std::string> heldCaptions;
    std::vector<std::size_t> heldAt;
    std::vector<QPushButton*> unmarked;
    std::vector<std::string> captions;
    for (QPushButton* button : shown) {
        const QString text = button->text();
        const qsizetype at = MarkedLetter(text);
        const std::string letter = at >= 0 ? FromQString(text.mid(at, 1).toUpper()) : "";
        if (!letter.empty() && taken.find(letter) == std::string::npos) {
            taken += letter;
            held.push_back(button);
            heldCaptions.push_back(PlainCaption(text));
            heldAt.push_back(PlainCaption(text.left(at - 1)).size());
        } else {
            unmarked.push_back(button);
            captions.push_back(PlainCaption(text));
        }
    }
    if (unmarked.empty()) return;
    // A caption of its own chooses before one that several buttons share ("Files" beside each
    // folder), so that "Initialize" keeps its I.
    std::vector<std::size_t> order(unmarked.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto shared = [&captions](std::size_t i) {
        return std::count(captions.begin(), captions.end(), captions[i]);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return shared(a) < shared(b); });
    std::vector<QPushButton*> buttons = held;
    std::vector<std::string_view> all(heldCaptions.begin(), heldCaptions.end());
    for (const std::size_t i : order) {
        buttons.push_back(unmarked[i]);
        all.emplace_back(captions[i]);
    }
    const std::vector<std::size_t> positions = MnemonicPositions(all, heldAt);
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const QString marked = ToQString(MarkedCaption(all[k], positions[k]));
        if (buttons[k]->text() != marked) buttons[k]->setText(marked);
    }
}

namespace {

DialogKeyFilter*& InstalledFilter() {
    static DialogKeyFilter* filter = nullptr;
    return filter;
}

}  // namespace

void InstallDialogKeys() {
    DialogKeyFilter*& filter = InstalledFilter();
    if (filter != nullptr) return;
    filter = new DialogKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

void RemoveDialogKeys() {
    DialogKeyFilter*& filter = InstalledFilter();
    delete filter;
    filter = nullptr;
}

}  // namespace jqv
