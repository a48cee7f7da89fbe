/*
 * Lets the person choose a drive, a folder and a file name, and hands the result back through the
 * shared state. A change runs one way: the drive box moves the folder list, the folder list emits
 * PathChanged, its handler refills the file list, and a file selected there fills the name box.
 * LOCATE builds the dialog, Open sets it up for one kind of file and presets the cancelled answer,
 * and exec waits; the OK branch of cmdButton_Click replaces that answer. Construction marks the
 * form as open, and Unload undoes this once, whichever way the dialog ends.
 */
#include "entry/forms/frmJQVWFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/SetupFolders.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/FolderListing.h"
#include "entry/forms/WindowPlacement.h"
#include "platform/DosPath.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

// The key of the saved window place. PlaceWindow and SaveWindowPlace must be given the same one,
// or the saved place is not found again.
constexpr std::string_view kSection = "frmFILE";
// The dialog's design size and its default place below the main window's top, in twips.
constexpr int kWidth = 6000;
constexpr int kHeight = 3960;
constexpr int kBelowMainWindow = 2615;

// The folder a drive shows when the drive list moves to it; empty when it cannot be read.
std::string DriveFolder(char letter) {
    // A drive that throws and a folder that cannot be read both come back as the empty string, so
    // drvDRIVE_Change has one failure to test for.
    try {
        const std::string folder = FolderListPath(DriveCurrentFolder(letter));
        return FolderReadable(folder) ? folder : std::string();
    } catch (const RunTimeError&) {
        return "";
    }
}

// The first character of the current directory is its drive letter; 'C' stands in when the
// directory cannot be had.
char CurrentDrive() {
    try {
        return DosCurrentDirectory()[0];
    } catch (const RunTimeError&) {
        return 'C';
    }
}

// Writes the Esc answer in its three parts. Open calls it before the dialog is shown, so closing
// by the frame already counts as cancelled.
void PresetCancelled() {
    state().AnswerKey = kEscKey;
    state().AnswerText = std::string(1, Chr(kEscKey));
    state().LastStatus = 0;
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setObjectName("dirPATH");
    // A double click, or Enter on a line, opens its folder.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Open(item); });
}

// PathOf hands back a copy of the path, which matters because SetPath clears the list and so
// deletes the item it came from.
void FolderList::Open(const QListWidgetItem* item) {
    if (item != nullptr) SetPath(PathOf(item));
}

// Each line carries its full path under UserRole, as its text is just an indented folder name.
// Without a line the answer is the folder now shown.
std::string FolderList::PathOf(const QListWidgetItem* item) const {
    return item ? FromQString(item->data(Qt::UserRole).toString()) : path_;
}

// The folder is resolved and tested before anything changes, so a false return leaves path_ and
// the lines as they were and emits no signal.
bool FolderList::SetPath(std::string_view dosFolder) {
    std::string folder;
    try {
        folder = FolderListPath(dosFolder);
    } catch (const RunTimeError&) {
        return false;
    }
    if (!FolderReadable(folder)) return false;
    path_ = folder;

    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // stepPath grows by one step a line. With the steps C:\, FAMILY and WORK the levels are 0, 1
    // and 2, the indents 0, 2 and 4 spaces, and the third line holds the path of WORK.
    std::string stepPath;
    int level = 0;
    for (const std::string& step : FolderSteps(path_)) {
        stepPath = level == 0 ? step : JoinFolderPath(stepPath, step);
        auto* item = new QListWidgetItem(open, QString(level * 2, ' ') + ToQString(step), this);
        item->setData(Qt::UserRole, ToQString(stepPath));
        ++level;
    }
    // After the loop level equals the number of steps, so level - 1 is the row of the open folder.
    // With three steps that is row 2, and the subfolders below are indented by 6 spaces.
    setCurrentRow(level - 1);
    for (const std::string& name : SubfolderNames(path_)) {
        auto* item = new QListWidgetItem(closed, QString(level * 2, ' ') + ToQString(name), this);
        item->setData(Qt::UserRole, ToQString(JoinFolderPath(path_, name)));
    }
    // Emitted last, when path_ and the lines agree, because the dialog's handler reads Path() at
    // once.
    emit PathChanged();
    return true;
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setObjectName("filFILE");
}

void FileList::SetPath(std::string_view dosFolder) {
    path_ = std::string(dosFolder);
    Refresh();
}

// Each of the three setters relists at once with the values held so far, so they may be called in
// any order.
void FileList::SetPattern(std::string_view pattern) {
    pattern_ = std::string(pattern);
    Refresh();
}

void FileList::SetFileTag(std::string_view tag) {
    fileTag_ = std::string(tag);
    Refresh();
}

// Until a folder has been set there is nothing to list, which lets the pattern and the tag be set
// first.
void FileList::Refresh() {
    clear();
    if (path_.empty()) return;
    // The pattern "*.*" also drops the tag, so it shows the files of other tags too.
    const std::string_view head = pattern_ == "*.*" ? std::string_view() : fileTag_;
    for (const std::string& name : FileNames(path_, pattern_, head))
        addItem(ToQString(name));
}

frmJQVWFile::frmJQVWFile()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWFile");
    setWindowTitle("JQVWFILE - Identify Path/File");

    auto* typeLabel = new QLabel("Type:", this);
    typeLabel->setGeometry(InTwips(120, 150, 600, 285));
    txtTypeFile = new QLineEdit(this);
    txtTypeFile->setObjectName("txtTypeFile");
    txtTypeFile->setReadOnly(true);
    txtTypeFile->setFrame(false);
    txtTypeFile->setFocusPolicy(Qt::NoFocus);
    txtTypeFile->setStyleSheet("background: transparent; font-weight: bold;");
    txtTypeFile->setGeometry(InTwips(720, 120, 5160, 315));

    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName("txtFileName");
    txtFileName->setGeometry(InTwips(120, 540, 2760, 345));
    filFILE = new FileList(this);
    filFILE->setGeometry(InTwips(120, 960, 2760, 2400));

    dirPATH = new FolderList(this);
    dirPATH->setGeometry(InTwips(3000, 540, 2880, 2340));
    drvDRIVE = new QComboBox(this);
    drvDRIVE->setObjectName("drvDRIVE");
    drvDRIVE->setGeometry(InTwips(3000, 3000, 2880, 360));
    for (char letter : MappedDrives())
        drvDRIVE->addItem(QString("%1:").arg(QChar(letter)));

    const char* captions[] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdButton[i] = new QPushButton(captions[i], this);
        cmdButton[i]->setObjectName(QString("cmdButton_%1").arg(i));
        cmdButton[i]->setAutoDefault(false);
        cmdButton[i]->setGeometry(InTwips(120 + i * 1500, 3480, 1320, 375));
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    cmdButton[0]->setDefault(true);

    // The activated signal comes from the person's choice, not from setCurrentIndex. Code that
    // sets the index must call drvDRIVE_Change itself, and putting the old drive back there does
    // not call it again.
    connect(drvDRIVE, &QComboBox::activated, this, [this] { drvDRIVE_Change(); });
    // A move to another folder also takes the file list back to the kind's own extension, ending a
    // "*.*" view.
    connect(dirPATH, &FolderList::PathChanged, this, [this] {
        filFILE->SetPath(dirPATH->Path());
        SetFileListPattern();
    });
    // A file chosen by a click or by the arrow keys goes into the name box.
    connect(filFILE, &QListWidget::itemSelectionChanged, this, [this] {
        // An empty selection leaves the typed name alone.
        const QList<QListWidgetItem*> chosen = filFILE->selectedItems();
        if (!chosen.isEmpty()) txtFileName->setText(chosen.front()->text());
    });
    connect(filFILE, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        txtFileName->setText(item->text());
        cmdButton_Click(0);
    });
    connect(txtFileName, &QLineEdit::textChanged, this, [this] { txtFileName_Change(); });
    // The filter sees a key before the child that has the focus does, so Enter, Esc and the
    // upper-casing work wherever the focus is. It must come after the controls are built, as
    // findChildren finds just those that exist.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // Load: the bit of the dialog, its place, and the lists on the current folder.
    SetFormOpen(forms::File);
    // Arms Unload, which does nothing while this is false.
    loaded_ = true;
    PlaceAtLoad();
    const char drive = CurrentDrive();
    drvDRIVE->setCurrentIndex(drvDRIVE->findText(QString("%1:").arg(QChar(drive))));
    // The drive to return to if a later change fails; Drive() also falls back on it when the box
    // shows no drive.
    previousDrive_ = drive;
    dirPATH->SetPath(DriveFolder(drive));
}

frmJQVWFile::~frmJQVWFile() {
    Unload();
}

// The dialog lives on the stack for one choice. Callers read the outcome from the shared state,
// not from a return value.
void frmJQVWFile::LOCATE(std::string_view xType, std::string_view OPT) {
    frmJQVWFile dialog;
    dialog.Open(xType, OPT);
    dialog.exec();
}

void frmJQVWFile::Open(std::string_view xType, std::string_view OPT) {
    kind_ = LookUpPathFileKind(xType);
    mode_ = LocateModeOf(OPT);
    // Set before the folder moves and before the name is filled in, as both set off handlers that
    // build on extension_.
    extension_ = kind_.Extension;
    txtTypeFile->setText(ToQString(kind_.Caption));

    // The kind's folder: its drive first, then the folder itself. A drive or folder that cannot
    // be reached leaves the lists where they are.
    const std::string& base = kind_.BaseFolder;
    const std::size_t colon = base.find(':');
    if (colon != std::string::npos) {
        const std::string drive = base.substr(0, colon);
        // Remembers the drive now shown, so that SelectDrive can go back to it if the kind's drive
        // fails.
        previousDrive_ = Drive();
        // "D:\FAMILY" selects D and then the folder. A blank or absent letter, as in " :\FAMILY",
        // passes on just "\FAMILY", without a change of drive.
        if (!drive.empty() && drive != " ") {
            SelectDrive(drive[0]);
            dirPATH->SetPath(base);
        } else {
            dirPATH->SetPath(base.substr(colon + 1));
        }
    } else {
        dirPATH->SetPath(base);
    }

    // If this changes the text, it runs txtFileName_Change, so an offered name without a dot gets
    // the kind's extension.
    txtFileName->setText(ToQString(OfferedFileName(kind_)));
    filFILE->SetFileTag(kind_.FileTag);
    SetFileListPattern();

    // Path mode locks the file controls, File mode locks the folder controls, and the remaining
    // mode leaves both open.
    const bool folders = mode_ != LocateMode::File;
    const bool files = mode_ != LocateMode::Path;
    drvDRIVE->setEnabled(folders);
    dirPATH->setEnabled(folders);
    filFILE->setEnabled(files);
    txtFileName->setEnabled(files);
    PresetCancelled();
}

char frmJQVWFile::Drive() const {
    const QString text = drvDRIVE->currentText();
    return text.isEmpty() ? previousDrive_ : static_cast<char>(text[0].toLatin1());
}

void frmJQVWFile::SelectDrive(char letter) {
    // findText minds upper and lower case, so 'd' is looked up as "D:".
    const int index = drvDRIVE->findText(QString("%1:").arg(QChar(UpperAscii(letter))));
    if (index < 0) return;  // no such drive: the list stays
    drvDRIVE->setCurrentIndex(index);
    drvDRIVE_Change();
}

void frmJQVWFile::drvDRIVE_Change() {
    const char letter = Drive();
    const std::string folder = DriveFolder(letter);
    // previousDrive_ moves on only after the folder list has moved, so it still names the last
    // drive that worked when this one fails.
    if (folder.empty() || !dirPATH->SetPath(folder)) {
        // A drive that cannot be read: back to the one before.
        drvDRIVE->setCurrentIndex(drvDRIVE->findText(QString("%1:").arg(QChar(previousDrive_))));
        return;
    }
    previousDrive_ = letter;
}

void frmJQVWFile::SetFileListPattern() {
    filFILE->SetPattern("*." + extension_);
}

void frmJQVWFile::TogglePattern() {
    filFILE->SetPattern(filFILE->Pattern() != "*.*" ? "*.*" : "*." + extension_);
}

// Keeps an extension on the name while it is being typed. With GED, typing Q gives "Q.GED" with
// the caret after the Q, and further letters go in before the dot. An emptied box becomes ".GED".
void frmJQVWFile::txtFileName_Change() {
    if (changingName_) return;
    const std::string text = FromQString(txtFileName->text());
    const int caret = txtFileName->cursorPosition();
    const std::string added = "." + extension_;
    std::string name;
    if (text.find('.') == std::string::npos) {
        // A name without its dot gets the extension back at once.
        name = RTrim(text) + added;
        appendedExtension_ = true;
    } else if (appendedExtension_ && text.size() > added.size() && text.ends_with(added) &&
               text.find('.') < text.size() - added.size()) {
        // A dot typed before the extension added for the person: the typed extension is the
        // name's extension ("QUEEN.GED" typed stays QUEEN.GED).
        name = text.substr(0, text.size() - added.size());
        appendedExtension_ = false;
    } else {
        // Once the text no longer ends in the added extension, the person has edited it, and it is
        // not to be taken off later.
        if (!text.ends_with(added)) appendedExtension_ = false;
        return;
    }
    // The caret stays where it was.
    changingName_ = true;
    txtFileName->setText(ToQString(name));
    changingName_ = false;
    // setText puts the caret at the end. The old position is limited to the new length, since the
    // name may have become shorter.
    txtFileName->setCursorPosition(std::min(caret, static_cast<int>(name.size())));
}

// Index 0 is OK and any other value cancels. Unload comes before done so that the place is saved
// while the window is still up.
void frmJQVWFile::cmdButton_Click(int Index) {
    if (Index == 0) {
        const PathFileChoice choice{Drive(), dirPATH->Path(), FromQString(txtFileName->text())};
        // A name or folder that does not fit where it is stored is refused; the dialog stays.
        if (!ChoiceFits(kind_, mode_, choice)) return;
        state().LastStatus = -1;
        StorePathFileChoice(kind_, mode_, choice);
        state().AnswerKey = 0;
        state().AnswerText = std::string(1, '\0');
        Unload();
        done(QDialog::Accepted);
        return;
    }
    PresetCancelled();
    Unload();
    done(QDialog::Rejected);
}

bool frmJQVWFile::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                // Returning true keeps the key from the child and from the default button, so one
                // press acts once.
                cmdButton_Click(1);
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter in the folder list opens the folder of its current line; everywhere
                // else it is OK.
                if (watched == dirPATH)
                    dirPATH->Open(dirPATH->currentItem());
                else
                    cmdButton_Click(0);
                return true;
            }
            // Every character typed into the name is upper case.
            if (watched == txtFileName && key->text().size() == 1 &&
                key->text() != key->text().toUpper()) {
                // insert replaces a selection just as typing does and raises textChanged, so the
                // extension is still looked after.
                txtFileName->insert(key->text().toUpper());
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // The selection waits for the next turn of the event loop, because a mouse press that
            // brings the focus would otherwise set the caret and undo it.
            if (watched == txtFileName)
                QTimer::singleShot(0, txtFileName, [this] { txtFileName->selectAll(); });
            break;
        case QEvent::MouseButtonDblClick:
            // The event still goes on to the box after the pattern has changed.
            if (watched == txtFileName) TogglePattern();
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// Takes the keys that reach the dialog itself. QDialog's own Esc would close it without passing
// through cmdButton_Click.
void frmJQVWFile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdButton_Click(1);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdButton_Click(0);
    } else {
        QDialog::keyPressEvent(event);
    }
}

void frmJQVWFile::closeEvent(QCloseEvent* event) {
    // Closed by its frame: the preset cancelled result, nothing stored.
    Unload();
    QDialog::closeEvent(event);
}

void frmJQVWFile::PlaceAtLoad() {
    // The fallback is centred across the main window: with its left at 0 and a width of 12000,
    // (12000 - 6000) / 2 puts the dialog at 3000. A main window narrower than 6000 gives a left
    // edge outside its own.
    const TwipsRect main = MainWindowPlace();
    const TwipsRect fallback{main.Left + (main.Width - kWidth) / 2, main.Top + kBelowMainWindow,
                             kWidth, kHeight};
    PlaceWindow(*this, kSection, fallback, false);
}

// Reached from the buttons, the frame and the destructor; loaded_ lets the first call through and
// stops the rest.
void frmJQVWFile::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    ClearFormOpen(forms::File);
    SaveWindowPlace(*this, kSection, false);
}

}  // namespace jqv
