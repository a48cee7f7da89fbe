#include "platform/qt/QtUnicodeLetters.h"

#include <QChar>
#include <QList>
#include <QString>

namespace jqv {

namespace {

std::u32string Ucs4Of(const QString& text) {
    const QList<uint> units = text.toUcs4();
    return std::u32string(units.begin(), units.end());
}

}  // namespace

std::u32string QtUnicodeLetters::Decomposition(char32_t c) const {
    if (QChar::decompositionTag(c) != QChar::Canonical) return {};
    return Ucs4Of(QChar::decomposition(c));
}

std::u32string QtUnicodeLetters::Composed(std::u32string_view text) const {
    const QString source = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
    return Ucs4Of(source.normalized(QString::NormalizationForm_C));
}

bool QtUnicodeLetters::IsMark(char32_t c) const {
    return QChar::isMark(c);
}

}  // namespace jqv
