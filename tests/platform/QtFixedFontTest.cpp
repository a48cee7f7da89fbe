#include "platform/qt/QtFixedFont.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "support/FixedPitch.h"

namespace jqv {
namespace {

TEST(QtFixedFontTest, TheInstalledDejaVuMonoIsPreferredOverTheSystemsFixedFont) {
    if (QFontDatabase::hasFamily("DejaVu Sans Mono"))
        EXPECT_EQ(FixedPitchFamily(), "DejaVu Sans Mono");
    else
        EXPECT_EQ(FixedPitchFamily(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    EXPECT_EQ(QFontInfo(FixedPitchFont()).family(), FixedPitchFamily());
}

TEST(QtFixedFontTest, EveryCharacterOfTheCodePageTheWindowsShowAdvancesAlike) {
    // Letters, digits and the accented letters names carry, and the box-drawing characters the
    // line-drawing stand-in shows.
    EXPECT_TRUE(testing::AdvancesAlike(FixedPitchFont()));
    EXPECT_TRUE(testing::AdvancesAlike(FixedPitchFont(),
                                       QString::fromUtf8("\u2500\u2502\u250c\u2510\u2514\u2518")));
    QFont bold = FixedPitchFont();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    EXPECT_TRUE(testing::AdvancesAlike(bold));
}

}  // namespace
}  // namespace jqv
