// Arbitrary bytes as the configuration file: start-up's reader always ends with one of its three
// outcomes and the built-in limits.

#include <cstdlib>

#include "FuzzSupport.h"
#include "core/ConfigurationFile.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteScratchFile("JQVCONFG.CFG", bytes);
    LoadConfigurationFile("JQVCONFG");
    const ConfigRecord& c = state().Configuration;
    if (c.ConfigTag != "JQVCONFG" && c.ConfigTag != kConfigInvalid &&
        c.ConfigTag != kConfigNotFound)
        std::abort();
    if (c.ConfigWord1 == 0 || ChannelOpen(1)) std::abort();
    for (const std::string& line : state().UserAddressLines) {
        if (line.size() > 255) std::abort();
    }
    try {
        const ConfigRecord record = DecodeConfigRecord(bytes);
        // The codec gives back the bytes it read.
        if (EncodeConfigRecord(record) != bytes.substr(0, kConfigRecordSize)) std::abort();
        DecodeAddressLines(bytes, kConfigRecordSize);
    } catch (const RunTimeError&) {
    }
    return 0;
}
