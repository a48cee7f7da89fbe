// Arbitrary bytes as the init data file: the directory reader and every section reader.

#include "FuzzSupport.h"
#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    fuzz::WriteSoundTableFile();
    fuzz::WriteScratchFile("JQVWINIT.DAT",
                           std::string_view(reinterpret_cast<const char*>(data), size));
    OpenInitSection("INIT");
    if (state().LastStatus != -1) return 0;
    state().ProgramContext.LoadedTablePrefix = "JQV";
    LoadStartupTables();
    ReadMessageGroupsSection();
    return 0;
}
