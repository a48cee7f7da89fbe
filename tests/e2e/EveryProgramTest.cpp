// Every program that a menu item or a window button starts runs through the runner: in one
// scratch folder a small GEDCOM file is imported, indexed, exported, listed, validated, merged,
// summarised as a Tiny Tafel and reported on, each run ending with exit 0 and its output.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunnerFolder.h"
#include "reportkit/ReferenceFileLayout.h"
#include "store/DatasetHeaders.h"

namespace jqv {
namespace {

using testing::CommandResult;
using testing::LinesOf;
using testing::RunnerFolder;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A reference file as a report with references on leaves it: one report, "Descendant Report"
// on page 1, naming person 1 on line 5. It belongs to the folder's family file.
void WriteReferenceFile(const RunnerFolder& folder) {
    const std::string name = folder.Read("FAMILY/FAMILY.NAM");
    ReferenceFileHeader header;
    header.Status = kReferenceFileComplete;
    header.Stamp = DecodeNameHeader(name).Created;
    header.ReportCount = 1;
    header.PersonCount = 1;
    header.ReferenceCount = 1;
    header.HighestPage = 1;
    ReferenceReportHeader report;
    report.Flags = 5;
    report.Code = "DRPT";
    report.Title = std::string("Descendant Report") + std::string(55, ' ');
    report.Year = 2024;
    report.MonthDay = 309;
    report.Time = 1405;
    report.FirstPage = 1;
    report.LastPage = 1;
    report.NewPersons = 1;
    report.Persons = 1;
    report.References = 1;
    ReferenceEntry entry;
    entry.PersonId = 1;
    entry.Page = 1;
    entry.Position = 5;
    entry.Kind = 1;
    header.EndOfData = static_cast<std::int32_t>(kReferenceFileHeaderSize +
                                                 kReferenceReportHeaderSize + kReferenceEntrySize);
    report.End = header.EndOfData;
    std::ofstream out(folder.Path() / "REPORTS.REF", std::ios::binary);
    out << EncodeReferenceFileHeader(header) << EncodeReferenceReportHeader(report)
        << EncodeReferenceEntry(entry);
}

struct ProgramRun {
    std::vector<std::string> Options;
    std::string Program;
    std::string Setup;
    std::string FileArgument;
    // A line of the run's output that shows it did its work, and a text of the file it wrote.
    std::string Line;
    std::string File;
    std::string FileText;
};

TEST(JqvrunPrograms, EveryProgramRunsThroughTheRunnerAndDoesItsWork) {
    const ProgramRun runs[] = {
        {{"--init", "--answers", "1,1,Y", "--rest", "ENTER"},
         "GDCM",
         "GDIM",
         "SMALL.GED",
         "INDI: 3",
         "FAMILY/FAMILY.NAM",
         "Smith"},
        // Caps: the Tiny Tafel groups by the index's text option.
        {{"--answers", "2", "--rest", "ENTER"},
         "INDX",
         "INDX",
         "",
         "INDXM003 Index File ",
         "FAMILY/FAMILY.NDX",
         ""},
        {{"--answers", "1,1,N", "--rest", "ENTER"},
         "GDCM",
         "GDEX",
         "OUT.GED",
         "Name Records: 3",
         "OUT.GED",
         "1 NAME John /Smith/"},
        {{"--rest", "Y"}, "GDCM", "GDLS", "SMALL.GED", "", "REPORT.TXT", "           2 VERS 5.5"},
        {{"--rest", "ENTER"}, "MLMG", "MMEX", "OUT.CSV", "Name Records: 3", "OUT.CSV", "Smith"},
        {{"--rest", "ENTER"}, "MLMG", "MMLS", "OUT.CSV", "", "REPORT.TXT", "Smith"},
        {{"--rest", "N"}, "VLDT", "PVLD", "", "# IDs: 3", "", ""},
        {{"--rest", "N"}, "VLDT", "DVLD", "", "# IDs: 3", "", ""},
        {{"--rest", "ENTER"}, "VLDT", "MDAT", "", "Groups: 0", "", ""},
        {{"--rest", "ENTER"}, "TTFL", "TTFL", "FAMILY.TT", "", "FAMILY.TT", "Smith\\Springfield"},
        {{"--answers", "2"}, "PRTC", "PRTC", "PRTC.TXT", "", "PRTC.TXT", "Setup:"},
        {{}, "FILE", "FILE", "FILES.TXT", "", "FILES.TXT", "FAMILY.NAM"},
        {{"--rest", "ENTER"}, "RPIX", "TOCR", "TOC.TXT", "", "TOC.TXT", "Descendant Report"},
        // The name index gives relationships to the base person of the relative work file; its
        // columns are wider than the page.
        {{"--work", "3:1", "--answers", "1,Y", "--rest", "ENTER"},
         "RPIX",
         "NDXR",
         "NDX.TXT",
         "",
         "NDX.TXT",
         "1-5"},
        // The relationship reports, each on the work file of its direction.
        {{"--work", "1:1", "--answers", "1", "--rest", "ENTER"},
         "RELR",
         "ARPT",
         "ARPT.TXT",
         "",
         "ARPT.TXT",
         "Ancestors of"},
        {{"--work", "2:1", "--answers", "2,1,2", "--rest", "ENTER"},
         "RELR",
         "DRPT",
         "DRPT.TXT",
         "",
         "DRPT.TXT",
         "Descendants of"},
        // The relative work file of the name index is there already: it is replaced.
        {{"--work", "3:1", "--answers", "Y,1,1", "--rest", "ENTER"},
         "RELR",
         "RRPT",
         "RRPT.TXT",
         "",
         "RRPT.TXT",
         "Relatives of"},
        // The list of the relatives of person 1, in each form: detail in index order, free form
        // in ID order, the LifeLine over the years offered.
        {{"--work", "3:1", "--answers", "Y,1,1", "--rest", "ENTER"},
         "LIST",
         "LIST",
         "LIST.TXT",
         "",
         "LIST.TXT",
         "Detail List of the Selected Persons"},
        {{"--work", "3:1", "--answers", "Y,2,2", "--rest", "ENTER"},
         "LIST",
         "LIST",
         "FREE.TXT",
         "",
         "FREE.TXT",
         "Free Form List of the Selected Persons"},
        {{"--work", "3:1", "--answers", "Y,3", "--rest", "ENTER"},
         "LIST",
         "LIST",
         "LIFE.TXT",
         "",
         "LIFE.TXT",
         "LifeLine List of the Selected Persons"},
        // The summaries of the list program: the index listing and the indexed summary of the
        // relatives in index order, the decade summary over the decades offered, and the family
        // file summary, which needs no selection.
        {{"--work", "3:1", "--answers", "Y", "--rest", "Y"},
         "LIST",
         "INDX",
         "INDX.TXT",
         "",
         "INDX.TXT",
         "Index Listing of the Selected Persons"},
        {{"--work", "3:1", "--answers", "Y", "--rest", "Y"},
         "LIST",
         "ISUM",
         "ISUM.TXT",
         "",
         "ISUM.TXT",
         "Summary of the Selected Persons by"},
        {{"--work", "3:1", "--answers", "Y,ENTER,1", "--rest", "Y"},
         "LIST",
         "YSUM",
         "YSUM.TXT",
         "",
         "YSUM.TXT",
         "by Decade of Birth"},
        {{"--rest", "ENTER"}, "LIST", "FSUM", "FSUM.TXT", "", "FSUM.TXT", "Record Type"},
    };
    const RunnerFolder folder;
    for (const ProgramRun& run : runs) {
        SCOPED_TRACE(run.Program + " " + run.Setup);
        if (run.Setup == "TOCR") WriteReferenceFile(folder);
        std::vector<std::string> args = run.Options;
        args.insert(args.end(), {run.Program, run.Setup});
        if (!run.FileArgument.empty()) args.push_back(run.FileArgument);
        const CommandResult result = folder.Run(args);
        EXPECT_EQ(result.Exit, 0) << result.Out << result.Err;
        EXPECT_EQ(result.Err, "");
        if (!run.Line.empty()) EXPECT_TRUE(Holds(result.Out, run.Line)) << result.Out;
        if (!run.File.empty()) {
            const std::string written = folder.Read(run.File);
            EXPECT_FALSE(written.empty());
            EXPECT_TRUE(Holds(written, run.FileText)) << written;
        }
    }
}

}  // namespace
}  // namespace jqv
