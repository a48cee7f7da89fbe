/*
 * Drives the dialog that picks the records a program works on. A base set or a select file fills
 * the selection, and search rules or a secondary selection then change it. One window exists at a
 * time: Load creates and opens it, and Unload undoes what Open did, whether the window is closed
 * or deleted. Field texts pass through StorePanel into Rules, SelectSET and SelectFILE hand Rules
 * to the free functions of the same name, and ShowStats shows the counts kept in the shared state.
 * RulePanelState decides which panel is open and what the first rule button does.
 */
#include "relations/forms/frmJQVWSlct.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>
#include <optional>

#include "core/DateFormats.h"
#include "core/MessageGroups.h"
#include "core/NumberTexts.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/EditFields.h"
#include "entry/forms/WindowPlacement.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "relations/BaseSet.h"
#include "relations/SelectFileOperations.h"
#include "relations/SelectSet.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Open reads the window place under this name and Unload saves it under the same one.
constexpr std::string_view kSection = "frmSLCT";
constexpr std::string_view kListGroup = "LIST";
// Lengths here are in twips, 1440 to the inch, and become pixels only when a widget is placed or
// sized.
constexpr int kWidth = 9000;
// The heights of the three layouts, title bar and borders included.
constexpr int kIdleHeight = 1750;
constexpr int kRulesHeight = 5200;
constexpr int kSecondaryHeight = 2950;
// Taken off a layout height before setFixedSize, which sizes the area inside the frame: the rules
// layout gets 5200 - 420 = 4780.
constexpr int kTitleAndBorders = 420;
// The second button row ends at 825 + 345 = 1170, so both panels start just below it. The rule
// panel ends at 1200 + 3465 = 4665, inside the 4780 available.
constexpr int kPanelTop = 1200;
// The default place, from the main window's top left corner.
constexpr int kBelowMainWindow = 1960;
constexpr int kRightOfMainWindow = 1815;

constexpr int kRowHeight = 315;
constexpr int kButtonHeight = 345;
// A caller puts one of the two requests in RulePanelState and calls ChangeEnable, which replaces
// it with the matching open state. The click handlers test only for the open states.
constexpr std::int16_t kRequestRules = 1;
constexpr std::int16_t kRequestSecondary = 2;
constexpr std::int16_t kRulesOpen = 3;
constexpr std::int16_t kSecondaryOpen = 4;
// The last entry of cboBaseType. The indexes below it are passed on as base set kinds, so the
// order of the entries must not change.
constexpr int kSelectFileEntry = 4;

// A QPointer turns null by itself when the window is destroyed, so Load never hands out a deleted
// window.
QPointer<frmJQVWSlct>& Instance() {
    static QPointer<frmJQVWSlct> instance;
    return instance;
}

// The windows that may have opened this one, in the order they are looked for.
struct OpenerWindow {
    FormFlag Flag;
    std::string_view Name;
};
// These two have names of their own because GiveControlBack looks for them in the opposite order
// to kOpeners.
constexpr OpenerWindow kWorkFileWindow{forms::RelW, "frmJQVWRelW"};
constexpr OpenerWindow kReportDialog{forms::RPgm, "frmJQVWRPgm"};
constexpr OpenerWindow kOpeners[] = {
    {forms::Spse, "frmJQVWSpse"}, {forms::UPDT, "frmJQVWUPDT"}, kWorkFileWindow, kReportDialog};

// When LIST is the running program's own group, Open does not load it and Unload does not free it.
// Both ask here, so the answer must stay the same while the window is open, or loading and freeing
// no longer match.
bool ListGroupIsTheProgramsOwn() {
    return state().Programs.ReportSetupCode == kListGroup;
}

}  // namespace

frmJQVWSlct* frmJQVWSlct::Loaded() {
    return Instance().data();
}

// The instance is stored before Open runs, so code reached from Open already finds the window
// through Loaded.
frmJQVWSlct& frmJQVWSlct::Load() {
    if (!Instance()) {
        Instance() = new frmJQVWSlct;
        Instance()->Open();
    }
    return *Instance();
}

// The pointer is cleared first, so Loaded returns nullptr while the destructor runs Unload. With
// no window loaded, the delete of nullptr does nothing.
void frmJQVWSlct::UnloadWindow() {
    frmJQVWSlct* window = Instance().data();
    Instance().clear();
    delete window;
}

void frmJQVWSlct::ShowWindow() {
    frmJQVWSlct& window = Load();
    window.show();
    window.raise();
    window.activateWindow();
}

void frmJQVWSlct::ShowModal() {
    Load().exec();
}

// The window has no parent that would delete it; closeEvent or UnloadWindow does.
// CustomizeWindowHint drops the default frame buttons, leaving the title and the close button.
frmJQVWSlct::frmJQVWSlct()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWSlct");
    setWindowTitle("JQVWSLCT - Select Records to Process");
    BuildControls();
}

// Covers a window deleted without being closed. After closeEvent the loaded_ flag is already false
// and Unload returns at once.
frmJQVWSlct::~frmJQVWSlct() {
    Unload();
}

void frmJQVWSlct::BuildControls() {
    const auto label = [](QWidget* parent, const char* text, int left, int top, int width) {
        auto* l = new QLabel(QString::fromLatin1(text), parent);
        l->setGeometry(InTwips(left, top, width, kRowHeight));
        return l;
    };
    const auto button = [](QPushButton*& b, const QString& name, const char* caption,
                           QWidget* parent, int left, int top, int width) {
        b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(name);
        // Buttons in a QDialog are auto-default, so Enter would press the focused one. Turning
        // this off leaves the choice of the default button to ChangeEnable.
        b->setAutoDefault(false);
        b->setGeometry(InTwips(left, top, width, kButtonHeight));
        return b;
    };

    label(this, "Base Set:", 120, 105, 840);
    cboBaseType = new QComboBox(this);
    cboBaseType->setObjectName("cboBaseType");
    cboBaseType->addItems(
        {"Full File", "Ancestor Wrk", "Descendant Wrk", "Relative Wrk", "Select File"});
    cboBaseType->setGeometry(InTwips(1020, 75, 1920, 345));
    // The activated signal comes only from a choice by the person, not from setCurrentIndex. It
    // also comes when the current entry is picked again, which runs the load or build once more.
    connect(cboBaseType, &QComboBox::activated, this,
            [this](int index) { cboBaseType_Click(index); });

    const char* counters[] = {"Primary:", "Secondary:"};
    for (int i = 0; i < 2; ++i) {
        const int left = 4920 + i * 2040;
        label(this, counters[i], left, 105, 1020)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* box = new QLineEdit(this);
        box->setObjectName(QString("txtCount_%1").arg(i));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(InTwips(left + 1080, 75, 900, 345));
        txtCount[static_cast<std::size_t>(i)] = box;
    }

    const char* files[] = {"Merge File", "Exclude File", "AND", "Save Results"};
    for (int i = 0; i < 4; ++i) {
        // The step of 2220 is the button width of 2100 plus a gap of 120. The index i also selects
        // the operation in cmdFILE_Click, so captions and kOperations must keep the same order.
        button(cmdFILE[static_cast<std::size_t>(i)], QString("cmdFILE_%1").arg(i), files[i], this,
               120 + i * 2220, 450, 2100);
        connect(cmdFILE[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdFILE_Click(i); });
    }
    const char* ruleButtons[] = {"Search", "2nd Select", "List"};
    for (int i = 0; i < 3; ++i) {
        button(cmdRule[static_cast<std::size_t>(i)], QString("cmdRule_%1").arg(i), ruleButtons[i],
               this, 120 + i * 2220, 825, 2100);
        connect(cmdRule[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdRule_Click(i); });
    }
    button(cmdCancel, "cmdCancel", "Return", this, 120 + 3 * 2220, 825, 2100);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    BuildRulePanel();
    BuildSecondaryPanel();
}

void frmJQVWSlct::BuildRulePanel() {
    SearchRule = new QGroupBox(this);
    SearchRule->setObjectName("SearchRule");
    SearchRule->setGeometry(InTwips(120, kPanelTop, kWidth - 240, 3465));
    fields_ = new EditFields(this);
    fields_->SelectTextOnFocus = true;

    const auto label = [this](const char* text, int left, int top, int width) {
        auto* l = new QLabel(QString::fromLatin1(text), SearchRule);
        l->setGeometry(InTwips(left, top, width, kRowHeight));
        return l;
    };
    // The index is the field's place in txtRule and in RulePanelTexts alike; ShowRule and
    // StorePanel copy by it. Both go through every index below kRuleFieldCount, so each one needs
    // a field created here.
    const auto field = [this](int index, int left, int top, int width) {
        auto* f = new QLineEdit(SearchRule);
        f->setObjectName(QString("txtRule_%1").arg(index));
        f->setMaxLength(RuleFieldLength(index));
        f->setGeometry(InTwips(left, top, width, kRowHeight));
        txtRule[static_cast<std::size_t>(index)] = f;
    };

    using namespace rulefield;
    // The left column: ids, gender and link marks, names, dates and places.
    int top = 270;
    field(kLowId, 120, top, 720);
    label("<= RID <=", 870, top, 960)->setAlignment(Qt::AlignCenter);
    field(kHighId, 1860, top, 720);
    label("Gender:", 2760, top, 720)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field(kSex, 3510, top, 300);
    label("F: ", 3930, top, 300)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field(kFatherMark, 4260, top, 300);
    label("M:", 4680, top, 300)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field(kMotherMark, 5010, top, 300);
    top += 390;
    label("Surname:", 120, top, 1200);
    field(kSurname, 1380, top, 2400);
    top += 390;
    label("Given Name:", 120, top, 1200);
    field(kGivenNames, 1380, top, 3420);
    // A date range with its qualifier mark, then a place pattern.
    const auto dateAndPlace = [&](int from, const char* range, int to, int mark, const char* place,
                                  int placeField) {
        // The row moves down before it is used. From 1050 at the given name, birth takes 1440 and
        // 1830, death 2220 and 2610; the last ends at 2925, above the rule number row at 3000.
        top += 390;
        field(from, 120, top, 1200);
        label(range, 1350, top, 1800)->setAlignment(Qt::AlignCenter);
        field(to, 3180, top, 1200);
        field(mark, 4410, top, 300);
        top += 390;
        label(place, 120, top, 1200);
        field(placeField, 1380, top, 4080);
    };
    dateAndPlace(kBirthFrom, " <= Birth Date <=", kBirthTo, kBirthMark,
                 "Birth Place:", kBirthPlace);
    dateAndPlace(kDeathFrom, "<= Death Date <=", kDeathTo, kDeathMark, "Death Place:", kDeathPlace);

    // The right column: the flags.
    const char* flags[] = {"Married  Y/N/C", "Children  Y/N",   "Residence  Y/N/C",
                           "Comments  Y/N",  "Events    (Y/N)", "Changed (Y/N/A)"};
    for (int i = 0; i < 6; ++i) {
        label(flags[i], 5820, 270 + i * 390, 1860);
        // Relies on the six flag fields having consecutive numbers from kMarried on, in the order
        // of the captions.
        field(kMarried + i, 7740, 270 + i * 390, 300);
    }
    for (int i = 0; i < kRuleFieldCount; ++i)
        fields_->Add(txtRule[static_cast<std::size_t>(i)], RuleFieldKind(i));

    // The rule number, the scroll bar and the hold buttons.
    top = 3000;
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = new QLineEdit(SearchRule);
        box->setObjectName(QString("txtRulenum_%1").arg(i));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(InTwips(120 + i * 900, top, 480, kRowHeight));
        txtRulenum[static_cast<std::size_t>(i)] = box;
    }
    label("  of", 600, top, 420);
    nxtRULE = new QScrollBar(Qt::Horizontal, SearchRule);
    nxtRULE->setObjectName("nxtRULE");
    // The range is set before the signal is connected: it moves the bar's initial value 0 to 1,
    // which would otherwise run nxtRULE_Change while the panel is still being built.
    nxtRULE->setRange(1, kLastEditableRule);
    nxtRULE->setPageStep(1);
    nxtRULE->setGeometry(InTwips(1620, top, 2460, kRowHeight));
    connect(nxtRULE, &QScrollBar::valueChanged, this, [this] { nxtRULE_Change(); });
    const char* hold[] = {"C", "H", "R"};
    for (int i = 0; i < 3; ++i) {
        QPushButton*& b = cmdRCHG[static_cast<std::size_t>(i)];
        b = new QPushButton(QString::fromLatin1(hold[i]), SearchRule);
        b->setObjectName(QString("cmdRCHG_%1").arg(i));
        b->setAutoDefault(false);
        b->setGeometry(InTwips(4260 + i * 480, top - 15, 420, kButtonHeight));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdRCHG_Click(i); });
    }
}

void frmJQVWSlct::BuildSecondaryPanel() {
    SecondSelect = new QGroupBox(this);
    SecondSelect->setObjectName("SecondSelect");
    SecondSelect->setGeometry(InTwips(120, kPanelTop, kWidth - 240, 1290));
    const char* boxes[] = {"Parents", "Siblings",         "Children ",
                           "Spouse ", "Parent of Spouse", "(Latest) Spouse of Child"};
    for (int i = 0; i < 6; ++i) {
        QCheckBox*& box = chk2ndSelect[static_cast<std::size_t>(i)];
        box = new QCheckBox(QString::fromLatin1(boxes[i]), SecondSelect);
        box->setObjectName(QString("chk2ndSelect_%1").arg(i));
        // Three boxes to a column: box 4 is in column 1, row 1, at left 240 + 2160 = 2400 and top
        // 270 + 330 = 600. The box number also fixes its bit in cmdRule_Click.
        box->setGeometry(InTwips(240 + (i / 3) * 2160, 270 + (i % 3) * 330, 2700, 300));
    }
    txtNote = new QPlainTextEdit(SecondSelect);
    txtNote->setObjectName("txtNote");
    txtNote->setReadOnly(true);
    txtNote->setFocusPolicy(Qt::NoFocus);
    txtNote->setPlainText("These are individuals closely related to the other selections.");
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtNote->setGeometry(InTwips(5280, 240, 3240, 960));
}

// Takes hold of everything the window needs, in step with Unload: the opener is disabled, the form
// flag set, the family file closed and the message group loaded. It must run once per window,
// after the controls exist.
void frmJQVWSlct::Open() {
    // The window that opened this one waits until it closes.
    for (const OpenerWindow& window : kOpeners) {
        // Only the first open window in the order of kOpeners is disabled and remembered. With
        // none open, opener_ stays empty and nothing has to be enabled later.
        if (FormIsOpen(window.Flag)) {
            opener_ = window.Name;
            EnableWindow(opener_, false);
            break;
        }
    }
    SetFormOpen(forms::Slct);
    loaded_ = true;

    const TwipsRect main = MainWindowPlace();
    // Without a stored place the window goes below and right of the main window's corner, with
    // left at least 1: a main window at -2000 would give -185, so 1 is used. Only Left and Top are
    // taken from the result; ChangeEnable sets the size.
    const TwipsRect place = ReadWindowPlace(kSection,
                                            {std::max(1, main.Left + kRightOfMainWindow),
                                             main.Top + kBelowMainWindow, kWidth, kIdleHeight},
                                            false);
    MoveWindowTwips(*this, place.Left, place.Top);

    ShowBaseSetType();
    SearchRule->hide();
    SecondSelect->hide();
    // GiveControlBack opens the file again when an editor gets the control back.
    if (state().FamilyFileOpen == -1) CloseFamilyFile();
    UseConfiguredDateFormat();
    if (!ListGroupIsTheProgramsOwn()) LoadMessageGroup(kListGroup);

    ShowStats();
    RulePanelState = 0;
    ChangeEnable();
    // The rules are reset before rule 1 is shown, so the panel starts from the reset contents.
    // SetScrollBar sends no signal, so nothing is stored from the fields in between.
    Rules.Reset();
    SetScrollBar(1, kLastEditableRule);
    ShowRule(1);
}

void frmJQVWSlct::ShowBaseSetType() {
    // The base sets that cannot be built with what is installed are not offered.
    if (auto* model = qobject_cast<QStandardItemModel*>(cboBaseType->model())) {
        // The loop stops before the select file entry, which therefore can be chosen whatever is
        // installed.
        for (int kind = 0; kind < kSelectFileEntry; ++kind) {
            if (QStandardItem* item = model->item(kind))
                item->setEnabled(BaseSetAvailable(static_cast<std::int16_t>(kind)));
        }
    }
    // cboBaseType_Click ignores a disabled list, so together with the blocker this keeps a change
    // made by the program from building a base set. The former enabled state is restored
    // afterwards.
    const bool enabled = cboBaseType->isEnabled();
    cboBaseType->setEnabled(false);
    {
        const QSignalBlocker blocker(cboBaseType);
        // A type outside the list shows the nearest entry: -1 shows entry 0 and 7 shows entry 4.
        cboBaseType->setCurrentIndex(std::clamp<int>(state().Selection.BaseSetType, 0, 4));
    }
    cboBaseType->setEnabled(enabled);
}

// Turns the request in RulePanelState into a layout and stores the resulting state. The open
// states 3 and 4 are not requests, so calling this again without a new request closes the panel
// and leaves 0.
void frmJQVWSlct::ChangeEnable() {
    const std::int16_t request = RulePanelState;
    const bool rules = request == kRequestRules;
    const bool secondary = request == kRequestSecondary;
    const bool panel = rules || secondary;

    cmdCancel->setText(panel ? "Cancel" : "Return");
    // Enter presses Return while no panel is open, and the first rule button, set as default
    // further down, while one is.
    cmdCancel->setDefault(!panel);
    cboBaseType->setEnabled(!panel);
    for (QPushButton* b : cmdFILE)
        b->setEnabled(!panel);
    cmdRule[0]->setText(rules ? "Apply Rules" : secondary ? "Add Selections" : "Search");
    cmdRule[0]->setDefault(panel);
    cmdRule[1]->setEnabled(!panel);
    cmdRule[2]->setEnabled(!panel);

    SearchRule->setEnabled(rules);
    SearchRule->setVisible(rules);
    SecondSelect->move(TwipsToPixels(120), TwipsToPixels(kPanelTop));
    SecondSelect->setEnabled(secondary);
    SecondSelect->setVisible(secondary);

    const int height = rules ? kRulesHeight : secondary ? kSecondaryHeight : kIdleHeight;
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(height - kTitleAndBorders));
    RulePanelState = rules ? kRulesOpen : secondary ? kSecondaryOpen : 0;
}

void frmJQVWSlct::ShowStats() {
    const SelectionState& sel = state().Selection;
    const std::int32_t counts[] = {sel.SelectedPrimaryCount, sel.SelectedSecondaryCount};
    for (std::size_t i = 0; i < 2; ++i)
        txtCount[i]->setText(
            ToQString(FormatUnsignedRightAligned(static_cast<std::int16_t>(counts[i]), 6)));
}

// The callback lets the free function refresh the counts while it works; the call after it shows
// the final ones.
void frmJQVWSlct::SelectFILE(std::string_view OPT) {
    ::jqv::SelectFILE(OPT, Rules, [this] { ShowStats(); });
    ShowStats();
}

// Does not refresh the counts, so callers follow it with ShowStats.
void frmJQVWSlct::SelectSET(std::string_view OPT) {
    ::jqv::SelectSET(OPT, Rules);
}

// Fills the fields from slot n but leaves Rules.CurrentRule alone. When n lies outside 1 to
// kRuleSlotCount, the two number boxes keep what they showed.
void frmJQVWSlct::ShowRule(std::int16_t n) {
    const RulePanelTexts texts = ShowRulePanel(Rules.Rules[static_cast<std::size_t>(n)]);
    for (int i = 0; i < kRuleFieldCount; ++i)
        txtRule[static_cast<std::size_t>(i)]->setText(
            ToQString(texts[static_cast<std::size_t>(i)]));
    if (n >= 1 && n <= kRuleSlotCount) {
        txtRulenum[0]->setText(QString::number(n));
        txtRulenum[1]->setText(QString::number(Rules.HighestRule));
    }
}

// Writes all the fields into slot n. Typing alone changes nothing in Rules, so this must run
// before the panel shows another rule or the rules are applied.
void frmJQVWSlct::StorePanel(std::int16_t n) {
    RulePanelTexts texts;
    for (int i = 0; i < kRuleFieldCount; ++i)
        texts[static_cast<std::size_t>(i)] =
            FromQString(txtRule[static_cast<std::size_t>(i)]->text());
    Rules.StoreRule(n, ReadRulePanel(texts));
}

// The maximum is set before the value because the bar limits a value to its current range. Signals
// are blocked so that nxtRULE_Change does not store the panel.
void frmJQVWSlct::SetScrollBar(int value, int maximum) {
    const QSignalBlocker blocker(nxtRULE);
    nxtRULE->setMaximum(maximum);
    nxtRULE->setValue(value);
}

void frmJQVWSlct::cboBaseType_Click(int index) {
    if (!cboBaseType->isEnabled()) return;
    if (index == kSelectFileEntry) {
        SelectFILE("LOAD");
    } else {
        std::int16_t kind = static_cast<std::int16_t>(index);
        BuildBaseSet(kind);
    }
    ShowStats();
}

void frmJQVWSlct::cmdFILE_Click(int Index) {
    static constexpr std::string_view kOperations[] = {"MERG", "EXCL", "AND", "SAVE"};
    if (Index >= 0 && Index < 4) SelectFILE(kOperations[Index]);
}

// Button 0 acts by RulePanelState: it applies the rules, adds the secondary selection, or opens
// the rule panel when neither panel is open.
void frmJQVWSlct::cmdRule_Click(int Index) {
    SharedState& s = state();
    if (Index == 0) {
        if (RulePanelState == kRulesOpen) {
            s.MainWindow.SelectionKind = kSelectSearch;
            // The rule on screen has not been stored yet, since scrolling stores only the rule
            // being left. Without this the last edits would be missing from the search.
            StorePanel(Rules.CurrentRule);
            SelectSET("AppRule");
            ShowStats();
            RulePanelState = 0;
            ChangeEnable();
        } else if (RulePanelState == kSecondaryOpen) {
            std::int16_t bits = 0;
            for (std::size_t i = 0; i < chk2ndSelect.size(); ++i) {
                // Box i stands for bit 2 << i, from 2 for box 0 to 64 for box 5. Parents and
                // Children together give 2 + 8 = 10.
                if (chk2ndSelect[i]->isChecked()) bits = static_cast<std::int16_t>(bits | (2 << i));
            }
            Rules.SecondarySelectionBits = bits;
            SelectSET("App2ndS");
            s.MainWindow.SelectionKind = kSelectSearch;
            ShowStats();
            RulePanelState = 0;
            ChangeEnable();
        } else {
            RulePanelState = kRequestRules;
            ChangeEnable();
            Rules.BeginSearch();
            ShowRule(1);
            SetScrollBar(1, kLastEditableRule);
            // The focus is set after ChangeEnable, because a field in a disabled panel cannot take
            // it.
            txtRule[rulefield::kLowId]->setFocus(Qt::OtherFocusReason);
        }
    } else if (Index == 1) {
        RulePanelState = kRequestSecondary;
        ChangeEnable();
        for (std::size_t i = 0; i < chk2ndSelect.size(); ++i)
            chk2ndSelect[i]->setChecked((Rules.SecondarySelectionBits & (2 << i)) != 0);
        chk2ndSelect[0]->setFocus(Qt::OtherFocusReason);
    } else if (Index == 2) {
        frmJQVWList::Load().ShowNames(-1);
        ShowStats();
    }
}

// With a panel open this closes only the panel and stores none of its present texts or ticks;
// rules stored while scrolling are not undone here. Otherwise it closes the window.
void frmJQVWSlct::cmdCancel_Click() {
    if (RulePanelState == kRulesOpen || RulePanelState == kSecondaryOpen) {
        RulePanelState = 0;
        ChangeEnable();
        return;
    }
    close();
}

// Blank and recall change only the fields; the current rule takes the new texts at the next
// StorePanel. Hold copies the fields to a slot of their own, so a rule can be carried to another
// number.
void frmJQVWSlct::cmdRCHG_Click(int Index) {
    if (Index == 0) {
        ShowRule(kBlankRule);
    } else if (Index == 1) {
        StorePanel(kHoldRule);
    } else if (Index == 2) {
        ShowRule(kHoldRule);
    }
}

void frmJQVWSlct::nxtRULE_Change() {
    if (!nxtRULE->isEnabled()) return;
    const int value = nxtRULE->value();
    // The fields still show the rule being left, so they are stored under its number before StepTo
    // is asked for the new one.
    StorePanel(Rules.CurrentRule);
    const std::int16_t shown = Rules.StepTo(static_cast<std::int16_t>(value));
    // If the bar is moved to 5 and StepTo returns 3, setValue(3) starts a nested run that takes
    // over the display, so this one must stop here.
    if (shown != value) {
        // Setting the value runs this handler again for the value allowed.
        nxtRULE->setValue(shown);
        return;
    }
    ShowRule(shown);
}

// Escape goes through cmdCancel, so with a panel open it closes just the panel; QDialog's own
// handling would reject the whole dialog.
void frmJQVWSlct::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmJQVWSlct::closeEvent(QCloseEvent* event) {
    Unload();
    // The pointer is cleared at once, so a Load before the deferred deletion makes a new window
    // instead of returning this closed one.
    if (Instance() == this) Instance().clear();
    event->accept();
    // Deletion waits for the event loop because the window's own methods are still running here.
    deleteLater();
}

// Runs its steps once, whichever of closeEvent and the destructor comes first.
void frmJQVWSlct::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    if (!ListGroupIsTheProgramsOwn()) FreeMessageGroup(kListGroup);
    ClearFormOpen(forms::Slct);
    // The idle height is saved even if a panel is open; the position is the window's current one.
    SaveWindowPlace(kSection, {PixelsToTwips(x()), PixelsToTwips(y()), kWidth, kIdleHeight}, false);
    GiveControlBack();
}

void frmJQVWSlct::GiveControlBack() {
    // An editor gets it back with its family file open for writing; else every file is closed
    // and the report-program dialog, or the work file window, gets it.
    std::optional<std::string_view> target = OpenEditorWindow();
    CloseFamilyFile();
    if (target) {
        ReopenFamilyFile();
    } else {
        for (const OpenerWindow& dialog : {kReportDialog, kWorkFileWindow}) {
            if (FormIsOpen(dialog.Flag)) {
                target = dialog.Name;
                break;
            }
        }
    }
    // The window disabled at the opening is enabled also when another one gets the control.
    if (!opener_.empty() && (!target || *target != opener_)) EnableWindow(opener_, true);
    if (target) EnableWindow(*target, true);
}

}  // namespace jqv
