#pragma once
// The start-up state the report definition and printer setup tests run on: the system tables
// with a few report options, the common messages and the REPORTS section, loaded the way
// start-up loads them; and small report and printer definition files built with the program's
// own layouts.

#include <string>
#include <vector>

#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

// The setup codes of the REPORTS section: GONE is listed but not in the sample file.
inline const std::vector<std::string> kSampleReportCodes = {"ARPT", "FSUM", "PRTC", "GONE"};

class ReportkitTest : public TestEnvironment {
protected:
    void SetUp() override;

    // Writes JQVRPTS.RDF.
    void WriteReportFile(const ReportDefinitionContents& contents) const;
    // Writes the file and runs LoadReportDefinitions(what).
    void Load(const ReportDefinitionContents& contents, const std::string& what);
    void WritePrinterFile(const std::string& name, const std::vector<PrinterSetupEntry>& setups,
                          std::int16_t defaultSetup) const;
};

// A report definition file: blocks MONTHS, GENDER and REFERENC (out of order, with keys 0 and
// above the count), common texts, labels and options, and the setups ARPT (every kind of item),
// FSUM (options only), PRTC (no items) and XTRA (not in REPORTS).
ReportDefinitionContents SampleReportContents();
RdfReport SampleReport(const std::string& code, const std::string& description);

// A printer setup with the typewriter symbols.
PrinterSetupEntry SampleSetup(const std::string& name, const std::string& description = "");

// The texts of a chain of a pool.
std::vector<std::string> Chain(const TextPool& pool, std::int16_t head);

}  // namespace jqv::testing
