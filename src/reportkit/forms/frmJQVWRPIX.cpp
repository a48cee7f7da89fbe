#include "reportkit/forms/frmJQVWRPIX.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "core/DateTexts.h"
#include "core/FamilyFileClose.h"
#include "core/LocateFile.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "platform/Channels.h"
#include "platform/PrintDevice.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "relations/BaseSet.h"
#include "relations/IndexFile.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/NameIndex.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReferenceRecordReader.h"
#include "reportkit/ReportIndex.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmRPIX";
constexpr std::string_view kDefaultFont = "MS LineDraw";
constexpr int kReferenceSlot = 9;
constexpr int kRelationSlot = 7;
constexpr int kIndexSlot = 4;
constexpr std::int16_t kRelativesFile = 3;

// The layout, in twips.
constexpr int kWindowWidth = 14000;
constexpr int kMargin = 120;
constexpr int kRowStep = 420;
constexpr int kLabelWidth = 1400;
constexpr int kFieldLeft = kMargin + kLabelWidth;
constexpr int kFieldWidth = 3600;
constexpr int kFieldHeight = 315;
constexpr int kButtonWidth = 1000;
constexpr int kButtonHeight = 360;
constexpr int kGridTop = 5 * kRowStep + kMargin;
constexpr int kGridWidth = kWindowWidth - 2 * kMargin;
constexpr int kRowPitch = 300;
constexpr int kRowHeight = 286;
constexpr int kBelowGrid = 600;
constexpr int kSavedDefault = 1440;

constexpr int kColumnCount = 9;
constexpr std::array<int, kColumnCount> kColumnWidths{250, 700, 0, 1400, 800, 700, 950, 550, 550};
constexpr int kTitleColumnShare = 7650;
constexpr std::array<const char*, kColumnCount> kColumnHeaders{
    "",     " CODE", "          Report Title", "    Date  ", "  Time    ", " #IDs", "  #Refs",
    " Bgn", " End"};
constexpr std::size_t kListTitleWidth = 55;

QPointer<frmJQVWRPIX>& Instance() {
    static QPointer<frmJQVWRPIX> instance;
    return instance;
}

std::string RightAligned(std::string_view text, std::size_t width) {
    return text.size() >= width ? std::string(text)
                                : std::string(width - text.size(), ' ') + std::string(text);
}

std::string Number(std::int64_t value, std::size_t width) {
    return RightAligned(Decimal(value), width);
}

QString FileName(int slot) {
    return ToQString(RTrim(state().Setups.FileNameTable[slot]));
}

}  // namespace

frmJQVWRPIX* frmJQVWRPIX::Loaded() {
    return Instance().data();
}

void frmJQVWRPIX::ShowWindow() {
    if (!Instance()) {
        Instance() = new frmJQVWRPIX;
        Instance()->Form_Load();
    }
    Instance()->show();
    Instance()->raise();
    Instance()->activateWindow();
}

void frmJQVWRPIX::UnloadWindow() {
    frmJQVWRPIX* window = Instance().data();
    if (window == nullptr) return;
    Instance().clear();
    window->Unload();
    window->hide();
    window->deleteLater();
}

frmJQVWRPIX::frmJQVWRPIX()
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWRPIX");
    setWindowTitle("RPIX Report Index Preparation ");
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildControls();
}

void frmJQVWRPIX::BuildControls() {
    const auto label = [this](int i, const char* text, int left, int top, int width) {
        Label[i] = new QLabel(text, this);
        Label[i]->setObjectName(QString("Label_%1").arg(i));
        Label[i]->setGeometry(InTwips(left, top, width, kFieldHeight));
    };
    const auto field = [this](int i, int top) {
        txtFILE[i] = new QLineEdit(this);
        txtFILE[i]->setObjectName(QString("txtFILE_%1").arg(i));
        txtFILE[i]->setReadOnly(true);
        txtFILE[i]->setGeometry(InTwips(kFieldLeft, top, kFieldWidth, kFieldHeight));
    };
    const auto button = [this](const char* text, const char* name, int left, int top) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(InTwips(left, top, kButtonWidth, kButtonHeight));
        return b;
    };
    const auto data = [this](int i, int left, int top) {
        Data[i] = new QLabel(this);
        Data[i]->setObjectName(QString("Data_%1").arg(i));
        Data[i]->setFrameShape(QFrame::Panel);
        Data[i]->setFrameShadow(QFrame::Sunken);
        Data[i]->setGeometry(InTwips(left, top, 900, kFieldHeight));
    };
    const int buttonLeft = kFieldLeft + kFieldWidth + kMargin;
    int top = kMargin;
    label(0, "Reference File", kMargin, top, kLabelWidth);
    field(0, top);
    cmdLOCATE = button("Locate", "cmdLOCATE", buttonLeft, top - 20);
    top += kRowStep;
    const int counts[4][2] = {{1, 1}, {2, 2}, {3, 3}, {8, 4}};
    const char* countLabels[4] = {"# Reports=", "# IDs=", "# Refs=", "Last Page="};
    for (int k = 0; k < 4; ++k) {
        const int left = kMargin + k * 2300;
        label(counts[k][0], countLabels[k], left, top, 1300);
        Label[counts[k][0]]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        data(counts[k][1], left + 1350, top);
    }
    top += kRowStep;
    label(4, "Relation File", kMargin, top, kLabelWidth);
    field(1, top);
    cmdCREATE = button("Create", "cmdCREATE", buttonLeft, top - 20);
    top += kRowStep;
    label(6, "Relationships in the index report are relative to", kMargin, top, 4500);
    label(7, "", kMargin + 4600, top, 5000);
    top += kRowStep;
    label(5, "Index File", kMargin, top, kLabelWidth);
    field(2, top);
    cmdBROWSE = button(">", "cmdBROWSE", buttonLeft, top - 20);
    cmdBROWSE->setFixedWidth(TwipsToPixels(450));
    IndexMSG = new QLabel("Error Opening Index File", this);
    IndexMSG->setObjectName("IndexMSG_8");
    IndexMSG->setStyleSheet("color: #c00000;");
    IndexMSG->setGeometry(InTwips(buttonLeft + 600, top, 3000, kFieldHeight));
    IndexMSG->hide();
    const int right = kWindowWidth - kMargin - 1300;
    cmdCONTINUE = button("Continue", "cmdCONTINUE", right, kMargin - 20);
    cmdCONTINUE->setGeometry(InTwips(right, kMargin - 20, 1300, kButtonHeight));
    cmdEXIT = button("Exit", "cmdEXIT", right, kMargin + kRowStep * 2 - 20);
    cmdEXIT->setGeometry(InTwips(right, kMargin + kRowStep * 2 - 20, 1300, kButtonHeight));

    grdRL = new QTableWidget(this);
    grdRL->setObjectName("grdRL");
    grdRL->horizontalHeader()->hide();
    grdRL->verticalHeader()->hide();
    grdRL->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRL->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont fixed = FixedPitchFont();
    fixed.setPointSize(9);
    grdRL->setFont(fixed);

    connect(cmdLOCATE, &QPushButton::clicked, this, [this] { cmdLOCATE_Click(); });
    connect(cmdBROWSE, &QPushButton::clicked, this, [this] { cmdBROWSE_Click(); });
    connect(cmdCREATE, &QPushButton::clicked, this, [this] { cmdCREATE_Click(); });
    connect(cmdCONTINUE, &QPushButton::clicked, this, [this] { cmdCONTINUE_Click(); });
    connect(cmdEXIT, &QPushButton::clicked, this, [this] { cmdEXIT_Click(); });
}

void frmJQVWRPIX::Form_Load() {
    SetFormOpen(forms::RPIX);
    printDevice().SetFont(GetSetting(kSection, "PFont", kDefaultFont));

    CheckRefFILE();
    BuildReportIndexGrid();
    PlaceOnScreen();
    if (referenceValid_) ShowRptLIST();
    txtFILE[1]->setText(FileName(kRelationSlot));
    Label[7]->clear();
    OpenRelationFile();
    ShowRelBASE();
    CheckNdxFILE();
}

void frmJQVWRPIX::PlaceOnScreen() {
    // Without a saved place the window stands below the main window, which it would otherwise
    // cover whole on a small screen; its height follows the report list.
    TwipsRect place{kSavedDefault, kSavedDefault, kWindowWidth, TwipsGeometry(*this).Height};
    if (!WindowPlaceSaved(kSection)) {
        const auto twips = [](const QRect& r) {
            return TwipsRect{PixelsToTwips(r.left()), PixelsToTwips(r.top()),
                             PixelsToTwips(r.width()), PixelsToTwips(r.height())};
        };
        const TwipsRect screen = twips(QGuiApplication::primaryScreen()->availableGeometry());
        const QWidget* main = MainWindowWidget();
        const TwipsRect mainPlace = main != nullptr ? twips(main->frameGeometry())
                                                    : TwipsRect{screen.Left, screen.Top, 0, 0};
        place = BelowMainWindowOnScreen(mainPlace, screen, kWindowWidth, place.Height);
    }
    PlaceWindow(*this, kSection, place, false);
}

void frmJQVWRPIX::OpenRelationFile() {
    std::int16_t kind = kRelativesFile;
    OpenRelationshipWorkFile(Quietly(WorkFileMode::Read), kind);
    relationValid_ = state().LastStatus == -1;
}

void frmJQVWRPIX::SetCell(int row, int column, const std::string& text) {
    if (row >= grdRL->rowCount() || column >= grdRL->columnCount()) return;
    grdRL->setItem(row, column, new QTableWidgetItem(ToQString(text)));
}

void frmJQVWRPIX::ShowRelBASE() {
    SharedState& s = state();
    baseText_.clear();
    if (relationValid_) {
        s.Selection.BaseRecordId = RelationshipWork().CurrentAncestorRecord.PersonId;
        OpenFamilyFile(FamilyFileMode::Read);
        if (s.LastStatus == -1) baseText_ = ReadIndexBaseName();
    }
    Label[7]->setText(ToQString(baseText_));
    const int row = NameIndexRow();
    SetCell(row, 1, RightAligned("NDXR", 5));
    SetCell(row, 2, "Report Index produced for " + baseText_);
    SetCell(row, 7, referenceValid_ ? Number(nextPage_, 4) : std::string());
}

void frmJQVWRPIX::CheckRefFILE() {
    SharedState& s = state();
    txtFILE[0]->setText(FileName(kReferenceSlot));
    OpenReportReference(Quietly(ReferenceFileMode::Read));
    referenceValid_ = s.LastStatus == -1;
    const ReferenceFileHeader& h = References().FileHeader;
    reportCount_ = referenceValid_ ? h.ReportCount : 0;
    const std::array<std::int64_t, 5> counts{0, h.ReportCount, h.PersonCount, h.ReferenceCount,
                                             h.HighestPage};
    for (int i = 1; i <= 4; ++i) {
        Data[i]->setText(referenceValid_ ? ToQString(" " + Decimal(counts[i])) : QString());
    }
}

void frmJQVWRPIX::BuildReportIndexGrid() {
    grdRL->setEnabled(false);
    grdRL->clear();
    grdRL->setColumnCount(kColumnCount);
    const int rows = reportCount_ + 3;
    grdRL->setRowCount(rows);
    const int listHeight = rows * kRowPitch;
    grdRL->setGeometry(InTwips(kMargin, kGridTop, kGridWidth, listHeight));
    const TwipsRect at = TwipsGeometry(*this);
    SetTwipsGeometry(*this, {at.Left, at.Top, kWindowWidth, kGridTop + listHeight + kBelowGrid},
                     true);
    for (int c = 0; c < kColumnCount; ++c) {
        const int width = c == 2 ? kGridWidth - kTitleColumnShare : kColumnWidths[c];
        grdRL->setColumnWidth(c, TwipsToPixels(width));
        SetCell(0, c, kColumnHeaders[c]);
    }
    for (int r = 0; r < rows; ++r) {
        grdRL->setRowHeight(r, TwipsToPixels(kRowHeight));
        if (r >= 1) SetCell(r, 0, Decimal(r));
    }
    SetCell(1, 1, " TOCR");
    SetCell(1, 2, "Table of Contents");
}

void frmJQVWRPIX::ShowRptLIST() {
    std::int16_t kind = RewindReferenceRecords() ? referencerecord::kReport : referencerecord::kEnd;
    for (int k = 1; k <= reportCount_ && kind == referencerecord::kReport; ++k) {
        const ReferenceReportHeader& r = References().CurrentReportEntry;
        const int row = k + 1;
        SetCell(row, 1, RightAligned(RTrim(r.Code), 5));
        SetCell(row, 2, RTrim(r.Title.substr(0, kListTitleWidth)));
        SetCell(row, 3, " " + FormatDateNumeric(r.MonthDay, r.Year));
        SetCell(row, 4, " " + FormatHHMM(r.Time));
        SetCell(row, 5, Number(r.Persons, 5));
        SetCell(row, 6, Number(r.References, 7));
        SetCell(row, 7, Number(r.FirstPage, 4));
        SetCell(row, 8, Number(r.LastPage, 4));
        nextPage_ = r.LastPage + 1;
        if (k < reportCount_) ReadReferenceRecord(ReferenceRead::NextReport, kind);
    }
}

void frmJQVWRPIX::CheckNdxFILE() {
    txtFILE[2]->setText(FileName(kIndexSlot));
    OpenIndexFile(Quietly(IndexFileMode::Check));
    indexValid_ = state().LastStatus == -1;
    IndexMSG->setVisible(!indexValid_);
    grdRL->setCurrentCell(1, 2);
    grdRL->setEnabled(false);
    show();
}

void frmJQVWRPIX::cmdLOCATE_Click() {
    LocateFile("RPTREF", "FILE");
    CheckRefFILE();
    // The list follows the file now chosen, and so does the name index row's page.
    nextPage_ = 0;
    BuildReportIndexGrid();
    if (referenceValid_) ShowRptLIST();
    ShowRelBASE();
    grdRL->setCurrentCell(1, 2);
}

void frmJQVWRPIX::cmdBROWSE_Click() {
    LocateFile("INDEX", "FILE");
    CheckNdxFILE();
}

void frmJQVWRPIX::cmdCREATE_Click() {
    CloseChannel(kWorkFileChannel);
    if (const Command* build = FindCommand(kBuildWorkFileCommand)) (*build)(kRelativesFile);
    // The work file just built, or none, is the one the run will use.
    OpenRelationFile();
    ShowRelBASE();
}

void frmJQVWRPIX::cmdCONTINUE_Click() {
    const QTableWidgetItem* title = grdRL->item(NameIndexRow(), 2);
    ContinueReportIndex(referenceValid_, indexValid_,
                        title != nullptr ? FromQString(title->text()) : "");
}

void frmJQVWRPIX::cmdEXIT_Click() {
    CloseFamilyFileAndAll();
    UnloadWindow();
}

void frmJQVWRPIX::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    ClearFormOpen(forms::RPIX);
    SaveWindowPlace(*this, kSection, false);
}

void frmJQVWRPIX::closeEvent(QCloseEvent* event) {
    // The close box ends the preparation as Exit does.
    if (!unloaded_) CloseFamilyFileAndAll();
    Unload();
    if (Instance() == this) Instance().clear();
    event->accept();
    deleteLater();
}

}  // namespace jqv
