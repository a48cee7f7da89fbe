#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <string>

namespace jqv {
namespace {

TEST(QtTextTest, EveryByteSurvivesTheRoundTripThroughQString) {
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const QString text = ToQString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x41], QChar('A'));
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9D], QChar(0x009D));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    EXPECT_EQ(FromQString(text), all);
}

TEST(QtTextTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(FromQString(QString::fromUtf8("a\xE4\xB8\xAD"
                                            "b\xF0\x9F\x98\x80")),
              "a?b?");
    EXPECT_EQ(FromQString(QString(QChar(0xD800))), "?");
}

}  // namespace
}  // namespace jqv
