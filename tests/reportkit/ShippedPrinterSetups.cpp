/*
 * Replaces the test's printer definition file with the one from the runtime folder, loads it, and
 * judges success by the name of the setup that is current afterwards.
 */
#include "reportkit/ShippedPrinterSetups.h"

#include <filesystem>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportState.h"
#include "reportkit/StartupPrinterSetups.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

bool UseShippedScreenSetup() {
    SharedState& s = state();
    std::filesystem::copy_file(RuntimeFolder() / "JQVPRINT.PDF",
                               std::filesystem::current_path() / "JQVPRINT.PDF",
                               std::filesystem::copy_options::overwrite_existing);
    // Set before the load, so that it looks for the copy just made.
    s.StartupDirectory.clear();
    s.Configuration.PdfName = "JQVPRINT";
    LoadStartupPrinterSetups();
    return RTrim(Reports().CurrentPrinterSetup.SetupName) == "SCREEN";
}

}  // namespace jqv::testing
