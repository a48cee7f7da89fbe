#include "entry/forms/FormControls.h"

#include <QLabel>
#include <QPushButton>

#include "core/ProgramRegistry.h"

namespace jqv {

QPushButton* MakeButton(QWidget* parent, const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

bool WindowShows(std::string_view name) {
    const WindowEntry* entry = FindWindow(name);
    return entry != nullptr && static_cast<bool>(entry->Show);
}

bool CommandRegistered(std::string_view name) {
    return FindCommand(name) != nullptr;
}

}  // namespace jqv
