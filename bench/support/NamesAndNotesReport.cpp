/*
 * Sets up and runs a sample report that prints persons with their notes to a file, taking the
 * entries from memory so that the printing code itself reads no person or note from the store. A
 * caller prepares the report, fetches the entries, which are read from the family file on the
 * first call and then kept, and runs the report over them. Settings, page position and last status
 * travel through shared program state, so the preparation has to come before the run.
 */
#include "support/NamesAndNotesReport.h"

#include <memory>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/SampleReport.h"
#include "reportkit/WrappedText.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"
#include "support/GeneratedFamilyFile.h"

namespace jqv::bench {

namespace {

// Leaves seven columns for the number and 32 for the name before the notes begin at column 40.
constexpr std::int16_t kNameColumn = 8;
constexpr std::int16_t kNotesColumn = 40;

// Answers every question with yes (the reference question).
class YesUserInterface : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override { return {'Y', "Y"}; }
};

// The argument changes the AREF option alone. The code set here must be the one RunNamesReport
// gives to BeginReport.
RdfReport Definition(bool references) {
    RdfReport r;
    r.HasRecord = true;
    r.Entry.Code = std::string(kNamesReportCode);
    r.Record.Code = std::string(kNamesReportCode);
    r.Record.Description = Fit("Names and Notes", 40);
    r.Record.MessageSlots = {"M015", "M016", "M017", "M018", "M019"};
    r.Record.PrintWidth = 0;
    r.Record.HeadingBlankLines = 1;
    r.Record.FooterBlankLines = 1;
    r.Options = {MakeRdfOption("HEAD", 1),
                 MakeRdfOption("FOOT", 1),
                 MakeRdfOption("CPRT", 2),
                 MakeRdfOption("LREF", 1),
                 MakeRdfOption("AREF", references ? 1 : 2),
                 MakeRdfOption("BRKT", 2),
                 MakeRdfOption("CMIN", 2)};
    r.HeadingLines = {MakeHeadingLine('H', '0', '0', "[DATE]<<Names and Notes>>Page [PAGE]"),
                      MakeHeadingLine('F', '0', '0', "<<- [PAGE] ->>")};
    r.Labels = {MakeFieldLabel("06010", 40, "Nt", "Notes:", "NOTES")};
    return r;
}

PrinterSetupEntry Printer() {
    PrinterSetupEntry e = jqv::testing::SamplePrinterSetup();
    e.Setup.FormLength = 1100;
    e.Setup.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    return e;
}

// The report: an entry line per person, its notes wrapped after the name.
void PrintEntries(const std::vector<NamesReportEntry>& entries) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    ReportRun().ReportLabelText = {"", "Notes:"};
    for (const NamesReportEntry& e : entries) {
        // Set before CollectLineReference, which takes no arguments and so has to find the person
        // in shared state.
        page.ReferencePerson = e.Id;
        page.ReferenceKind = 1;
        if (s.ReportOptions.ReportReferences == -1) CollectLineReference();
        PutText(ReportRun().LineBuffer, 1, Decimal(e.Id));
        PutText(ReportRun().LineBuffer, kNameColumn, e.Name);
        if (!e.Notes.empty()) {
            std::size_t next = 0;
            // Feeds WriteNoteChain from memory: the record number is ignored, and the segments
            // come in their stored order until none is left. The 1 passed as the first record is
            // therefore not a real record number.
            const auto read = [&e, &next](RecordNumber, NoteSegment& segment) {
                if (next >= e.Notes.size()) return false;
                segment = e.Notes[next++];
                return true;
            };
            page.CurrentColumn = kNotesColumn;
            page.IndentColumn = kNotesColumn;
            RecordNumber first = 1;
            std::int16_t written = 0;
            WriteNoteChain(first, written, read, static_cast<std::int32_t>(e.Notes.size()));
            // Back to the left edge, or the notes' indent would carry over to the next person.
            page.IndentColumn = 1;
        }
        WriteReportLine();
        page.CurrentColumn = 1;
    }
}

// Every person's number, name and note segments, read once.
std::vector<NamesReportEntry> ReadEntries() {
    std::vector<NamesReportEntry> entries;
    OpenFamilyFile(Quietly(FamilyFileMode::Read));
    const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
    const std::int32_t records = DecodeRecordNumber(Store().MiscHeader.HighestRecord);
    for (std::int32_t id = 1; id <= persons; ++id) {
        NamesReportEntry e;
        e.Id = EncodeRecordNumber(id);
        ReadPersonOrKeep(e.Id);
        e.Name = RTrim(FormatPersonName(kNameGivenFirst));
        RecordNumber note = Store().CurrentPerson.NotesHead;
        // The number of misc records bounds the walk, so a chain that loops back on itself still
        // ends. A record that cannot be read ends it too, and the segments before it are kept.
        for (std::int32_t walked = 0; note != 0 && walked < records; ++walked) {
            if (!ReadMiscRecord(note)) break;
            e.Notes.push_back({Store().CurrentNoteLine.Text, Store().CurrentNoteLine.Next});
            note = e.Notes.back().Next;
        }
        entries.push_back(std::move(e));
    }
    CloseFamilyFile();
    return entries;
}

}  // namespace

const std::vector<NamesReportEntry>& NamesReportEntries() {
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid. Call it before timing starts, or reading the family file counts in the figure.
    static const std::vector<NamesReportEntry> entries = [] {
        bench::GeneratedFolder();
        return ReadEntries();
    }();
    return entries;
}

bool PrepareNamesReport(bool references) {
    bench::GeneratedFolder();
    if (!jqv::testing::InstallReportSetup(Definition(references), Printer())) return false;
    SharedState& s = state();
    s.Setups.FileNameTable[9] = Fit(kNamesReferenceFile, kFileNameWidth);
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit(kNamesReportFile, 14);
    InstallUserInterface(std::make_unique<YesUserInterface>());
    return true;
}

void RunNamesReport(const std::vector<NamesReportEntry>& entries, int copies) {
    BeginReport(kNamesReportCode);
    OpenReportOutput();
    // A status of -1 means success. With another value no pass runs, but the family file is still
    // closed below.
    if (state().LastStatus == -1) {
        RunReportPasses([&entries, copies] {
            for (int copy = 0; copy < copies; ++copy)
                PrintEntries(entries);
        });
    }
    CloseFamilyFile();
}

}  // namespace jqv::bench
