// Arbitrary bytes as the table definition file: start-up's tables, then every table.

#include "FuzzSupport.h"
#include "core/InitDataFile.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "core/TableDefinitionFile.h"
#include "platform/RunTimeError.h"

// The loads by name stand outside the try, so a RunTimeError that escapes them ends the run as a
// failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    fuzz::WriteSoundInitDataFile();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteScratchFile("JQVTABLE.TDF", bytes);
    OpenInitSection("INIT");
    state().ProgramContext.LoadedTablePrefix = "JQV";
    LoadStartupTables();
    std::int16_t index = 0;
    LoadSystemTable("ALL", index, 0);
    LoadSystemTable("GENDER", index, 80);
    // Releasing everything first makes the last load start from freed tables, not from those ALL
    // left.
    FreeSystemTable("ALL");
    LoadSystemTable("INITIAL", index, 0);
    // The parser may refuse malformed bytes with RunTimeError; an exception of another type still
    // escapes.
    try {
        ParseTableDefinitionFile(bytes);
    } catch (const RunTimeError&) {
    }
    return 0;
}
