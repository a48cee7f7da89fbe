/*
 * Builds the data the ancestor chart tests run on: a node table, definitions of the chart and the
 * map, and a family of nineteen persons. InstallFixtureDefinitions reads the report definition
 * file in the current folder, has UseFixtureDefinitions replace the two reports in memory, writes
 * the file back and loads it again; the init data file is then replaced and opened. Each file has
 * to be written before the call that reads it. PedigreeFile touches no file; its caller passes the
 * result to BuildFamilyFile.
 */
#include "charts/AncestorChartFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "charts/AncestorChartState.h"
#include "core/InitDataFile.h"
#include "core/InitDataFileLayout.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportsSection.h"

namespace jqv::testing {

namespace {

// The charts' own node table: the two layouts as "column,row" per node 1 to 33, format 1 then
// format 2. Node 33, the spouse of node 1, stands below node 1's father's branch.
const char* const kFixtureNodes[2 * kChartNodeCount] = {
    "1,32",   "6,13",   "6,46",   "38,7",   "38,21",  "38,36",  "38,51",  "72,4",   "72,12",
    "72,18",  "72,26",  "72,33",  "72,41",  "72,47",  "72,55",  "106,2",  "106,7",  "106,9",
    "106,14", "106,16", "106,21", "106,24", "106,28", "106,30", "106,36", "106,39", "106,44",
    "106,45", "106,50", "106,52", "106,56", "106,56", "8,40",   "1,28",   "5,14",   "5,42",
    "9,7",    "9,20",   "9,37",   "9,48",   "48,4",   "48,10",  "48,17",  "48,24",  "48,31",
    "48,38",  "48,45",  "48,52",  "86,2",   "86,5",   "86,9",   "86,12",  "86,16",  "86,19",
    "86,23",  "86,26",  "86,30",  "86,33",  "86,37",  "86,40",  "86,44",  "86,47",  "86,51",
    "86,54",  "86,56",  "7,33"};

// The charts' own definitions of the chart and the map: their options (AREF among them, so that
// a test can turn references on), words, labels and headings.
void UseFixtureDefinitions(RdfReport& r) {
    // Any code but ACHT is taken for the map, so the caller filters for the two codes first.
    const bool chart = RTrim(r.Entry.Code) == "ACHT";
    r.Record.Description = Fit(chart ? "Ancestor Chart" : "Ancestor Map", 40);
    // ChartLabelsAndThePageWidth relies on 132: a page of the margins plus 132 brings no width
    // question, one character less does.
    r.Record.PrintWidth = chart ? 132 : 0;
    r.Options.clear();
    // Every option starts at 0. The fixture's SetOption changes only entries it finds and says
    // nothing when there is none, so an option that a test turns on has to be listed here.
    for (const char* option : chart ? std::vector<const char*>{"HEAD", "FOOT", "ALIN", "LKPG"}
                                    : std::vector<const char*>{"ALIN", "PRID", "LKPG", "BLKL"})
        r.Options.push_back(MakeRdfOption(option, 0));
    r.Options.push_back(MakeRdfOption("AREF", 0));
    if (!chart) {
        // The list takes its element type from the first pair, a const char* and an int, which is
        // why the value is cast below.
        for (const auto& [option, value] :
             {std::pair{"PDTE", 1}, {"PPLC", 1}, {"NDLN", 1}, {"MINM", 35}})
            r.Options.push_back(MakeRdfOption(option, static_cast<std::int16_t>(value)));
        r.HeadingLines = {MakeHeadingLine('H', '0', '0', "[DATE]<<[TITLE]>>Page [PAGE]"),
                          MakeHeadingLine('T', '0', '0', "<<Ancestors of [SUBJECT]>>"),
                          MakeHeadingLine('T', '0', '0', ""),
                          MakeHeadingLine('F', '0', '0', "<<[RPTNAME]>>")};
        r.Texts = {MakeReportText("SAMEAS", "see No."), MakeReportText("ATAGE", "at age")};
        r.Labels = {MakeFieldLabel("01030", 12, " born", " born", "Born"),
                    MakeFieldLabel("01040", 12, " died", " died", "Died")};
        return;
    }
    // The map assigns whole lists, but the chart appends, so what was read from the file is
    // cleared first.
    r.HeadingLines.clear();
    r.Texts.clear();
    // Tests search for phrases with these words, such as "(Same as No. 16 on chart 0-1)" and
    // "Continued from page 1"; a changed word has to change there too.
    for (const auto& [name, text] : {std::pair{"ATAGE", "at age"},
                                     {"FOR", "for"},
                                     {"CONTFROM", "Continued from"},
                                     {"CHART", "chart"},
                                     {"PAGE", "page"},
                                     {"IND1LIN", "Person No."},
                                     {"DATEPREP", "Prepared"},
                                     {"SPOUSE1", "Spouse of No. 1"},
                                     {"SAMEAS", "Same as No."},
                                     {"ONCHART", "on chart"},
                                     {"ONPAGE", "on page"},
                                     {"UNKNOWN", "Unknown"}})
        r.Texts.push_back(MakeReportText(name, text));
    r.Labels.clear();
    // The order counts: the tests find the third label, the ID, in slot 3 and the fifth, the birth
    // date, in slot 5 with width 12. Format 1 shows the L text there, "Born:", and format 2 the A
    // text, "B:".
    const struct {
        const char* Key;
        std::uint8_t Width;
        const char *A, *L, *H;
    } labels[] = {
        {"07011", 0, "Lin", "lineage", "Line"}, {"01020", 0, "Name", "name", "Name"},
        {"01010", 5, "ID", "ID", "ID"},         {"01016", 3, "Age", "age", "Age"},
        {"01030", 12, "B:", "Born:", "Born"},   {"01032", 0, "P:", "Place:", "Birth Place"},
        {"02011", 0, "Sp", "spouse", "Spouse"}, {"02020", 11, "M:", "Married:", "Married"},
        {"02021", 0, "P:", "Place:", "Place"},  {"02015", 3, "Yrs", "for", "Yrs"},
        {"01040", 12, "D:", "Died:", "Died"},   {"01042", 0, "P:", "Place:", "Death Place"},
    };
    for (const auto& l : labels)
        r.Labels.push_back(MakeFieldLabel(l.Key, l.Width, l.A, l.L, l.H));
}

}  // namespace

// Six generations above Ben:
//   1 BEN, his first family without a wife; parents 2 ADAM + 3 ALMA (first cousins)
//   2's parents 4 CARL + 5 CORA, whose marriage is not recorded; 3's parents 6 DAVE + 7 DORA
//   4 and 6 are brothers, sons of 8 EMIL + 9 EVA; 5's parents 10 FRED + 11 FAYE,
//   7's parents 14 HUGO + 15 HEDI; 8's parents 16 IVAN + 17 INGA; 16's parents 18 JAN + 19 JUNE
TestFamilyFile PedigreeFile() {
    TestFamilyFile f;
    // Persons are numbered from 1 in this order, and the families below use those numbers. Gus and
    // Gina, 12 and 13, belong to no family; they keep Hugo at 14, so that persons 1 to 11, 14 and
    // 15 have the number of their chart node. Nodes 12 and 13 show Emil and Eva again, as Dave's
    // parents.
    const struct {
        const char* Given;
        char Sex;
        std::int16_t Born;
        std::int16_t Died;
        const char* Place;
    } persons[] = {
        {"Ben", 'M', 1950, 0, "Leeds"},  {"Adam", 'M', 1920, 1990, "York"},
        {"Alma", 'F', 1922, 2001, ""},   {"Carl", 'M', 1890, 1960, "Hull"},
        {"Cora", 'F', 1892, 1970, ""},   {"Dave", 'M', 1893, 1961, ""},
        {"Dora", 'F', 1895, 0, "Selby"}, {"Emil", 'M', 1860, 1930, ""},
        {"Eva", 'F', 1862, 1940, ""},    {"Fred", 'M', 1865, 1935, ""},
        {"Faye", 'F', 1866, 1936, ""},   {"Gus", 'M', 1800, 0, ""},
        {"Gina", 'F', 1800, 0, ""},      {"Hugo", 'M', 1866, 1931, ""},
        {"Hedi", 'F', 1868, 1950, ""},   {"Ivan", 'M', 1830, 1900, "Ripon"},
        {"Inga", 'F', 1832, 1901, ""},   {"Jan", 'M', 1800, 1870, ""},
        {"June", 'F', 1802, 1880, ""},
    };
    // The shared surname lets a test count the map's person lines by "KNOX": seventeen relatives,
    // with Emil and Eva twice, give 19.
    for (const auto& p : persons)
        f.Persons.push_back({.Surname = "KNOX",
                             .GivenNames = p.Given,
                             .Sex = p.Sex,
                             .BirthYear = p.Born,
                             .DeathYear = p.Died,
                             .BirthPlace = p.Place});
    // Spouse 0 means none. Tests change Families[3], Dave and Dora, and Families[4], Emil and Eva,
    // by index, so new families go at the end. Children 4 and 6 of one couple make Adam and Alma
    // first cousins.
    f.Families = {
        {.FirstSpouse = 1, .SecondSpouse = 0, .MarriageYear = 1975},
        {.FirstSpouse = 2,
         .SecondSpouse = 3,
         .MarriageYear = 1948,
         .MarriagePlace = "Leeds",
         .Children = {1}},
        {.FirstSpouse = 4, .SecondSpouse = 5, .Children = {2}, .NoRecord = true},
        {.FirstSpouse = 6, .SecondSpouse = 7, .MarriageYear = 1920, .Children = {3}},
        {.FirstSpouse = 8, .SecondSpouse = 9, .MarriageYear = 1888, .Children = {4, 6}},
        {.FirstSpouse = 10, .SecondSpouse = 11, .MarriageYear = 1889, .Children = {5}},
        {.FirstSpouse = 14, .SecondSpouse = 15, .MarriageYear = 1890, .Children = {7}},
        {.FirstSpouse = 16, .SecondSpouse = 17, .MarriageYear = 1858, .Children = {8}},
        {.FirstSpouse = 18, .SecondSpouse = 19, .MarriageYear = 1828, .Children = {16}},
    };
    return f;
}

// The test folder's init data file holds only the charts' node table, and its report definition
// file the charts' own definitions of ACHT and AMAP; both are read again.
void InstallFixtureDefinitions() {
    const std::filesystem::path rdf = std::filesystem::current_path() / "JQVRPTS.RDF";
    // The inner block closes the input before the same file is truncated for writing. Binary mode
    // keeps the bytes free of line end translation.
    std::string bytes;
    {
        std::ifstream in(rdf, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // All reports are parsed and written back, so the other setups stay in the file.
    ReportDefinitionContents contents = ParseReportDefinitionFile(bytes);
    for (RdfReport& r : contents.Reports)
        if (RTrim(r.Entry.Code) == "ACHT" || RTrim(r.Entry.Code) == "AMAP")
            UseFixtureDefinitions(r);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before ReadReportsSection runs.
    std::ofstream(rdf, std::ios::binary | std::ios::trunc) << BuildReportDefinitionFile(contents);
    ReadReportsSection();
    LoadReportDefinitions("INITIAL");
    // The section holds 66 strings, 33 per format: node n of format f is entry (f - 1) * 33 + n -
    // 1, so node 16 of format 2 is entry 48, "86,2".
    std::ofstream(std::filesystem::current_path() / "JQVWINIT.DAT",
                  std::ios::binary | std::ios::trunc)
        << BuildInitDataFile({{"ACHTNODE", std::vector<std::string>(std::begin(kFixtureNodes),
                                                                    std::end(kFixtureNodes))}});
    OpenInitSection("INIT");
}

}  // namespace jqv::testing
