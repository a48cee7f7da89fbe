// Arbitrary text and note segments through the wrapping and the note printing of a running
// report, at any print width, indent, notes indent and BRKT answer, into a print device that
// keeps the lines in memory: never a crash or a hang, the composed line keeps its length and
// the wrap buffer is left blank.
//
// Input: byte 0 the BRKT answer (1 to 3), bytes 1-2 the print width, byte 3 the indent column,
// byte 4 the notes indent, byte 5 flags (bit 0 the text-written flag, bit 1 free format, bit 2
// the line starts at column 0), byte 6 the length of the text wrapped first; then that text,
// then note records of 39 bytes: the next record's number (0 ends the chain, so loops and
// numbers past the last record happen) and the 38-character segment.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "core/InitDataFile.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/PageEngine.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "reportkit/WrappedText.h"
#include "store/FamilyFileBuilder.h"
#include "store/MiscRecords.h"

namespace {

using namespace jqv;

constexpr std::size_t kHeaderBytes = 7;
constexpr std::size_t kRecordBytes = 1 + kNoteTextWidth;
constexpr std::int16_t kWidestLine = 600;

// Prints into memory; keeps only the count, so a long run stays small.
class MemoryPrintDevice : public NoPrintDevice {
public:
    void CheckDocument() override {}
    void PrintLine(std::string_view) override {
        open_ = true;
        ++lines_;
    }
    void NewPage() override { open_ = true; }
    void EndDocument() override { open_ = false; }
    bool DocumentOpen() const override { return open_; }

private:
    bool open_ = false;
    long lines_ = 0;
};

// The state of a report begun with the program's definitions: the printer setup report, which
// asks no question before its output opens.
const StateSnapshot& Begun() {
    static const StateSnapshot begun = [] {
        fuzz::EnterScratchFolder();
        fuzz::FreshState();
        testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
        std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / "JQVRPTS.RDF",
                                   "JQVRPTS.RDF",
                                   std::filesystem::copy_options::overwrite_existing);
        OpenInitSection("INIT");
        ReadReportsSection();
        CloseAllChannels();
        LoadStartupPrinterSetups();
        LoadReportDefinitions("INITIAL");
        SetMeasuringSamples();
        BeginReport("PRTC");
        if (state().LastStatus != -1) std::abort();
        return TakeStateSnapshot();
    }();
    return begun;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) return 0;
    const StateSnapshot& begun = Begun();
    ResetState();
    RestoreStateSnapshot(begun);
    SharedState& s = state();
    InstallUserInterface(nullptr);
    InstallPrintDevice(std::make_unique<MemoryPrintDevice>());

    PageState& page = s.ReportPage;
    page.PrintWidth = static_cast<std::int16_t>((data[1] | (data[2] << 8)) % kWidestLine);
    s.ReportOutput.OutputDestination = kPrinterDestination;
    OpenReportOutput();
    if (s.LastStatus != -1) return 0;

    const int brkt = 1 + data[0] % 3;
    s.ReportOptions.BracesOmitted = brkt == 2 ? -1 : 0;
    s.ReportOptions.BracesBlanked = brkt == 1 ? -1 : 0;
    s.ReportOptions.FreeForm = (data[5] & 2) != 0 ? -1 : 0;
    page.IndentColumn = data[3];
    page.NotesIndent = data[4];
    page.CurrentColumn = (data[5] & 4) != 0 ? 0 : page.IndentColumn;
    jqv::ReportRun().ReportLabelText = {"", "Notes:"};
    const std::size_t lineLength = jqv::ReportRun().LineBuffer.size();
    const std::size_t wrapLength = jqv::ReportRun().WrapBuffer.size();

    const std::size_t textLength = std::min<std::size_t>(data[6], size - kHeaderBytes);
    std::string& wrap = jqv::ReportRun().WrapBuffer;
    wrap = Fit(std::string_view(reinterpret_cast<const char*>(data) + kHeaderBytes, textLength),
               wrap.size());
    WriteWrappedText();

    std::vector<NoteSegment> records;
    for (std::size_t at = kHeaderBytes + textLength; at + kRecordBytes <= size; at += kRecordBytes)
        records.push_back(
            {std::string(reinterpret_cast<const char*>(data) + at + 1, kNoteTextWidth),
             static_cast<RecordNumber>(data[at])});
    const auto read = [&records](RecordNumber record, NoteSegment& segment) {
        if (record < 1 || static_cast<std::size_t>(record) > records.size()) return false;
        segment = records[static_cast<std::size_t>(record - 1)];
        return true;
    };
    RecordNumber first = records.empty() ? RecordNumber{0} : RecordNumber{1};
    std::int16_t written = static_cast<std::int16_t>(data[5] & 1);
    WriteNoteChain(first, written, read, static_cast<std::int32_t>(records.size()));
    if (first != 0 || RTrim(jqv::ReportRun().WrapBuffer) != "") std::abort();
    if (jqv::ReportRun().LineBuffer.size() != lineLength || wrap.size() != wrapLength) std::abort();
    WriteReportLine();
    EndReport();
    return 0;
}
