/*
 * Builds a small family report with all it needs to run, and prints it. PrepareSampleReport loads
 * the definitions and writes a report definition, a printer setup and a family file into the
 * current folder; RunSampleReport then opens the family file and the output and hands
 * PrintFamilies to the pass runner. In a pass, data goes from a store read into the store's
 * current records, from there into the line buffer, and out through WriteReportLine. The current
 * records, message variables and page state are shared by all these steps, so a value needed later
 * is copied before the next read.
 */
#include "reportkit/SampleReport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/DateFormats.h"
#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionStore.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/ReportVariables.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "reportkit/WrappedText.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

namespace {

constexpr std::string_view kFamilyFileName = "SAMPLE";
// Defines the label in SampleReportDefinition and finds it again in LoadNotesLabel, so both sides
// must use the same key.
constexpr std::string_view kNotesLabelKey = "06010";
constexpr std::int16_t kPersonReference = 1;

// The columns of an entry line.
constexpr std::int16_t kRoleColumn = 1;
// The id is right-aligned in columns 10 to 13, so person 5 as a husband prints as "Husband     5
// Peter SMITH", with the name from column 16.
constexpr std::int16_t kIdColumn = 10;
constexpr std::int16_t kIdWidth = 4;
constexpr std::int16_t kNameColumn = 16;
constexpr std::int16_t kDateColumn = 48;
constexpr std::int16_t kPlaceColumn = 64;
// The place runs from column 64 to 64 + 33 - 1 = 96, the print width of the definition; a wider
// place or a later column needs a wider PrintWidth too.
constexpr std::size_t kPlaceWidth = 33;

// -1 is the status of success. A later step can overwrite the status, so it is asked right after
// the step it judges.
bool Ok() {
    return state().LastStatus == -1;
}

bool Cancelled() {
    return AnsweredEsc();
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream closes when the function returns, so a loader called next finds the whole file.
void WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The report definition file of the program with a report added, and its setup code among the
// setups of the REPORTS section.
void AddReportDefinition(const RdfReport& report) {
    // The base file comes from the runtime folder and the extended one goes to the current folder,
    // where the test works.
    ReportDefinitionContents contents =
        ParseReportDefinitionFile(ReadHostFile(RuntimeFolder() / "JQVRPTS.RDF"));
    contents.Reports.push_back(report);
    WriteHostFile(std::filesystem::current_path() / "JQVRPTS.RDF",
                  BuildReportDefinitionFile(contents));

    ReportState& r = Reports();
    ReportDirectoryEntry entry;
    entry.Code = report.Entry.Code;
    r.ReportDirectory.push_back(entry);
    // Slot 0 of the directory is not a report: with 5 entries after the push, ReportCount is 4 and
    // the added report is number 4. The option sets are sized by the whole directory, slot 0
    // included, so that both take the same index.
    r.ReportCount = static_cast<std::int16_t>(r.ReportDirectory.size() - 1);
    RebuildRecordSlots(r.ReportCount);
    r.ReportOptionSets.assign(r.ReportDirectory.size(), ReportOptionFlags{});
}

}  // namespace

PrinterSetupEntry SamplePrinterSetup() {
    PrinterSetupEntry e;
    PrinterSetup& p = e.Setup;
    p.SetupName = Fit("SAMPLE", 15);
    p.Description = Fit("Sample half-letter pages, two-sided", 50);
    p.Destination = "LPT1:";
    p.FontSize = 10;
    p.SymbolSet = "TYPEWRIT";
    // The call gets only the setup, so the symbol set's name has to be in it by now.
    ApplySymbolSet(p);
    // Sizes and margins are in hundredths of an inch: 850 by 550 is 8.5 by 5.5 inches. A strip on
    // this form holds 85 columns, so the report's 96-column lines need a second strip for the last
    // 11.
    p.FormWidth = 850;
    p.FormLength = 550;
    p.TopMargin = 50;
    p.BottomMargin = 50;
    p.InsideMargin = 80;
    p.OutsideMargin = 50;
    p.SetupOptions = kSetupFormFeed;
    e.DeviceName = "Sample printer";
    e.FontName = "Courier New";
    return e;
}

namespace {

// The family whose lines are being written, "[husband] and [wife]", for its title block.
std::string& FamilyTitle() {
    static std::string title;
    return title;
}

// The store's reads set [MVAR] (the dataset named by their error messages), so the family's
// names go back into it before each line is written: a line may start a page, whose title
// block names the family.
void WriteEntryLine() {
    state().MessageVars.MVAR = FamilyTitle();
    WriteReportLine();
}

// The text placed at a column of the line being composed.
void Place(std::int16_t column, std::string_view text) {
    PutText(ReportRun().LineBuffer, column, text);
}

// Empty for id 0 and for a record that cannot be read. The read makes this person the store's
// current one, which is what FormatPersonName formats, so callers must not count on the person who
// was current before.
std::string NameOf(RecordNumber id) {
    if (id == 0) return {};
    return ReadPersonRecord(id) ? RTrim(FormatPersonName(kNameGivenFirst)) : std::string();
}

// The lines of a record's notes, under the name column.
void PrintNotes(RecordNumber head) {
    if (head == 0 || Cancelled()) return;
    PageState& page = state().ReportPage;
    // Wrapped lines start at the indent, so the notes stand under the name and leave the role and
    // id columns free.
    page.IndentColumn = kNameColumn;
    page.CurrentColumn = kNameColumn;
    // Starts at 0 for each record, so one person's notes are not joined to those printed before.
    std::int16_t written = 0;
    // Long notes write full lines on their own before WriteEntryLine is reached, and one of these
    // may start a page whose title block needs the couple's names.
    state().MessageVars.MVAR = FamilyTitle();
    WriteNotesText(head, written);
    // Wrapping leaves the last partial line pending; this writes it out. Without it the next entry
    // would be placed on top of the end of the notes.
    WriteEntryLine();
    // Back to the left edge, as entry lines begin in column 1.
    page.IndentColumn = 1;
    page.CurrentColumn = 1;
}

// A person's entry: role, id, name, birth date and place, with a reference to the person; then
// the person's notes.
void PrintPerson(std::string_view role, RecordNumber id) {
    // Id 0 is an unknown spouse and gives no line at all, not an empty one.
    if (id == 0 || Cancelled()) return;
    if (!ReadPersonRecord(id)) return;
    const std::string name = RTrim(FormatPersonName(kNameGivenFirst));
    // Blank texts of fixed width for the birth date and place; the other texts the call returns
    // are not printed and all go into one spare string.
    std::string born(12, ' ');
    std::string place(41, ' ');
    std::string none;
    FormatVitalEvents(born, place, none, none, none);
    // Kept now, while the person is still the store's current one: writing the line and its notes
    // may read other records.
    const RecordNumber notes = Store().CurrentPerson.NotesHead;

    PageState& page = state().ReportPage;
    // Person and kind must be set before CollectLineReference, which takes no arguments. Each
    // printed person line gives one reference: the three families have 4, 7 and 3 such lines, so
    // 12 persons give 14 references.
    page.ReferencePerson = id;
    page.ReferenceKind = kPersonReference;
    CollectLineReference();
    Place(kRoleColumn, role);
    Place(kIdColumn, FormatUnsignedRightAligned(id, kIdWidth));
    Place(kNameColumn, name);
    // Without a birth date the "b. " is left out as well, so it never stands alone.
    if (!Trim(born).empty()) Place(kDateColumn, "b. " + RTrim(born));
    Place(kPlaceColumn, Fit(RTrim(place), kPlaceWidth));
    WriteEntryLine();
    PrintNotes(notes);
}

// The children of a family: the father's children whose mother is the family's other spouse.
std::vector<RecordNumber> ChildrenOf(const FamilyRecord& family) {
    std::vector<RecordNumber> children;
    const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
    // The chain starts at the father's first child; a father who cannot be read gives no children.
    RecordNumber child =
        ReadPersonRecord(family.FirstSpouse) ? Store().CurrentPerson.FirstChild : RecordNumber{0};
    // No chain can be longer than the number of persons, so this limit ends the walk even when the
    // links form a loop.
    for (std::int32_t walked = 0; child != 0 && walked < persons; ++walked) {
        if (!ReadPersonRecord(child)) break;
        const PersonRecord& person = Store().CurrentPerson;
        // The chain holds the father's children by all his wives, so the mother decides which
        // belong to this family. The person is a reference into the store, so its next link is
        // taken before the following read replaces it.
        if (SameRecord(person.Mother, family.SecondSpouse)) children.push_back(child);
        child = person.NextSiblingViaFather;
    }
    return children;
}

// The families in which a person is the first spouse, in the person's family chain.
std::vector<RecordNumber> FamiliesOf(RecordNumber id) {
    std::vector<RecordNumber> families;
    if (!ReadPersonRecord(id)) return families;
    const std::int32_t records = DecodeRecordNumber(Store().MiscHeader.HighestRecord);
    RecordNumber f = Store().CurrentPerson.FirstFamily;
    // The limit is the highest record number, which ends a chain that leads back into itself.
    for (std::int32_t walked = 0; f != 0 && walked < records; ++walked) {
        if (!ReadMiscRecord(f) || Store().CurrentMiscPrefix.RecordType != kFamilyType) break;
        const FamilyRecord& family = Store().CurrentFamily;
        // A chain mixes families where the person is first spouse with those where he or she is
        // second, and each family has a next link for either role; taking the wrong one would
        // continue in the partner's chain. Ann, person 3, is second spouse in the family with
        // Robert, so it is passed over for her and listed under him.
        const bool first = SameRecord(family.FirstSpouse, id);
        if (first) families.push_back(f);
        f = first ? family.FirstSpouseNextFamily : family.SecondSpouseNextFamily;
    }
    return families;
}

void PrintMarriage(const FamilyRecord& family) {
    if (Cancelled()) return;
    std::string place;
    // The place is a record of its own. If there is none, or it cannot be read, the line prints
    // with an empty place.
    if (family.PlaceRecord != 0) {
        if (ReadMiscRecord(family.PlaceRecord)) place = RTrim(Store().MarriagePlaceText);
    }
    Place(kRoleColumn, "Married");
    const std::string date =
        FormatDateWithMonthName(family.MarriageMonthDay, family.MarriageYear, 1);
    if (!Trim(date).empty()) Place(kDateColumn, "m. " + date);
    Place(kPlaceColumn, Fit(place, kPlaceWidth));
    WriteEntryLine();
    PrintNotes(family.NotesHead);
}

// One family: its title block (selector "F", [MVAR] the couple), the spouses, the marriage and
// the children.
void PrintFamily(RecordNumber number) {
    SharedState& s = state();
    if (!ReadMiscRecord(number)) return;
    // A copy, not a reference: the marriage place is read through the same store and could replace
    // the current family while its spouses, children and notes are still to be printed.
    const FamilyRecord family = Store().CurrentFamily;
    FamilyTitle() = NameOf(family.FirstSpouse) + " and " + NameOf(family.SecondSpouse);
    s.MessageVars.MVAR = FamilyTitle();
    s.ReportOutput.HeadingSelector = "F";
    PrintTitleBlock();
    PrintPerson("Husband", family.FirstSpouse);
    PrintPerson("Wife", family.SecondSpouse);
    PrintMarriage(family);
    for (const RecordNumber child : ChildrenOf(family))
        PrintPerson("Child", child);
}

// One pass: the subject is the first person; each family starts on an odd page.
void PrintFamilies() {
    SharedState& s = state();
    s.ReportOutput.HeadingSelector = "F";
    // The subject has to be known before SubstituteReportTitle, since the title line contains
    // [SUBJECT]; here it becomes "Families of John SMITH".
    s.MessageVars.SUBJECT = NameOf(1);
    SubstituteReportTitle();
    std::vector<RecordNumber> families;
    const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
    // Going through the persons in order lists each family once, under its first spouse: persons
    // 1, 4 and 5 give the three families. The list is complete before printing starts, so the walk
    // through the chains is not mixed with the reads of the printing.
    for (std::int32_t id = 1; id <= persons; ++id) {
        for (const RecordNumber f : FamiliesOf(EncodeRecordNumber(id)))
            families.push_back(f);
    }
    for (std::size_t k = 0; k < families.size() && !Cancelled(); ++k) {
        // Ends the section between two families only, so the first has no section break before it.
        // With option EVPG the families begin on pages 1, 3 and 5.
        if (k > 0) EndReportSection("noEOF");
        PrintFamily(families[k]);
    }
}

// Label slot 1, the notes lead-in, from the report's label "06010".
void LoadNotesLabel() {
    // Two entries, because the label's slot is 1; slot 0 stays empty.
    std::vector<std::string>& labels = ReportRun().ReportLabelText;
    labels.assign(2, std::string());
    labels[1] = RTrim(FieldLabelVariant(FindReportField(kNotesLabelKey), 'L'));
}

}  // namespace

RdfReport SampleReportDefinition() {
    RdfReport r;
    r.HasRecord = true;
    r.Entry.Code = std::string(kSampleSetupCode);
    ReportRecord& record = r.Record;
    record.Code = std::string(kSampleSetupCode);
    record.Description = Fit("Sample Family Report", 40);
    record.MessageSlots = {"M015", "M016", "M017", "M018", "M019"};
    // Equal to the last column of the place, 96, and wider than a strip of the sample's printer on
    // purpose of printing two strips.
    record.PrintWidth = 96;
    record.HeadingBlankLines = 1;
    record.TitleBlankLines = 1;
    record.FooterBlankLines = 1;
    // BRKT 2 leaves out text in braces, CMIN 4 moves the continuation lines of notes in by four
    // columns, and EVPG 1 starts sections on odd pages.
    r.Options = {MakeRdfOption("HEAD", 1), MakeRdfOption("FOOT", 1), MakeRdfOption("CPRT", 2),
                 MakeRdfOption("EVPG", 1), MakeRdfOption("APST", 1), MakeRdfOption("AREF", 1),
                 MakeRdfOption("BRKT", 2), MakeRdfOption("CMIN", 4), MakeRdfOption("LREF", 2)};
    r.HeadingLines = {
        MakeHeadingLine('T', '4', '9', "Families of [SUBJECT]"),
        MakeHeadingLine('H', '0', '1', "[DATE]<<[TITLE]>>Page [PAGE]"),
        MakeHeadingLine('H', '0', '3', "<<[TITLE]>>Page [PAGE]"),
        MakeHeadingLine('H', '0', '4', "Page [PAGE]<<[TITLE]>>"),
        MakeHeadingLine('T', 'F', '0', "Family of [MVAR]"),
        MakeHeadingLine('T', 'F', '0', "[.RS -]"),
        MakeHeadingLine('F', '0', '3', "<<>>[RPTNAME], page [PAGE]"),
        MakeHeadingLine('F', '0', '4', "Page [PAGE] of the [RPTNAME]"),
    };
    r.Texts = {MakeReportText("BLANKPG", "<<This page is left blank>>")};
    r.Labels = {MakeFieldLabel(kNotesLabelKey, 40, "Nt", "Notes:", "NOTES")};
    return r;
}

// Persons are numbered by their place in the list, from 1, and the families refer to them by that
// number, so inserting or moving a person shifts every spouse and child after it. Month and day
// are one number, month times 100 plus day: 312 is 12 March. In the notes one backslash starts a
// new line and two leave an empty line between.
TestFamilyFile SampleFamilyFile() {
    TestFamilyFile f;
    f.Name = std::string(kFamilyFileName);
    f.Persons = {
        {.Surname = "SMITH",
         .GivenNames = "John",
         .Sex = 'M',
         .BirthYear = 1900,
         .BirthMonthDay = 312,
         .BirthPlace = "Boston, Massachusetts",
         .Notes = "Came to Boston {as a boy, with his uncle} in 1910.\\Worked at the harbour for "
                  "forty years and retired in 1965."},
        {.Surname = "BROWN",
         .GivenNames = "Mary",
         .Sex = 'F',
         .BirthYear = 1902,
         .BirthMonthDay = 1105,
         .BirthPlace = "Salem, Massachusetts",
         .Notes = "Kept a diary {now lost}.\\\\Her letters to her sister survive."},
        {.Surname = "SMITH",
         .GivenNames = "Ann",
         .Sex = 'F',
         .BirthYear = 1926,
         .BirthMonthDay = 704,
         .BirthPlace = "Boston, Massachusetts"},
        {.Surname = "JONES",
         .GivenNames = "Robert",
         .Sex = 'M',
         .BirthYear = 1924,
         .BirthMonthDay = 201,
         .BirthPlace = "Portland, Maine",
         .Notes = "A fisherman like his father; his boat, the {first} Ann Marie, was built in "
                  "1948."},
        {.Surname = "SMITH",
         .GivenNames = "Peter",
         .Sex = 'M',
         .BirthYear = 1928,
         .BirthMonthDay = 930,
         .BirthPlace = "Boston, Massachusetts",
         .Notes = "Served at sea 1946-1950; his letters {to Ann} tell of ports in Asia, Africa "
                  "and South America."},
        {.Surname = "JONES",
         .GivenNames = "Ellen",
         .Sex = 'F',
         .BirthYear = 1950,
         .BirthMonthDay = 115,
         .BirthPlace = "Portland, Maine"},
        {.Surname = "JONES",
         .GivenNames = "Thomas",
         .Sex = 'M',
         .BirthYear = 1952,
         .BirthMonthDay = 822,
         .BirthPlace = "Portland, Maine",
         .Notes = "Moved west in 1975.\\Lives in Oregon."},
        {.Surname = "JONES",
         .GivenNames = "Susan",
         .Sex = 'F',
         .BirthYear = 1954,
         .BirthMonthDay = 310,
         .BirthPlace = "Portland, Maine"},
        {.Surname = "JONES",
         .GivenNames = "William",
         .Sex = 'M',
         .BirthYear = 1956,
         .BirthMonthDay = 1201,
         .BirthPlace = "Bangor, Maine",
         .Notes = "Teacher in Bangor for thirty years; kept the family papers {and the diary "
                  "copies} and wrote the first family history."},
        {.Surname = "JONES",
         .GivenNames = "Margaret",
         .Sex = 'F',
         .BirthYear = 1958,
         .BirthMonthDay = 417,
         .BirthPlace = "Bangor, Maine"},
        {.Surname = "DOE",
         .GivenNames = "Jane",
         .Sex = 'F',
         .BirthYear = 1930,
         .BirthMonthDay = 614,
         .BirthPlace = "Chicago, Illinois"},
        {.Surname = "SMITH",
         .GivenNames = "David",
         .Sex = 'M',
         .BirthYear = 1955,
         .BirthMonthDay = 1010,
         .BirthPlace = "Chicago, Illinois"},
    };
    // Ann (3) and Peter (5) are children in the first family and spouses in the others, which
    // links the generations and prints both of them twice.
    f.Families = {
        {.FirstSpouse = 1,
         .SecondSpouse = 2,
         .MarriageYear = 1925,
         .MarriageMonthDay = 620,
         .MarriagePlace = "Boston, Massachusetts",
         .Notes = "Married at {old} St. Mary's Church.",
         .Children = {3, 5}},
        {.FirstSpouse = 4,
         .SecondSpouse = 3,
         .MarriageYear = 1949,
         .MarriageMonthDay = 507,
         .MarriagePlace = "Portland, Maine",
         .Children = {6, 7, 8, 9, 10}},
        {.FirstSpouse = 5,
         .SecondSpouse = 11,
         .MarriageYear = 1953,
         .MarriageMonthDay = 912,
         .MarriagePlace = "Chicago, Illinois",
         .Children = {12}},
    };
    return f;
}

bool InstallReportSetup(const RdfReport& report, const PrinterSetupEntry& printer) {
    // Comes first, because AddReportDefinition appends to the directory this step reads.
    ReadReportsSection();
    if (!Ok()) return false;
    AddReportDefinition(report);
    // Both files have to be on disk before the loaders below run. The 1 makes the file's only
    // setup the current one.
    WriteHostFile(std::filesystem::current_path() / "JQVPRINT.PDF",
                  BuildPrinterDefinitionFile({printer}, 1));
    LoadStartupPrinterSetups();
    LoadReportDefinitions("INITIAL");
    if (!Ok()) return false;
    SetMeasuringSamples();
    InitDateFormats(0, 0);
    return true;
}

bool PrepareSampleReport() {
    SharedState& s = state();
    LoadStoreDefinitions(RuntimeFolder());
    if (!Ok()) return false;
    if (!InstallReportSetup(SampleReportDefinition(), SamplePrinterSetup())) return false;
    if (!BuildFamilyFile(SampleFamilyFile())) return false;
    // Slot 9 names the reference file and slot 14 the report file; names are padded to the table's
    // fixed width.
    s.Setups.FileNameTable[9] = Fit(kSampleReferenceFile, kFileNameWidth);
    s.Setups.FileNameTable[14] = Fit(kSampleReportFile, kFileNameWidth);
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit(kSampleReportFile, 14);
    return true;
}

void RunSampleReport(ProgramPhase phase) {
    if (phase != ProgramPhase::Print) return;
    // Each step runs only if the one before it succeeded. The notes label is looked up after
    // BeginReport has taken up the report, and before a pass can print notes.
    BeginReport(kSampleSetupCode);
    if (Ok()) OpenFamilyFile(FamilyFileMode::Read);
    if (Ok()) {
        LoadNotesLabel();
        OpenReportOutput();
    }
    if (Ok()) RunReportPasses(PrintFamilies);
    // Reached after a failed step too, so the print phase does not leave the family file open.
    CloseFamilyFile();
}

void RegisterSampleReport() {
    RegisterProgram(kSampleProgramCode, RunSampleReport);
}

void SampleReportRun::SetUp() {
    TestEnvironment::SetUp();
    // The first page's heading prints [DATE], so a moving clock would change the output compared
    // with the expected file.
    FixClock(ClockReading{2024, 3, 9, 14, 5, 30});
    // A failed assertion leaves SetUp here, so the report is not registered and the test body does
    // not run; TearDown still does.
    ASSERT_TRUE(PrepareSampleReport());
    RegisterSampleReport();
}

void SampleReportRun::TearDown() {
    ClearRegistry();
    TestEnvironment::TearDown();
}

void SampleReportRun::Print(std::int16_t destination) {
    // Replaces the file destination that PrepareSampleReport chose.
    state().ReportOutput.OutputDestination = destination;
    ASSERT_TRUE(RunProgram(kSampleProgramCode, ProgramPhase::Print));
}

}  // namespace jqv::testing
