// Arbitrary bytes imported as a GEDCOM file into a fresh scratch family file, with answers that
// let the run through (the tag column from the first byte, yes to every question). Afterwards
// the family file opens for validation, holds exactly the persons the run counted, every
// person reads back, and the whole-file link check finds every chain bounded and agreeing.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "exchange/GedcomImport.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "exchange/MemoryReport.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/FamilyFileLinkFaults.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;

// Pristine uses the same indexes, so each dataset is restored under its own name.
const char* const kDatasets[] = {"FUZZ.NAM", "FUZZ.ADR", "FUZZ.OTH"};

// The tag column for GDCMM005, yes for every other question.
class LetsThrough : public SilentUserInterface {
public:
    char Column = '1';
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        const char key = message.code == "GDCMM005" ? Column : 'Y';
        return {static_cast<std::int16_t>(key), std::string(1, key)};
    }
};

// The shared state as Prepare leaves it, to which every input returns before its import.
StateSnapshot& Saved() {
    static StateSnapshot saved;
    return saved;
}

// Holds the bytes of the empty family file. The index must be 0 to 2 and is not checked.
std::string& Pristine(int i) {
    static std::string bytes[3];
    return bytes[i];
}

std::string ReadWhole(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The snapshot comes last because it must contain the definitions, the setup code and the cleared
// paths; a change to the state made after it would be lost at the first restore.
void Prepare() {
    fuzz::EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / "JQVRPTS.RDF",
                               "JQVRPTS.RDF", std::filesystem::copy_options::overwrite_existing);
    ReadReportsSection();
    // The layout has no persons, so after an import the header's person count can be compared
    // directly with the number the run created.
    testing::TestFamilyFile layout;
    layout.Name = "FUZZ";
    layout.LongPlaceNames = false;
    testing::BuildFamilyFile(layout);
    for (int i = 0; i < 3; ++i)
        Pristine(i) = ReadWhole(kDatasets[i]);
    SharedState& s = state();
    s.Programs.ReportSetupCode = "GDIM";
    s.Setups.TransferFilePath.clear();
    s.Setups.WorkFilePath.clear();
    LoadReportDefinitions("GDIM");
    Saved() = TakeStateSnapshot();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs Prepare on the first call only; the comma expression then yields
    // true.
    static const bool prepared = (Prepare(), true);
    (void)prepared;
    RestoreStateSnapshot(Saved());
    // The previous import wrote into these datasets, so they are put back before each run.
    for (int i = 0; i < 3; ++i)
        fuzz::WriteScratchFile(kDatasets[i], Pristine(i));
    fuzz::WriteScratchFile("FUZZ.GED", std::string_view(reinterpret_cast<const char*>(data), size));

    auto ui = std::make_unique<LetsThrough>();
    // The byte that picks the column is also the first byte of the imported file. A file starting
    // with the character 0, code 48, leaves 3 and so chooses '4'.
    ui->Column = static_cast<char>('1' + (size == 0 ? 0 : data[0] % 5));
    InstallUserInterface(std::move(ui));
    InstallGedcomReport(std::make_unique<testing::MemoryReport>());
    // Stands in for the file dialog and points the import at the scratch file just written.
    InstallLocateDialog([](std::string_view, std::string_view) {
        state().Setups.FileNameTable[11] = Fit("FUZZ.GED", 12);
        state().LastStatus = -1;
        state().AnswerKey = 0;
    });
    ImportGedcomFile();
    InstallLocateDialog(nullptr);
    InstallGedcomReport(nullptr);
    // Checked whether or not the import accepted the file: a refused one must close its channels
    // too.
    if (ChannelOpen(1) || ChannelOpen(5)) std::abort();

    // Taken from the run's own counter, to be held against what the reopened file says. A run that
    // counted 3 persons must leave a header count of 3, and one that created none must leave 0.
    const std::int32_t created = Gedcom().GedcomCounters[1];
    // Replaces the interface that says yes, so the checks below run without its answers.
    InstallUserInterface(std::make_unique<SilentUserInterface>());
    OpenFamilyFile(Quietly(FamilyFileMode::Validate));
    if (state().LastStatus != -1) std::abort();
    const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
    if (persons != created) std::abort();
    for (std::int32_t id = 1; id <= persons; ++id) {
        // Comparing the stored number as well catches a read that succeeds but delivers another
        // person's record.
        if (!ReadPersonRecord(EncodeRecordNumber(id, 1)) || Store().CurrentPerson.OwnId != id)
            std::abort();
    }
    // The link check is given a folder and a file name, not the open store, so the family file is
    // closed first.
    CloseFamilyFile();
    // Only an empty list of faults passes. The order within the chains is left unchecked.
    if (!testing::FamilyFileLinkFaults(".", "FUZZ", testing::LinkOrder::Unchecked).empty())
        std::abort();
    return 0;
}
