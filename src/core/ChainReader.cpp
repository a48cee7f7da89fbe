#include "core/ChainReader.h"

#include <string>

#include "platform/Channels.h"
#include "platform/RunTimeError.h"

namespace jqv {

void ReadCountedTextsIntoChain(int channel, std::int64_t position, int count, std::size_t width,
                               TextPool& pool, std::int16_t owner, std::int16_t& head,
                               std::int16_t& tail) {
    const std::int64_t fileLength = ChannelLength(channel);
    std::int16_t previous = 0;
    try {
        for (int k = 0; k < count; ++k) {
            if (position > fileLength) throw RunTimeError(err::kInputPastEndOfFile);
            const std::size_t length =
                static_cast<unsigned char>(ReadBytes(channel, position, 1)[0]);
            std::string text = ReadBytes(channel, position + 1, length);
            position += 1 + static_cast<std::int64_t>(length);
            const std::int16_t cell = TakeFreeCell(pool, previous, owner, count - k);
            if (previous == 0) head = cell;
            if (text.size() > width) text.resize(width);
            pool.Texts[cell] = std::move(text);
            previous = cell;
        }
    } catch (const RunTimeError&) {
        // No half-loaded chain stays in the pool.
        FinishChain(pool, previous, tail);
        ReturnChainToFreeChain(pool, head, tail);
        throw;
    }
    FinishChain(pool, previous, tail);
}

}  // namespace jqv
