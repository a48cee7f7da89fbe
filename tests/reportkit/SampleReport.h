#pragma once
// The sample report: a small report program of the tests that runs the whole report path by the
// run protocol (BeginReport, the family file, OpenReportOutput, passes, CloseFamilyFile). It
// prints, for each family of a small family file, a title block, a line per spouse, the
// marriage and a line per child, each with a reference to its person and followed by the
// person's notes. Its definition has a title with [SUBJECT], headings for the first, odd and
// even pages, odd and even footers, sections on odd pages (EVPG), lines wider than the paper
// (strips on the printer), and a two-sided printer setup (sides).
//
// Tests of the dialogs, the viewer, the printer and the report index drive it: prepare a folder
// with PrepareSampleReport, register it with RegisterSampleReport, and print it through the
// registry's entry for kSampleProgramCode with the phase "PRINT".

#include <string_view>

#include "core/ProgramPhase.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "store/FamilyFileBuilder.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

inline constexpr std::string_view kSampleProgramCode = "SMPL";
inline constexpr std::string_view kSampleSetupCode = "SMPL";
inline constexpr std::string_view kSampleReportFile = "SAMPLE.TXT";
inline constexpr std::string_view kSampleReferenceFile = "SAMPLE.REF";

// The sample's report definition (setup SMPL).
RdfReport SampleReportDefinition();
// The printer setup SAMPLE: 8.5 by 5.5 inches, two-sided, form feed, font "Courier New".
PrinterSetupEntry SamplePrinterSetup();
// Three families over three generations, with notes holding braces and backslashes.
TestFamilyFile SampleFamilyFile();

// In the current folder, whose store definitions are loaded: the REPORTS section read, the
// program's report definition file with the report added (and its code among the setups the
// program knows), the printer definition file holding only the printer setup, loaded, the
// measuring samples and the date formats. False when a step failed.
bool InstallReportSetup(const RdfReport& report, const PrinterSetupEntry& printer);

// In the current folder: the program's compiled definitions loaded as at start-up, with setup
// SMPL added to the report definition file and to the setups the program knows; the printer
// setup SAMPLE (8.5 by 5.5 inches, two-sided, form feed) in JQVPRINT.PDF, loaded; the family
// file built and made the current setup's, with SAMPLE.REF as reference file and the File
// destination SAMPLE.TXT in ReportOutput. False when a step failed.
bool PrepareSampleReport();

// The program's entry: "PRINT" prints the sample report to ReportOutput's destination; other
// phases do nothing.
void RunSampleReport(ProgramPhase phase);
void RegisterSampleReport();

// A test of the sample report: the clock fixed at 9 Mar 2024, the folder prepared and the
// report registered; the registry is cleared after the test.
class SampleReportRun : public TestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the sample's PRINT phase to the destination; the test fails unless it is registered.
    void Print(std::int16_t destination);
};

}  // namespace jqv::testing
