/*
 * Shows the current printer setup and lets the user edit it. Form_Load fills the lists, then
 * ShowCurrentSetup copies the setup into the controls and the print device. Many handlers write
 * straight into the shared current setup, and StoreEdits runs before the window saves, reports,
 * returns or switches to another setup. Other windows can switch the current setup too, so
 * shownSlot_, stale_ and ownSwitch_ track whether the controls still belong to it, and several
 * buttons only refresh an outdated window. The page parameters and the symbol frame take turns in
 * the same window, which changes what Esc and Enter do.
 */
#include "reportkit/forms/frmJQVWPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterSetupEditing.h"
#include "reportkit/PrinterSetupUnits.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"
#include "reportkit/forms/CharacterTable.h"

namespace jqv {

namespace {

constexpr const char* kSection = "frmPRNT";
constexpr int kBelowMainWindow = 400;
constexpr int kRowHeight = 300;
constexpr int kLabelGapTwips = 60;
constexpr int kButtonLeft = 6660;
constexpr int kButtonWidth = 1080;
constexpr int kSizeBoxWidth = 540;
constexpr int kEquivalentWidth = 420;
// The columns of a size line: the caption, then two sizes, each its label (right-aligned before
// its box), box, unit, "(", equivalent and closing text.
constexpr int kSizeLabelLeft[] = {960, 4110};
constexpr int kSizeLabelWidth = 780;
constexpr int kUnitWidth[] = {600, 420};
constexpr int kTailWidth = 660;
constexpr std::size_t kDescriptionWidth = 50;
constexpr std::size_t kDestinationWidth = 5;

// A QPointer turns null by itself when the deferred delete destroys the window, so it never points
// to a deleted one.
QPointer<frmJQVWPrinter>& Instance() {
    static QPointer<frmJQVWPrinter> instance;
    return instance;
}

// The shared working setup itself, not a copy: what the handlers write through it is seen at once
// by other users of the report state, and after a switch the same call gives the new setup.
PrinterSetup& Current() {
    return Reports().CurrentPrinterSetup;
}

// The orientation a setup shows: a form wider than long is Landscape, one longer than wide
// Portrait, and a square one as the setup's bits ask.
PageOrientation ShownOrientation(const PrinterSetup& setup) {
    // The shape wins over the bits: a form stored as 1100 by 850 shows Landscape even when its
    // portrait bit is set.
    if (setup.FormWidth != setup.FormLength)
        return setup.FormWidth > setup.FormLength ? PageOrientation::Landscape
                                                  : PageOrientation::Portrait;
    return (setup.SetupOptions & kSetupLandscape) != 0 ? PageOrientation::Landscape
                                                       : PageOrientation::Portrait;
}

// The window's own change of the current setup, which it shows itself.
class OwnSwitch {
public:
    // Keeps the earlier value and restores it, so that guards can be nested: the end of an inner
    // one does not clear the flag while an outer one still needs it.
    explicit OwnSwitch(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~OwnSwitch() { flag_ = was_; }
    OwnSwitch(const OwnSwitch&) = delete;
    OwnSwitch& operator=(const OwnSwitch&) = delete;

private:
    bool& flag_;
    bool was_;
};

// A label of the window's font, a point smaller where its text would otherwise reach the field
// that follows it (a gap of kLabelGapTwips stays between them).
QLabel* NewLabel(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(InTwips(left, top + 30, width, 240));
    const int room = TwipsToPixels(width - kLabelGapTwips);
    QFont font = label->font();
    // The font shrinks by half points until the text fits or the size is no longer above 6. From
    // 8.25 the last possible step is 6.25 to 5.75, so a text too long even then is cut rather than
    // shrunk further.
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    return label;
}

// The "(" before an equivalent box, in the window's own font, against the box: it reaches a
// little into the unit's place, which its short text leaves free.
void OpeningBracket(QWidget* parent, int left, int top) {
    constexpr int kReach = 60;
    auto* label = new QLabel("(", parent);
    // The label starts 60 twips early and is 150 wide, so its right edge lies at left + 90, just
    // where sizeLine puts the equivalent box.
    label->setGeometry(InTwips(left - kReach, top + 30, 90 + kReach, 240));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QPushButton* NewButton(QWidget* parent, const char* caption, const char* name, int left, int top,
                       int width) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default and would take over Enter when focused. Turning
    // this off leaves the default button to MakeDefault.
    button->setAutoDefault(false);
    button->setGeometry(InTwips(left, top, width, kRowHeight + 15));
    return button;
}

QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items, int left, int top,
                   int width) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setGeometry(InTwips(left, top, width, kRowHeight + 15));
    return list;
}

QLineEdit* NewBox(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(InTwips(left, top, width, kRowHeight));
    return box;
}

// Selects an entry without its change signal.
void SelectQuietly(QComboBox* list, int index) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index);
}

// The list text of a font size: "  4 pt" ... "  9 pt", "10 pt" ...
QString FontSizeText(double points) {
    // The fraction is cut off, so 8.25 gives "  8 pt". The two leading spaces must match the
    // entries of cboFontSize, since ShowFontSize looks the text up there.
    const int whole = static_cast<int>(points);
    return QString(whole < 10 ? "  %1 pt" : "%1 pt").arg(whole);
}

// The number a size text starts with ("  4 pt" gives 4), 0 when it starts with none.
double LeadingNumber(const QString& text) {
    const std::string bytes = Trim(FromQString(text));
    std::size_t end = 0;
    // Only digits and points at the start are taken, so "10.5 pt" gives 10.5, while "-4" or "pt"
    // stops at the first character and gives 0, which ApplyTypedSize ignores.
    while (end < bytes.size() &&
           (std::isdigit(static_cast<unsigned char>(bytes[end])) != 0 || bytes[end] == '.'))
        ++end;
    return end == 0 ? 0 : std::atof(bytes.substr(0, end).c_str());
}

// The field of a page-size box, 0 to 5.
std::int16_t& SizeField(PrinterSetup& setup, int index) {
    // The order is that of the PPValue boxes, and the result is a reference, so reading and
    // storing a size share this one mapping. An index outside 0 to 4 falls to the outside margin,
    // so callers must keep to 0 to 5.
    switch (index) {
        case 0:
            return setup.FormWidth;
        case 1:
            return setup.FormLength;
        case 2:
            return setup.TopMargin;
        case 3:
            return setup.BottomMargin;
        case 4:
            return setup.InsideMargin;
        default:
            return setup.OutsideMargin;
    }
}

// The equivalent of a size: characters across a width or margin at the side, lines down a
// length or margin at the top or bottom.
std::int16_t Equivalent(int index, std::int16_t value) {
    // Indexes 0, 4 and 5 give characters and 1, 2 and 3 give lines, in step with the closing texts
    // "Chars)" and "Lines)" set in BuildPageParameters.
    return index == 0 || index >= 4 ? HundredthsToChars(value) : HundredthsToLines(value);
}

}  // namespace

// Between Unload and the deferred delete the object still exists but counts as not loaded. Null is
// returned then, so that the next show makes a new window instead of reviving the old one.
frmJQVWPrinter* frmJQVWPrinter::Loaded() {
    frmJQVWPrinter* window = Instance().data();
    return window != nullptr && window->UtilityWindow::Loaded() ? window : nullptr;
}

frmJQVWPrinter& frmJQVWPrinter::ShowWindow() {
    if (Loaded() == nullptr) {
        Instance() = new frmJQVWPrinter;
        // Loading is a second step after construction, when Instance already holds the window and
        // all its controls exist.
        Instance()->Form_Load();
    }
    frmJQVWPrinter& window = *Instance();
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

void frmJQVWPrinter::ShowModal(bool withoutReport) {
    if (Loaded() == nullptr) {
        Instance() = new frmJQVWPrinter;
        Instance()->Form_Load();
    }
    // A QPointer, because Return or Cancel can unload the window while exec runs, and it may be
    // deleted by the time exec comes back.
    QPointer<frmJQVWPrinter> window = Instance();
    if (withoutReport) window->cmdPRINT->setEnabled(false);
    // A window already shown modeless is hidden first, since Qt applies a change of modality only
    // when the window is shown again.
    if (window->isVisible()) window->hide();
    window->exec();
    // A window closed by exec's end without an unload (it cannot be) is unloaded here.
    if (window != nullptr && window->UtilityWindow::Loaded() && !window->isVisible())
        window->Unload();
}

void frmJQVWPrinter::UnloadWindow() {
    if (frmJQVWPrinter* window = Loaded()) window->Unload();
}

frmJQVWPrinter::frmJQVWPrinter()
    : UtilityWindow(kSection, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmJQVWPrinter");
    setWindowTitle("JQVWPRNT - Printer/Page Setup Parameters");
    // Unload deletes the window with deleteLater, so Qt must not delete it on close as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildSetupControls();
    BuildPageParameters();
    BuildSymbolFrame();
    // The character table is placed directly below the font list, so the setup controls must have
    // been built by now.
    const QRect font = cboFONT->geometry();
    Grid1 = NewCharacterTable(this, font.left(), font.bottom() + 1);
}

void frmJQVWPrinter::BuildSetupControls() {
    NewLabel(this, "Printer Queue:", 120, 120, 1320);
    PrinterName = NewBox(this, "PrinterName", 1440, 120, 5100);
    PrinterName->setReadOnly(true);
    PrinterName->setFocusPolicy(Qt::NoFocus);

    NewLabel(this, "Printer Setup:", 120, 480, 1320);
    // Starts empty: FillSetupList adds the setups and attaches each one's slot number to its
    // entry.
    PRTSetup = NewList(this, "PRTSetup", {}, 1440, 480, 1800);
    chkDefault = new QCheckBox("Default Setup", this);
    chkDefault->setObjectName("chkDefault");
    chkDefault->setGeometry(InTwips(3360, 480, 1560, kRowHeight));
    cmdADD = NewButton(this, "Add", "cmdADD", 5100, 480, 690);
    cmdDEL = NewButton(this, "Del", "cmdDEL", 5850, 480, 690);

    PRTDesc = NewBox(this, "PRTDesc", 1440, 840, 3600);
    // The limit equals the width to which PRTDesc_LostFocus fits the text, so nothing that can be
    // typed is cut off when stored.
    PRTDesc->setMaxLength(static_cast<int>(kDescriptionWidth));
    NewLabel(this, "Description:", 120, 840, 1320);
    NewLabel(this, "Dest:", 5100, 840, 480);
    cboPRTDest = NewList(this, "cboPRTDest", {"Screen", "Printer", "File"}, 5580, 840, 960);

    NewLabel(this, "Font:", 120, 1200, 1320);
    cboFONT = NewList(this, "cboFONT", {}, 1440, 1200, 1740);
    // The entries must run from 4 points upwards without a gap, because cboFontSize_Click computes
    // the size as the entry number plus 4.
    cboFontSize = NewList(
        this, "cboFontSize",
        {"  4 pt", "  5 pt", "  6 pt", "  7 pt", "  8 pt", "  9 pt", "10 pt", "11 pt", "12 pt"},
        3240, 1200, 900);
    cboFontSize->setEditable(true);
    cboFontSize->setInsertPolicy(QComboBox::NoInsert);
    // The entry number is stored as the setup's FontStyle, whose bit 1 is bold and bit 2 italic,
    // so the order of these four texts must stay: entry 3 is both.
    cboFontStyle = NewList(this, "cboFontStyle", {"Normal", "Bold", "Italics", "Bold Italics"},
                           4200, 1200, 1260);
    cboORIENT =
        NewList(this, "cboORIENT", {"Portrait", "Landscape", "Unsupported"}, 5520, 1200, 1080);

    NewLabel(this, "Line Symbols:", 120, 1560, 1320);
    cboLineSymbols =
        NewList(this, "cboLineSymbols",
                {"Typewriter Symbols", "Graphic Symbols", "Graphic Symbols #2", "Custom"}, 1440,
                1560, 2100);
    cmdCHGSYMB = NewButton(this, "Show", "cmdCHGSYMB", 3600, 1560, 780);
    cmdSYMBOLS = NewButton(this, "@", "cmdSYMBOLS", 4440, 1560, 420);

    cmdRETURN = NewButton(this, "Return", "cmdRETURN", kButtonLeft, 120, kButtonWidth);
    cmdCANCEL = NewButton(this, "Cancel", "cmdCANCEL", kButtonLeft, 480, kButtonWidth);
    cmdSAVE = NewButton(this, "Save", "cmdSAVE", kButtonLeft, 840, kButtonWidth);
    cmdLOAD = NewButton(this, "Load", "cmdLOAD", kButtonLeft, 1200, kButtonWidth);
    cmdPRINT = NewButton(this, "Report", "cmdPRINT", kButtonLeft, 1560, kButtonWidth);
    cmdRETURN->setDefault(true);

    // QComboBox::activated comes only from a choice of the user. Code that sets a list itself must
    // therefore call the handler when it wants its effect.
    connect(PRTSetup, &QComboBox::activated, this, [this] { PRTSetup_Click(); });
    connect(cmdADD, &QPushButton::clicked, this, [this] { cmdADD_Click(); });
    connect(cmdDEL, &QPushButton::clicked, this, [this] { cmdDEL_Click(); });
    connect(cmdSAVE, &QPushButton::clicked, this, [this] { cmdSAVE_Click(); });
    connect(cmdLOAD, &QPushButton::clicked, this, [this] { cmdLOAD_Click(); });
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { cmdCANCEL_Click(); });
    connect(cmdRETURN, &QPushButton::clicked, this, [this] { cmdRETURN_Click(); });
    connect(cmdPRINT, &QPushButton::clicked, this, [this] { cmdPRINT_Click(); });
    connect(cboPRTDest, &QComboBox::activated, this, [this] { cboPRTDest_Click(); });
    connect(cboFONT, &QComboBox::activated, this, [this] { cboFONT_Click(); });
    connect(cboFontSize, &QComboBox::activated, this, [this] { cboFontSize_Click(); });
    // Unlike activated, editTextChanged also fires when code sets the text, which is why
    // ShowFontSize and cboFontSize_Click block the signals of this list.
    connect(cboFontSize, &QComboBox::editTextChanged, this, [this] { cboFontSize_Change(); });
    connect(cboFontStyle, &QComboBox::activated, this, [this] { cboFontStyle_Click(); });
    connect(cboORIENT, &QComboBox::activated, this, [this] { cboORIENT_Click(); });
    connect(cboLineSymbols, &QComboBox::activated, this, [this] { cboLineSymbols_Click(); });
    connect(cmdCHGSYMB, &QPushButton::clicked, this, [this] { cmdCHGSYMB_Click(); });
    connect(cmdSYMBOLS, &QPushButton::clicked, this, [this] { cmdSYMBOLS_Click(); });
    PRTDesc->installEventFilter(this);
}

void frmJQVWPrinter::BuildPageParameters() {
    framePageParm = new QFrame(this);
    framePageParm->setObjectName("framePageParm");
    framePageParm->setFrameShape(QFrame::StyledPanel);
    framePageParm->setGeometry(InTwips(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));
    QFrame* f = framePageParm;
    NewLabel(f, "Page Parameters", 120, 30, 2000);
    // Created without a place: sizeLine moves it to the unit position of the form width, the one
    // size that has the list instead of a label.
    cboUNIT = NewList(f, "cboUNIT", {"in", "cm", "mm"}, 0, 0, kUnitWidth[0]);
    connect(cboUNIT, &QComboBox::activated, this, [this] { cboUNIT_Click(); });

    // A line of the frame: its caption, then two sizes. The form width's unit is the unit list.
    int unitLabel = 0;
    // Lays a line out from left to right, with x running along. For the first size the box stands
    // at 960 + 780 = 1740, the unit at 2310, the bracket at 2910, the equivalent at 3000 and the
    // closing text at 3450. That text ends at 4110, where the label of the second size begins.
    const auto sizeLine = [&](int top, const char* caption, std::array<const char*, 2> labels,
                              std::array<int, 2> indexes, std::array<const char*, 2> tails) {
        NewLabel(f, caption, 120, top, kSizeLabelLeft[0] - 120);
        for (int k = 0; k < 2; ++k) {
            const int index = indexes[k];
            int x = kSizeLabelLeft[k];
            QLabel* label = NewLabel(f, labels[k], x, top, kSizeLabelWidth);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            x += kSizeLabelWidth;
            PPValue[index] = NewBox(f, IndexedName("PPValue", index), x, top, kSizeBoxWidth);
            PPValue[index]->setMaxLength(4);
            x += kSizeBoxWidth + 30;
            if (index == 0) {
                cboUNIT->setGeometry(InTwips(x, top, kUnitWidth[k] - 60, kRowHeight + 15));
            } else {
                // The labels are numbered apart from the sizes: size 0 has none, so sizes 1 to 5
                // use labels 0 to 4.
                lblUnit[unitLabel] = NewLabel(f, "in", x, top, kUnitWidth[k]);
                lblUnit[unitLabel]->setObjectName(IndexedName("lblUnit", unitLabel));
                ++unitLabel;
            }
            x += kUnitWidth[k];
            OpeningBracket(f, x, top);
            x += 90;
            // Boxes 0 to 5 hold the sizes and boxes 6 to 11 their equivalents. The fixed distance
            // of 6 is relied on by ShowEquivalents and StoreEditedSize.
            const int equivalent = index + 6;
            PPValue[equivalent] =
                NewBox(f, IndexedName("PPValue", equivalent), x, top, kEquivalentWidth);
            PPValue[equivalent]->setReadOnly(true);
            PPValue[equivalent]->setFocusPolicy(Qt::NoFocus);
            x += kEquivalentWidth + 30;
            NewLabel(f, tails[k], x, top, kTailWidth);
        }
    };
    sizeLine(420, "Form Size:", {"Width=", "Length="}, {0, 1}, {"Chars)", "Lines)"});
    sizeLine(800, "Margins:", {"Top=", "Bottom="}, {2, 3}, {"Lines)", "Lines)"});
    sizeLine(1180, "", {"Inside=", "Outside="}, {4, 5}, {"Chars)", "Chars)"});

    NewLabel(f, "Options:", 120, 1600, 780);
    const char* options[] = {"Single Side", "Form Feed", "Page Wait"};
    // Counted from 1, because option i stands for bit 1 << (i - 1) of SetupOptions: 1, 2 and 4.
    for (int i = 1; i <= 3; ++i) {
        chkOpt[i] = new QCheckBox(options[i - 1], f);
        chkOpt[i]->setObjectName(IndexedName("chkOpt", i));
        chkOpt[i]->setGeometry(InTwips(960 + (i - 1) * 1500, 1600, 1440, kRowHeight));
        connect(chkOpt[i], &QCheckBox::clicked, this, [this, i] { chkOpt_Click(i); });
    }
    cmdRESHOW = NewButton(f, "Reshow", "cmdRESHOW", 6480, 1600, kButtonWidth);
    connect(cmdRESHOW, &QPushButton::clicked, this, [this] { cmdRESHOW_Click(); });
    for (int i = 0; i < 6; ++i) {
        PPValue[i]->installEventFilter(this);
        // textEdited fires for typing but not for setText, so showing a setup does not make Reshow
        // the default button.
        connect(PPValue[i], &QLineEdit::textEdited, this, [this] { MakeDefault(cmdRESHOW); });
    }
}

void frmJQVWPrinter::Form_Load() {
    SetFormOpen(forms::Printer);
    // From here on, switches of the setup made by other windows reach this one: the first callback
    // runs before the switch, the second after it. Unloading removes both.
    WatchPrinterSetupSwitches({[this] { BeforeOtherSwitch(); }, [this] { AfterOtherSwitch(); }});
    PlaceWindow(kBelowMainWindow, kWidth, kHeight);
    // The saved unit is limited to the three entries of the list, so a setting out of range cannot
    // select a missing one.
    unit_ = std::clamp(GetSettingNumber(kSection, "UnitMeas", 0), 0, 2);
    // Report is off when the window loads while a report or utility dialog is open.
    cmdPRINT->setEnabled(!FormIsOpen(forms::RPgm) && !FormIsOpen(forms::UPgm));
    PrinterName->setText(ToQString(printDevice().DeviceName()));
    FillFontList();
    symbolBoxFont_ = LSFValue[1]->font();
    FillSetupList();
    // The quiet selection raises no click, so the handler is called by hand. It reads the unit
    // back from the list, which must therefore be set first.
    SelectQuietly(cboUNIT, unit_);
    cboUNIT_Click();
    ShowCurrentSetup();
}

// The setups.

void frmJQVWPrinter::StoreEdits() {
    // Never into a setup the window does not show.
    if (!ShowsCurrentSetup()) return;
    // The Default box is passed along because it has no click handler: its state reaches the
    // setups only through this call and cmdADD_Click.
    StoreEditedSetup(chkDefault->isChecked());
    PrinterName->setText(ToQString(printDevice().DeviceName()));
}

// The controls match the current setup only if a slot was shown, that slot is still the current
// one, it still exists, and its name equals that of the working setup. The name check catches a
// slot that now holds another setup, as can happen once the setups are reordered.
bool frmJQVWPrinter::ShowsCurrentSetup() const {
    const SharedState& s = state();
    const std::vector<PrinterSetup>& setups = Reports().PrinterSetups;
    return shownSlot_ > 0 && s.ProgramContext.CurrentPrinterIndex == shownSlot_ &&
           static_cast<std::size_t>(shownSlot_) < setups.size() &&
           setups[shownSlot_].SetupName == Current().SetupName;
}

void frmJQVWPrinter::BeforeOtherSwitch() {
    // For its own switches the window has stored its edits where they are wanted, and when it
    // shows another setup its controls must not be written into this one.
    if (ownSwitch_ || !ShowsCurrentSetup()) return;
    // What is being typed counts as typed.
    if (PRTDesc->hasFocus()) PRTDesc_LostFocus();
    // A size box that keeps the focus has had no PPValue_LostFocus yet, so its text is stored
    // here. The field is -1 when no size box is being edited.
    if (editedPageField_ >= 0) StoreEditedSize();
    StoreEdits();
}

void frmJQVWPrinter::AfterOtherSwitch() {
    if (ownSwitch_) return;
    stale_ = true;
    // Shown once the other window's handler is done.
    QTimer::singleShot(0, this, [this] { RefreshIfStale(); });
}

// True means that the controls were just redrawn for another setup. Callers then give up the
// click, which was meant for the setup shown before. While report output is open nothing is
// redrawn and stale_ stays set, so a later activation or click tries again.
bool frmJQVWPrinter::RefreshIfStale() {
    if (!stale_ || !UtilityWindow::Loaded() || ReportOutputOpen()) return false;
    const OwnSwitch own(ownSwitch_);
    FillSetupList();
    ShowCurrentSetup();
    return true;
}

void frmJQVWPrinter::FillSetupList() {
    const SharedState& s = state();
    const QSignalBlocker quiet(PRTSetup);
    PRTSetup->clear();
    for (const std::int16_t slot : PrinterSetupSlotsByName())
        PRTSetup->addItem(ToQString(Fit(Reports().PrinterSetups[slot].SetupName, 15)), slot);
    // The entry is found by slot number rather than by text. A current slot that is not listed
    // gives -1, which leaves the list without a selection.
    PRTSetup->setCurrentIndex(PRTSetup->findData(s.ProgramContext.CurrentPrinterIndex));
}

void frmJQVWPrinter::FillFontList() {
    PrintDevice& device = printDevice();
    // Each name keeps its device number through the sorting, because cboFONT_Click needs that
    // number to ask the device for the font.
    std::vector<std::pair<std::string, int>> fonts;
    for (int i = 0; i < device.FontCount(); ++i)
        fonts.emplace_back(device.FontName(i), i);
    std::stable_sort(fonts.begin(), fonts.end());
    const QSignalBlocker quiet(cboFONT);
    cboFONT->clear();
    int current = -1;
    int first = -1;
    for (const auto& [name, number] : fonts) {
        cboFONT->addItem(ToQString(name), number);
        // Device font 0 is the fallback when the device's current font is not in the list. A
        // device without fonts leaves both numbers at -1 and nothing selected.
        if (number == 0) first = cboFONT->count() - 1;
        if (current < 0 && name == device.Font()) current = cboFONT->count() - 1;
    }
    cboFONT->setCurrentIndex(current >= 0 ? current : first);
}

void frmJQVWPrinter::PRTSetup_Click() {
    if (RefreshIfStale()) return;
    const std::string chosen = Trim(FromQString(PRTSetup->currentText()));
    // Choosing the setup that is already current does nothing, so its edits are neither stored nor
    // reloaded.
    if (chosen == Trim(Current().SetupName)) return;
    // Must come before the switch: afterwards Current() is the newly chosen setup, and the old
    // values would have no setup to go to.
    StoreEdits();
    const OwnSwitch own(ownSwitch_);
    SelectPrinterSetup(Fit(FromQString(PRTSetup->currentText()), 15));
    // -1 is the status taken as success, here and in cmdLOAD_Click. On any other status the
    // controls keep their values and only the description is emptied.
    if (state().LastStatus == -1) {
        ShowCurrentSetup();
    } else {
        PRTDesc->clear();
    }
}

void frmJQVWPrinter::ShowCurrentSetup() {
    SharedState& s = state();
    PrinterSetup& setup = Current();
    // Recording the slot and clearing stale_ marks the controls as belonging to this setup, which
    // ShowsCurrentSetup requires before StoreEdits writes anything.
    shownSlot_ = s.ProgramContext.CurrentPrinterIndex;
    stale_ = false;
    PrintDevice& device = printDevice();
    // Orientation, as the form's shape shows it, then as the device took it. Showing a setup
    // leaves it as it is: only a choice in the list changes its bits or its form.
    if (device.SetOrientation(ShownOrientation(setup))) {
        SelectQuietly(cboORIENT, device.Orientation() == PageOrientation::Landscape ? 1 : 0);
    } else {
        SelectUnsupported();
    }
    // Font, size and style.
    const std::int16_t slot = s.ProgramContext.CurrentPrinterIndex;
    // The font names are kept apart from the setups under the same slot numbers. The bounds are
    // checked because a slot may have no name there.
    if (slot > 0 && static_cast<std::size_t>(slot) < Reports().PrinterFontNames.size())
        device.SetFont(Reports().PrinterFontNames[slot]);
    if (FromQString(cboFONT->currentText()) != device.Font()) {
        const int entry = cboFONT->findText(ToQString(device.Font()));
        if (entry >= 0) {
            SelectQuietly(cboFONT, entry);
            // The quiet selection does not run the handler, so it is called to give the device the
            // font, size and style that go with the new entry.
            cboFONT_Click();
        }
    }
    ShowFontSize(setup.FontSize);
    SelectQuietly(cboFontStyle, std::clamp<int>(setup.FontStyle, 0, 3));
    ApplyDeviceStyle();
    PRTDesc->setText(ToQString(RTrim(setup.Description)));
    const std::string destination = RTrim(setup.Destination);
    // Any destination other than "SCRN:" and "FILE" shows as Printer. Showing it does not rewrite
    // it; only a choice in the list stores "LPT1:".
    SelectQuietly(cboPRTDest, destination == "SCRN:" ? 0 : destination == "FILE" ? 2 : 1);
    ShowSymbolSetEntry();
    chkDefault->setChecked(slot == Reports().LoadedPdfHeader.DefaultSetup);
    if (SymbolFrameShown()) {
        ShowSymbolPage();
    } else {
        ShowPageParameters();
    }
}

// Serves two cases: with the page parameters already in view it only refreshes sizes and options,
// and with the symbol frame in view it also swaps the frames and gives Esc and Enter back to
// Cancel and Return.
void frmJQVWPrinter::ShowPageParameters() {
    const PrinterSetup& setup = Current();
    ShowSizes();
    for (int i = 1; i <= 3; ++i)
        chkOpt[i]->setChecked((setup.SetupOptions & (1 << (i - 1))) != 0);
    if (!SymbolFrameShown()) return;
    frameSYMBOLS->hide();
    framePageParm->show();
    cmdCHGSYMB->setText("Show");
    cancelRole_ = true;
    MakeDefault(cmdRETURN);
    cmdRETURN->setFocus(Qt::OtherFocusReason);
}

void frmJQVWPrinter::ShowSizes() {
    PrinterSetup& setup = Current();
    const auto unit = static_cast<SizeUnit>(unit_);
    // The setup keeps its sizes in hundredths whatever the unit, and only the shown text is
    // converted. Boxes 6 to 11 do not depend on the unit.
    for (int i = 0; i < 6; ++i)
        PPValue[i]->setText(
            ToQString(FormatSizeNumber(HundredthsToUnit(SizeField(setup, i), unit))));
    ShowEquivalents();
}

void frmJQVWPrinter::ShowEquivalents() {
    PrinterSetup& setup = Current();
    for (int i = 0; i < 6; ++i)
        PPValue[i + 6]->setText(QString::number(Equivalent(i, SizeField(setup, i))));
}

// The size box shows a size, and the typed-size handling runs for it.
void frmJQVWPrinter::ShowFontSize(double points) {
    // Blocked so that setting the entry and then the text does not run the change handler for
    // each. ApplyTypedSize is called once at the end instead.
    const QSignalBlocker quiet(cboFontSize);
    const QString text = FontSizeText(points);
    cboFontSize->setCurrentIndex(cboFontSize->findText(text));
    cboFontSize->setEditText(text);
    ApplyTypedSize();
}

void frmJQVWPrinter::ApplyTypedSize() {
    const double points = LeadingNumber(cboFontSize->currentText());
    // While a size is being typed the text may be empty or hold no number yet. The device then
    // keeps its last size.
    if (points <= 0) return;
    printDevice().SetFontSize(points);
    ShowEquivalents();
}

void frmJQVWPrinter::ApplyDeviceStyle() {
    PrintDevice& device = printDevice();
    // Style 1 sets bold, 2 italic and 3 both, while 0 clears both on the device.
    device.SetBold((Current().FontStyle & 1) != 0);
    device.SetItalic((Current().FontStyle & 2) != 0);
}

// The setup's fields.

void frmJQVWPrinter::cboPRTDest_Click() {
    // Must keep the order of the entries Screen, Printer and File.
    const char* destinations[] = {"SCRN:", "LPT1:", "FILE"};
    const int entry = std::clamp(cboPRTDest->currentIndex(), 0, 2);
    Current().Destination = Fit(destinations[entry], kDestinationWidth);
}

// Passes the font to the device and then reads back the size it took, since a font need not offer
// the size asked for. This handler writes nothing into the setup itself.
void frmJQVWPrinter::cboFONT_Click() {
    if (cboFONT->currentIndex() < 0) return;
    PrintDevice& device = printDevice();
    device.SetFont(device.FontName(cboFONT->currentData().toInt()));
    device.SetFontSize(Current().FontSize);
    ApplyDeviceStyle();
    ShowFontSize(device.FontSize());
    ShowCharacterTableFont();
}

void frmJQVWPrinter::cboFontSize_Click() {
    if (cboFontSize->currentIndex() >= 0)
        Current().FontSize = static_cast<std::int16_t>(cboFontSize->currentIndex() + 4);
    ApplyTypedSize();
    const double taken = printDevice().FontSize();
    // When the device settled on another size than the one chosen, the box shows the device's,
    // while the setup keeps the choice. The blocked signal keeps this correction from being
    // applied as a new typed size.
    if (taken > 0 && LeadingNumber(cboFontSize->currentText()) != taken) {
        const QSignalBlocker quiet(cboFontSize);
        cboFontSize->setEditText(FontSizeText(taken));
    }
}

void frmJQVWPrinter::cboFontSize_Change() {
    ApplyTypedSize();
}

void frmJQVWPrinter::cboFontStyle_Click() {
    Current().FontStyle = static_cast<std::int16_t>(std::clamp(cboFontStyle->currentIndex(), 0, 3));
    ApplyDeviceStyle();
}

void frmJQVWPrinter::SelectUnsupported() {
    SelectQuietly(cboORIENT, 2);
}

void frmJQVWPrinter::SetOrientationBitsFromDevice() {
    PrinterSetup& setup = Current();
    // Both bits are cleared before one is set, so that a setup never asks for both orientations at
    // once.
    setup.SetupOptions =
        static_cast<std::int16_t>(setup.SetupOptions & ~(kSetupPortrait | kSetupLandscape));
    setup.SetupOptions = static_cast<std::int16_t>(
        setup.SetupOptions |
        (printDevice().Orientation() == PageOrientation::Landscape ? kSetupLandscape
                                                                   : kSetupPortrait));
}

void frmJQVWPrinter::cboORIENT_Click() {
    PrintDevice& device = printDevice();
    // An open document is ended before the orientation is changed.
    if (device.DocumentOpen()) device.EndDocument();
    const int entry = cboORIENT->currentIndex();
    if (entry == 0 || entry == 1) {
        if (!device.SetOrientation(entry == 1 ? PageOrientation::Landscape
                                              : PageOrientation::Portrait))
            SelectUnsupported();
    }
    // The bits follow what the device reports, not the entry chosen, so after a refusal they still
    // match the device.
    SetOrientationBitsFromDevice();
    // The form turns with the orientation chosen: Portrait is longer than wide, Landscape wider
    // than long.
    PrinterSetup& setup = Current();
    // Read again because a refusal has moved the list to entry 2, for which the form is not
    // turned. Choosing Landscape for a form of 850 by 1100 swaps it to 1100 by 850, and a square
    // form stays as it is.
    const int shown = cboORIENT->currentIndex();
    if ((shown == 0 && setup.FormLength < setup.FormWidth) ||
        (shown == 1 && setup.FormWidth < setup.FormLength))
        std::swap(setup.FormWidth, setup.FormLength);
    ShowPageParameters();
}

void frmJQVWPrinter::cboUNIT_Click() {
    unit_ = std::clamp(cboUNIT->currentIndex(), 0, 2);
    for (QLabel* label : lblUnit)
        label->setText(SizeUnitLabel(static_cast<SizeUnit>(unit_)));
    ShowSizes();
}

void frmJQVWPrinter::chkOpt_Click(int index) {
    PrinterSetup& setup = Current();
    // Box 1 is bit 1, box 2 bit 2 and box 3 bit 4. Only that bit changes, so the orientation bits
    // in the same field are kept.
    const auto bit = static_cast<std::int16_t>(1 << (index - 1));
    setup.SetupOptions = static_cast<std::int16_t>(
        chkOpt[index]->isChecked() ? setup.SetupOptions | bit : setup.SetupOptions & ~bit);
}

// The page-size boxes.

void frmJQVWPrinter::MakeDefault(QPushButton* button) {
    // At most one of the two is the default. With any other button passed neither is, and Enter
    // then switches the frames in keyPressEvent.
    cmdRESHOW->setDefault(button == cmdRESHOW);
    cmdRETURN->setDefault(button == cmdRETURN);
}

void frmJQVWPrinter::PPValue_GotFocus(int index) {
    PPValue[index]->selectAll();
    // editedPageField_ is set only while the box has the focus, whereas lastPageField_ outlives
    // it, so that Reshow still knows the box. The text on entry is kept to tell a real edit from a
    // mere visit.
    editedPageField_ = index;
    lastPageField_ = index;
    editedPageText_ = PPValue[index]->text();
}

void frmJQVWPrinter::StoreEditedSize() {
    const int index = lastPageField_;
    // An unchanged text is not converted back, so a size that was only visited cannot shift
    // through rounding in the shown unit.
    if (index < 0 || PPValue[index]->text() == editedPageText_) return;
    const std::optional<std::int16_t> value =
        SizeTextToHundredths(FromQString(PPValue[index]->text()), static_cast<SizeUnit>(unit_));
    // Text that is not a valid size leaves the field as it was. The equivalent below is then
    // written from that old value.
    if (value) SizeField(Current(), index) = *value;
    PPValue[index + 6]->setText(QString::number(Equivalent(index, SizeField(Current(), index))));
}

void frmJQVWPrinter::PPValue_LostFocus(int index) {
    lastPageField_ = index;
    StoreEditedSize();
    // Cleared after storing, so that BeforeOtherSwitch does not store this box a second time.
    editedPageField_ = -1;
    MakeDefault(cmdRETURN);
}

void frmJQVWPrinter::cmdRESHOW_Click() {
    // Enter presses Reshow while the box still has the focus, so the size has to be stored here.
    StoreEditedSize();
    // The stored text becomes the new starting text, so the focus loss caused by moving to Return
    // finds nothing changed.
    if (lastPageField_ >= 0) editedPageText_ = PPValue[lastPageField_]->text();
    MakeDefault(cmdRETURN);
    cmdRETURN->setFocus(Qt::OtherFocusReason);
}

void frmJQVWPrinter::PRTDesc_GotFocus() {
    const QString text = PRTDesc->text();
    int end = static_cast<int>(text.size());
    // Trailing blanks are left out of the selection: "ABC  " selects three characters, and a text
    // of blanks only selects none.
    while (end > 0 && text[end - 1] == ' ')
        --end;
    PRTDesc->setSelection(0, end);
}

void frmJQVWPrinter::PRTDesc_LostFocus() {
    // Goes straight into the current setup, which is why cmdCANCEL_Click and BeforeOtherSwitch can
    // call it for text still being typed.
    Current().Description = Fit(FromQString(PRTDesc->text()), kDescriptionWidth);
}

// The buttons.

void frmJQVWPrinter::cmdADD_Click() {
    if (RefreshIfStale()) return;
    {
        const OwnSwitch own(ownSwitch_);
        if (!AddPrinterSetup(chkDefault->isChecked())) return;
    }
    // The new setup counts as shown from here on, since otherwise StoreEdits would refuse it. The
    // controls are not reloaded: apart from the description, the Default box and the setup list
    // they stay as they were.
    shownSlot_ = state().ProgramContext.CurrentPrinterIndex;
    {
        const QSignalBlocker quiet(PRTDesc);
        PRTDesc->clear();
    }
    chkDefault->setChecked(false);
    FillSetupList();
    // The focus goes to the emptied description, ready for the new text.
    PRTDesc->setFocus(Qt::OtherFocusReason);
}

void frmJQVWPrinter::cmdDEL_Click() {
    if (RefreshIfStale()) return;
    // Covers the refills too, so the change of the current setup that a deletion brings is not
    // treated as another window's switch.
    const OwnSwitch own(ownSwitch_);
    if (!DeletePrinterSetup()) return;
    chkDefault->setChecked(true);
    FillSetupList();
    ShowCurrentSetup();
}

void frmJQVWPrinter::cmdSAVE_Click() {
    if (RefreshIfStale()) return;
    // The edits must be in the setup before the file is written.
    StoreEdits();
    const OwnSwitch own(ownSwitch_);
    // Remembered by name, because slot numbers do not survive the reordering: a setup in slot 3
    // may come back in slot 1.
    const std::string shown = Current().SetupName;
    WritePrinterDefinitionFile();
    FillSetupList();
    // The file is read back in name order: the setup shown has another slot now.
    if (Current().SetupName == shown) {
        shownSlot_ = state().ProgramContext.CurrentPrinterIndex;
    } else {
        ShowCurrentSetup();
    }
}

void frmJQVWPrinter::cmdLOAD_Click() {
    // There is no StoreEdits here, since loading replaces the setups by those of the file. If it
    // fails, the controls are left as they are.
    const OwnSwitch own(ownSwitch_);
    OpenPrinterDefinitionFile(DefinitionFileMode::Init);
    if (state().LastStatus != -1) return;
    FillSetupList();
    ShowCurrentSetup();
}

void frmJQVWPrinter::cmdCANCEL_Click() {
    if (RefreshIfStale()) return;
    // A description being typed counts as changed.
    if (PRTDesc->hasFocus()) PRTDesc_LostFocus();
    // Cancel works in two steps: with edits to take back it restores them and stays open, and only
    // when there were none does it close the window.
    if (CancelSetupEdits() == CancelledEdits::None) {
        Unload();
        return;
    }
    ShowCurrentSetup();
}

void frmJQVWPrinter::cmdRETURN_Click() {
    if (RefreshIfStale()) return;
    StoreEdits();
    Unload();
}

void frmJQVWPrinter::cmdPRINT_Click() {
    SharedState& s = state();
    if (RefreshIfStale()) return;
    StoreEdits();
    // Both codes are set before the program starts with its Init phase. The window is not unloaded
    // here.
    s.Programs.ReportProgramCode = "PRTC";
    s.Programs.ReportSetupCode = "PRTC";
    RunProgram("PRTC", ProgramPhase::Init);
}

void frmJQVWPrinter::Unloading() {
    // The callbacks hold this window's address, so they must be gone before it is deleted.
    WatchPrinterSetupSwitches({});
    ClearFormOpen(forms::Printer);
    // Form_Load reads this number back, so the next window opens with the same unit.
    SaveSetting(kSection, "UnitMeas", Decimal(unit_));
}

// Keys: Esc is Cancel's on the page parameters; on the symbol frame it gives a changed symbol
// box its text back, else switches frames. Enter presses the default button.

void frmJQVWPrinter::changeEvent(QEvent* event) {
    // Picks up a refresh that was put off, for example because report output was open when the
    // timer ran.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshIfStale();
    UtilityWindow::changeEvent(event);
}

void frmJQVWPrinter::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        event->accept();
        // ShowPageParameters sets cancelRole_ when it brings the page parameters back, which makes
        // Esc act as Cancel.
        if (cancelRole_) {
            cmdCANCEL_Click();
        } else if (!EscInChangedSymbolBox()) {
            SwitchFrames();
        }
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        // A default button that is hidden with its frame or disabled does not count. If neither
        // qualifies, Enter switches the frames.
        for (QPushButton* button : {cmdRESHOW, cmdRETURN}) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
        SwitchFrames();
        return;
    }
    UtilityWindow::keyPressEvent(event);
}

bool frmJQVWPrinter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == PRTDesc) {
        if (type == QEvent::FocusIn) PRTDesc_GotFocus();
        if (type == QEvent::FocusOut) PRTDesc_LostFocus();
        // Returning false lets the box handle the focus event itself as well. Among the watched
        // boxes only a key press in a symbol box can be kept from its box.
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (watched != PPValue[i]) continue;
        if (type == QEvent::FocusIn) PPValue_GotFocus(i);
        if (type == QEvent::FocusOut) PPValue_LostFocus(i);
        return false;
    }
    for (int box = 1; box <= 12; ++box) {
        // Number 6 is left out of the symbol boxes handled here.
        if (box == 6 || watched != LSFValue[box]) continue;
        if (type == QEvent::FocusIn) LSFValue_GotFocus(box);
        if (type == QEvent::FocusOut) LSFValue_LostFocus(box);
        if (type == QEvent::KeyPress) return LSFValue_KeyPress(box, static_cast<QKeyEvent*>(event));
        return false;
    }
    return UtilityWindow::eventFilter(watched, event);
}

}  // namespace jqv
