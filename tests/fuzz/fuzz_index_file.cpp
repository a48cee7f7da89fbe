// Arbitrary bytes as the index file of a small family file (five persons): checked quietly,
// read quietly with yes to every question, then its key words turned into key fields and back.
// The family file's stamp is patched into the bytes, so the checks after it are reached too.

#include <filesystem>
#include <memory>

#include "FuzzSupport.h"
#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/IndexFile.h"
#include "relations/IndexKeys.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"

namespace {

using namespace jqv;

constexpr std::size_t kStampOffset = 4;

class AnswersYes : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        // The creation questions of the family file: short place names, short addresses.
        if (message.code == "XXXXM056") return MessageAnswer{'N', "N"};
        if (message.code == "XXXXM053") return MessageAnswer{'1', "1"};
        return MessageAnswer{'Y', "Y"};
    }
};

// The program's own definitions, so that the questions are the program's.
void LoadDefinitions() {
    for (const char* name : {"JQVWINIT.DAT", "JQVTABLE.TDF", "JQVMSGS.MDF"}) {
        std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / name, name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    SharedState& s = state();
    OpenInitSection("INIT");
    s.ProgramContext.LoadAllDefinitions = -1;
    s.ProgramContext.LoadedTablePrefix = "JQV";
    LoadStartupTables();
    ReadMessageGroupsSection();
    LoadMessageGroup("INITIAL");
    CloseAllChannels();
}

void BuildFamilyFile() {
    SharedState& s = state();
    OpenFamilyFile("INIT");
    const char* names[][2] = {
        {"SMITH", "Anna"}, {"BROWN", "Bert"}, {"", "Carl"}, {"SMITH", "Dora"}, {"ADAMS", "Emil"}};
    for (const auto& name : names) {
        AddPersonRecord();
        PersonRecord& person = s.Store.CurrentPerson;
        person.Surname = Fit(name[0], kSurnameWidth);
        person.GivenNames = Fit(name[1], kGivenNamesWidth);
        person.BirthYear = 1900;
        WritePersonRecord();
    }
    CloseFamilyFile();
    // The name dataset's header stays in memory for the index opens.
    OpenFamilyFile("READQ");
    CloseFamilyFile();
}

void PrepareOnce() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    InstallUserInterface(std::make_unique<AnswersYes>());
    LoadDefinitions();
    std::array<std::string, kFileNameSlots>& names = state().Setups.FileNameTable;
    names[1] = Fit("FUZZIX.NAM", kFileNameWidth);
    names[2] = Fit("FUZZIX.ADR", kFileNameWidth);
    names[3] = Fit("FUZZIX.OTH", kFileNameWidth);
    names[4] = Fit("FUZZIX.NDX", kFileNameWidth);
    BuildFamilyFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareOnce();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const FamilyFileStamp& stamp = state().Store.NameHeader.Created;
    if (bytes.size() >= kStampOffset + 6) {
        const std::int16_t words[3] = {stamp.Year, stamp.MonthDay, stamp.Time};
        for (int i = 0; i < 3; ++i) {
            const auto u = static_cast<std::uint16_t>(words[i]);
            bytes[kStampOffset + 2 * i] = static_cast<char>(u & 0xFF);
            bytes[kStampOffset + 2 * i + 1] = static_cast<char>(u >> 8);
        }
    }
    fuzz::WriteScratchFile("FUZZIX.NDX", bytes);
    OpenIndexFile("CHECKQ");
    OpenIndexFile("READQ");
    LoadIndexKeyFields();
    BuildIndexKeyWords();
    return 0;
}
