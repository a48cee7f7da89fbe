#pragma once
// What the targets that print reports or charts share: the program's report definitions loaded
// into the scratch folder once, as at start-up. The including target defines JQV_RUNTIME_DIR.

#include <filesystem>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::fuzz {

// Enters the scratch folder and loads the store's definitions, the report and printer
// definition files, the reports section, the start-up printer setups, the initial report
// definitions and the measuring samples.
inline void LoadReportStartup() {
    EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    for (const char* name : {"JQVRPTS.RDF", "JQVPRINT.PDF"})
        std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / name, name,
                                   std::filesystem::copy_options::overwrite_existing);
    ReadReportsSection();
    LoadStartupPrinterSetups();
    LoadReportDefinitions("INITIAL");
    SetMeasuringSamples();
}

}  // namespace jqv::fuzz
