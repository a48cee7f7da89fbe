// Arbitrary bytes as the report definition file: the start-up load, loads by code, Save Options,
// a full load, a release and a load after a change of prefix never crash, and every routine ends
// with all files closed.

#include <cstdlib>

#include "FuzzSupport.h"
#include "core/InitDataFile.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportState.h"

namespace {

// Aborts while the definition channel is still open, so a load or save that leaves its file open
// ends the run as a failure the fuzzer records.
void ExpectClosed() {
    if (jqv::ChannelOpen(jqv::kReportDefinitionChannel)) std::abort();
}

// Entry 0 is a blank placeholder: ReportCount is 4 while both arrays hold five elements, so each
// code sits at its own number, ARPT at 1 and GONE at 4.
void ListReports() {
    jqv::ReportState& r = jqv::Reports();
    r.ReportCount = 4;
    r.ReportDirectory.assign(5, jqv::ReportDirectoryEntry{});
    const char* codes[] = {"    ", "ARPT", "FSUM", "PRTC", "GONE"};
    for (int i = 0; i <= 4; ++i)
        r.ReportDirectory[i].Code = codes[i];
    r.ReportOptionSets.assign(5, jqv::ReportOptionFlags{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    // The init and table files are sound, so the input varies only the definition file.
    fuzz::WriteSoundInitDataFile();
    fuzz::WriteSoundTableFile();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteScratchFile("JQVRPTS.RDF", bytes);

    SharedState& s = state();
    OpenInitSection("INIT");
    s.ProgramContext.LoadedTablePrefix = "JQV";
    LoadStartupTables();
    ListReports();
    s.ProgramContext.LoadAllDefinitions = -1;

    LoadReportDefinitions("INITIAL");
    ExpectClosed();
    LoadReportDefinitions("ARPT");
    MarkReportOptionEdited();
    SaveReportOptions();
    ExpectClosed();
    LoadReportDefinitions("GONE");
    s.ProgramContext.LoadAllDefinitions = 0;
    LoadReportDefinitions("ALL");
    ReleaseReportDefinition("FSUM");
    ReleaseReportDefinition("ARPT");
    LoadReportDefinitions("ARPT");
    // The file named with the new prefix is written before the next load, with the same bytes as
    // JQVRPTS.RDF.
    s.Configuration.ReportPrefix = "XYZ";
    fuzz::WriteScratchFile("XYZRPTS.RDF", bytes);
    LoadReportDefinitions("PRTC");
    ExpectClosed();
    // Only this direct parse may throw RunTimeError; one that escaped the loads above would end
    // the run as a crash.
    try {
        ParseReportDefinitionFile(bytes);
    } catch (const RunTimeError&) {
    }
    return 0;
}
