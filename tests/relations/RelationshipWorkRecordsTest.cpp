// The codecs of the work file's records: sizes, round trips with every field set, the options
// byte, and short input.

#include "relations/RelationshipWorkRecords.h"

#include <gtest/gtest.h>

#include "platform/RunTimeError.h"

namespace jqv {
namespace {

TEST(RelationshipWorkRecordsTest, EveryRecordRoundTripsAtItsSize) {
    // Values are chosen to show a field that is too narrow or has the wrong sign: 70000 does not
    // fit 16 bits, 200 does not fit a signed byte, and -53 and -2 need their sign. The options
    // 0x56 are 2 + 4 + 16 + 64, so each part of that byte is in use.
    const RelWorkHeader header{.Status = 3,
                               .Options = 0x56,
                               .Stamp = {1999, 1231, 2359},
                               .CreatedYear = 2026,
                               .CreatedMonthDay = 615,
                               .AncestorMaxGL = -53,
                               .DescendantMaxGL = 127,
                               .HighestGeneration = 200,
                               .HighestDepth = 7,
                               .Reserved = 1,
                               .HighestRelativeGeneration = 9,
                               .AncestorCount = 70000,
                               .PersonCount = -2,
                               .RecordCount = 123456};
    const std::string h = EncodeRelWorkHeader(header);
    EXPECT_EQ(h.size(), kRelWorkHeaderSize);
    EXPECT_EQ(DecodeRelWorkHeader(h), header);

    const RelAncestorRecord ancestor{.Index = 40000,
                                     .Lineage = 170141183460469231731687303715884105727.0,
                                     .PersonId = -32767,
                                     .Flags = 0x35,
                                     .DescendantBlock = 1000000,
                                     .FirstParent = 2,
                                     .Child = 3,
                                     .PreviousOccurrence = 4,
                                     .NextOccurrence = 5};
    const std::string a = EncodeRelAncestorRecord(ancestor);
    EXPECT_EQ(a.size(), kRelAncestorRecordSize);
    EXPECT_EQ(DecodeRelAncestorRecord(a), ancestor);

    const RelGenLevelRecord level{.First = 90,
                                  .Generation = -3,
                                  .Depth = 4,
                                  .Previous = 70,
                                  .Next = 162,
                                  .Families = 2,
                                  .Records = -1};
    const std::string l = EncodeRelGenLevelRecord(level);
    EXPECT_EQ(l.size(), kRelGenLevelRecordSize);
    EXPECT_EQ(DecodeRelGenLevelRecord(l), level);

    const RelDescendantRecord descendant{.Level = 90,
                                         .Parent = 110,
                                         .SameDepthNext = 136,
                                         .PersonId = -7,
                                         .Flags = 5,
                                         .NextOccurrence = 162,
                                         .FirstChild = 188,
                                         .Ordinal = 255,
                                         .ChildCount = 254};
    const std::string d = EncodeRelDescendantRecord(descendant);
    EXPECT_EQ(d.size(), kRelDescendantRecordSize);
    EXPECT_EQ(DecodeRelDescendantRecord(d), descendant);
}

TEST(RelationshipWorkRecordsTest, TheFieldsLieWhereThePatchesWriteThem) {
    // Each byte of the three positions is different. The low byte comes first, so 0x01020304 must
    // show 04 at its offset; an offset one too high would show 03.
    const std::string d = EncodeRelDescendantRecord({.SameDepthNext = 0x01020304,
                                                     .NextOccurrence = 0x05060708,
                                                     .FirstChild = 0x090a0b0c,
                                                     .ChildCount = 0x0d});
    EXPECT_EQ(d[relfield::kDescendantSameDepthNext], '\x04');
    EXPECT_EQ(d[relfield::kDescendantNextOccurrence], '\x08');
    EXPECT_EQ(d[relfield::kDescendantFirstChild], '\x0c');
    EXPECT_EQ(d[relfield::kDescendantChildCount], '\x0d');
    const std::string a = EncodeRelAncestorRecord(
        {.DescendantBlock = 0x11, .FirstParent = 0x12, .NextOccurrence = 0x13});
    EXPECT_EQ(a[relfield::kAncestorBlock], '\x11');
    EXPECT_EQ(a[relfield::kAncestorFirstParent], '\x12');
    EXPECT_EQ(a[relfield::kAncestorNextOccurrence], '\x13');
    const std::string l =
        EncodeRelGenLevelRecord({.Next = 0x21, .Families = 0x22, .Records = 0x23});
    EXPECT_EQ(l[relfield::kLevelNext], '\x21');
    EXPECT_EQ(l[relfield::kLevelFamilies], '\x22');
    // The record count follows the 16-bit family count directly, two bytes further on.
    EXPECT_EQ(l[relfield::kLevelFamilies + 2], '\x23');
}

TEST(RelationshipWorkRecordsTest, TheOptionsByteHoldsOrderLinesAndAdoptions) {
    const RelWorkOptions options{
        .Order = 2, .AncestorLine = 1, .DescendantLine = 2, .Adoptions = true};
    // The order takes the lowest two bits, the two lines two bits each above it, and adoptions the
    // bit worth 64. Here that makes 2 + 4 + 32 + 64 = 102.
    EXPECT_EQ(EncodeRelWorkOptions(options), 2 + 4 * 1 + 16 * 2 + 64);
    // Taking 102 apart again: 102 mod 4 is 2, 102 / 4 = 25 leaves 1, 102 / 16 = 6 leaves 2, and
    // 102 / 64 is 1.
    const RelWorkOptions back = DecodeRelWorkOptions(2 + 4 + 32 + 64);
    EXPECT_EQ(back.Order, 2);
    EXPECT_EQ(back.AncestorLine, 1);
    EXPECT_EQ(back.DescendantLine, 2);
    EXPECT_TRUE(back.Adoptions);
    EXPECT_FALSE(back.GenerationOrder());
    // Orders 1 and 3 both count as walking by generation, and order 2 does not, so a caller cannot
    // simply compare with one value.
    EXPECT_TRUE(DecodeRelWorkOptions(1).GenerationOrder());
    EXPECT_TRUE(DecodeRelWorkOptions(3).GenerationOrder());
}

TEST(RelationshipWorkRecordsTest, ShortInputIsInputPastTheEnd) {
    // One byte less than the level record of 20 bytes, the shortest of the four, so this single
    // input is too short for each decoder.
    const std::string shortBytes(19, '\0');
    // The plus turns each lambda into a plain function pointer. Without it the four would have
    // different types and could not stand in one list.
    for (auto decode : {+[](std::string_view b) { DecodeRelWorkHeader(b); },
                        +[](std::string_view b) { DecodeRelAncestorRecord(b); },
                        +[](std::string_view b) { DecodeRelGenLevelRecord(b); },
                        +[](std::string_view b) { DecodeRelDescendantRecord(b); }}) {
        try {
            decode(shortBytes);
            // Reached when a decoder accepts the short input. The failure is recorded without
            // leaving the loop, so the remaining decoders are still tried.
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), err::kInputPastEndOfFile);
        }
    }
}

}  // namespace
}  // namespace jqv
