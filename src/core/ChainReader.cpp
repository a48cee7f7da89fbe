#include "core/ChainReader.h"

#include <string>

#include "platform/Channels.h"
#include "platform/RunTimeError.h"

namespace jqv {

void ReadCountedTextsIntoChain(int channel, std::int64_t position, int count, std::size_t width,
                               TextPool& pool, std::int16_t owner, std::int16_t& head,
                               std::int16_t& tail) {
    const std::int64_t fileLength = ChannelLength(channel);
    LinkTextsIntoChain(pool, count, owner, head, tail, [&](int) {
        if (position > fileLength) throw RunTimeError(err::kInputPastEndOfFile);
        const std::size_t length = static_cast<unsigned char>(ReadBytes(channel, position, 1)[0]);
        std::string text = ReadBytes(channel, position + 1, length);
        position += 1 + static_cast<std::int64_t>(length);
        if (text.size() > width) text.resize(width);
        return text;
    });
}

}  // namespace jqv
