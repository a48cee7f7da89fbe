#include "entry/forms/ButtonBar.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "platform/qt/QtText.h"

namespace jqv {

ButtonBar::ButtonBar(int count, QWidget* parent, int firstIndex, const QString& arrayName)
    : QWidget(parent), first_(firstIndex) {
    setObjectName("ButtonBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = firstIndex; i < firstIndex + count; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString("%1_%2").arg(arrayName).arg(i));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { Click(i); });
        row->addWidget(button);
        buttons_.push_back(button);
    }
}

QPushButton* ButtonBar::CMDButton(int index) const {
    return index >= first_ && index < first_ + Count() ? buttons_[index - first_] : nullptr;
}

void ButtonBar::Reset() {
    for (int i = 0; i < Count(); ++i) {
        buttons_[i]->setVisible(true);
        SetBold(i + first_, false);
        buttons_[i]->setEnabled(true);
        buttons_[i]->setDefault(false);
    }
}

void ButtonBar::SetCaptions(const std::vector<std::string>& captions) {
    for (int i = 0; i < Count(); ++i) {
        const bool shown = i < static_cast<int>(captions.size()) && !captions[i].empty();
        if (shown) buttons_[i]->setText(ToQString(captions[i]));
        buttons_[i]->setVisible(shown);
    }
}

std::string ButtonBar::Caption(int index) const {
    const QPushButton* button = CMDButton(index);
    if (!button) return "";
    QString text = button->text();
    text.remove('&');
    return FromQString(text);
}

void ButtonBar::SetDefault(int index) {
    for (int i = 0; i < Count(); ++i)
        buttons_[i]->setDefault(i + first_ == index);
}

void ButtonBar::ShowLinkedData(int index, std::int32_t head, bool disableWhenEmpty) {
    SetBold(index, head != 0);
    if (disableWhenEmpty && CMDButton(index)) CMDButton(index)->setEnabled(head != 0);
}

void ButtonBar::SetBold(int index, bool bold) {
    QPushButton* button = CMDButton(index);
    if (!button) return;
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

bool ButtonBar::IsBold(int index) const {
    const QPushButton* button = CMDButton(index);
    return button && button->font().bold();
}

void ButtonBar::OnCaption(std::string_view caption, std::function<void(int)> handler) {
    handlers_[std::string(caption)] = std::move(handler);
}

void ButtonBar::Click(int index) {
    const auto found = handlers_.find(Caption(index));
    if (found != handlers_.end()) found->second(index);
}

}  // namespace jqv
