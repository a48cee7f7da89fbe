#include "platform/qt/QtText.h"

#include "platform/CodePage.h"
#include "platform/FontCharacters.h"

namespace jqv {

QString ToQString(std::string_view cp1252) {
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString ToQStringInFont(std::string_view bytes, std::string_view fontName,
                        std::string_view lineSymbols) {
    const std::string utf8 = FontTextUtf8(bytes, fontName, lineSymbols);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string PlainCaption(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return FromQString(plain);
}

}  // namespace jqv
