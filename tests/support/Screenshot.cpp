#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "BuildPaths.h"

namespace jqv::testing {

QString SaveScreenshot(QWidget& window, const QString& name) {
    const QString folder = QStringLiteral(JQV_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    return window.grab().save(path) ? path : QString();
}

}  // namespace jqv::testing
