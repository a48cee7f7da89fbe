// The Qt implementation of Unicode's letters as a module of its own, which the runner loads only
// when a text first needs it: a run that reads no such text does not load Qt at all.

#include "platform/qt/QtUnicodeLetters.h"

extern "C" jqv::UnicodeLetters* JqvMakeQtUnicodeLetters() {
    return new jqv::QtUnicodeLetters();
}
