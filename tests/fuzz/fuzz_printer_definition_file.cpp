// Arbitrary bytes as the printer definition file: start-up always ends with a current setup,
// and a save writes a file that reads back.

#include <cstdlib>

#include "FuzzSupport.h"
#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/ReportState.h"
#include "reportkit/StartupPrinterSetups.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteScratchFile("JQVPRINT.PDF", bytes);

    SharedState& s = state();
    LoadStartupPrinterSetups();
    const ReportState& r = Reports();
    const std::int16_t current = s.ProgramContext.CurrentPrinterIndex;
    if (s.LastStatus != -1 || current < 1 ||
        static_cast<std::size_t>(current) >= r.PrinterSetups.size() ||
        ChannelOpen(kPrinterDefinitionChannel))
        std::abort();
    SelectPrinterSetup("DEFAULT");
    SelectPrinterSetup(r.PrinterSetups[current].SetupName);

    // Saved without a question (the old file is gone), the setups read back.
    const std::string name = PrinterDefinitionFileName();
    if (FileExists(name)) DeleteFile(name);
    InstallLocateDialog([](std::string_view, std::string_view) { state().LastStatus = -1; });
    WritePrinterDefinitionFile();
    InstallLocateDialog(nullptr);
    if (ChannelOpen(kPrinterDefinitionChannel)) std::abort();
    if (s.LastStatus == -1 && FileExists(name)) {
        OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
        if (s.LastStatus != -1) std::abort();
    }
    try {
        ParsePrinterDefinitionFile(bytes);
    } catch (const RunTimeError&) {
    }
    return 0;
}
