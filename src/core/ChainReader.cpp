#include "core/ChainReader.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/Channels.h"
#include "platform/RunTimeError.h"

namespace jqv {

void ReadCountedTextsIntoChain(int channel, std::int64_t position, int count, std::size_t width,
                               TextPool& pool, std::int16_t owner, std::int16_t& head,
                               std::int16_t& tail) {
    const std::int64_t fileLength = ChannelLength(channel);
    // Room for the length byte, then for the text it counts.
    std::array<char, 256> room;
    LinkTextsIntoChain(pool, count, owner, head, tail, [&](int) {
        if (position > fileLength) throw RunTimeError(err::kInputPastEndOfFile);
        const std::size_t length = static_cast<unsigned char>(
            ReadBytesView(channel, position, std::span(room).first(1))[0]);
        const std::string_view text =
            ReadBytesView(channel, position + 1, std::span(room).first(length));
        position += 1 + static_cast<std::int64_t>(length);
        return std::string(text.substr(0, width));
    });
}

}  // namespace jqv
