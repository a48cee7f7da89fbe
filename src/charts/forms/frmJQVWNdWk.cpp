/*
 * Shows the header of a node work file in a dialog, takes changes to the file name, persons,
 * alignment and max GL, and has the file built from them. Load opens the single window; Open fills
 * it from the saved settings and then from the file's header, which overrides them. LeaveField
 * commits an edited field when the focus leaves it or a button needs its value, and changed_
 * collects the changes for BUILD. Results pass through shared state: the file name slot, the node
 * header and LastStatus, where -1 means success. Closing runs Unloading, which saves the choices.
 */
#include "charts/forms/frmJQVWNdWk.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "charts/NodeWorkBuilder.h"
#include "charts/NodeWorkFile.h"
#include "charts/NodeWorkState.h"
#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/WindowPlacement.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmNDWK";
constexpr const char* kDialogName = "frmJQVWRPgm";
// Index of the node work file's name in the shared FileNameTable; the window and the file routines
// exchange the name through this entry.
constexpr std::size_t kNodeWorkSlot = 8;
constexpr int kWidth = 6600;
constexpr int kHeight = 4200;
constexpr int kBelowDialog = 2770;

// The values index NFValue and NFLabel. Each name field must directly follow its id field, because
// ShowId writes the name to field + 1.
enum Field {
    kFile = 0,
    kBaseId = 1,
    kBaseName = 2,
    kId2 = 3,
    kId2Name = 4,
    kHiGL = 5,
    kNodes = 6,
    kHiColumn = 7,
    kMaxGL = 8
};

constexpr const char* kNotSelected = "Base Record(s) have not been selected...";

// Holds the one open window. QPointer turns null by itself when the window is destroyed, so Loaded
// never returns a dangling pointer.
QPointer<frmJQVWNdWk>& Instance() {
    static QPointer<frmJQVWNdWk> instance;
    return instance;
}

QWidget* ReportDialogWidget() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == kDialogName && widget->isVisible()) return widget;
    return nullptr;
}

std::string FieldText(const QLineEdit* field) {
    return Trim(FromQString(field->text()));
}

// Any type other than 1 and 3, zero included, gives a descendant chart.
NodeChartType ChartOfNodeFileType(std::int16_t type) {
    switch (type) {
        case 1:
            return NodeChartType::Ancestor;
        case 3:
            return NodeChartType::FamilyPath;
        default:
            return NodeChartType::Descendant;
    }
}

// The list index an alignment state stands for.
std::int16_t AlignmentChoiceOf(std::int16_t alignmentState) {
    // States four apart mean the same choice: 2 and 6 both select the second list entry, 3 and 7
    // the last. States without a case, such as 1 and 5, give no alignment. The result is used
    // directly as the index in cboAlign.
    switch (alignmentState) {
        case 2:
        case 6:
            return kAlignFirst;
        case 4:
        case 8:
            return kAlignLast;
        case 3:
        case 7:
            return kAlignBetween;
        default:
            return kAlignNone;
    }
}

std::int32_t FamilyPersonCount() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

}  // namespace

frmJQVWNdWk::frmJQVWNdWk()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWNdWk");
    setWindowTitle("JQVWNDWK - Node Work File");
    // Closing also destroys the window, so values that must survive are saved in Unloading.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
    BuildControls();
}

// A window already open is brought to the front with its edits intact; Open runs only for a new
// one. Instance is set before Open, so Loaded already finds the window while it is being filled.
frmJQVWNdWk& frmJQVWNdWk::Load() {
    if (frmJQVWNdWk* window = Loaded()) {
        window->show();
        window->activateWindow();
        return *window;
    }
    auto* window = new frmJQVWNdWk;
    Instance() = window;
    window->Open();
    window->show();
    window->activateWindow();
    return *window;
}

frmJQVWNdWk* frmJQVWNdWk::Loaded() {
    return Instance().data();
}

void frmJQVWNdWk::UnloadWindow() {
    // Goes through close rather than delete, so that closeEvent saves the settings and enables the
    // report dialog again. Does nothing when no window is open.
    if (frmJQVWNdWk* window = Loaded()) window->close();
}

void frmJQVWNdWk::BuildControls() {
    const auto label = [this](int index, const char* text, int left, int top, int width) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setGeometry(InTwips(left, top, width, 315));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Labels passed with index -1 belong to no value field and are not kept in NFLabel.
        if (index >= 0) {
            l->setObjectName(QString("NFLabel_%1").arg(index));
            NFLabel[static_cast<std::size_t>(index)] = l;
        }
        return l;
    };
    const auto field = [this](int index, int left, int top, int width, int length) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString("NFValue_%1").arg(index));
        f->setGeometry(InTwips(left, top, width, 315));
        // The limit also holds for text set by the program: a person's name longer than the 40
        // characters of a display field is shown cut.
        f->setMaxLength(length);
        NFValue[static_cast<std::size_t>(index)] = f;
        return f;
    };
    const auto display = [&field](int index, int left, int top, int width) {
        QLineEdit* f = field(index, left, top, width, 40);
        f->setReadOnly(true);
        f->setFocusPolicy(Qt::NoFocus);
        const bool name = index == kBaseName || index == kId2Name;
        f->setAlignment(name ? Qt::AlignLeft : Qt::AlignRight);
        return f;
    };
    const auto button = [this](const char* name, const char* caption, int left, int top,
                               int width) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(name);
        // Buttons in a QDialog are auto-default unless told otherwise, and one with the focus
        // would then take Enter away from OKAY.
        b->setAutoDefault(false);
        b->setGeometry(InTwips(left, top, width, 390));
        return b;
    };
    const auto list = [this](const char* name, int left, int top, int width) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->setGeometry(InTwips(left, top, width, 330));
        return box;
    };

    label(-1, "Type:", 120, 165, 900);
    NFType = list("NFType", 1080, 150, 1800);
    NFType->addItems({"Ancestor", "Descendant", "Family Path"});
    NFType->setEnabled(false);
    label(kFile, "File:", 120, 585, 900);
    field(kFile, 1080, 570, 1800, 12);
    cmdBROWSE = button("cmdBROWSE", "Browse", 3000, 540, 1080);
    label(kBaseId, "Base ID:", 120, 1005, 900);
    field(kBaseId, 1080, 990, 780, 5)->setAlignment(Qt::AlignRight);
    cmdLIST[0] = button("cmdLIST_0", "<", 1920, 960, 360);
    display(kBaseName, 2400, 990, 4080);
    label(kId2, "ID2:", 120, 1425, 900);
    field(kId2, 1080, 1410, 780, 5)->setAlignment(Qt::AlignRight);
    cmdLIST[1] = button("cmdLIST_1", "<", 1920, 1380, 360);
    display(kId2Name, 2400, 1410, 4080);

    auto* statistics = new QLabel("Statistics:", this);
    statistics->setGeometry(InTwips(120, 1920, 1500, 315));
    statistics->setStyleSheet("font-weight: bold;");
    label(kHiGL, "HiGL:", 120, 2325, 900);
    display(kHiGL, 1080, 2310, 600);
    label(kNodes, "Number Nodes:", 1800, 2325, 1500);
    display(kNodes, 3360, 2310, 900);
    label(kHiColumn, "Hi Column:", 4320, 2325, 1140);
    display(kHiColumn, 5520, 2310, 840);

    label(-1, "Align:", 120, 2865, 900);
    cboAlign = list("cboAlign", 1080, 2850, 1680);
    label(kMaxGL, "Max GL:", 2820, 2865, 900);
    QLineEdit* maxGL = field(kMaxGL, 3780, 2850, 480, 2);
    maxGL->setAlignment(Qt::AlignRight);
    // Digits only: a negative max GL would put node records over the header.
    maxGL->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), maxGL));
    lblSibling = label(-1, "Show Siblings:", 4320, 2865, 1380);
    cboSIBLING = list("cboSIBLING", 5760, 2850, 600);
    cboSIBLING->addItems({"Y", "N"});

    cmdOKAY = button("cmdOKAY", "OKAY", 480, 3540, 1500);
    cmdCANCEL = button("cmdCANCEL", "Cancel", 2460, 3540, 1500);
    cmdCREATE = button("cmdCREATE", "Create File", 4440, 3540, 1560);
    cmdOKAY->setDefault(true);

    // Only the four fields that can be typed in are watched; the display fields never take the
    // focus.
    for (const int i : {kFile, kBaseId, kId2, kMaxGL})
        NFValue[static_cast<std::size_t>(i)]->installEventFilter(this);
    // The activated signal comes only from a choice by the user, so setting the index in
    // ShowChoices does not run these handlers.
    connect(cboAlign, &QComboBox::activated, this,
            [this](int index) { alignment_ = static_cast<std::int16_t>(index); });
    connect(cboSIBLING, &QComboBox::activated, this,
            [this](int index) { siblings_ = static_cast<std::int16_t>(index); });
    connect(cmdOKAY, &QPushButton::clicked, this, [this] { cmdOKAY_Click(); });
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { cmdCANCEL_Click(); });
    connect(cmdCREATE, &QPushButton::clicked, this, [this] { cmdCREATE_Click(); });
    connect(cmdBROWSE, &QPushButton::clicked, this, [this] { cmdBROWSE_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdLIST[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdLIST_Click(i); });
}

// The report dialog is disabled while this window is open, and Unloading enables it again. The
// chart type must be known before the alignment list is filled, since its entries name parents for
// an ancestor chart and children for the others.
void frmJQVWNdWk::Open() {
    SharedState& s = state();
    EnableWindow(kDialogName, false);
    SetFormOpen(forms::NdWk);
    Place();
    const std::int16_t type = s.Programs.NodeFileType;
    chart_ = ChartOfNodeFileType(type);
    const bool ancestor = chart_ == NodeChartType::Ancestor;
    cboAlign->addItems({"None", ancestor ? "Father" : "First Child",
                        ancestor ? "Mother" : "Last Child", "Between"});
    // The list's order must follow the chart type values, which start at 1: the entry shown is the
    // value less one.
    NFType->setCurrentIndex(static_cast<int>(chart_) - 1);
    NFValue[kFile]->setText(ToQString(RTrim(s.Setups.FileNameTable[kNodeWorkSlot])));
    // Saved settings are clamped because they become list indexes: a stored 9 for Align is taken
    // as 3, the last of the four entries.
    alignment_ = static_cast<std::int16_t>(
        std::clamp(GetSettingNumber(kSection, "Align", kAlignNone), 0, 3));
    maxGL_ = static_cast<std::int16_t>(
        std::clamp(GetSettingNumber(kSection, "MaxGL", kDefaultMaxGL), 0, 99));
    siblings_ =
        static_cast<std::int16_t>(std::clamp(GetSettingNumber(kSection, "Siblings", 0), 0, 1));
    ShowChoices();
    // Comes after the saved choices are shown, so that a readable header of a suitable file
    // replaces them.
    LoadHeader();
    // A second person and the sibling choice apply to a family path alone.
    if (chart_ != NodeChartType::FamilyPath) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{NFLabel[kId2], NFValue[kId2], NFValue[kId2Name],
                                             cmdLIST[1], lblSibling, cboSIBLING})
            control->setEnabled(false);
    }
}

void frmJQVWNdWk::Place() {
    const QWidget* dialog = ReportDialogWidget();
    const TwipsRect over = dialog != nullptr ? TwipsGeometry(*dialog) : TwipsGeometry(*this);
    PlaceWindow(*this, kSection, BelowMainWindowPlace(over, kBelowDialog, kWidth, kHeight), false);
}

void frmJQVWNdWk::ShowChoices() {
    cboAlign->setCurrentIndex(alignment_);
    NFValue[kMaxGL]->setText(QString::number(maxGL_));
    cboSIBLING->setCurrentIndex(siblings_);
}

// Reads the header of the file named in the field and takes over its ids, alignment and max GL if
// it suits the chart. Otherwise the present choices stay as they are.
void frmJQVWNdWk::LoadHeader() {
    SharedState& s = state();
    std::string& slot = s.Setups.FileNameTable[kNodeWorkSlot];
    // On the first call nothing is remembered yet, and the name comes from the shared table
    // instead of the field.
    if (rememberedFile_.empty()) {
        rememberedFile_ = RTrim(slot);
        NFValue[kFile]->setText(ToQString(rememberedFile_));
    }
    slot = Fit(FieldText(NFValue[kFile]), kFileNameWidth);
    OpenNodeWorkFile(Quietly(NodeWorkFileMode::Read));
    if (s.LastStatus == -1) {
        rememberedFile_ = RTrim(slot);
        const NodeFileHeader& header = NodeWork().NodeHeader;
        if (header.AlignmentState() != 0 && NodeFileSuitsChart(header.Flags, chart_)) {
            const bool path = chart_ == NodeChartType::FamilyPath;
            baseId_ = path ? header.Id1 : header.BaseId;
            if (path) id2_ = header.Id2;
            // The reference above points into shared state. The copy is put back after the family
            // file has been read for the names, so that the lines below still see the values of
            // this node file.
            const NodeFileHeader shown = header;
            ShowIdsFromHeader();
            NodeWork().NodeHeader = shown;
            alignment_ = AlignmentChoiceOf(header.AlignmentState());
            maxGL_ = std::clamp<std::int16_t>(header.MaxGL, 0, 99);
            ShowChoices();
            ShowStats();
        }
    } else {
        // The file could not be read, so the table gets the remembered name back. LeaveField
        // remembers a typed name before loading, which keeps the name of a file still to be
        // created.
        slot = Fit(rememberedFile_, kFileNameWidth);
    }
    CloseFamilyFile();
    changed_ = 0;
}

void frmJQVWNdWk::ShowIdsFromHeader() {
    // Works on a copy, so the ids stay fixed while person records are read.
    const NodeFileHeader header = NodeWork().NodeHeader;
    if (header.Id1 != 0 || header.BaseId != 0 || header.Id2 != 0)
        OpenFamilyFile(FamilyFileMode::Read);
    for (const int f : {kBaseId, kBaseName, kId2, kId2Name})
        NFValue[static_cast<std::size_t>(f)]->clear();
    // The base fields show ID1 first and then the base id, which for a family path is the
    // common ancestor.
    if (header.Id1 != 0) ShowId(kBaseId, header.Id1);
    if (header.BaseId != 0) ShowId(kBaseId, header.BaseId);
    if (header.Id2 != 0) ShowId(kId2, header.Id2);
}

// The number is shown in any case. The name stays empty when the id lies outside 1 to the person
// count, the family file is not open or the record cannot be read.
void frmJQVWNdWk::ShowId(int field, std::int16_t id) {
    NFValue[static_cast<std::size_t>(field)]->setText(QString::number(id));
    QLineEdit* name = NFValue[static_cast<std::size_t>(field + 1)];
    name->clear();
    if (id >= 1 && id <= FamilyPersonCount() && state().FamilyFileOpen != 0 &&
        ReadPersonRecord(static_cast<RecordNumber>(id)))
        name->setText(ToQString(FormatPersonName(kNameGivenFirst)));
}

void frmJQVWNdWk::ShowStats() {
    const NodeFileHeader& header = NodeWork().NodeHeader;
    NFValue[kHiGL]->setText(QString::number(header.HiGL));
    NFValue[kNodes]->setText(QString::number(header.NodeCount));
    // Turns half columns into whole ones, rounding up: 7 and 8 half columns both give 4.
    NFValue[kHiColumn]->setText(QString::number((header.HiHalfColumn + 1) / 2));
}

void frmJQVWNdWk::ClearStats() {
    for (const int f : {kHiGL, kNodes, kHiColumn})
        NFValue[static_cast<std::size_t>(f)]->clear();
}

int frmJQVWNdWk::FieldIndex(const QObject* watched) const {
    for (const int i : {kFile, kBaseId, kId2, kMaxGL}) {
        if (watched == NFValue[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

bool frmJQVWNdWk::eventFilter(QObject* watched, QEvent* event) {
    if (const int field = FieldIndex(watched); field >= 0) {
        if (event->type() == QEvent::FocusIn) FieldFocused(field);
        // Commits only while the field is still marked as being edited, so one already committed
        // or cancelled is not taken again. The focus also leaves when another window is activated,
        // which commits the edit too.
        if (event->type() == QEvent::FocusOut && editingField_ == field) LeaveField(field);
    }
    return QDialog::eventFilter(watched, event);
}

void frmJQVWNdWk::FieldFocused(int index) {
    QLineEdit* f = NFValue[static_cast<std::size_t>(index)];
    // Keeps the text from before the edit, which LeaveField compares against and puts back if the
    // field is left empty.
    focusText_ = FieldText(f);
    editingField_ = index;
    f->selectAll();
}

void frmJQVWNdWk::LeaveField(int index) {
    QLineEdit* f = NFValue[static_cast<std::size_t>(index)];
    const std::string text = FieldText(f);
    // Cleared before the work below, so that a focus change during it cannot commit the same edit
    // a second time.
    editingField_ = -1;
    if (text.empty()) {
        f->setText(ToQString(focusText_));
        return;
    }
    if (text == focusText_) return;
    switch (index) {
        case kFile:
            changed_ |= kFileNameChanged;
            rememberedFile_ = text;
            LoadHeader();
            break;
        case kBaseId:
        case kId2:
            TakeId(index, text);
            break;
        default:
            // Val turns the text into a number and the field is rewritten from the result: "07" is
            // stored and shown as 7.
            maxGL_ = static_cast<std::int16_t>(std::clamp<std::int64_t>(Val(text), 0, 99));
            f->setText(QString::number(maxGL_));
            changed_ |= kMaxGLChanged;
            ClearStats();
            break;
    }
}

// Opens the family file for the person count and the name, and closes it again before returning.
// With 500 persons, a typed 700 becomes 500.
void frmJQVWNdWk::TakeId(int field, const std::string& text) {
    SharedState& s = state();
    // A reference, so the assignment below changes the member itself; when nothing is assigned,
    // the previous id remains in it.
    std::int16_t& id = field == kBaseId ? baseId_ : id2_;
    OpenFamilyFile(FamilyFileMode::Read);
    const std::int64_t typed = Val(text);
    // 0 (or anything below 1) puts the previous id back; ids stop at the person count.
    if (typed >= 1)
        id = static_cast<std::int16_t>(std::min<std::int64_t>(typed, FamilyPersonCount()));
    changed_ |= kIdChanged;
    if (id >= 1) {
        ShowId(field, id);
    } else {
        NFValue[static_cast<std::size_t>(field)]->setText(ToQString(focusText_));
    }
    CloseFamilyFile();
    // Leaves the success status for later code, whatever opening and reading the family file set.
    s.LastStatus = -1;
    // The figures shown belong to the file as built with the previous person.
    ClearStats();
}

void frmJQVWNdWk::FinishEditing() {
    if (editingField_ >= 0) LeaveField(editingField_);
}

void frmJQVWNdWk::BUILD() {
    // The siblings list has "Y" at index 0, hence the comparison. The builder gets the change
    // flags in Changed, and what it leaves there replaces changed_ afterwards. It can call
    // RefreshStatistics to update the figures while it works.
    NodeBuildChoices choices{.ChartType = chart_,
                             .BaseId = baseId_,
                             .Id2 = id2_,
                             .MaxGL = maxGL_,
                             .Alignment = alignment_,
                             .Siblings = siblings_ == 0,
                             .Changed = changed_,
                             .RefreshStatistics = [this] { ShowStats(); }};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BuildNodeWorkFile(choices);
    QApplication::restoreOverrideCursor();
    changed_ = choices.Changed;
    ShowStats();
}

void frmJQVWNdWk::cmdCREATE_Click() {
    // Commits a field still being edited, so that the check and the build use what is on the
    // screen.
    FinishEditing();
    // An id of zero means no person chosen yet. The second id is required for a family path only.
    if (baseId_ <= 0 || (chart_ == NodeChartType::FamilyPath && id2_ <= 0)) {
        ShowMessage(kNotSelected);
        return;
    }
    BUILD();
    ShowMessage("");
}

void frmJQVWNdWk::cmdOKAY_Click() {
    // Enter in a field commits it and keeps the window; the next OKAY closes it.
    if (editingField_ >= 0) {
        LeaveField(editingField_);
        return;
    }
    close();
}

// Sets the Esc key and status 0 as the answer, which the caller can tell from a normal close. The
// alignment, max GL and sibling choices are still saved, since closing runs Unloading here too.
void frmJQVWNdWk::cmdCANCEL_Click() {
    SharedState& s = state();
    s.AnswerKey = kEscKey;
    s.LastStatus = 0;
    // Drops the edit in progress; otherwise the field losing the focus during the close would
    // commit it.
    editingField_ = -1;
    close();
}

void frmJQVWNdWk::cmdBROWSE_Click() {
    SharedState& s = state();
    const std::string before = FieldText(NFValue[kFile]);
    LocateFile("NODEWORK", "FULL");
    // Without a success status no file was chosen, and the window stays as it was.
    if (s.LastStatus != -1) return;
    const std::string chosen = RTrim(s.Setups.FileNameTable[kNodeWorkSlot]);
    NFValue[kFile]->setText(ToQString(chosen));
    if (chosen != before) {
        changed_ |= kFileNameChanged;
        rememberedFile_ = chosen;
    }
    // LoadHeader fills the statistics only from a suitable file, so the old figures must go first
    // or they would stand beside the new name.
    ClearStats();
    LoadHeader();
}

void frmJQVWNdWk::cmdLIST_Click(int Index) {
    const int field = Index == 0 ? kBaseId : kId2;
    // The list works on a copy. The member changes only through LeaveField and TakeId, so Esc in
    // the list leaves it untouched.
    std::int16_t id = Index == 0 ? baseId_ : id2_;
    frmJQVWList::Load().SelectName(id);
    if (AnsweredEsc()) return;
    QLineEdit* f = NFValue[static_cast<std::size_t>(field)];
    // Makes the old text the one to compare with, as if the user had typed the new id: picking the
    // same person again changes nothing.
    focusText_ = FieldText(f);
    f->setText(QString::number(id));
    LeaveField(field);
}

void frmJQVWNdWk::keyPressEvent(QKeyEvent* event) {
    // Taken here because QDialog's own handling of Escape would reject the dialog without setting
    // the answer key and status.
    if (event->key() == Qt::Key_Escape) {
        cmdCANCEL_Click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmJQVWNdWk::closeEvent(QCloseEvent* event) {
    Unloading();
    QDialog::closeEvent(event);
}

void frmJQVWNdWk::Unloading() {
    // Runs once per window. A second close event before the deletion would otherwise clear
    // Instance when it may already hold a newer window.
    if (unloaded_) return;
    unloaded_ = true;
    ClearFormOpen(forms::NdWk);
    SaveWindowPlace(*this, kSection, false);
    SaveSetting(kSection, "Align", std::to_string(alignment_));
    SaveSetting(kSection, "MaxGL", std::to_string(maxGL_));
    SaveSetting(kSection, "Siblings", std::to_string(siblings_));
    // Deletion on close is deferred, so the pointer is cleared by hand: a Load in the meantime
    // then creates a new window instead of showing the closed one.
    Instance() = nullptr;
    EnableWindow(kDialogName, true);
}

}  // namespace jqv
