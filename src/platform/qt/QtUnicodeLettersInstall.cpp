#include "platform/qt/QtUnicodeLetters.h"

namespace jqv {

void InstallQtUnicodeLetters() {
    InstallUnicodeLetters(std::make_unique<QtUnicodeLetters>());
}

}  // namespace jqv
