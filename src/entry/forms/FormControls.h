#pragma once
// Small helpers the editing windows build their controls with, and the registry tests that keep
// a route to another window disabled until that window is registered.

#include <QRect>
#include <QString>

#include <string_view>

class QLabel;
class QPushButton;
class QWidget;

namespace jqv {

// A push button that is no automatic default button, named after its control.
QPushButton* MakeButton(QWidget* parent, const QString& caption, const QString& name);
// A right-aligned label at a place in pixels.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place);

// True when the registry can show the window, or knows the command.
bool WindowShows(std::string_view name);
bool CommandRegistered(std::string_view name);

}  // namespace jqv
