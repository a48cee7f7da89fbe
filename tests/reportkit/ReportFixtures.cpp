#include "reportkit/ReportFixtures.h"

#include "core/DefinitionFixtures.h"
#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Text.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"

namespace jqv::testing {

namespace {

// RPTOPTS rows: code, type, default, description. The "-WF-" group is left out of the common
// defaults.
const std::vector<std::string> kReportOptionRows = {
    "-CO--1   Common switches",
    "PRGL 1  YGeneration levels",
    "PRID 1  NPerson IDs",
    "HEAD 1  NHeadings on every page",
    "FOOT 1  YFooters on every page",
    "MNGP21  2Minimum gap",
    "BGPP24  1First page to print",
    "-WF-1   Left out",
    "SEX  1  YSex",
    "-PG--1   Pages",
    "CPRT 1  YCopyright line",
    "BGNP24  1Number of the first page",
    "EVPG 1  NSections begin on odd pages",
    "CFRM 1  NContinuous form",
    "FOFS23  0Columns cut off at the left",
    "CMIN22  0Indent of comment text",
    "AREF 1  NReport references",
    "LREF 1  NLine numbers",
    "REFL 4  LLine number side",
    "PIDH 5  NIDs in headings",
    "GAPS22 +3A number shown with its mark",
    "WIDE25  9Five digits",
    "SEVN 7  YA group the table lacks",
};

std::vector<TableSource> Tables() {
    std::vector<TableSource> tables = StartupTables();
    for (TableSource& t : tables) {
        if (RTrim(t.Entry.Name) == "RPTOPTS") t.Rows = kReportOptionRows;
        if (RTrim(t.Entry.Name) == "SINGLKEY")
            t.Rows = {"01Y", "02N", "03D", "04A", "05Q", "06L", "07R", "08I", "09O", "10B", "11T",
                      "12P", "13S", "14A", "15D", "16E", "17O", "18C", "19M", "20F", "21U", "22H"};
    }
    return tables;
}

std::vector<std::string> CommonMessages() {
    std::vector<std::string> messages;
    for (const char* key : {"M002", "M007", "M017", "M018", "M019", "M026", "M030", "M033",
                            "M034", "M036", "M037", "M039", "M040", "M041", "M042", "M049",
                            "M061", "M062", "M063", "M065", "M072", "M080", "M081"})
        messages.push_back(Message(key, 'Q', '\r', std::string(key) + " [MVAR] [NVAR1]"));
    // The sample file's unlisted setup is reported at every read of its head: a notice here.
    messages.push_back(Message("M038", ' ', ' ', "M038 [MVAR]"));
    // The progress messages of a report ask nothing; the name of a printed PDF file waits for a
    // key, so that it stays on the screen.
    messages.push_back(Message("M015", ' ', ' ', "M015 [PAGE]"));
    messages.push_back(Message("M005", 'Q', '\r', "M005 [FILENAME]"));
    return messages;
}

}  // namespace

void ReportkitTest::SetUp() {
    TestEnvironment::SetUp();
    const std::vector<TableSource> tables = Tables();
    InitSectionSource reports{"REPORTS", {std::to_string(kSampleReportCodes.size())}};
    reports.Lines.insert(reports.Lines.end(), kSampleReportCodes.begin(), kSampleReportCodes.end());
    // The answer groups of the program's own table: Y N; Y N D; Y N A; L R I O B; Y N H.
    WriteFile("JQVWINIT.DAT", BuildInitDataFile({TablesSection(tables),
                                                 GroupsSection({"XXXX"}),
                                                 reports,
                                                 {"SKEGTAB",
                                                  {"22", "5,7,9,12,15,20,23", "1,2", "1,2,3",
                                                   "1,2,4", "6,7,8,9,10", "1,2,22"}}}));
    WriteFile("JQVTABLE.TDF", BuildTableDefinitionFile(tables));
    WriteFile("JQVMSGS.MDF", BuildMessageDefinitionFile({Group("XXXX", CommonMessages())}));

    SharedState& s = state();
    s.ProgramContext.LoadAllDefinitions = -1;
    s.ProgramContext.LoadedTablePrefix = "JQV";
    OpenInitSection("INIT");
    ASSERT_EQ(s.LastStatus, -1);
    LoadStartupTables();
    ASSERT_EQ(s.LastStatus, -1);
    ReadMessageGroupsSection();
    LoadMessageGroup("INITIAL");
    ASSERT_EQ(s.LastStatus, -1);
    ReadReportsSection();
    ASSERT_EQ(s.LastStatus, -1);
}

void ReportkitTest::WriteReportFile(const ReportDefinitionContents& contents) const {
    WriteFile("JQVRPTS.RDF", BuildReportDefinitionFile(contents));
}

void ReportkitTest::Load(const ReportDefinitionContents& contents, const std::string& what) {
    WriteReportFile(contents);
    LoadReportDefinitions(what);
}

void ReportkitTest::WritePrinterFile(const std::string& name,
                                     const std::vector<PrinterSetupEntry>& setups,
                                     std::int16_t defaultSetup) const {
    WriteFile(name, BuildPrinterDefinitionFile(setups, defaultSetup));
}

RdfReport SampleReport(const std::string& code, const std::string& description) {
    RdfReport r;
    r.HasRecord = true;
    r.Entry.Code = code;
    r.Record.Code = code;
    r.Record.Description = Fit(description, 40);
    r.Record.MessageSlots = {"M101", "M102", "M103", "M104", "M105"};
    return r;
}

ReportDefinitionContents SampleReportContents() {
    ReportDefinitionContents c;
    c.Header.Tag = "RDF";
    c.Header.Version = 1;
    c.Blocks = {
        {"MONTHS  ", 0, {"00   ", "01Janvier", "02Fevrier"}},
        {"GENDER  ", 0, {"MMMale", "FFFemale", "U?Unknown"}},
        {"REFERENC", 0, {"03S", "01*", "00zero", "09nine"}},
        {"OTHER   ", 0, {"dropped"}},
    };
    c.CommonTexts = {MakeReportText("COPYRITE", "(c) [DATE]"), MakeReportText("UNKNOWN", "?")};
    c.CommonLabels = {MakeFieldLabel("01010", 20, "Name", "Name of person", "NAME")};
    c.CommonOptions = {MakeRdfOption("HEAD", 1), MakeRdfOption("MNGP", 3)};

    RdfReport arpt = SampleReport("ARPT", "Ancestor Report");
    arpt.Entry.ChangeCounter = 7;
    arpt.Record.ChangeCounter = 7;
    arpt.Record.PrintWidth = 72;
    arpt.Record.HeadingBlankLines = 1;
    arpt.Options = {MakeRdfOption("MNGP", 4), MakeRdfOption("BGPP", 5), MakeRdfOption("PRGL", 2)};
    arpt.HeadingLines = {MakeHeadingLine('H', '0', '0', "[DATE]<<Ancestors>>[PAGE]"),
                         MakeHeadingLine('T', '4', '9', "Ancestors of [SUBJECT]")};
    arpt.Texts = {MakeReportText("UNKNOWN", "unknown")};
    arpt.Labels = {MakeFieldLabel("01020", 11, "Born", "Birth date", "BORN")};

    RdfReport fsum = SampleReport("FSUM", "Family File Summary");
    fsum.Options = {MakeRdfOption("HEAD", 2)};

    c.Reports = {arpt, SampleReport("XTRA", "Not listed"), fsum,
                 SampleReport("PRTC", "Printer Setups")};
    return c;
}

PrinterSetupEntry SampleSetup(const std::string& name, const std::string& description) {
    PrinterSetupEntry e;
    PrinterSetup& p = e.Setup;
    p.SetupName = Fit(name, kPrinterSetupNameWidth);
    p.Description = Fit(description.empty() ? name + " setup" : description, 50);
    p.Destination = "LPT1:";
    p.FontSize = 10;
    p.SymbolSet = "TYPEWRIT";
    ApplySymbolSet(p);
    p.FormWidth = 850;
    p.FormLength = 1100;
    p.TopMargin = 50;
    p.BottomMargin = 50;
    p.InsideMargin = 75;
    p.OutsideMargin = 50;
    p.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    e.DeviceName = "Printer " + name;
    e.FontName = "Courier New";
    return e;
}

std::vector<std::string> Chain(const TextPool& pool, std::int16_t head) {
    return ChainTexts(pool, head);
}

}  // namespace jqv::testing
