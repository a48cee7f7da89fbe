// Arbitrary bytes as the message definition file: loading with and without the load-all rule,
// program switches and lookups.

#include "FuzzSupport.h"
#include "core/InitDataFile.h"
#include "core/MessageDefinitionFile.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"

// The same bytes take two routes: as JQVMSGS.MDF through group loading, context switches and
// message display, once per load-all setting and from fresh state each time, then straight into
// the parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    fuzz::EnterScratchFolder();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int loadAll : {-1, 0}) {
        fuzz::FreshState();
        fuzz::WriteSoundInitDataFile();
        fuzz::WriteScratchFile("JQVMSGS.MDF", bytes);
        OpenInitSection("INIT");
        ReadMessageGroupsSection();
        state().ProgramContext.LoadAllDefinitions = static_cast<std::int16_t>(loadAll);
        state().ProgramContext.LoadedMessagePrefix = "JQV";
        LoadMessageGroup("INITIAL");
        StartProgramContext("JQVLIST");
        ShowMessage("XXXXM001");
        ShowMessage("LISTM001");
        StartProgramContext("JQVINIT");
    }
    // A RunTimeError is an accepted refusal of malformed bytes here. The loop above has no such
    // guard, so one that escaped its calls would end the run.
    try {
        ParseMessageDefinitionFile(bytes);
    } catch (const RunTimeError&) {
    }
    return 0;
}
