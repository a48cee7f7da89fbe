/*
 * Runs report programs on a family whose data files are built by the test store, and hands back
 * each command's result with the report it wrote. The constants hold the command lines, and a
 * table holds the report options to be changed beforehand. RunOnFile ties these together: it makes
 * a new folder, lets Prepare put the family and the changed report definitions into it, runs the
 * command and reads OUT.TXT.
 */
#include "ChainsFamilyRuns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/Text.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "store/LoopedChains.h"

namespace jqv::testing {

// In this and the following runs the first string repeats the setup named just before the output
// file. The output must stay OUT.TXT, because RunOnFile reads the report from there.
const FamilyRun kList{
    "LIST", {"--work", "1:4", "--answers", "1,2", "--rest", "ENTER", "LIST", "LIST", "OUT.TXT"}};
const FamilyRun kSheets{
    "FXGR", {"--work", "1:4", "--answers", "Y,1,2", "--rest", "ENTER", "GRPR", "FXGR", "OUT.TXT"}};
const FamilyRun kRegister{"REGR", {"--work", "1:4", "--rest", "ENTER", "REGR", "REGR", "OUT.TXT"}};
const FamilyRun kAncestors{
    "ARPT", {"--work", "1:4", "--answers", "1", "--rest", "ENTER", "RELR", "ARPT", "OUT.TXT"}};
const FamilyRun kDecades{
    "YSUM", {"--work", "1:4", "--answers", "1", "--rest", "Y", "LIST", "YSUM", "OUT.TXT"}};
const FamilyRun kFileSummary{"FSUM", {"--rest", "ENTER", "LIST", "FSUM", "OUT.TXT"}};
const FamilyRun kVerticalBoxes{"DVBX",
                               {"--answers", "1", "--rest", "ENTER", "VBOX", "DVBX", "OUT.TXT"}};
const FamilyRun kHorizontalBoxes{"DHBX",
                                 {"--node", "2:1", "--rest", "ENTER", "HBOX", "DHBX", "OUT.TXT"}};
const FamilyRun kDescendants{
    "DRPT", {"--work", "2:1", "--answers", "2,1,2", "--rest", "ENTER", "RELR", "DRPT", "OUT.TXT"}};
const FamilyRun kRelatives{
    "RRPT", {"--work", "3:1", "--answers", "1,1", "--rest", "ENTER", "RELR", "RRPT", "OUT.TXT"}};
const FamilyRun kRelativesSummary{
    "RSUM", {"--work", "3:1", "--answers", "1", "--rest", "ENTER", "RELR", "RSUM", "OUT.TXT"}};

namespace {

// Applied by Prepare before every run, whichever setup that run uses. Setups not listed keep the
// options they have in JQVRPTS.RDF.
const struct {
    const char* Setup;
    std::vector<std::pair<const char*, std::int16_t>> Options;
} kOptions[] = {
    {"LIST", {{"MARY", 4}, {"EVNT", 1}, {"COMM", 1}, {"#CH", 1}}},
    {"ARPT", {{"MARY", 4}, {"EVNT", 1}}},
    {"DVBX", {{"MARY", 4}}},
    {"FXGR", {{"PRWK", 1}}},
    {"REGR", {{"PRWK", 1}}},
    // The persons of the family have no death dates: the validation's age check stays off.
    {"PVLD", {{"CKDD", 2}}},
};

// An option begins with its four-character code. A matching one is replaced in place and otherwise
// a new one is appended, so setting a code twice leaves one entry with the later value.
void SetOption(std::vector<std::string>& options, const char* code, std::int16_t value) {
    const std::string key = Fit(code, 4);
    for (std::string& option : options) {
        if (option.compare(0, 4, key) == 0) {
            option = MakeRdfOption(code, value);
            return;
        }
    }
    options.push_back(MakeRdfOption(code, value));
}

}  // namespace

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

void ChainsFamilyRuns::SetUp() {
    StoreTestEnvironment::SetUp();
    // A failed assertion in SetUp keeps the test body from running without the family.
    ASSERT_TRUE(BuildChainsFamily("TEST"));
}

void ChainsFamilyRuns::Prepare(const RunnerFolder& folder) const {
    for (const char* extension : {"NAM", "ADR", "OTH"})
        folder.Write(std::string("FAMILY/FAMILY.") + extension, Dataset(extension));
    // The definitions are parsed, changed and rebuilt as a whole, so reports without an entry in
    // kOptions go through the same round trip.
    ReportDefinitionContents rdf = ParseReportDefinitionFile(folder.Read("JQVRPTS.RDF"));
    for (const auto& setup : kOptions) {
        for (RdfReport& report : rdf.Reports) {
            if (report.Entry.Code != Fit(setup.Setup, 4)) continue;
            for (const auto& [code, value] : setup.Options)
                SetOption(report.Options, code, value);
        }
    }
    folder.Write("JQVRPTS.RDF", BuildReportDefinitionFile(rdf));
}

// Each call has its own folder, so no run sees another's output. The report is read only after the
// command has finished, and whatever its exit code was.
ChainsFamilyRuns::Outcome ChainsFamilyRuns::RunOnFile(const FamilyRun& run) const {
    const RunnerFolder folder;
    Prepare(folder);
    Outcome outcome{folder.Run(run.Arguments), {}};
    outcome.Report = folder.Read("OUT.TXT");
    return outcome;
}

}  // namespace jqv::testing
