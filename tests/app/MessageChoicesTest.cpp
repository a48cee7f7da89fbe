// The program's own message texts promise only the choices that exist: where the answer changes
// nothing (the open fails, the error is not retried), the text asks nothing of it; where a yes
// accepts or a key retries, the text says so, and the answer does what it says.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/FamilySetups.h"
#include "core/LocateFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexFixtures.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ReportDefinitionFile.h"
#include "store/FamilyFile.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;

// The offset of the version byte in the headers of the definition files.
constexpr std::size_t kDefinitionVersionOffset = 3;

class MessageChoicesTest : public testing::StoreTestEnvironment {
public:
    using StoreTestEnvironment::Patch;
    using StoreTestEnvironment::PatchInt16;
    using StoreTestEnvironment::WriteFile;

    void PatchByte(const std::string& file, std::size_t offset, char value) const {
        std::string bytes = ReadFile(file);
        bytes[offset] = value;
        WriteFile(file, bytes);
    }

protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        for (const char* name : {"JQVFILES.FDF", "JQVRPTS.RDF", "JQVPRINT.PDF"})
            fs::copy_file(testing::RuntimeFolder() / name, Folder() / name);
        Build({.Persons = {{.Surname = "SMITH", .GivenNames = "John"}}});
    }
    void TearDown() override {
        InstallLocateDialog({});
        StoreTestEnvironment::TearDown();
    }
};

// A text that offers the person a choice: a yes or no, a retry.
bool PromisesAChoice(const std::string& text) {
    return text.find("(Y/N)") != std::string::npos || text.find("Retries") != std::string::npos ||
           text.find("Anyway") != std::string::npos;
}

struct ChoiceCase {
    const char* what;
    std::function<void(MessageChoicesTest&)> prepare;
    std::function<void()> open;
    int answer;  // the answer given to the message
    std::string code;
    bool choice;          // whether the answer acts
    std::int16_t status;  // the open's LastStatus after that answer
};

TEST_F(MessageChoicesTest, ATextOffersAChoiceExactlyWhereTheAnswerActs) {
    const ChoiceCase cases[] = {
        {"name dataset of another kind: the open fails",
         [](MessageChoicesTest& t) { t.Patch("NAM", 0, "X"); },
         [] { OpenFamilyFile(FamilyFileMode::Read); }, 'Y', "XXXXM033", false, 0},
        {"address dataset of another kind: yes accepts it",
         [](MessageChoicesTest& t) { t.Patch("ADR", 0, "X"); },
         [] { OpenFamilyFile(FamilyFileMode::Read); }, 'Y', "XXXXM035", true, -1},
        {"misc dataset of an unknown version: yes accepts it",
         [](MessageChoicesTest& t) { t.PatchInt16("OTH", 1, 7); },
         [] { OpenFamilyFile(FamilyFileMode::Read); }, 'Y', "XXXXM036", true, -1},
        {"misc dataset of another family file: yes accepts it",
         [](MessageChoicesTest& t) { t.PatchInt16("OTH", 5, 1999); },
         [] { OpenFamilyFile(FamilyFileMode::Read); }, 'Y', "XXXXM058", true, -1},
        {"index file of another family file: the open fails",
         [](MessageChoicesTest& t) {
             state().Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
             t.WriteFile("TEST.NDX", testing::IndexFileBytes({1999, 101, 1}, 1, {}, {1}));
         },
         [] { OpenIndexFile(IndexFileMode::Read); }, 'Y', "XXXXM034", false, 0},
        {"a missing dataset: no retry", [](MessageChoicesTest&) { fs::remove("TEST.NAM"); },
         [] { OpenFamilyFile(FamilyFileMode::Read); }, 'Y', "XXXXM030", false, 0},
        {"family definition file of a later version: the open fails",
         [](MessageChoicesTest& t) { t.PatchByte("JQVFILES.FDF", kDefinitionVersionOffset, 2); },
         [] { OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Read)); }, 'Y', "XXXXM037",
         false, 0},
        {"family definition file of another kind: the open fails",
         [](MessageChoicesTest& t) { t.PatchByte("JQVFILES.FDF", 0, 'X'); },
         [] { OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Read)); }, 'Y', "XXXXM033",
         false, 0},
        {"report definition file of a later version: yes reads it",
         [](MessageChoicesTest& t) { t.PatchByte("JQVRPTS.RDF", kDefinitionVersionOffset, 2); },
         [] { OpenReportDefinitionFile(DefinitionFileMode::Read); }, 'Y', "XXXXM036", true, -1},
        {"report definition file of another kind: the open fails",
         [](MessageChoicesTest& t) { t.PatchByte("JQVRPTS.RDF", 0, 'X'); },
         [] { OpenReportDefinitionFile(DefinitionFileMode::Read); }, 'Y', "XXXXM033", false, 0},
        {"printer definition file of another version: the open fails",
         [](MessageChoicesTest& t) {
             t.PatchByte("JQVPRINT.PDF", kDefinitionVersionOffset, 2);
             InstallLocateDialog(
                 [](std::string_view, std::string_view) { state().LastStatus = -1; });
         },
         [] { OpenPrinterDefinitionFile(DefinitionFileMode::Init); }, 'Y', "XXXXM037", false, 0},
        {"a missing printer definition file at a quiet open: no retry",
         [](MessageChoicesTest&) { fs::remove("JQVPRINT.PDF"); },
         [] { OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init)); }, 'Y', "XXXXM030",
         false, 0},
        {"a missing message file: any key but Esc retries",
         [](MessageChoicesTest&) { fs::rename("JQVMSGS.MDF", "JQVMSGS.OLD"); },
         [] {
             // The file is back when the person retries.
             OpenMessageDefinitionFile(DefinitionFileMode::Read);
         },
         'R', "XXXXM049", true, -1},
        {"message file of another kind: the open fails",
         [](MessageChoicesTest& t) { t.PatchByte("JQVMSGS.MDF", 0, 'X'); },
         [] { OpenMessageDefinitionFile(DefinitionFileMode::Read); }, 'Y', "XXXXM033", false, 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string messages = ReadFile("JQVMSGS.MDF");
        c.prepare(*this);
        Ui().Clear();
        if (c.code == "XXXXM049") {
            // Put the file back while the question is up.
            Ui().Answer(c.answer, [] { fs::rename("JQVMSGS.OLD", "JQVMSGS.MDF"); });
        } else {
            Ui().Answer(c.answer);
        }
        c.open();
        const std::int16_t status = state().LastStatus;
        CloseFamilyFile();
        WriteFile("JQVMSGS.MDF", messages);

        ASSERT_EQ(Ui().Shown().size(), 1u);
        const testing::RecordedMessage& shown = Ui().Shown()[0];
        EXPECT_EQ(shown.code, c.code);
        EXPECT_EQ(PromisesAChoice(shown.text), c.choice) << shown.text;
        EXPECT_EQ(status, c.status);
        // Every case starts from sound files.
        Build({.Persons = {{.Surname = "SMITH", .GivenNames = "John"}}});
        for (const char* name : {"JQVFILES.FDF", "JQVRPTS.RDF", "JQVPRINT.PDF"})
            fs::copy_file(testing::RuntimeFolder() / name, Folder() / name,
                          fs::copy_options::overwrite_existing);
        InstallLocateDialog({});
    }
}

}  // namespace
}  // namespace jqv
