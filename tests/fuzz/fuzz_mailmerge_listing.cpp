// Arbitrary bytes as a file picked for the mail-merge listing, listed into a report file at
// several print widths with the program's own definitions. Every question is answered with Enter;
// the path/file dialog picks the file once per run and is cancelled when offered again.

#include <filesystem>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "ListingPrinter.h"
#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/MailMergeFile.h"
#include "exchange/MailMergeProgram.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportsSection.h"
#include "store/FamilyFileBuilder.h"

namespace {

using namespace jqv;

// Each input becomes FUZZ.CSV and goes through RunMailMergeProgram three times in one process.
// Prepare does the setup once and leaves a state snapshot, which List restores before each run so
// that one width starts from the same state as the next. The installed answers and the dialog
// callback stand in for the user, and the dialogs counter ties List to that callback.
class Answers : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override {
        return MessageAnswer{13, std::string(1, '\r')};
    }
};

int dialogs = 0;

StateSnapshot& Saved() {
    static StateSnapshot saved;
    return saved;
}

void Prepare() {
    fuzz::EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / "JQVRPTS.RDF",
                               std::filesystem::current_path() / "JQVRPTS.RDF",
                               std::filesystem::copy_options::overwrite_existing);
    ReadReportsSection();
    SharedState& s = state();
    s.StartupDirectory.clear();
    s.Setups.TransferFilePath.clear();
    testing::UseListingFile("LIST.TXT");
    s.Programs.ReportSetupCode = "MMLS";
    // The callback replies through shared state: status -1 with the file name in its slot on the
    // first call, status 0 with Esc on later ones. Without the cancel, a program that keeps
    // offering the dialog would be handed the same file again.
    InstallLocateDialog([](std::string_view, std::string_view) {
        SharedState& st = state();
        if (++dialogs > 1) {
            st.LastStatus = 0;
            st.AnswerKey = kEscKey;
            return;
        }
        st.Setups.FileNameTable[kMailMergeFileSlot] = Fit("FUZZ.CSV", 12);
        st.LastStatus = -1;
        st.AnswerKey = 0;
    });
    Saved() = TakeStateSnapshot();
}

void List(int width) {
    RestoreStateSnapshot(Saved());
    // The width is stored times ten: 8, 80 and 132 become 80, 800 and 1320.
    Reports().CurrentPrinterSetup.FormWidth = static_cast<std::int16_t>(width * 10);
    dialogs = 0;
    RunMailMergeProgram(ProgramPhase::Print);
    CloseAllChannels();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression runs Prepare while the static is initialized, so only on the first
    // input.
    static const bool prepared = (Prepare(), true);
    static_cast<void>(prepared);
    InstallUserInterface(std::make_unique<Answers>());
    fuzz::WriteScratchFile("FUZZ.CSV", std::string_view(reinterpret_cast<const char*>(data), size));
    for (int width : {8, 80, 132})
        List(width);
    InstallUserInterface(nullptr);
    return 0;
}
