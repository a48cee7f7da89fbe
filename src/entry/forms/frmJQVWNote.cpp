/*
 * Edits the comment text attached to one owner record, in a single reusable window. ViewCOMMENTS
 * takes the chain head and owner, disables the windows the notes belong to and loads the text;
 * unloading enables them again. The text uses CR LF outside the edit box and plain line feeds
 * inside it, so it is converted on each crossing. LoadedText holds the text as last loaded, and
 * comparing against it decides whether the user is asked before changes are dropped. Saving may
 * move the head, after which the notes are loaded afresh.
 */
#include "entry/forms/frmJQVWNote.h"

#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextCursor>

#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "entry/NoteEditing.h"
#include "entry/forms/AttachedWindowPlaces.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "store/AddressRecords.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmNOTE";
constexpr std::string_view kPersonEditor = "frmJQVWUPDT";
constexpr std::string_view kFamilyEditor = "frmJQVWSpse";
constexpr std::string_view kEventsEditor = "frmJQVWEvnt";
constexpr const char* kUnsavedQuestion = "Changes to NOTES have NOT been Saved...Continue? (Y/N)";

constexpr int kWidth = 7900;
constexpr int kHeight = 2655;
constexpr int kDrop = 4485;
constexpr int kMinHeight = 1300;
// Heights below kMinHeight are raised to this value, slightly above the limit: 1200 twips become
// 1375.
constexpr int kRaisedHeight = 1375;
constexpr int kMinWidth = 3500;
constexpr int kRowHeight = 345;

QPointer<frmJQVWNote>& Instance() {
    static QPointer<frmJQVWNote> instance;
    return instance;
}

// The default place: below the person editor; when the centred window would start left of the
// screen, at the editor's left and as wide as the editor.
TwipsRect DefaultPlace() {
    const TwipsRect editor = PersonEditorPlaceNow();
    TwipsRect place = BelowEditorPlace(editor, kDrop, kWidth, kHeight, ScreenHeightTwips());
    // For example, an editor 7000 wide at left 300 gives 300 + (7000 - 7900) / 2 = -150, so the
    // window takes the width 7000.
    if (editor.Left + HalfRounded(editor.Width - kWidth) < 0) place.Width = editor.Width;
    return place;
}

// Shown text: Qt's line ends become CR LF.
std::string FromPlainText(const QString& text) {
    QString shown = text;
    shown.replace(QChar::LineFeed, QStringLiteral("\r\n"));
    return FromQString(shown);
}

QString ToPlainText(const std::string& shown) {
    QString text = ToQString(shown);
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineFeed));
    return text;
}

}  // namespace

frmJQVWNote* frmJQVWNote::Loaded() {
    return Instance().data();
}

void frmJQVWNote::ViewCOMMENTS(std::int16_t X, std::int16_t Y, std::int16_t z) {
    frmJQVWNote* window = Loaded();
    // Asked before anything is changed: if the user keeps the unsaved text, the window comes
    // forward with its old owner and the new request is dropped.
    if (window != nullptr && !window->MayDropChanges()) {
        window->raise();
        window->activateWindow();
        return;
    }
    if (window == nullptr) {
        window = new frmJQVWNote;
        Instance() = window;
        window->Load(DefaultPlace());
    } else {
        // Must run before the owner is replaced below, because EnableOwners goes by the old
        // OwnerKind. Otherwise the previous owner's window could stay disabled.
        window->EnableOwners();
    }
    window->Head = X;
    window->OwnerKind = static_cast<std::uint8_t>(Y);
    window->OwnerId = z;
    window->DisableOwners();
    if (!window->LoadNotes()) {
        // The store has said why; the windows the opening disabled are free again.
        window->Unload();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

bool frmJQVWNote::UnloadWindow() {
    frmJQVWNote* window = Loaded();
    // With no window loaded there is nothing to refuse, so the answer is true.
    if (window == nullptr) return true;
    return window->TryUnload();
}

frmJQVWNote::frmJQVWNote() : EditingWindow(forms::Note, std::string(kSection), true, nullptr) {
    setObjectName("frmJQVWNote");
    setWindowTitle("JQVWNOTE - Comments");
    setAttribute(Qt::WA_DeleteOnClose, false);
    txtNOTES = new QPlainTextEdit(this);
    txtNOTES->setObjectName("txtNOTES");
    txtNOTES->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNOTES->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The fixed-pitch font of the system stands in for "MS LineDraw".
    txtNOTES->setFont(FixedPitchFont());
    // Both are watched because a scroll area receives mouse presses on its viewport, while key
    // events go to the box itself.
    txtNOTES->viewport()->installEventFilter(this);
    txtNOTES->installEventFilter(this);

    NoteMNUFrame = new QFrame(this);
    NoteMNUFrame->setObjectName("NoteMNUFrame");
    NoteMNUFrame->setFrameShape(QFrame::StyledPanel);
    cmdSAVE = new QPushButton("Save", NoteMNUFrame);
    cmdSAVE->setObjectName("cmdSAVE");
    cmdSAVE->setAutoDefault(false);
    txtLNUM = new QLineEdit(NoteMNUFrame);
    txtLNUM->setObjectName("txtLNUM");
    txtLCNT = new QLineEdit(NoteMNUFrame);
    txtLCNT->setObjectName("txtLCNT");
    for (QLineEdit* box : {txtLNUM, txtLCNT}) {
        box->setReadOnly(true);
        // The counters only display, so they stay out of the tab order and never take the caret
        // from the notes.
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
    }
    cmdRETURN = new QPushButton("Return", NoteMNUFrame);
    cmdRETURN->setObjectName("cmdRETURN");
    cmdRETURN->setAutoDefault(false);
    SetCancelButton(cmdRETURN);

    connect(cmdSAVE, &QPushButton::clicked, this, [this] { cmdSAVE_Click(); });
    connect(cmdRETURN, &QPushButton::clicked, this, [this] { close(); });
    connect(txtNOTES, &QPlainTextEdit::textChanged, this, [this] { UpdateCounters(); });
    connect(txtNOTES, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateCounters(); });
    setMinimumSize(TwipsToPixels(kMinWidth), TwipsToPixels(kRaisedHeight));
}

frmJQVWNote::~frmJQVWNote() {
    Unload();
}

std::string frmJQVWNote::ShownText() const {
    return FromPlainText(txtNOTES->toPlainText());
}

bool frmJQVWNote::LoadNotes() {
    SharedState& s = state();
    s.LastStatus = -1;
    if (!ReopenFamilyFile()) return false;
    txtNOTES->clear();
    Lines.clear();
    // Emptied together with the box, so that after a failed LoadNote both are equal and unloading
    // asks no question.
    LoadedText.clear();
    LoadedNote note;
    if (!LoadNote(Head, note)) return false;
    Lines = note.Lines;
    txtNOTES->setPlainText(ToPlainText(note.Shown));
    // Taken back from the box instead of from note.Shown, so that later comparisons see text that
    // went through the same conversions.
    LoadedText = ShownText();
    s.LastStatus = -1;
    UpdateCounters();
    return true;
}

// Lines, the lines last loaded, goes to SaveNote with the new text. Any result other than Saved
// leaves the head and the typed text untouched, so the user can try again.
void frmJQVWNote::cmdSAVE_Click() {
    if (!ReopenFamilyFile()) return;
    // SaveNote works on a copy, and Head changes only once the save has succeeded.
    RecordNumber newHead = Head;
    const NoteSave saved = SaveNote(OwnerKind, OwnerId, Lines, ShownText(), newHead);
    if (saved != NoteSave::Saved) return;
    Head = newHead;
    // Brings Lines and LoadedText in step with the file under the new head. Without it the next
    // save would start from old lines and closing would ask about text already saved. It needs the
    // file, so it comes before the close.
    LoadNotes();
    // The other editing windows open the family file again when they are activated.
    CloseFamilyFile();
}

void frmJQVWNote::UpdateCounters() {
    const QString text = txtNOTES->toPlainText();
    const int caret = txtNOTES->textCursor().position();
    // Counted on the text as shown, where a line break is two characters.
    const int caretShown = caret + static_cast<int>(text.left(caret).count(QChar::LineFeed));
    // For "ab", a line break and "cd", Qt counts 5 characters and the shown length is 6; a caret
    // after "c" moves from 4 to 5.
    const int lengthShown = static_cast<int>(text.size() + text.count(QChar::LineFeed));
    // NoteLinesOf gets only a character count, so neither number depends on where the box wraps
    // its lines.
    txtLNUM->setText(QString::number(NoteLinesOf(caretShown)));
    txtLCNT->setText(QString::number(NoteLinesOf(lengthShown)));
}

// Asks only when the text differs from LoadedText, and serves both a new request and an unload.
// LastStatus tells other code the outcome: -1 to go on, 0 when the user declined.
bool frmJQVWNote::MayDropChanges() {
    SharedState& s = state();
    // Blanks typed after the end are no change: with "abc" loaded, "abc" and two blanks pass
    // without a question.
    if (RTrim(ShownText()) != LoadedText) {
        ShowMessage(kUnsavedQuestion);
        if (!AnsweredYes()) {
            s.LastStatus = 0;
            return false;
        }
    }
    s.LastStatus = -1;
    return true;
}

bool frmJQVWNote::QueryUnload() {
    return MayDropChanges();
}

// The person editor is disabled for every kind of owner, the other two only for their own.
// EnableOwners must later run with the same OwnerKind to undo this.
void frmJQVWNote::DisableOwners() {
    EnableWindow(kPersonEditor, false);
    if (OwnerKind == kOwnerFamily) EnableWindow(kFamilyEditor, false);
    if (OwnerKind == kOwnerEvent) EnableWindow(kEventsEditor, false);
}

void frmJQVWNote::EnableOwners() {
    // The person editor stays disabled while another of its dependent windows is open, and the
    // family editor while its address editor is.
    const bool otherDependent = FormIsOpen(forms::Spse) || FormIsOpen(forms::Adrs) ||
                                FormIsOpen(forms::Misc) || FormIsOpen(forms::Evnt);
    // With family notes over an open family editor, the person editor stays disabled here while
    // the next line can free the family editor.
    if (!otherDependent) EnableWindow(kPersonEditor, true);
    if (OwnerKind == kOwnerFamily && !FormIsOpen(forms::Adrs)) EnableWindow(kFamilyEditor, true);
    if (OwnerKind == kOwnerEvent) EnableWindow(kEventsEditor, true);
}

void frmJQVWNote::Unloaded() {
    // Owners are freed while OwnerKind is still valid; deletion itself is left to the event loop.
    EnableOwners();
    if (Instance() == this) Instance().clear();
    deleteLater();
}

// Only refreshes the counters; the base class decides whether the event goes on to the box.
bool frmJQVWNote::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonPress)
        UpdateCounters();
    return EditingWindow::eventFilter(watched, event);
}

void frmJQVWNote::resizeEvent(QResizeEvent* event) {
    EditingWindow::resizeEvent(event);
    int height = PixelsToTwips(this->height());
    int width = PixelsToTwips(this->width());
    if (height < kMinHeight) height = kRaisedHeight;
    if (width < kMinWidth) width = kMinWidth;
    // Resizing here can bring a nested resizeEvent. This run still lays out with the corrected
    // width and height, so both arrive at the same places.
    if (height != PixelsToTwips(this->height()) || width != PixelsToTwips(this->width()))
        resize(TwipsToPixels(width), TwipsToPixels(height));
    const int textHeight = height - kMinHeight;
    // At the default height of 2655, textHeight is 1355: the box runs from 120 to 1775 and the
    // button frame starts at 1835, leaving a gap of 60.
    txtNOTES->setGeometry(InTwips(120, 120, width - 400, std::max(textHeight, 0) + 300));
    NoteMNUFrame->setGeometry(InTwips(60, textHeight + 480, width - 300, 600));
    cmdSAVE->setGeometry(InTwips(120, 120, 1080, kRowHeight + 30));
    // The counters and Return are measured from the right edge and move with it, while Save stays
    // at the left. At width 7900 they start at 5450, 6050 and 6700.
    txtLNUM->setGeometry(InTwips(width - 2450, 120, 570, kRowHeight + 30));
    txtLCNT->setGeometry(InTwips(width - 1850, 120, 570, kRowHeight + 30));
    cmdRETURN->setGeometry(InTwips(width - 1200, 120, 840, kRowHeight + 30));
}

}  // namespace jqv
