/*
 * Runs a single calculator window that works out how two persons are related and shows the result
 * field by field. Load builds the one instance and Form_Load disables an open editor; RelCALC then
 * fills in the first person, sets the rule and line type lists from the settings and shows the
 * window. Ids typed or picked from the list pass through txtRID_Change into calc_, the step
 * buttons go through CalcREL, and ShowResults copies the outcome into the read-only boxes. The
 * Return button, the close box and UnloadWindow end in Unload, which undoes what Form_Load did.
 */
#include "relations/forms/frmJQVWRCLC.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <optional>

#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/WindowPlacement.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/Text.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "relations/CalculatorFields.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The key of the saved window place. Form_Load and Unload must pass the same one, or a saved place
// is not found again.
constexpr std::string_view kSection = "frmRCLC";
constexpr int kWidth = 5430;
constexpr int kHeight = 4200;
// Without a saved place the calculator opens this far below the main window's top.
constexpr int kBelowMainWindow = 1435;
constexpr int kFieldHeight = 285;
constexpr int kButtonHeight = 315;
// Lowers a label so that it ends level with the field beside it: 45 + 240 = 285, the field height.
constexpr int kLabelDrop = 45;
constexpr int kLabelHeight = 240;
constexpr int kIdLength = 5;

// The QPointer turns null by itself when the window is destroyed, so Loaded() then gives nullptr
// instead of a dangling pointer.
QPointer<frmJQVWRCLC>& Instance() {
    static QPointer<frmJQVWRCLC> instance;
    return instance;
}

QFont FormFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(8.25);
    return font;
}

// The font of the name, relationship and lineage fields: the system's fixed-pitch font stands
// in for the line-drawing font of the design.
QFont LineDrawFont() {
    QFont font = FixedPitchFont();
    font.setPointSizeF(8.25);
    return font;
}

QLabel* NewLabel(QWidget* parent, const char* text, int left, int top, int width,
                 Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(InTwips(left, top + kLabelDrop, width, kLabelHeight));
    return label;
}

QPushButton* NewButton(QWidget* parent, const char* caption, const QString& name, int left, int top,
                       int width, int height = kButtonHeight) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter would press the one with the focus.
    // With this off, Enter stays with the Search button.
    button->setAutoDefault(false);
    button->setGeometry(InTwips(left, top, width, height));
    return button;
}

// A separator line across the window.
void NewLine(QWidget* parent, int top) {
    // The frame is 30 high and starts 15 above the given top, so the line runs through that
    // height: for 1320 it covers 1305 to 1335.
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(InTwips(0, top - 15, kWidth, 30));
}

}  // namespace

frmJQVWRCLC* frmJQVWRCLC::Loaded() {
    return Instance().data();
}

frmJQVWRCLC& frmJQVWRCLC::Load() {
    if (!Instance()) {
        Instance() = new frmJQVWRCLC;
        // Runs after the instance is stored, so code reached from Form_Load already finds the
        // window through Loaded().
        Instance()->Form_Load();
    }
    return *Instance();
}

void frmJQVWRCLC::UnloadWindow() {
    if (!Instance()) return;
    Instance()->Unload();
    // The destructor calls Unload a second time; loaded_ is false by then, so that call returns at
    // once.
    delete Instance().data();
    Instance().clear();
}

frmJQVWRCLC::frmJQVWRCLC()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmJQVWRCLC");
    setWindowTitle("JQVWRCLC - Relationship Calculator");
    setFont(FormFont());
    BuildControls();
}

frmJQVWRCLC::~frmJQVWRCLC() {
    Unload();
}

void frmJQVWRCLC::BuildControls() {
    const QFont lineDraw = LineDrawFont();
    // Makes one read-only box and files it under its number in txtValue. ShowResults and
    // ClearResults address the boxes by these numbers, so they must agree with the field numbers
    // of CalculatorFields.
    const auto field = [this](int n, int left, int top, int width) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("txtValue_%1").arg(n));
        box->setReadOnly(true);
        box->setGeometry(InTwips(left, top, width, kFieldHeight));
        txtValue[n] = box;
        return box;
    };
    for (int i = 0; i < 2; ++i) {
        const int top = 120 + 360 * i;
        NewLabel(this, i == 0 ? "ID #1:" : "ID #2:", 120, top, 600);
        txtRID[i] = new QLineEdit(this);
        txtRID[i]->setObjectName(QString("txtRID_%1").arg(i));
        txtRID[i]->setMaxLength(kIdLength);
        txtRID[i]->setAlignment(Qt::AlignRight);
        txtRID[i]->setGeometry(InTwips(720, top, 735, kFieldHeight));
        txtRID[i]->installEventFilter(this);
        // textChanged also fires when code sets the text, so ids put in by RelCALC and
        // cmdLIST_Click are taken the same way as typed ones.
        connect(txtRID[i], &QLineEdit::textChanged, this, [this, i] { txtRID_Change(i); });
        cmdLIST[i] =
            NewButton(this, "<", QString("cmdLIST_%1").arg(i), 1440, top, 375, kFieldHeight);
        connect(cmdLIST[i], &QPushButton::clicked, this, [this, i] { cmdLIST_Click(i); });
        field(i, 1920, top, 3375)->setFont(lineDraw);
    }

    cmdSEARCH = NewButton(this, "Search", "cmdSEARCH", 720, 960, 1095);
    // Enter in an id field starts the search, the same step as "<<".
    cmdSEARCH->setDefault(true);
    cmdFIRST = NewButton(this, "<<", "cmdFIRST", 2040, 960, 375);
    cmdPREV = NewButton(this, "<", "cmdPREV", 2520, 960, 375);
    cmdNEXT = NewButton(this, ">", "cmdNEXT", 3000, 960, 375);
    cmdLAST = NewButton(this, ">>", "cmdLAST", 3480, 960, 375);
    cmdRETURN = NewButton(this, "Return", "cmdRETURN", 4440, 960, 855);
    connect(cmdSEARCH, &QPushButton::clicked, this, [this] { CalcREL(kFirstStep); });
    connect(cmdFIRST, &QPushButton::clicked, this, [this] { CalcREL(kFirstStep); });
    connect(cmdPREV, &QPushButton::clicked, this, [this] { CalcREL(kPreviousStep); });
    connect(cmdNEXT, &QPushButton::clicked, this, [this] { CalcREL(kNextStep); });
    connect(cmdLAST, &QPushButton::clicked, this, [this] { CalcREL(kLastStep); });
    connect(cmdRETURN, &QPushButton::clicked, this, [this] { close(); });
    NewLine(this, 1320);

    NewLabel(this, "Relationship Rule:", 120, 1440, 1620);
    cboRULE = new QComboBox(this);
    cboRULE->setObjectName("cboRULE");
    cboRULE->addItems({"Common", "Civil", "Latin"});
    cboRULE->setGeometry(InTwips(1800, 1440, 1215, kButtonHeight));
    NewLabel(this, "Type:", 3360, 1440, 660, Qt::AlignRight);
    cboTYPE = new QComboBox(this);
    cboTYPE->setObjectName("cboTYPE");
    cboTYPE->addItems({"All Lines", "Matrilineal", "Patrilineal"});
    cboTYPE->setGeometry(InTwips(4080, 1440, 1215, kButtonHeight));
    // activated fires only on a choice by the user, not on setCurrentIndex, which is why RelCALC
    // calls both click methods itself.
    connect(cboRULE, &QComboBox::activated, this, [this] { cboRULE_Click(); });
    connect(cboTYPE, &QComboBox::activated, this, [this] { cboTYPE_Click(); });
    NewLine(this, 1800);

    NewLabel(this, "Relationship: ", 120, 1920, 1200);
    field(2, 1320, 1920, 375)->setAlignment(Qt::AlignHCenter);
    field(3, 1800, 1920, 2415)->setFont(lineDraw);
    NewLabel(this, "RGL=", 4260, 1920, 500, Qt::AlignRight);
    field(4, 4800, 1920, 495);
    NewLine(this, 2280);

    // Taking the drop off here cancels the one NewLabel adds, so this heading stands at exactly
    // 2400.
    NewLabel(this, "Common Ancestor:", 120, 2400 - kLabelDrop, 2400);
    field(5, 480, 2760, 735)->setAlignment(Qt::AlignHCenter);
    field(6, 1320, 2760, 3975)->setFont(lineDraw);
    NewLabel(this, "Born: ", 120, 3120, 1150);
    field(7, 1320, 3120, 1455)->setAlignment(Qt::AlignHCenter);
    NewLabel(this, "Died:", 3000, 3120, 560, Qt::AlignRight);
    field(8, 3600, 3120, 1335)->setAlignment(Qt::AlignHCenter);
    for (int k = 0; k < 2; ++k) {
        // The boxes of the two persons alternate: 9 and 10 for person 1 at 3480, 11 and 12 for
        // person 2 at 3840.
        const int top = 3480 + 360 * k;
        NewLabel(this, k == 0 ? "AGL1:" : "AGL2:", 120, top, 1150);
        field(9 + 2 * k, 1320, top, 615)->setAlignment(Qt::AlignRight);
        NewLabel(this, "Lineage:", 2040, top, 800, Qt::AlignRight);
        field(10 + 2 * k, 2880, top, 2415)->setFont(lineDraw);
    }
}

void frmJQVWRCLC::Form_Load() {
    if (const std::optional<std::string_view> editor = OpenEditorWindow())
        EnableWindow(*editor, false);
    SetFormOpen(forms::RCLC);
    loaded_ = true;
    // The window keeps its design size.
    PlaceBelowMainWindow(*this, kSection, kBelowMainWindow, kWidth, kHeight);
}

void frmJQVWRCLC::Unload() {
    // closeEvent, UnloadWindow and the destructor all come here. The flag lets the work run once
    // per load, so the editor is not enabled and the family file not closed a second time.
    if (!loaded_) return;
    loaded_ = false;
    ClearFormOpen(forms::RCLC);
    SaveWindowPlace(*this, kSection, false);
    hide();
    // Control goes back to the editor; without one the family file is closed.
    if (const std::optional<std::string_view> editor = OpenEditorWindow()) {
        EnableWindow(*editor, true);
        return;
    }
    CloseFamilyFile();
    FocusMainWindow();
}

void frmJQVWRCLC::RelCALC(std::int16_t X) {
    // The id fields show the persons: person 1 when one is given, no person 2.
    txtRID[0]->setText(X > 0 ? QString::number(X) : QString());
    // setText raises no signal when the text stays the same, so the persons are also set directly
    // here. Person 2 starts as 0, which keeps CalcREL idle until an id is given.
    SetPerson1(calc_, X);
    txtRID[1]->clear();
    SetPerson2(calc_, 0, ' ');
    ClearResults();
    {
        const QSignalBlocker quietRule(cboRULE);
        const QSignalBlocker quietType(cboTYPE);
        // A stored setting past the end of the list falls back to the first entry: with three
        // entries, 3 or more gives 0.
        const auto within = [](QComboBox* box, std::int16_t index) {
            return index < box->count() ? index : 0;
        };
        cboRULE->setCurrentIndex(within(cboRULE, RelationshipRuleSetting()));
        cboTYPE->setCurrentIndex(within(cboTYPE, LineTypeSetting()));
    }
    // Passes the list choices on as if the user had made them, so the settings and calc_ agree
    // with what the lists show.
    cboRULE_Click();
    cboTYPE_Click();
    // -1 means the family file is open already, as it can be under an editor; then it is left as
    // it is.
    if (state().FamilyFileOpen != -1) OpenFamilyFile(FamilyFileMode::Read);
    show();
    raise();
    activateWindow();
}

void frmJQVWRCLC::CalcREL(std::string_view OPT) {
    if (calc_.Person1 == 0 || calc_.Person2 == 0) return;
    // The qualifier is needed: inside the class the plain name finds this member and not the free
    // function that does the search.
    jqv::CalcREL(calc_, OPT);
    ShowResults();
}

void frmJQVWRCLC::ShowResults() {
    const CalculatorResults fields = CalculatorResultFields(calc_);
    for (int n = kFirstResultField; n <= kLastResultField; ++n)
        txtValue[n]->setText(ToQString(fields[n]));
}

void frmJQVWRCLC::ClearResults() {
    for (int n = kFirstResultField; n <= kLastResultField; ++n)
        txtValue[n]->clear();
}

void frmJQVWRCLC::txtRID_Change(int i) {
    // Takes the id at every change of the text, so a longer number is tried digit by digit: 123 is
    // offered as 1, 12 and 123.
    const std::int64_t id = Val(FromQString(txtRID[i]->text()));
    const std::optional<std::string> name = TakePersonId(calc_, i, id);
    if (!name) {
        // The person keeps the last id that was taken.
        txtValue[i]->clear();
        return;
    }
    const QString number = QString::number(id);
    // Brings the text to the plain form of the number, so "007" becomes "7". The blocker keeps
    // this setText from calling the method again.
    if (txtRID[i]->text() != number) {
        const QSignalBlocker quiet(txtRID[i]);
        txtRID[i]->setText(number);
    }
    txtValue[i]->setText(ToQString(*name));
    // The results shown belonged to the former pair of persons; the user has to search again.
    ClearResults();
}

void frmJQVWRCLC::cmdLIST_Click(int i) {
    // Five digits can reach 99999, more than 16 bits hold, so the value is limited before the
    // cast.
    std::int16_t id = static_cast<std::int16_t>(
        std::clamp<std::int64_t>(Val(FromQString(txtRID[i]->text())), 0, kMaxPersonCount));
    frmJQVWList::Load().SelectName(id);
    // Setting the text runs txtRID_Change, which takes the person and shows the name. After Esc
    // the field keeps its old id.
    if (!AnsweredEsc()) txtRID[i]->setText(QString::number(id));
}

void frmJQVWRCLC::cboRULE_Click() {
    // currentIndex is -1 when nothing is selected; that is stored as 0, the first rule.
    SetRelationshipRuleSetting(static_cast<std::int16_t>(std::max(0, cboRULE->currentIndex())));
    // A new rule only renames the relationship shown.
    if (ShownCommonAncestor(calc_) != nullptr)
        txtValue[kRelationshipField]->setText(ToQString(CalculatorRelationshipText(calc_)));
}

void frmJQVWRCLC::cboTYPE_Click() {
    const auto lineType = static_cast<std::int16_t>(std::max(0, cboTYPE->currentIndex()));
    SetLineTypeSetting(lineType);
    SetLineType(calc_, lineType);
    // The line type changes which ancestors count, so the search starts over, while a new rule
    // needs only a new text.
    CalcREL(kFirstStep);
}

bool frmJQVWRCLC::eventFilter(QObject* watched, QEvent* event) {
    // An id field selects its whole text when it gets the focus.
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the next turn of the event loop, because the mouse click that
        // brings the focus would set the cursor afterwards and drop it. With the field as context,
        // the timer does nothing if the field is gone by then.
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, field, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void frmJQVWRCLC::keyPressEvent(QKeyEvent* event) {
    // The window has no cancel button: Esc does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmJQVWRCLC::closeEvent(QCloseEvent* event) {
    Unload();
    QDialog::closeEvent(event);
    // Closing unloads the calculator; the next use loads a fresh one.
    Instance().clear();
    // This runs inside the window's own event handling, so the window is deleted only once control
    // is back in the event loop. The instance is cleared already, so a Load before that builds a
    // new window.
    deleteLater();
}

}  // namespace jqv
