#include "ProgramRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "BuildPaths.h"
#include "jqvrun/RunRequest.h"
#include "reportkit/ReferenceFileLayout.h"
#include "store/DatasetHeaders.h"

namespace jqv::testing {

namespace {

// A GEDCOM file of a cousin marriage: Ben's parents Fred and Meg are the children of the
// sisters Cora and Cleo, daughters of Gus and Gwen.
std::string CousinMarriageGedcom() {
    std::string ged = "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR ANSEL\r\n";
    const struct {
        const char* Name;
        char Sex;
        const char* Spouse;  // the FAMS link, or none
        const char* Child;   // the FAMC link, or none
    } persons[] = {
        {"Gus /Hall/", 'M', "F1", nullptr}, {"Gwen /Page/", 'F', "F1", nullptr},
        {"Cora /Hall/", 'F', "F2", "F1"},   {"Cleo /Hall/", 'F', "F3", "F1"},
        {"Abe /Reed/", 'M', "F2", nullptr}, {"Yan /West/", 'M', "F3", nullptr},
        {"Fred /Reed/", 'M', "F4", "F2"},   {"Meg /West/", 'F', "F4", "F3"},
        {"Ben /Reed/", 'M', nullptr, "F4"},
    };
    int id = 0;
    for (const auto& p : persons) {
        ged += "0 @I" + std::to_string(++id) + "@ INDI\r\n1 NAME " + p.Name + "\r\n1 SEX " + p.Sex +
               "\r\n";
        if (p.Spouse) ged += std::string("1 FAMS @") + p.Spouse + "@\r\n";
        if (p.Child) ged += std::string("1 FAMC @") + p.Child + "@\r\n";
    }
    const struct {
        int Husband, Wife;
        std::vector<int> Children;
    } families[] = {{1, 2, {3, 4}}, {5, 3, {7}}, {6, 4, {8}}, {7, 8, {9}}};
    id = 0;
    for (const auto& f : families) {
        ged += "0 @F" + std::to_string(++id) + "@ FAM\r\n1 HUSB @I" + std::to_string(f.Husband) +
               "@\r\n1 WIFE @I" + std::to_string(f.Wife) + "@\r\n";
        for (const int child : f.Children)
            ged += "1 CHIL @I" + std::to_string(child) + "@\r\n";
    }
    return ged + "0 TRLR\r\n";
}

}  // namespace

std::vector<ProgramRun> EveryProgramRun() {
    return {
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
        // The name index in columns gives relationships to the base person of the relative work
        // file.
        {{"--work", "3:1", "--answers", "1", "--rest", "ENTER"},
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
        // The horizontal box charts, each on the node work file of its kind built with the
        // node window's defaults (each later build replaces the file): full charts, the base
        // person at the top.
        {{"--node", "1:3", "--answers", "2,1,1", "--rest", "ENTER"},
         "HBOX",
         "AHBX",
         "AHBX.TXT",
         "",
         "AHBX.TXT",
         "John Smith"},
        {{"--node", "2:1", "--answers", "Y,2,1", "--rest", "ENTER"},
         "HBOX",
         "DHBX",
         "DHBX.TXT",
         "",
         "DHBX.TXT",
         "Ann Smith"},
        {{"--node", "3:3:2", "--answers", "Y,ENTER,2,1", "--rest", "ENTER"},
         "HBOX",
         "FPTH",
         "FPTH.TXT",
         "",
         "FPTH.TXT",
         "Mary"},
        {{"--node", "2:1", "--answers", "Y,1", "--rest", "ENTER"},
         "HBOX",
         "HSUM",
         "HSUM.TXT",
         "",
         "HSUM.TXT",
         "Node work file of a descendant chart"},
        // The relative work file of the name index is there already: it is replaced.
        {{"--work", "3:1", "--answers", "Y,1,1", "--rest", "ENTER"},
         "RELR",
         "RRPT",
         "RRPT.TXT",
         "",
         "RRPT.TXT",
         "Relatives of"},
        // The summaries, the duplicate-line reports and the relationship table, each replacing
        // the work file of its direction: detail rows or the table only where asked.
        {{"--work", "1:1", "--answers", "Y,1", "--rest", "ENTER"},
         "RELR",
         "ASUM",
         "ASUM.TXT",
         "",
         "ASUM.TXT",
         "Generation Summary of the Ancestors of"},
        {{"--work", "2:1", "--answers", "Y,2", "--rest", "ENTER"},
         "RELR",
         "DSUM",
         "DSUM.TXT",
         "",
         "DSUM.TXT",
         "Generation Summary of the Descendants of"},
        {{"--work", "3:1", "--answers", "Y,1", "--rest", "ENTER"},
         "RELR",
         "RSUM",
         "RSUM.TXT",
         "",
         "RSUM.TXT",
         "Generation Summary of the Relatives of"},
        {{"--work", "3:1", "--answers", "Y", "--rest", "ENTER"},
         "RELR",
         "RELS",
         "RELS.TXT",
         "",
         "RELS.TXT",
         "Relationship Table of the Relatives of"},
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
}

std::vector<ProgramRun> OtherSetupRuns() {
    return {
        // Replace, id order, continuous.
        {{"--work", "2:1", "--answers", "Y,1,2", "--rest", "ENTER"}, "GRPR", "FXGR", "FXGR.TXT"},
        {{"--work", "2:1", "--answers", "Y,1,2", "--rest", "ENTER"}, "GRPR", "FFGR", "FFGR.TXT"},
        // Two forms, short addresses.
        {{"--answers", "2,1", "--rest", "ENTER"}, "GRPR", "BLGR", "BLGR.TXT"},
        {{"--work", "2:1", "--answers", "Y", "--rest", "ENTER"}, "REGR", "REGR", "REGR.TXT"},
        // Replace, a filled chart, five generations in short, every chart.
        {{"--work", "1:1", "--answers", "Y,2,2,A", "--rest", "ENTER"}, "ACHT", "ACHT", "ACHT.TXT"},
        {{"--work", "1:1", "--answers", "Y", "--rest", "ENTER"}, "ACHT", "AMAP", "AMAP.TXT"},
        // The base person, a full chart, the page kept.
        {{"--answers", "3,2,1", "--rest", "ENTER"}, "VBOX", "AVBX", "AVBX.TXT"},
        {{"--answers", "1,2,1", "--rest", "ENTER"}, "VBOX", "DVBX", "DVBX.TXT"},
    };
}

std::vector<ProgramRun> DuplicateLineRuns() {
    return {
        {{"--work", "1:9", "--rest", "ENTER"}, "RELR", "ADUP", "ADUP.TXT"},
        {{"--work", "2:1", "--rest", "ENTER"}, "RELR", "DDUP", "DDUP.TXT"},
    };
}

void ForEverySetupRun(const std::function<void(const RunnerFolder&, const ProgramRun&)>& each,
                      const std::string& gedcomFixture) {
    {
        const RunnerFolder folder;
        if (!gedcomFixture.empty())
            std::filesystem::copy_file(
                std::filesystem::path(JQV_FIXTURE_DIR) / "jqvrun" / gedcomFixture,
                folder.Path() / "SMALL.GED", std::filesystem::copy_options::overwrite_existing);
        for (const ProgramRun& run : EveryProgramRun())
            each(folder, run);
        for (const ProgramRun& run : OtherSetupRuns())
            each(folder, run);
    }
    const RunnerFolder cousins;
    ASSERT_NO_FATAL_FAILURE(ImportCousinMarriage(cousins));
    for (const ProgramRun& run : DuplicateLineRuns())
        each(cousins, run);
}

std::set<std::string> ShippedSetupCodes() {
    std::set<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(JQV_DATA_DIR "/reports")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".txt" && stem != "_common") codes.insert(stem);
    }
    return codes;
}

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

void ImportCousinMarriage(const RunnerFolder& folder) {
    folder.Write("COUSINS.GED", CousinMarriageGedcom());
    const CommandResult imported = folder.Run(
        {"--init", "--answers", "1,1,Y", "--rest", "ENTER", "GDCM", "GDIM", "COUSINS.GED"});
    ASSERT_EQ(imported.Exit, 0) << imported.Out << imported.Err;
}

std::vector<std::string> ArgumentsOf(const ProgramRun& run, std::vector<std::string> leading) {
    leading.insert(leading.end(), run.Options.begin(), run.Options.end());
    leading.insert(leading.end(), {run.Program, run.Setup});
    if (!run.FileArgument.empty()) leading.push_back(run.FileArgument);
    return leading;
}

run::RunRequest RequestOf(const RunnerFolder& folder, const ProgramRun& run,
                          const std::vector<std::string>& runnerOptions) {
    if (run.Setup == "TOCR") WriteReferenceFile(folder);
    std::vector<std::string> leading = {"--folder", folder.Path().string()};
    leading.insert(leading.end(), runnerOptions.begin(), runnerOptions.end());
    const std::vector<std::string> args = ArgumentsOf(run, std::move(leading));
    std::string reason;
    const std::optional<run::RunRequest> request = run::ParseRunArguments(args, reason);
    EXPECT_TRUE(request) << reason;
    return request.value_or(run::RunRequest{});
}

}  // namespace jqv::testing
