#pragma once
// Conversion between the system's code page 1252 texts and QString.

#include <QString>
#include <string>
#include <string_view>

namespace jqv {

QString ToQString(std::string_view cp1252);
// Characters without a place in the code page become "?".
std::string FromQString(const QString& text);

}  // namespace jqv
