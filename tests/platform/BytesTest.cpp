#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/RunTimeError.h"

namespace jqv {
namespace {

// The writer lays every field low byte first, the reader takes back what it wrote, and the
// unchecked loads read the same bytes as the checked reader.
TEST(BytesTest, FieldsAreWrittenLowByteFirstAndReadBack) {
    ByteWriter w(23);
    w.U8(0xAB);
    w.I16(-2);
    w.U16(0x1234);
    w.I32(0x01020304);
    w.I32(std::numeric_limits<std::int32_t>::min());
    w.F64(-1.5);
    w.Text("ab", 2);
    const std::string& bytes = w.Bytes();
    ASSERT_EQ(bytes.size(), 23u);
    EXPECT_EQ(bytes.substr(0, 9), std::string("\xAB\xFE\xFF\x34\x12\x04\x03\x02\x01", 9));
    EXPECT_EQ(LoadI32(bytes.data() + 9), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(LoadF64(bytes.data() + 13), -1.5);

    ByteReader r(bytes);
    EXPECT_EQ(r.U8(), 0xAB);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_EQ(r.I32(), 0x01020304);
    EXPECT_EQ(r.I32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.F64(), -1.5);
    EXPECT_EQ(r.Text(2), "ab");
    EXPECT_EQ(r.Remaining(), 0u);

    char room[8];
    StoreI32(room, -123456789);
    EXPECT_EQ(LoadI32(room), -123456789);
    StoreF64(room, 1e300);
    EXPECT_EQ(LoadF64(room), 1e300);
}

// A field that runs past the end of the bytes is input past end of file, whatever its size.
TEST(BytesTest, AFieldPastTheEndIsInputPastEndOfFile) {
    const std::string three("\x01\x02\x03", 3);
    for (const int field : {4, 8}) {
        ByteReader r(three);
        try {
            if (field == 4)
                r.I32();
            else
                r.F64();
            ADD_FAILURE() << field;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), err::kInputPastEndOfFile);
        }
    }
}

}  // namespace
}  // namespace jqv
