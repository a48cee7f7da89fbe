// The index window on the offscreen platform: what it shows for the named index file, the
// editing of the key definition (sequence numbers, order letters, lengths, options), Create with
// and without the progress frame, Print, the file dialog, its place, and the main window's
// Index File item and label.

#include "relations/forms/frmJQVWINDX.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/mnuJQVWMain.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilyDefinitionFixtures.h"
#include "core/FamilySetups.h"
#include "core/LocateFile.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "relations/forms/IndexRegistration.h"
#include "store/FamilyFile.h"
#include "support/FixedPitch.h"
#include "support/ProgramPhaseWord.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

// Birth Date descending, Surname 8, then the ID; options Caps, DMY, husband's surname.
const std::vector<std::int16_t> kStoredWords = {3 * 256 + 128 + 4, 1 * 256 + 8, kIdKeyWord};
// The sum is 41: name choice 1, date choice 2 in steps of 4, and 32 for the husband's surname. The
// window shows these as NameOButton[1], DateOButton[2] and Q1OptButton[0].
constexpr std::int16_t kStoredOptions = 1 + 4 * 2 + 32;

// Returns nine captions, one for each key row in window order. An unused field has an empty
// caption, and the last one is the ID row.
std::vector<QString> SequenceCaptions(const frmJQVWINDX& w) {
    std::vector<QString> captions;
    for (const QCheckBox* box : w.SFSeq)
        captions.push_back(box->text());
    return captions;
}

// Stops after eight rows because the ninth is the ID, which belongs to every key here and whose
// box the user cannot change.
std::vector<bool> Checked(const frmJQVWINDX& w) {
    std::vector<bool> checked;
    for (int row = 0; row < 8; ++row)
        checked.push_back(w.SFSeq[static_cast<std::size_t>(row)]->isChecked());
    return checked;
}

// This and FramesDisabled are not opposites: if some frames are enabled and others are not, both
// return false, so a half-switched window fails either check.
bool FramesEnabled(const frmJQVWINDX& w) {
    return w.SFLDFrame->isEnabled() && w.NameOptsFrame->isEnabled() &&
           w.DateOptsFrame->isEnabled() && w.Q1Frame->isEnabled() && w.Q2Frame->isEnabled();
}

bool FramesDisabled(const frmJQVWINDX& w) {
    return !w.SFLDFrame->isEnabled() && !w.NameOptsFrame->isEnabled() &&
           !w.DateOptsFrame->isEnabled() && !w.Q1Frame->isEnabled() && !w.Q2Frame->isEnabled();
}

// Fixture for the index window over a family file TEST of twelve persons. A test first writes the
// index file or settings it needs and then calls Window(), since the window takes them in as it
// comes up.
class frmJQVWINDXTest : public testing::IndexTestEnvironment {
protected:
    void SetUp() override {
        IndexTestEnvironment::SetUp();
        ClearRegistry();
        Build(testing::ManyPersons(12));
        // The file is read once and closed again, so that the tests start with its data known but
        // the file not held open.
        Open(FamilyFileMode::Read);
        CloseFamilyFile();
    }
    void TearDown() override {
        // Unloading comes first because the window saves its place to the settings when it goes,
        // and that needs the environment still standing.
        frmJQVWINDX::UnloadWindow();
        // An installed dialog may hold a reference to a local variable of the test that has just
        // ended, so it must not stay installed.
        InstallLocateDialog(nullptr);
        ClearRegistry();
        IndexTestEnvironment::TearDown();
    }

    // Writes an index with the family file's own stamp and the ids 1 to persons in order. As the
    // stamp agrees, the count alone decides the flag: 12 persons give "=", 10 give "<".
    void WriteStoredIndex(std::int16_t persons) const {
        std::vector<std::int16_t> ids;
        for (std::int16_t id = 1; id <= persons; ++id)
            ids.push_back(id);
        WriteIndexFile(
            testing::IndexFileBytes(Stamp(), persons, kStoredWords, ids, kStoredOptions));
    }

    // The reference is good until the window is unloaded or closed with Return; after that, call
    // this again.
    static frmJQVWINDX& Window() {
        frmJQVWINDX& w = frmJQVWINDX::Load();
        w.ShowWindow();
        return w;
    }

    // The window selects a box's text when it gets the focus. Running the pending events lets that
    // happen before a test types, so that the first key replaces the old text.
    static void Focus(QWidget* box) {
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(frmJQVWINDXTest, WithoutAnIndexFileTheDefaultDefinitionShowsAndTheNameFrameWaits) {
    frmJQVWINDX& w = Window();
    EXPECT_EQ(w.windowTitle(), "JQVWINDX - Index File Creation");
    EXPECT_TRUE(FormIsOpen(forms::INDX));
    EXPECT_EQ(w.IFName->text(), "TEST");
    EXPECT_TRUE(w.IFDate->text().isEmpty());
    EXPECT_TRUE(w.IFFlag->text().isEmpty());
    // Surname, given names and the third field take 1 to 3, and the ID follows with the next
    // number, 4.
    EXPECT_EQ(SequenceCaptions(w), (std::vector<QString>{"1", "2", "3", "", "", "", "", "", "4"}));
    EXPECT_EQ(Checked(w), (std::vector<bool>{true, true, true, false, false, false, false, false}));
    // The number the next checked field will get. It equals the number shown at the ID, because a
    // new field goes in just before the ID and pushes it up by one.
    EXPECT_EQ(w.NextSequence, 4);
    std::vector<QString> lengths;
    for (const QLineEdit* box : w.SFLth)
        lengths.push_back(box->text());
    EXPECT_EQ(lengths, (std::vector<QString>{"10", "15", "4", "4", "4", "12", "12", "1", "2"}));
    // The surrounding frame is disabled here, so isEnabled() would be false for every box in it.
    // isEnabledTo() leaves the frame out and tells which lengths can be edited once the frame is
    // enabled.
    EXPECT_FALSE(w.SFLth[2]->isEnabledTo(w.SFLDFrame));
    EXPECT_TRUE(w.SFLth[5]->isEnabledTo(w.SFLDFrame));
    EXPECT_FALSE(w.SFSeq[8]->isEnabledTo(w.SFLDFrame));
    EXPECT_TRUE(w.NameOButton[0]->isChecked());
    EXPECT_TRUE(w.DateOButton[0]->isChecked());
    EXPECT_TRUE(w.Q1OptButton[1]->isChecked());
    EXPECT_TRUE(w.Q2OptButton[1]->isChecked());
    EXPECT_FALSE(w.IndexFileFrame->isEnabled());
    EXPECT_TRUE(FramesDisabled(w));
    EXPECT_FALSE(w.SortProgressFrame->isVisible());
    EXPECT_EQ(w.height(), TwipsToPixels(frmJQVWINDX::kDesignHeight));
    // Print waits for the list program.
    EXPECT_FALSE(w.CMDButton[2]->isEnabled());
}

TEST_F(frmJQVWINDXTest, AMatchingIndexShowsItsDateItsFlagAndItsDefinition) {
    WriteStoredIndex(12);
    frmJQVWINDX& w = Window();
    // The fixture's index bytes carry June 16, while an index made by Create in these tests shows
    // June 15, so a stored file and a new one can be told apart.
    EXPECT_EQ(w.IFDate->text(), "06-16-2026");
    EXPECT_EQ(w.IFFlag->text(), "=");
    // Traced from the stored words: 3 * 256 + 128 + 4 is field 3, so row 2 gets sequence 1, with
    // 128 for descending and length 4. Then 1 * 256 + 8 is field 1, so row 0 gets sequence 2,
    // ascending with length 8. The ID closes the key as 3.
    EXPECT_EQ(SequenceCaptions(w), (std::vector<QString>{"2", "", "1", "", "", "", "", "", "3"}));
    EXPECT_EQ(Checked(w),
              (std::vector<bool>{true, false, true, false, false, false, false, false}));
    EXPECT_EQ(w.NextSequence, 3);
    EXPECT_EQ(w.SFOrd[2]->text(), "D");
    EXPECT_EQ(w.SFOrd[0]->text(), "A");
    EXPECT_EQ(w.SFLth[0]->text(), "8");
    for (QLineEdit* box : {w.IFName, w.IFDate, w.SFOrd[0], w.SFLth[0]})
        EXPECT_TRUE(testing::AdvancesAlike(box->font()));
    // From the options word 41: 41 less 32 is 9, which is date choice 2 times 4 plus name choice
    // 1.
    EXPECT_TRUE(w.NameOButton[1]->isChecked());
    EXPECT_TRUE(w.DateOButton[2]->isChecked());
    EXPECT_TRUE(w.Q1OptButton[0]->isChecked());
    EXPECT_TRUE(w.Q2OptButton[1]->isChecked());
    EXPECT_TRUE(w.IndexFileFrame->isEnabled());
    EXPECT_TRUE(FramesDisabled(w));
    QApplication::processEvents();
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWINDX_viewing").isEmpty());

    // An index of fewer persons than the family file holds.
    frmJQVWINDX::UnloadWindow();
    // The window was unloaded before this, so that the next Window() call loads afresh and
    // compares the new file.
    WriteStoredIndex(10);
    EXPECT_EQ(Window().IFFlag->text(), "<");
}

TEST_F(frmJQVWINDXTest, UncheckingAFieldRenumbersTheOthersAndTheId) {
    frmJQVWINDX& w = Window();
    // Button 0 is Set Options. It opens the definition for editing and gives two other buttons new
    // work: button 1 turns from Create to End and button 2 from Print to Cancel.
    w.CMDButton[0]->click();
    EXPECT_TRUE(FramesEnabled(w));
    EXPECT_FALSE(w.IndexFileFrame->isEnabled());
    EXPECT_FALSE(w.CMDButton[0]->isVisible());
    EXPECT_FALSE(w.CMDButton[3]->isVisible());
    EXPECT_EQ(w.CMDButton[1]->text(), "End");
    EXPECT_EQ(w.CMDButton[2]->text(), "Cancel");
    // Removing sequence 1 closes the gap: 2 becomes 1, 3 becomes 2 and the ID goes from 4 to 3.
    w.SFSeq[0]->click();
    EXPECT_EQ(SequenceCaptions(w), (std::vector<QString>{"", "1", "2", "", "", "", "", "", "3"}));
    w.SFSeq[6]->click();
    EXPECT_EQ(SequenceCaptions(w), (std::vector<QString>{"", "1", "2", "", "", "", "3", "", "4"}));
    // A field that is checked again does not get its old place back. It joins at the end as 4,
    // behind the field just added as 3, and the ID moves to 5.
    w.SFSeq[0]->click();
    EXPECT_EQ(SequenceCaptions(w), (std::vector<QString>{"4", "1", "2", "", "", "", "3", "", "5"}));
    EXPECT_EQ(w.NextSequence, 5);
}

TEST_F(frmJQVWINDXTest, OrderBoxesTakeOnlyTheirLettersAndLengthBoxesTwoDigits) {
    frmJQVWINDX& w = Window();
    // The focus and the selection that comes with it need an active window, so the test stops here
    // if the platform gives none.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.CMDButton[0]->click();
    Focus(w.SFOrd[0]);
    QTest::keyClicks(w.SFOrd[0], "x");
    EXPECT_EQ(w.SFOrd[0]->text(), "A");
    // A small letter is accepted and stored as a capital. The letter is selected again afterwards,
    // so the next key replaces it without a deletion.
    QTest::keyClicks(w.SFOrd[0], "d");
    EXPECT_EQ(w.SFOrd[0]->text(), "D");
    EXPECT_EQ(w.SFOrd[0]->selectedText(), "D");

    Focus(w.SFLth[0]);
    EXPECT_EQ(w.SFLth[0]->selectedText(), "10");
    // The selected "10" is replaced by "40". The box is then full with two digits, so the "5" that
    // follows is refused, as is the "-" because it is no digit.
    QTest::keyClicks(w.SFLth[0], "40");
    QTest::keyClicks(w.SFLth[0], "5");
    EXPECT_EQ(w.SFLth[0]->text(), "40");
    QTest::keyClicks(w.SFLth[0], "-");
    EXPECT_EQ(w.SFLth[0]->text(), "40");
    w.NameOButton[3]->click();

    // End keeps the edits, with the length stored as 35, and creates nothing.
    w.CMDButton[1]->click();
    const IndexState& index = Index();
    // Element 1 holds the first key field. Surname is field 1, so the word is 256, plus 128 for
    // descending, plus the length: the typed 40 is cut to 35, which gives 419.
    EXPECT_EQ(index.IndexKeyFields[1], 1 * 256 + 128 + 35);
    // Name choice 3 with date choice 0 and no 32, so the word is just 3.
    EXPECT_EQ(index.IndexOptionsWord, 3);
    // The box is filled again from the stored definition, so the user sees the length that counts
    // and not the one typed.
    EXPECT_EQ(w.SFLth[0]->text(), "35");
    EXPECT_EQ(w.CMDButton[1]->text(), "Create");
    EXPECT_TRUE(w.IndexFileFrame->isEnabled());
    EXPECT_TRUE(FramesDisabled(w));
    // The button that reads Create at other times was pressed as End here, so no file may appear.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TEST.NDX"));
}

TEST_F(frmJQVWINDXTest, CancelShowsTheDefinitionAsItWasBeforeSetOptions) {
    frmJQVWINDX& w = Window();
    w.CMDButton[0]->click();
    // One edit of each sort: a field taken out, a field added, a date choice and a Q2 choice.
    // Cancel has to undo them all.
    w.SFSeq[1]->click();
    w.SFSeq[7]->click();
    w.DateOButton[5]->click();
    w.Q2OptButton[0]->click();
    // Button 2 reads Cancel while the options are open; outside that state the same button prints.
    w.CMDButton[2]->click();
    EXPECT_EQ(SequenceCaptions(w), (std::vector<QString>{"1", "2", "3", "", "", "", "", "", "4"}));
    EXPECT_TRUE(w.DateOButton[0]->isChecked());
    EXPECT_TRUE(w.Q2OptButton[1]->isChecked());
    EXPECT_EQ(w.CMDButton[0]->text(), "Set Options");
    EXPECT_TRUE(w.CMDButton[3]->isVisible());
    EXPECT_TRUE(w.IndexFileFrame->isEnabled());
}

TEST_F(frmJQVWINDXTest, TheIndexNameTakesAPlainNameOfEightCharacters) {
    WriteStoredIndex(12);
    frmJQVWINDX& w = Window();
    // The answer is queued before the edit, because the message comes up inside the textEdited
    // handler and takes its answer there. Each refused name uses up one.
    Ui().AnswerEnter();
    w.IFName->setText("TOOLONGNAME");
    // Qt sends textEdited for typing but not for setText, so the test emits it by hand to reach
    // the window's handler.
    emit w.IFName->textEdited(w.IFName->text());
    Ui().AnswerEnter();
    w.IFName->setText("..\\X");
    emit w.IFName->textEdited(w.IFName->text());
    // The eleven letters of the first name exceed the limit of eight; the second name has a path
    // in it, which gets a message of its own.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM093", "XXXXM094"}));
    EXPECT_EQ(w.IFName->text(), "TEST");
    // A refused name must leave the shared table as it was and bring the old text back into the
    // box. The table entry is padded with blanks, hence the RTrim.
    EXPECT_EQ(RTrim(state().Setups.FileNameTable[4]), "TEST.NDX");
    EXPECT_EQ(w.IFFlag->text(), "=");

    // Another name: no such index, the date and flag go, the definition stays.
    w.IFName->setText("OTHER");
    emit w.IFName->textEdited(w.IFName->text());
    EXPECT_EQ(RTrim(state().Setups.FileNameTable[4]), "OTHER.NDX");
    EXPECT_TRUE(w.IFDate->text().isEmpty());
    EXPECT_EQ(w.SFOrd[2]->text(), "D");
}

TEST_F(frmJQVWINDXTest, AFileChosenWithAnotherExtensionNamesTheIndexNdx) {
    WriteStoredIndex(12);
    // The copy has the same contents under the new name, so the window should find CHOSEN.NDX and
    // show it as matching.
    std::filesystem::copy_file(Folder() / "TEST.NDX", Folder() / "CHOSEN.NDX");
    std::vector<std::string> asked;
    // Stands in for the file dialog and notes how it was asked: the kind is "INDEX" and the mode
    // is "FILE", joined here by a blank.
    InstallLocateDialog([&asked](std::string_view kind, std::string_view mode) {
        asked.push_back(std::string(kind) + " " + std::string(mode));
        // The user's choice has the extension TXT and no such file exists here. The window has to
        // keep the name and put NDX in place of the extension.
        state().Setups.FileNameTable[4] = Fit("CHOSEN.TXT", 12);
        state().LastStatus = -1;
    });
    frmJQVWINDX& w = Window();
    w.CMDBrowse->click();
    EXPECT_EQ(asked, std::vector<std::string>{"INDEX FILE"});
    EXPECT_EQ(w.IFName->text(), "CHOSEN");
    EXPECT_EQ(RTrim(state().Setups.FileNameTable[4]), "CHOSEN.NDX");
    EXPECT_EQ(w.IFFlag->text(), "=");
}

TEST_F(frmJQVWINDXTest, CreateWritesTheIndexAndShowsItsDateAndFlag) {
    frmJQVWINDX& w = Window();
    // Create runs to its end inside click(), completion message included, so the answer must be
    // waiting beforehand.
    Ui().AnswerEnter();
    w.CMDButton[1]->click();
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"INDXM003"});
    EXPECT_TRUE(std::filesystem::exists(Folder() / "TEST.NDX"));
    EXPECT_EQ(w.IFDate->text(), "06-15-2026");
    EXPECT_EQ(w.IFFlag->text(), "=");
    EXPECT_TRUE(w.IndexFileFrame->isEnabled());
    EXPECT_EQ(w.CMDButton[1]->text(), "Create");
    EXPECT_EQ(w.height(), TwipsToPixels(frmJQVWINDX::kDesignHeight));
}

// Answers the completion message and looks at the window while the progress frame is up.
class AtCompletion : public SilentUserInterface {
public:
    // Called while Create is still at work, which is the one moment a test can see the progress
    // frame: by the time click() returns, the window has switched back. The findings are therefore
    // kept in fields for the test to check later.
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        codes.push_back(message.code);
        if (frmJQVWINDX* w = frmJQVWINDX::Loaded(); w && message.code == "INDXM003") {
            progressShown = w->SortProgressFrame->isVisible() && !w->SFLDFrame->isVisible() &&
                            !w->Q2Frame->isVisible();
            height = w->height();
            work = w->SPValue[9]->text();
            // Lets the rearranged window be laid out and painted before its picture is taken.
            QApplication::processEvents();
            screenshot = testing::SaveScreenshot(*w, "frmJQVWINDX_progress");
        }
        // The answer is the Enter key, as its code and its character.
        return MessageAnswer{13, "\r"};
    }
    std::vector<std::string> codes;
    bool progressShown = false;
    int height = 0;
    QString work;
    QString screenshot;
};

TEST_F(frmJQVWINDXTest, CreateWithStatisticsShowsTheProgressFrameInsteadOfTheOptions) {
    // Replaces the twelve persons of SetUp with 300, and reads the new file once so that the state
    // in memory belongs to it.
    Build(testing::ManyPersons(300));
    Open(FamilyFileMode::Read);
    CloseFamilyFile();
    frmJQVWINDX& w = Window();
    auto watcher = std::make_unique<AtCompletion>();
    // The user interface object is handed over in the next line, so the test keeps a reference to
    // read the findings. It is good as long as that interface stays installed.
    AtCompletion& seen = *watcher;
    UseUserInterface(std::move(watcher));
    Index().SortStatisticsFlag = -1;
    Index().SortKeyBudget = 50 * 41;
    w.CMDButton[1]->click();
    EXPECT_EQ(seen.codes, std::vector<std::string>{"INDXM003"});
    EXPECT_TRUE(seen.progressShown);
    EXPECT_EQ(seen.height, TwipsToPixels(frmJQVWINDX::kGeneratingHeight));
    EXPECT_EQ(seen.work, "250/250");
    EXPECT_FALSE(seen.screenshot.isEmpty());
    EXPECT_FALSE(w.SortProgressFrame->isVisible());
    EXPECT_TRUE(w.SFLDFrame->isVisible());
    // The window has three heights: the design height at first, another while it generates, and a
    // third after a run with statistics. It does not go back to the design height.
    EXPECT_EQ(w.height(), TwipsToPixels(frmJQVWINDX::kAfterStatisticsHeight));
    // The flag serves for one run; the next Create goes without the progress frame unless it is
    // set again.
    EXPECT_EQ(Index().SortStatisticsFlag, 0);
}

TEST_F(frmJQVWINDXTest, PrintHandsOverToTheListProgramUntilItsDialogGivesTheWindowBack) {
    std::vector<std::string> phases;
    RegisterProgram(
        "LIST", [&phases](ProgramPhase phase) { phases.emplace_back(ProgramPhaseWord(phase)); });
    frmJQVWINDX& w = Window();
    // Showing the definition again also brings the buttons up to date, so Print is enabled now
    // that a list program is registered.
    w.ShowKeyDefinition();
    ASSERT_TRUE(w.CMDButton[2]->isEnabled());
    w.CMDButton[2]->click();
    EXPECT_EQ(phases, std::vector<std::string>{"INIT"});
    EXPECT_EQ(state().Programs.ReportProgramCode, "LIST");
    EXPECT_EQ(state().Programs.ReportSetupCode, "INDX");
    // The window is disabled but stays loaded during the list program. ShowWindow later enables
    // this same object, which is why w may still be used below.
    EXPECT_FALSE(w.isEnabled());
    RegisterIndexWindows();
    ASSERT_TRUE(ShowWindow("frmJQVWINDX"));
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(frmJQVWINDXTest, TheWindowKeepsItsPlace) {
    SaveSetting("frmINDX", "Top", "1500");
    SaveSetting("frmINDX", "Left", "3000");
    frmJQVWINDX& w = Window();
    EXPECT_EQ(w.x(), TwipsToPixels(3000));
    EXPECT_EQ(w.y(), TwipsToPixels(1500));
    // At the usual 15 twips to a pixel, 4500 is 300 pixels and 2400 is 160, so the values come
    // back from the settings without a rounding difference.
    w.move(TwipsToPixels(4500), TwipsToPixels(2400));
    w.CMDButton[3]->click();
    QApplication::processEvents();
    // A plain processEvents does not carry out deleteLater outside a running event loop, so the
    // deferred deletes are sent by hand before Loaded() is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmJQVWINDX::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::INDX));
    EXPECT_EQ(GetSetting("frmINDX", "Left"), "4500");
    EXPECT_EQ(GetSetting("frmINDX", "Top"), "2400");
}

// The main window's Utilities > Index File item and Index File label.
class IndexMainWindowTest : public testing::TestEnvironment {
protected:
    // Builds a start-up state with one setup, SMITH. The order matters: the definition file is
    // written and named in the configuration before LoadStartupFamilySetups reads it, and the
    // family file takes the same name as the setup.
    void SetUp() override {
        TestEnvironment::SetUp();
        ClearRegistry();
        testing::LoadStoreDefinitions(testing::RuntimeFolder());
        testing::FillFileNameTable();
        SharedState& s = state();
        s.StartupDirectory = DosCurrentDirectory() + "\\";
        WriteFile("JQVFILES.FDF", BuildFamilyDefinitionFile(testing::SetupFile(
                                      {testing::SampleSetup("SMITH", "Smith family")})));
        s.Configuration.FdfName = "JQVFILES";
        LoadStartupFamilySetups();
        testing::TestFamilyFile layout = testing::ManyPersons(3);
        layout.Name = "SMITH";
        ASSERT_TRUE(testing::BuildFamilyFile(layout));
    }
    void TearDown() override {
        // The index window goes before the main window, because on closing it updates the main
        // window's item and label.
        frmJQVWINDX::UnloadWindow();
        window_.reset();
        ClearRegistry();
        CloseFamilyFile();
        TestEnvironment::TearDown();
    }

    // Each call makes a new main window and destroys the one before, so a reference from an
    // earlier call must not be used again.
    mnuJQVWMain& Main() {
        window_ = std::make_unique<mnuJQVWMain>();
        window_->Load();
        window_->show();
        return *window_;
    }
    // Builds an index that matches SMITH by copying the stamp out of the family's NAM file. Year,
    // month with day, and time are three words from byte 5 on, low byte first: the bytes EA 07
    // make 07EA, which is 2026. The unsigned char casts keep a byte of 80 or more from turning
    // negative and spoiling the high half.
    void WriteSmithIndex() const {
        const std::string name = ReadFile("SMITH.NAM");
        FamilyFileStamp stamp;
        stamp.Year = static_cast<std::int16_t>(static_cast<unsigned char>(name[5]) |
                                               static_cast<unsigned char>(name[6]) << 8);
        stamp.MonthDay = static_cast<std::int16_t>(static_cast<unsigned char>(name[7]) |
                                                   static_cast<unsigned char>(name[8]) << 8);
        stamp.Time = static_cast<std::int16_t>(static_cast<unsigned char>(name[9]) |
                                               static_cast<unsigned char>(name[10]) << 8);
        WriteFile("SMITH.NDX", testing::IndexFileBytes(stamp, 3, {kIdKeyWord}, {1, 2, 3}));
    }

    std::unique_ptr<mnuJQVWMain> window_;
};

TEST_F(IndexMainWindowTest, TheItemComesAliveWithTheWindowAndTheLabelFollowsTheCheck) {
    {
        mnuJQVWMain& m = Main();
        EXPECT_FALSE(m.MenuItem("mnuJQVWMainU", 70)->isEnabled());
        EXPECT_FALSE(m.MFLabel[3]->isEnabled());
    }
    RegisterIndexWindows();
    {
        mnuJQVWMain& m = Main();
        EXPECT_TRUE(m.MenuItem("mnuJQVWMainU", 70)->isEnabled());
        // Registration alone brings the menu item to life; the label also needs an index file, and
        // there is none yet.
        EXPECT_FALSE(m.MFLabel[3]->isEnabled());
    }
    WriteSmithIndex();
    // A new main window is needed here, as the index file was written from outside and the label
    // is set while the window loads.
    mnuJQVWMain& m = Main();
    EXPECT_TRUE(m.MFLabel[3]->isEnabled());
    EXPECT_EQ(m.MFName[3]->text(), "SMITH.NDX");

    m.MenuClick("mnuJQVWMainU", 70);
    frmJQVWINDX* w = frmJQVWINDX::Loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->IFName->text(), "SMITH");
    EXPECT_EQ(w->IFFlag->text(), "=");
    // The item is dimmed while the index window is up and comes back when Return, button 3, closes
    // it.
    EXPECT_FALSE(m.MenuItem("mnuJQVWMainU", 70)->isEnabled());
    w->CMDButton[3]->click();
    EXPECT_TRUE(m.MenuItem("mnuJQVWMainU", 70)->isEnabled());
}

TEST_F(IndexMainWindowTest, TheLabelFollowsTheIndexFileWhenTheWindowCloses) {
    RegisterIndexWindows();
    mnuJQVWMain& m = Main();
    EXPECT_FALSE(m.MFLabel[3]->isEnabled()) << "no index file yet";
    m.MenuClick("mnuJQVWMainU", 70);
    frmJQVWINDX* w = frmJQVWINDX::Loaded();
    ASSERT_NE(w, nullptr);
    Ui().AnswerEnter();  // INDXM003
    w->CMDButton[1]->click();
    ASSERT_TRUE(std::filesystem::exists(Folder() / "SMITH.NDX"));
    // Closing the index window makes the main window look for the file again, so the new index
    // shows without a restart.
    w->CMDButton[3]->click();
    EXPECT_TRUE(m.MFLabel[3]->isEnabled());

    // A name without a file, typed before Return, dims it again.
    m.MenuClick("mnuJQVWMainU", 70);
    w = frmJQVWINDX::Loaded();
    ASSERT_NE(w, nullptr);
    w->IFName->setText("OTHER");
    emit w->IFName->textEdited(w->IFName->text());
    w->CMDButton[3]->click();
    EXPECT_FALSE(m.MFLabel[3]->isEnabled());
    // The label is dimmed, but it still shows the name that was typed, so the user sees which file
    // was looked for.
    EXPECT_EQ(m.MFName[3]->text(), "OTHER.NDX");
}

}  // namespace
}  // namespace jqv
