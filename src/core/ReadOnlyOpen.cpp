#include "core/ReadOnlyOpen.h"

#include "platform/Channels.h"
#include "platform/RunTimeError.h"

namespace jqv {

bool OpenedForReading(int channel, std::string_view dosPath) {
    if (ChannelOpen(channel)) return false;
    try {
        return TryOpenChannel(channel, dosPath, OpenMode::BinaryRead) == 0;
    } catch (const RunTimeError&) {
        return false;
    }
}

}  // namespace jqv
