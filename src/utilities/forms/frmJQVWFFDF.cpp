/*
 * Edits the family setups held in the shared state: description, four paths, fourteen file names
 * and the default mark. The boxes are only a copy: StoreSetup writes them to the shared state and
 * ShowSetup reads them back. A handler that uses or leaves the current setup therefore stores
 * first, while Delete, Load and Cancel do not. FillList rebuilds the setup list and goes with
 * ShowSetup whenever setups were added, removed or read in. Below the buttons one frame at a time,
 * files or statistics, is opened and the window height follows it.
 */
#include "utilities/forms/frmJQVWFFDF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/FamilySetups.h"
#include "core/LocateFile.h"
#include "core/MainEnabling.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "utilities/FamilyDefinitionSave.h"
#include "utilities/SetupPathCheck.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmFFDF";
constexpr int kWidth = 6900;
// Used while no frame is open: the buttons end at 2730, and the frames would start at 2750.
constexpr int kClosedHeight = 3135;
constexpr int kStatsHeight = 5100;
// Shared by the first two file frames; the taller one, 1440 high, ends at 4190. The other two are
// 720 high and use the shorter height.
constexpr int kFilesHeight = 4700;
constexpr int kShortFilesHeight = 3975;
constexpr int kDefaultTopBelowMain = 400;
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 2750;
constexpr int kFrameWidth = 6660;

constexpr int kBoxHeight = 315;
constexpr int kButtonHeight = 345;
constexpr int kPathTop = 540;
constexpr int kRowStep = 360;
constexpr int kPathLabelWidth = 1500;
constexpr int kPathLeft = 1650;
constexpr int kPathWidth = 2800;
constexpr int kPathLimit = 27;
constexpr int kFileLimit = 12;
constexpr int kDatasetFileLimit = 14;
constexpr int kDescriptionLimit = 30;

constexpr std::string_view kReportChoiceText =
    "Select  1) File Setup Report  2) Family File Summary Report";

// One index runs through the path labels, the path kinds, the Browse and Files buttons and the
// list of path strings in cmdBROWSE_Click, so all of them must keep the same order.
constexpr std::array<const char*, kSetupPathBoxes> kPathLabels = {
    "Family File Path:", "Work File Path:", "Transfer File Path:", "Report File Path:"};
constexpr std::array<const char*, kSetupPathBoxes> kPathKinds = {"FAMFPATH", "WRKFPATH", "TRNFPATH",
                                                                 "RPTFPATH"};
// Position i labels txtFILE[i]. kFrameBoxes cuts this list into the four frames, so a label added
// here moves the limits there.
constexpr std::array<const char*, kSetupFileBoxes> kFileLabels = {
    "Name Dataset:",     "Address Dataset:", "Misc. Dataset:",  "Index File:",     "Ancestor File:",
    "Descendant  File:", "Relative File:",   "Node Reference:", "Reference File:", "Select File:",
    "GEDCOM File:",      "MailMerge File:",  "Report File:",    "Tiny Tafel File:"};
// The first file box of each frame, and one past its last.
constexpr std::array<int, 5> kFrameBoxes = {0, 4, 10, 12, 14};

QLabel* Label(QWidget* parent, const char* text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(InTwips(left, top + 15, width, kBoxHeight - 30));
    return label;
}

QPushButton* Button(QWidget* parent, const char* caption, const char* name, int left, int top,
                    int width) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(InTwips(left, top, width, kButtonHeight));
    // In a dialog Qt makes push buttons auto-default, and a focused one would then take Enter away
    // from Return.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* Box(QWidget* parent, const QString& name, int left, int top, int width, int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(InTwips(left, top, width, kBoxHeight));
    // A limit of 0 leaves the toolkit's own maximum, as the statistics boxes do.
    if (limit > 0) box->setMaxLength(limit);
    return box;
}

// Every typed key becomes upper case.
void TypeInUpperCase(QLineEdit* box) {
    // textEdited fires for the user's typing only. The setText below therefore does not call this
    // again, and text filled in by the program is left as it is.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        // setText moves the cursor to the end, which would disturb typing in the middle of a name,
        // so the position is kept and restored.
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}

std::string Text(const QLineEdit* box) {
    return FromQString(box->text());
}

}  // namespace

// Load shows the current setup at once, so all the boxes must have been built by then.
frmJQVWFFDF::frmJQVWFFDF()
    : UtilityWindow(std::string(kSection), Qt::Dialog | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWFFDF");
    setWindowTitle("JQVWFFDF - Family File Definition");
    BuildControls();
    Load();
}

// The frames are built before the signals are connected, because cmdRESET is created in
// BuildStatisticsFrame and a connection needs the finished button.
void frmJQVWFFDF::BuildControls() {
    Label(this, "Family Setup:", 120, 120, 1150);
    FAMSetup = new QComboBox(this);
    FAMSetup->setObjectName("FAMSetup");
    FAMSetup->setGeometry(InTwips(1300, 105, 1250, kBoxHeight + 30));
    FAMDesc = Box(this, "FAMDesc", 2650, 120, 2650, kDescriptionLimit);
    chkDefault = new QCheckBox("Default Setup", this);
    chkDefault->setObjectName("chkDefault");
    chkDefault->setGeometry(InTwips(5400, 120, 1450, kBoxHeight));
    // The filter only selects the text when the box gets the focus; the path and file boxes have
    // it too.
    FAMDesc->installEventFilter(this);

    for (int i = 0; i < kSetupPathBoxes; ++i) {
        const int top = kPathTop + i * kRowStep;
        Label(this, kPathLabels[i], 120, top, kPathLabelWidth);
        txtPATH[i] = Box(this, IndexedName("txtPATH", i), kPathLeft, top, kPathWidth, kPathLimit);
        TypeInUpperCase(txtPATH[i]);
        txtPATH[i]->installEventFilter(this);
        cmdBROWSE[i] = Button(this, "<", "", kPathLeft + kPathWidth + 60, top - 15, 360);
        // The name depends on the row, so it replaces the empty one passed to Button.
        cmdBROWSE[i]->setObjectName(IndexedName("cmdBROWSE", i));
        cmdFILES[i] = Button(this, "Files", "", kPathLeft + kPathWidth + 480, top - 15, 800);
        cmdFILES[i]->setObjectName(IndexedName("cmdFILES", i));
    }

    // Follows the four path rows: 540 + 1440 + 30 = 2010. The second row is then at 2385 and ends
    // at 2730, just above kFrameTop.
    const int row1 = kPathTop + 4 * kRowStep + 30;
    const int row2 = row1 + kButtonHeight + 30;
    constexpr int kStep = 1330;
    constexpr int kButtonWidth = 1250;
    cmdSTATS = Button(this, "Stats", "cmdSTATS", 120, row1, kButtonWidth);
    cmdADD = Button(this, "Add", "cmdADD", 120 + kStep, row1, kButtonWidth);
    cmdDELETE = Button(this, "Delete", "cmdDELETE", 120 + 2 * kStep, row1, kButtonWidth);
    cmdINIT = Button(this, "Initialize", "cmdINIT", 120 + 3 * kStep, row1, kButtonWidth);
    cmdREPORT = Button(this, "Report", "cmdREPORT", 120 + 4 * kStep, row1, kButtonWidth);
    cmdSAVE = Button(this, "Save", "cmdSAVE", 120, row2, kButtonWidth);
    cmdLOAD = Button(this, "Load", "cmdLOAD", 120 + kStep, row2, kButtonWidth);
    cmdCANCEL = Button(this, "Cancel", "cmdCANCEL", 120 + 3 * kStep, row2, kButtonWidth);
    cmdRETURN = Button(this, "Return", "cmdRETURN", 120 + 4 * kStep, row2, kButtonWidth);
    cmdRETURN->setDefault(true);

    BuildFileFrames();
    BuildStatisticsFrame();

    // activated comes only from a choice by the user, so FillList can clear, sort and set the list
    // without switching setups.
    connect(FAMSetup, &QComboBox::activated, this, [this] { FAMSetup_Click(); });
    // clicked is not sent by setChecked, so showing the mark never changes which setup is the
    // default.
    connect(chkDefault, &QCheckBox::clicked, this, [this] { chkDefault_Click(); });
    for (int i = 0; i < kSetupPathBoxes; ++i) {
        connect(cmdBROWSE[i], &QPushButton::clicked, this, [this, i] { cmdBROWSE_Click(i); });
        connect(cmdFILES[i], &QPushButton::clicked, this, [this, i] { cmdFILES_Click(i); });
    }
    connect(cmdSTATS, &QPushButton::clicked, this, [this] { cmdSTATS_Click(); });
    connect(cmdRESET, &QPushButton::clicked, this, [this] { cmdRESET_Click(); });
    connect(cmdINIT, &QPushButton::clicked, this, [this] { cmdINIT_Click(); });
    connect(cmdADD, &QPushButton::clicked, this, [this] { cmdADD_Click(); });
    connect(cmdDELETE, &QPushButton::clicked, this, [this] { cmdDELETE_Click(); });
    connect(cmdSAVE, &QPushButton::clicked, this, [this] { cmdSAVE_Click(); });
    connect(cmdLOAD, &QPushButton::clicked, this, [this] { cmdLOAD_Click(); });
    connect(cmdREPORT, &QPushButton::clicked, this, [this] { cmdREPORT_Click(); });
    connect(cmdRETURN, &QPushButton::clicked, this, [this] { cmdRETURN_Click(); });
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { cmdCANCEL_Click(); });
}

// All four frames lie on the same spot and start hidden; cmdFILES_Click shows one of them. Within
// a frame the boxes run left to right in two columns.
void frmJQVWFFDF::BuildFileFrames() {
    constexpr std::array<int, 4> kHeights = {1080, 1440, 720, 720};
    for (int f = 0; f < 4; ++f) {
        frameFiles[f] = new QGroupBox(this);
        frameFiles[f]->setObjectName(IndexedName("frameFiles", f));
        frameFiles[f]->setGeometry(InTwips(kFrameLeft, kFrameTop, kFrameWidth, kHeights[f]));
        for (int box = kFrameBoxes[f]; box < kFrameBoxes[f + 1]; ++box) {
            // The place within the frame. Box 8 lies in the frame that starts at 4, so k is 4:
            // left column, third row, top 270 + 2 * 360 = 990.
            const int k = box - kFrameBoxes[f];
            const int left = k % 2 == 0 ? 120 : 3400;
            const int top = 270 + (k / 2) * kRowStep;
            Label(frameFiles[f], kFileLabels[box], left, top, 1450);
            // The first four boxes, the datasets and the index file, accept two characters more
            // than the others.
            txtFILE[box] = Box(frameFiles[f], IndexedName("txtFILE", box), left + 1500, top, 1600,
                               box < 4 ? kDatasetFileLimit : kFileLimit);
            TypeInUpperCase(txtFILE[box]);
            txtFILE[box]->installEventFilter(this);
        }
        frameFiles[f]->setVisible(false);
    }
}

void frmJQVWFFDF::BuildStatisticsFrame() {
    frameSTATS = new QGroupBox(this);
    frameSTATS->setObjectName("frameSTATS");
    frameSTATS->setGeometry(InTwips(kFrameLeft, kFrameTop, kFrameWidth, 2000));
    constexpr std::array<int, 4> kColumnLefts = {1300, 2100, 3900, 5000};
    constexpr std::array<int, 4> kColumnWidths = {700, 1700, 1000, 1000};
    constexpr std::array<const char*, 4> kColumns = {"VER", "Last Update", "Records", "Free Recs"};
    for (int c = 0; c < 4; ++c)
        Label(frameSTATS, kColumns[c], kColumnLefts[c], 180, kColumnWidths[c]);
    constexpr std::array<const char*, 3> kRows = {"Name", "Address", "MiscInfo"};
    int box = 0;
    for (int r = 0; r < 3; ++r) {
        const int top = 480 + r * 330;
        Label(frameSTATS, kRows[r], 120, top, 1100);
        const int columns = r == 0 ? 3 : 4;
        for (int c = 0; c < columns; ++c, ++box)
            txtSTAT[box] = Box(frameSTATS, IndexedName("txtSTAT", box), kColumnLefts[c], top,
                               kColumnWidths[c] - 60, 0);
    }
    constexpr int kFootTop = 1560;
    Label(frameSTATS, "Change  Date:", 120, kFootTop, 1250);
    txtSTAT[11] = Box(frameSTATS, IndexedName("txtSTAT", 11), 1400, kFootTop, 1350, 0);
    Label(frameSTATS, "Count 1=", 2850, kFootTop, 800);
    txtSTAT[12] = Box(frameSTATS, IndexedName("txtSTAT", 12), 3700, kFootTop, 550, 0);
    Label(frameSTATS, "Count 2=", 4350, kFootTop, 800);
    txtSTAT[13] = Box(frameSTATS, IndexedName("txtSTAT", 13), 5200, kFootTop, 550, 0);
    // Every entry must have been built by now, as the loop uses each pointer without a check.
    for (QLineEdit* stat : txtSTAT) {
        stat->setReadOnly(true);
        stat->setFocusPolicy(Qt::NoFocus);
    }
    cmdRESET = Button(frameSTATS, "Reset", "cmdRESET", 5850, kFootTop - 15, 750);
    frameSTATS->setVisible(false);
}

// The setup shown is the one already current in the shared state; opening the window selects
// nothing new.
void frmJQVWFFDF::Load() {
    SetFormOpen(forms::FFDF);
    PlaceWindow(kDefaultTopBelowMain, kWidth, kClosedHeight);
    ShowDefaultMark();
    FillList();
    ShowSetup();
}

// Clears the flag that Load set. Changes in the boxes are not stored here, so closing by the title
// bar button leaves the shared setup as it was last stored.
void frmJQVWFFDF::Unloading() {
    ClearFormOpen(forms::FFDF);
    FocusMainWindow();
}

bool frmJQVWFFDF::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Waits until the toolkit has handled the click or Tab, which would otherwise replace the
        // selection. In a box padded with blanks, such as "ABC   ", only the first three
        // characters are selected. The event itself still goes on to the box.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // The text up to its last non-blank character is selected.
            QTimer::singleShot(0, box, [box] {
                box->setSelection(0, static_cast<int>(RTrim(FromQString(box->text())).size()));
            });
        }
    }
    return UtilityWindow::eventFilter(watched, event);
}

// Takes the text exactly as it stands in the boxes, without checking it. The setup's name and the
// default mark are not part of it.
SetupWindowFields frmJQVWFFDF::Fields() const {
    SetupWindowFields fields;
    fields.Description = Text(FAMDesc);
    for (int i = 0; i < kSetupPathBoxes; ++i)
        fields.Paths[i] = Text(txtPATH[i]);
    for (int box = 0; box < kSetupFileBoxes; ++box)
        fields.Files[box] = Text(txtFILE[box]);
    return fields;
}

// Must run before the current setup changes or is read by another function; afterwards the boxes
// could be written to the wrong setup.
void frmJQVWFFDF::StoreSetup() {
    StoreSetupFields(Fields());
}

// Overwrites whatever is typed in the boxes, so callers store first unless those entries are meant
// to be dropped.
void frmJQVWFFDF::ShowSetup() {
    const SetupWindowFields fields = ShownSetupFields();
    FAMDesc->setText(ToQString(fields.Description));
    chkDefault->setChecked(DefaultSetupSlot() == state().ProgramContext.CurrentSetupIndex);
    for (int i = 0; i < kSetupPathBoxes; ++i)
        txtPATH[i]->setText(ToQString(fields.Paths[i]));
    for (int box = 0; box < kSetupFileBoxes; ++box)
        txtFILE[box]->setText(ToQString(fields.Files[box]));
    // An open statistics frame would otherwise still show the figures of the setup that was left.
    // A closed one is filled when it is opened.
    if (frameSTATS->isVisible()) FillStatistics();
}

// Each item carries its slot number as data. The list is sorted by name afterwards, so a position
// in it says nothing about the slot, and the current setup is looked up by its data.
void frmJQVWFFDF::FillList() {
    const SharedState& s = state();
    showing_ = true;
    FAMSetup->clear();
    for (const int slot : SetupSlotsInListOrder()) {
        const std::string key = s.SetupListKeys[static_cast<std::size_t>(slot)];
        FAMSetup->addItem(ToQString(Trim(Fit(key, 8))), slot);
    }
    FAMSetup->model()->sort(0);
    // findData gives -1 when the current slot is not in the list, which leaves the box without a
    // choice.
    FAMSetup->setCurrentIndex(FAMSetup->findData(s.ProgramContext.CurrentSetupIndex));
    showing_ = false;
}

void frmJQVWFFDF::ShowDefaultMark() {
    chkDefault->setChecked(DefaultSetupSlot() == state().ProgramContext.CurrentSetupIndex);
}

void frmJQVWFFDF::FillStatistics() {
    const std::array<std::string, kStatisticsBoxes> texts = FamilyFileStatistics();
    for (int i = 0; i < kStatisticsBoxes; ++i)
        txtSTAT[i]->setText(ToQString(texts[i]));
}

// Leaves the window height alone; the callers set it to match what they show next.
void frmJQVWFFDF::CloseFrames() {
    for (QGroupBox* frame : frameFiles)
        frame->setVisible(false);
    frameSTATS->setVisible(false);
}

void frmJQVWFFDF::SetHeight(int height) {
    SetSizeTwips(kWidth, height);
}

void frmJQVWFFDF::RefillMainWindow() {
    // The command is looked up by name in the registry, and nothing happens when none is
    // registered.
    if (const Command* build = FindCommand(kBuildSetupListCommand)) (*build)(0);
}

void frmJQVWFFDF::FAMSetup_Click() {
    const SharedState& s = state();
    const std::string chosen = FromQString(FAMSetup->currentText());
    // Both names are brought to eight characters, so padding makes no difference. Choosing the
    // current setup again ends here and keeps the entries in the boxes.
    if (Fit(chosen, 8) == Fit(s.Setups.CurrentSetup.Name, 8)) return;
    // Without a chosen item the box goes back to the name of the current setup.
    if (FAMSetup->currentIndex() < 0) {
        FAMSetup->setCurrentIndex(FAMSetup->findText(ToQString(RTrim(s.Setups.CurrentSetup.Name))));
        return;
    }
    // The entries belong to the setup being left, so they are stored before SelectFamilySetup
    // makes another one current.
    StoreSetup();
    SelectFamilySetup(chosen);
    // -1 is the status for success here. Otherwise only the description is emptied, and the path
    // and file boxes keep their text.
    if (s.LastStatus == -1) {
        ShowSetup();
    } else {
        FAMDesc->clear();
    }
}

// The default can be moved only by marking another setup. Clearing the mark on the default setup
// puts it straight back.
void frmJQVWFFDF::chkDefault_Click() {
    if (chkDefault->isChecked()) {
        MarkCurrentSetupDefault();
    } else if (DefaultSetupSlot() == state().ProgramContext.CurrentSetupIndex) {
        // The default setup always stays marked.
        chkDefault->setChecked(true);
    }
}

void frmJQVWFFDF::cmdBROWSE_Click(int index) {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    // Points into the shared state in the order of the path boxes, so one handler serves all four
    // buttons.
    std::array<std::string*, kSetupPathBoxes> globals = {&fs.FamilyFilePath, &fs.WorkFilePath,
                                                         &fs.TransferFilePath, &fs.ReportFilePath};
    const std::string text = Text(txtPATH[index]);
    *globals[index] = text;
    // The typed path is already in the shared state at this point and stays there even when the
    // check ends the handler.
    if (!CheckSetupPath(text)) return;
    // Gets only the kind of path; the folder chosen comes back through the shared string that
    // globals[index] points to.
    LocateFile(kPathKinds[index], "PATH");
    // Stays the result when no folder is chosen, so the box keeps what was typed.
    std::string result = text;
    if (s.LastStatus == -1) {
        result = UpperAscii(*globals[index]);
        if (Trim(result).size() > 3 && (result.empty() || result.back() != '\\')) result += '\\';
    }
    txtPATH[index]->setText(ToQString(UpperAscii(result)));
}

void frmJQVWFFDF::cmdFILES_Click(int index) {
    // Read before CloseFrames, which hides the frame and would make the answer always no. A second
    // press on the same button thus closes the frame.
    const bool open = frameFiles[index]->isVisible();
    CloseFrames();
    if (open) {
        SetHeight(kClosedHeight);
        return;
    }
    frameFiles[index]->move(InTwips(kFrameLeft, kFrameTop, 0, 0).topLeft());
    frameFiles[index]->setVisible(true);
    SetHeight(index <= 1 ? kFilesHeight : kShortFilesHeight);
}

void frmJQVWFFDF::cmdSTATS_Click() {
    if (frameSTATS->isVisible()) {
        frameSTATS->setVisible(false);
        SetHeight(kClosedHeight);
        return;
    }
    // The statistics are worked out from the shared state and not from the boxes, so new paths and
    // names must be stored first.
    StoreSetup();
    CloseFrames();
    frameSTATS->move(InTwips(kFrameLeft, kFrameTop, 0, 0).topLeft());
    FillStatistics();
    frameSTATS->setVisible(true);
    SetHeight(kStatsHeight);
}

void frmJQVWFFDF::cmdRESET_Click() {
    // The figures are read again afterwards, so the frame shows the state after the reset.
    ResetFamilyFileChanges();
    FillStatistics();
}

void frmJQVWFFDF::cmdINIT_Click() {
    StoreSetup();
    const bool made = InitializeFamilyFile();
    // cmdSTATS_Click opens or closes the frame by turns. Hiding it first makes sure that the call
    // opens it, with fresh figures.
    frameSTATS->setVisible(false);
    cmdSTATS_Click();
    // A new family file made: Return, the default, is the next step; Enter presses it.
    if (made) cmdRETURN->setFocus(Qt::OtherFocusReason);
}

void frmJQVWFFDF::cmdADD_Click() {
    StoreSetup();
    // When no setup is added the window stays as it is, with its entries already stored in the old
    // setup.
    if (!AskAndAddFamilySetup()) return;
    FillList();
    ShowSetup();
    // The file handler would close a frame that is already open, hence the test before the call.
    if (!frameFiles[0]->isVisible()) cmdFILES_Click(0);
    FAMDesc->setFocus();
}

// Does not store first: the boxes describe the setup that is to go. ShowSetup then replaces them
// with the setup that is current after the deletion.
void frmJQVWFFDF::cmdDELETE_Click() {
    if (!DeleteCurrentFamilySetup()) return;
    FillList();
    ShowSetup();
}

void frmJQVWFFDF::cmdSAVE_Click() {
    StartProgramContext("JQVFILE");
    // Has to come before the save, or the definition file would lack what was typed last.
    StoreSetup();
    SaveFamilyDefinitionFile();
    ShowDefaultMark();
    FillList();
    ShowSetup();
}

// The entries in the boxes are not stored, since the definitions read in replace them. If the
// status is not -1 the window is left unchanged.
void frmJQVWFFDF::cmdLOAD_Click() {
    OpenFamilyDefinitionFile(DefinitionFileMode::Init);
    if (state().LastStatus != -1) return;
    ShowDefaultMark();
    FillList();
    ShowSetup();
}

void frmJQVWFFDF::cmdREPORT_Click() {
    SharedState& s = state();
    ShowMessage(kReportChoiceText);
    // Leaving with Esc comes before the store, so the shared setup is untouched.
    if (AnsweredEsc()) return;
    StoreSetup();
    ProgramCodes& codes = s.Programs;
    // Only the answer 2 gives the family file summary; any other, an empty one included, runs the
    // file setup report. The two codes are set before RunProgram starts the report program.
    if (s.AnswerText == "2") {
        codes.ReportProgramCode = "LIST";
        codes.ReportSetupCode = "FSUM";
        RunProgram("LIST", ProgramPhase::Init);
    } else {
        codes.ReportProgramCode = "FILE";
        codes.ReportSetupCode = "FILE";
        RunProgram("FILE", ProgramPhase::Init);
    }
}

// Stores before the main window's list is rebuilt, so that step already finds the new values.
void frmJQVWFFDF::cmdRETURN_Click() {
    StoreSetup();
    RefillMainWindow();
    Unload();
}

// Drops only what was typed since the last store; values that another button has already stored
// remain in the shared state.
void frmJQVWFFDF::cmdCANCEL_Click() {
    RefillMainWindow();
    Unload();
}

}  // namespace jqv
