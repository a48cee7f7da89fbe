#pragma once
// Checks that a font lines up columns: every character of a text advances the pen by the same
// width. This is what a person sees, whatever the font's own fixed-pitch flag says.

#include <gtest/gtest.h>

#include <QString>

class QFont;

namespace jqv::testing {

// Letters narrow and wide, digits, punctuation and accented letters of the code page.
extern const QString kColumnSample;

::testing::AssertionResult AdvancesAlike(const QFont& font, const QString& text = kColumnSample);

}  // namespace jqv::testing
