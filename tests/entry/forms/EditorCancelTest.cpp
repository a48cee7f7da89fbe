// Every editor's Cancel and close box in the middle of an addition leave a sound family file: both
// validations, run after the editors are closed, find what they found in the file before, and
// say nothing of damage.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AttachedEditorsFixture.h"
#include "ListingPrinter.h"
#include "core/SharedState.h"
#include "entry/forms/frmJQVWEvnt.h"
#include "entry/forms/frmJQVWSpse.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/UtilityDialog.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "support/TestEnvironment.h"
#include "utilities/ValidationProgram.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;

// How an edit is left: its Cancel button, or the editor window's close box.
enum class Leave { Cancel, CloseBox };

struct EditorCase {
    const char* editor;
    // Opens the editor from the shown person and starts an addition in it.
    std::function<QWidget*(testing::AttachedEditorsTest&)> add;
    // Presses the editor's Cancel during the addition.
    std::function<void(QWidget&)> cancel;
};

class EditorCancelTest : public testing::AttachedEditorsTest,
                         public ::testing::WithParamInterface<std::tuple<int, Leave>> {
protected:
    void SetUp() override {
        AttachedEditorsTest::SetUp();
        fs::copy_file(testing::RuntimeFolder() / "JQVRPTS.RDF", Folder() / "JQVRPTS.RDF");
        ReadReportsSection();
        ASSERT_EQ(state().LastStatus, -1);
    }
    void TearDown() override {
        frmJQVWEvnt::UnloadWindow();
        frmJQVWSpse::UnloadWindow();
        InstallUtilityDialog({});
        AttachedEditorsTest::TearDown();
    }

    // Runs pointer validation (answering no to the repairs) and data validation over every
    // person, as their dialog would; the messages each showed, by code or text.
    std::vector<std::string> ValidateBoth() {
        CloseFamilyFile();
        SharedState& s = state();
        InstallUtilityDialog({nullptr, [](std::string_view, std::int16_t, std::string_view) {}});
        testing::UseListingFile("LISTING.TXT");
        std::vector<std::string> shown;
        for (const char* setup : {"PVLD", "DVLD"}) {
            const std::int16_t count = Int16At("NAM", 3);
            Store().NameHeader.PersonCount = count;
            s.Selection.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
            s.Selection.SelectedCount = count;
            s.Programs.UtilityProgramCode = "VLDT";
            s.Programs.ReportSetupCode = setup;
            RunFileValidationProgram(ProgramPhase::Init);
            s.AnswerKey = 0;
            Ui().Clear();
            if (std::string_view(setup) == "PVLD") Ui().Answer('N');  // no repairs
            Ui().AnswerEnter();                                       // the closing notice
            RunFileValidationProgram(ProgramPhase::Process);
            for (const auto& m : Ui().Shown())
                shown.push_back(std::string(setup) + " " + (m.code.empty() ? m.text : m.code));
            EXPECT_TRUE(Ui().AllAnswersUsed()) << setup;
            Ui().Clear();
        }
        InstallUtilityDialog({});
        return shown;
    }
};

const EditorCase kEditors[] = {
    {"person",
     [](testing::AttachedEditorsTest&) -> QWidget* {
         frmJQVWUPDT& e = *frmJQVWUPDT::Loaded();
         QTest::mouseClick(e.cmdNRMNU[1], Qt::LeftButton);  // Add Name
         return &e;
     },
     [](QWidget&) { frmJQVWUPDT::Loaded()->cmdBUTTON->Click(2); }},
    {"spouse",
     [](testing::AttachedEditorsTest&) -> QWidget* {
         frmJQVWUPDT::Loaded()->cmdBUTTON->Click(4);  // Spouse
         frmJQVWSpse* s = frmJQVWSpse::Loaded();
         QTest::mouseClick(s->cmdFRMNU[1], Qt::LeftButton);  // Add Spouse
         return s;
     },
     [](QWidget&) { frmJQVWSpse::Loaded()->cmdBUTTON->Click(2); }},
    {"events",
     [](testing::AttachedEditorsTest&) -> QWidget* {
         frmJQVWUPDT& e = *frmJQVWUPDT::Loaded();
         e.cmdSetup(1);
         e.cmdBUTTON->Click(5);  // Other
         e.cmdBUTTON->Click(3);  // Events
         frmJQVWEvnt* v = frmJQVWEvnt::Loaded();
         v->cmdButton->Click(1);  // Add
         return v;
     },
     [](QWidget&) { frmJQVWEvnt::Loaded()->cmdButton->Click(3); }},
    {"notes",
     [](testing::AttachedEditorsTest&) -> QWidget* {
         frmJQVWUPDT& e = *frmJQVWUPDT::Loaded();
         e.cmdSetup(5);
         e.cmdBUTTON->Click(2);  // Notes
         frmJQVWNote* n = frmJQVWNote::Loaded();
         n->txtNOTES->setPlainText("Born at home, a new line");
         return n;
     },
     [](QWidget&) { QTest::mouseClick(frmJQVWNote::Loaded()->cmdRETURN, Qt::LeftButton); }},
    {"addresses",
     [](testing::AttachedEditorsTest&) -> QWidget* {
         frmJQVWUPDT& e = *frmJQVWUPDT::Loaded();
         e.cmdSetup(5);
         e.cmdBUTTON->Click(1);  // Res
         frmJQVWAdrs* a = frmJQVWAdrs::Loaded();
         a->CMDButton->Click(0);  // Update
         a->CMDButton->Click(1);  // Add
         return a;
     },
     [](QWidget&) { frmJQVWAdrs::Loaded()->CMDButton->Click(1); }},
    {"misc records",
     [](testing::AttachedEditorsTest&) -> QWidget* {
         frmJQVWUPDT& e = *frmJQVWUPDT::Loaded();
         e.cmdSetup(6);
         e.cmdBUTTON->Click(1);  // Education
         frmJQVWMisc* m = frmJQVWMisc::Loaded();
         m->CMDButton->Click(0);  // Update
         m->CMDButton->Click(1);  // Add
         return m;
     },
     [](QWidget&) { frmJQVWMisc::Loaded()->CMDButton->Click(1); }},
};

TEST_P(EditorCancelTest, LeavingAnAdditionLeavesAFileBothValidationsAccept) {
    const auto [index, leave] = GetParam();
    const EditorCase& c = kEditors[index];
    SCOPED_TRACE(std::string(c.editor) + (leave == Leave::Cancel ? " Cancel" : " close box"));
    ShowMainWindow(testing::AttachedRecordsFamily(false));
    const std::vector<std::string> before = ValidateBoth();
    const std::string names = Dataset("NAM");

    OpenPersonEditor();
    ShowPerson("1");
    QWidget* editor = c.add(*this);
    ASSERT_NE(editor, nullptr);
    // The notes editor asks before it drops the typed text.
    if (std::string_view(c.editor) == "notes") Ui().Answer('Y');
    if (leave == Leave::Cancel) {
        c.cancel(*editor);
    } else {
        editor->close();
    }
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The person editor closes the family file (it was the editor left, for the person).
    if (frmJQVWUPDT* person = frmJQVWUPDT::Loaded()) person->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmJQVWUPDT::Loaded(), nullptr);

    EXPECT_TRUE(Dataset("NAM") == names) << "the name dataset is as it was";
    EXPECT_EQ(ValidateBoth(), before);
    ExpectLinksAgree();
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, EditorCancelTest,
                         ::testing::Combine(::testing::Range(0, 6),
                                            ::testing::Values(Leave::Cancel, Leave::CloseBox)),
                         [](const auto& info) {
                             std::string name = kEditors[std::get<0>(info.param)].editor;
                             std::erase(name, ' ');
                             return name + (std::get<1>(info.param) == Leave::Cancel ? "Cancel"
                                                                                     : "CloseBox");
                         });

}  // namespace
}  // namespace jqv
