#include "exchange/GedcomTestEnvironment.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "BuildPaths.h"
#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomReaderTable.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Channels.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "platform/qt/QtUnicodeLetters.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/UtilityDialog.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

void GedcomTestEnvironment::SetUp() {
    TestEnvironment::SetUp();
    InstallQtUnicodeLetters();
    LoadStoreDefinitions(RuntimeFolder());
    // Without copy options copy_file throws if the target exists, so the test folder must not hold
    // this file yet.
    std::filesystem::copy_file(RuntimeFolder() / "JQVRPTS.RDF", Folder() / "JQVRPTS.RDF");
    ReadReportsSection();
    ASSERT_EQ(state().LastStatus, -1);
    state().StartupDirectory.clear();

    InstallLocateDialog([this](std::string_view kind, std::string_view mode) {
        SharedState& s = state();
        ++dialogsShown_;
        EXPECT_EQ(kind, "GEDCOM");
        EXPECT_EQ(mode, "FULL");
        // An empty queue counts as a cancel, so a dialog the test did not plan for ends with Esc
        // instead of reading from an empty deque.
        const std::string path = choices_.empty() ? std::string() : choices_.front();
        if (!choices_.empty()) choices_.pop_front();
        if (path.empty()) {
            s.LastStatus = 0;
            s.AnswerKey = kEscKey;
            return;
        }
        // The cut falls after the last backslash or colon: "A:\X.GED" splits into "A:\" and
        // "X.GED". For a bare name find_last_of returns npos, which wraps to 0 when 1 is added,
        // leaving the folder empty.
        const std::size_t cut = path.find_last_of("\\:") + 1;
        s.Setups.TransferFilePath = path.substr(0, cut);
        s.Setups.FileNameTable[11] = Fit(path.substr(cut), 12);
        s.LastStatus = -1;
        s.AnswerKey = 0;
    });
    auto report = std::make_unique<MemoryReport>();
    // The pointer is taken before ownership moves to InstallGedcomReport. The fixture does not own
    // the report, so report_ is good only while that report stays installed.
    report_ = report.get();
    InstallGedcomReport(std::move(report));
    InstallUtilityDialog(
        {nullptr, [this](std::string_view kind, std::int16_t row, std::string_view text) {
             if (kind != "GEDCOM") return;
             panel_[row] = std::string(text);
             panelRows_.push_back(row);
         }});
}

void GedcomTestEnvironment::TearDown() {
    InstallLocateDialog(nullptr);
    InstallGedcomReport(nullptr);
    InstallUtilityDialog({});
    report_ = nullptr;
    CloseAllChannels();
    UnmapDrive('A');
    TestEnvironment::TearDown();
}

void GedcomTestEnvironment::Choose(const std::string& dosPath) {
    choices_.push_back(dosPath);
}

std::filesystem::path GedcomTestEnvironment::MapDriveA() {
    const std::filesystem::path floppy = Folder() / "floppy";
    std::filesystem::create_directories(floppy);
    MapDrive('A', floppy);
    return floppy;
}

// The answer is a single character made from '0' plus the column, so columns must lie in 0 to 9.
// The tag width is taken from the first table entry, which therefore has to exist once loading has
// succeeded.
void GedcomTestEnvironment::LoadColumn(int column, GedcomTagUse use) {
    Ui().Answer(static_cast<char>('0' + column));
    LoadGedcomTagTable(use);
    ASSERT_EQ(state().LastStatus, -1);
    Ui().Clear();
    GedcomModuleState& g = Gedcom();
    g.GedcomDialect = static_cast<std::int16_t>(column);
    g.GedcomTagWidth = g.GedcomTagTable[0].size();
}

void GedcomTestEnvironment::UseReaderTable(std::size_t width) {
    UseGedcomReaderTable(width);
}

void GedcomTestEnvironment::OpenForReading(const std::string& dosPath) {
    Gedcom().GedcomFirstVolumePath = dosPath;
    OpenGedcomFile(Quietly(TransferFileMode::Read));
    ASSERT_EQ(state().LastStatus, -1) << dosPath;
}

std::vector<std::string> GedcomTestEnvironment::ReadToEnd() {
    std::vector<std::string> lines;
    const GedcomModuleState& g = Gedcom();
    // The end flag is tested before a read, so a line that arrives together with the flag is still
    // kept. A failed read ends the loop without adding its text, and the guard stops a reader that
    // never raises the flag.
    for (int guard = 0; g.GedcomEndFlag == 0 && guard < 100000; ++guard) {
        ReadGedcomLine();
        if (state().LastStatus != -1) break;
        lines.emplace_back(g.GedcomLineText);
    }
    return lines;
}

std::string GedcomFixture(const std::string& name) {
    // Binary mode keeps line ends and high characters as they are stored. A file that cannot be
    // opened gives an empty string, not an error.
    std::ifstream in(std::filesystem::path(JQV_FIXTURE_DIR) / "gedcom" / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace jqv::testing
