// Arbitrary bytes as the configuration file: start-up's reader and the configuration window's
// reader always end with one of their outcomes and the built-in limits, every channel closed.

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
    const ConfigurationCopy copy = ReadConfigurationFile("JQVCONFG");
    if (copy.Record.ConfigWord1 == 0 || copy.Record.ConfigWord2 != 1) std::abort();
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel)
        if (ChannelOpen(channel)) std::abort();
    for (const std::string& line : copy.Lines) {
        if (line.size() > 255) std::abort();
    }
    if (copy.Record.ConfigTag == kConfigInvalid && copy.Record.FdfName != "JQVFILES") std::abort();
    try {
        const ConfigRecord record = DecodeConfigRecord(bytes);
        // The codec gives back the bytes it read.
        if (EncodeConfigRecord(record) != bytes.substr(0, kConfigRecordSize)) std::abort();
        DecodeAddressLines(bytes, kConfigRecordSize);
    } catch (const RunTimeError&) {
    }
    return 0;
}
