#pragma once
// Saves what a window shows as a PNG under the build's screenshots/ folder, so a person can look
// at the layout. Returns the file's path, empty when it could not be written.

#include <QString>

class QWidget;

namespace jqv::testing {

QString SaveScreenshot(QWidget& window, const QString& name);

}  // namespace jqv::testing
