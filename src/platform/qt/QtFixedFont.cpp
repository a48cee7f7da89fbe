#include "platform/qt/QtFixedFont.h"

#include <QFontDatabase>

namespace jqv {

namespace {

// Installed by scripts/setup; its glyphs cover the code page's box-drawing characters.
constexpr const char* kPreferredFamily = "DejaVu Sans Mono";

}  // namespace

QString FixedPitchFamily() {
    static const QString family = [] {
        const QString preferred = QString::fromLatin1(kPreferredFamily);
        if (QFontDatabase::hasFamily(preferred)) return preferred;
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

QFont FixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamily(FixedPitchFamily());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace jqv
