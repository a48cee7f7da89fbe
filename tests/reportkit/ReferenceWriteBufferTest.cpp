// The reference file's write buffer: any mix of writes and reads through it leaves the file with
// the bytes the same writes give when each goes straight to the file, and reads see the latest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Channels.h"
#include "reportkit/ReferenceWriteBuffer.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

constexpr int kHeld = 6;
constexpr int kDirect = 7;

struct Step {
    bool read;
    std::int64_t offset;
    std::string bytes;  // written, or as many bytes read
};

using ReferenceWriteBufferTest = testing::TestEnvironment;

TEST_F(ReferenceWriteBufferTest, LeavesTheBytesOfDirectWritesAndReadsTheLatest) {
    const std::string block(70 * 1024, 'b');  // more than the buffer holds before it writes
    const std::vector<std::vector<Step>> cases = {
        // Appended entries, one updated while held and one after it was written.
        {{false, 0, "header"},
         {false, 6, "one-"},
         {false, 10, "two-"},
         {false, 6, "ONE-"},
         {true, 6, "...."},
         {false, 14, block},
         {false, 10, "TWO-"},
         {true, 8, "......"}},
        // A write before the held bytes, one overlapping their start, one far behind them.
        {{false, 100, "held"},
         {false, 40, "early"},
         {false, 98, "over"},
         {false, 500, "far"},
         {true, 96, "........"},
         {false, 503, "ther"}},
        // A read across the end of the held bytes, and one wholly before them.
        {{false, 0, "abcdef"},
         {false, 20, "ghij"},
         {true, 18, "....."},
         {false, 24, "kl"},
         {true, 0, "......"},
         {true, 22, "...."}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        OpenChannel(kHeld, "HELD.REF", OpenMode::Binary);
        OpenChannel(kDirect, "DIRECT.REF", OpenMode::Binary);
        ReferenceWriteBuffer held;
        for (const Step& step : cases[c]) {
            if (step.read) {
                const std::string expected = ReadBytes(kDirect, step.offset + 1, step.bytes.size());
                EXPECT_EQ(BufferedReferenceRead(held, kHeld, step.offset, step.bytes.size()),
                          expected)
                    << "case " << c << " offset " << step.offset;
            } else {
                BufferedReferenceWrite(held, kHeld, step.offset, step.bytes);
                WriteBytes(kDirect, step.offset + 1, step.bytes);
            }
        }
        WriteHeldReferences(held, kHeld);
        EXPECT_TRUE(held.Bytes.empty());
        CloseAllChannels();
        EXPECT_EQ(ReadFile("HELD.REF"), ReadFile("DIRECT.REF")) << "case " << c;
    }
}

}  // namespace
}  // namespace jqv
