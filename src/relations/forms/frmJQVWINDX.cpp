#include "relations/forms/frmJQVWINDX.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "core/DateTexts.h"
#include "core/LocateFile.h"
#include "core/MainEnabling.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/WindowPlacement.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "relations/IndexFile.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexKeys.h"
#include "relations/IndexName.h"
#include "relations/IndexState.h"
#include "relations/SortStatistics.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmINDX";
constexpr std::string_view kCaption = "JQVWINDX - Index File Creation";
constexpr std::string_view kListProgram = "LIST";
constexpr std::string_view kListSetup = "INDX";
constexpr int kIdRow = kIdNumberField - 1;
// The entries of the single-key table that hold the order letters.
constexpr int kAscendingEntry = 14;
constexpr int kDescendingEntry = 15;

// Where the window stands when nothing is saved: below the main window's top, centred across it.
constexpr int kBelowMainWindow = 1075;
// Where the progress frame goes while a generation shows it.
constexpr int kProgressTop = 1200;
// The progress frame is repainted at most this often (milliseconds) while the run holds the
// event loop.
constexpr qint64 kRepaintInterval = 40;

constexpr std::array<const char*, 4> kButtonCaptions = {"Set Options", "Create", "Print", "Return"};
constexpr std::array<const char*, 9> kRowCaptions = {"Surname",       "Given Name", "Birth Date",
                                                     "Marriage Date", "Death Date", "Birth Place",
                                                     "Death Place",   "Sex Code",   "ID Number"};
constexpr std::array<const char*, 4> kTextOptions = {"Unchanged", "Caps", "SNDX", "SNDX+Text"};
constexpr std::array<const char*, 8> kDateOptions = {"YMD", "MDY", "DMY", "YM",
                                                     "MD",  "Y",   "M",   "D"};

QPointer<frmJQVWINDX>& Instance() {
    static QPointer<frmJQVWINDX> instance;
    return instance;
}

QFont WindowFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

QFont FieldFont() {
    QFont font = FixedPitchFont();
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

QString Name(const char* base, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index);
}

QGroupBox* Frame(QWidget* parent, const char* name, const QString& title, const QRect& place) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(place);
    return frame;
}

QLabel* Caption(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

QLineEdit* Box(QWidget* parent, const QString& name, const QRect& place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(FieldFont());
    return box;
}

QLineEdit* ReadOnlyBox(QWidget* parent, const QString& name, const QRect& place) {
    QLineEdit* box = Box(parent, name, place);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void SetText(QLineEdit* box, const std::string& text) {
    const QSignalBlocker block(box);
    box->setText(ToQString(text));
}

// Create, or a name typed here, may have given the setup a usable index file or taken it away:
// the main window's Index File label follows the file as it now is.
void RecheckIndexFile() {
    SharedState& s = state();
    OpenIndexFile(Quietly(IndexFileMode::Check));
    s.MainWindow.IndexFileOK = s.LastStatus == -1 ? -1 : 0;
}

}  // namespace

frmJQVWINDX* frmJQVWINDX::Loaded() {
    return Instance().data();
}

frmJQVWINDX& frmJQVWINDX::Load() {
    if (!Instance()) Instance() = new frmJQVWINDX;
    return *Instance();
}

void frmJQVWINDX::UnloadWindow() {
    delete Instance().data();
    Instance().clear();
}

frmJQVWINDX::frmJQVWINDX()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmJQVWINDX");
    setWindowTitle(ToQString(kCaption));
    setFont(WindowFont());
    BuildButtons();
    BuildIndexFileFrame();
    BuildFieldFrame();
    BuildOptionFrames();
    BuildProgressFrame();

    // Load: the window's bit, an empty collating table, the place, the default definition and
    // the index name (which checks the file).
    SetFormOpen(forms::INDX);
    loaded_ = true;
    Index().CollatingTable.clear();
    Place();
    SortProgressFrame->hide();
    SetDefaultKeyDefinition();
    ShowIndexName();
}

frmJQVWINDX::~frmJQVWINDX() {
    Unload();
}

void frmJQVWINDX::BuildButtons() {
    CMDFrame = Frame(this, "CMDFrame", QString(), InTwips(60, 30, kDesignWidth - 120, 510));
    for (int i = 0; i < 4; ++i) {
        auto* button =
            new QPushButton(QLatin1String(kButtonCaptions[static_cast<std::size_t>(i)]), CMDFrame);
        button->setObjectName(Name("CMDButton", i));
        button->setAutoDefault(false);
        button->setGeometry(InTwips(120 + i * 1560, 90, 1440, 345));
        connect(button, &QPushButton::clicked, this, [this, i] { CMDButton_Click(i); });
        CMDButton[static_cast<std::size_t>(i)] = button;
    }
    CMDButton[2]->setEnabled(FindProgram(kListProgram) != nullptr);
}

void frmJQVWINDX::BuildIndexFileFrame() {
    IndexFileFrame =
        Frame(this, "IndexFileFrame", QString(), InTwips(60, 570, kDesignWidth - 120, 540));
    Caption(IndexFileFrame, "Index Name:", InTwips(120, 150, 1260, 285));
    IFName = Box(IndexFileFrame, "IFName", InTwips(1380, 105, 1260, 330));
    CMDBrowse = new QPushButton("<", IndexFileFrame);
    CMDBrowse->setObjectName("CMDBrowse");
    CMDBrowse->setAutoDefault(false);
    CMDBrowse->setGeometry(InTwips(2670, 105, 300, 330));
    Caption(IndexFileFrame, "Created:", InTwips(3120, 150, 780, 285));
    IFDate = ReadOnlyBox(IndexFileFrame, "IFDate", InTwips(3960, 105, 1380, 330));
    IFFlag = ReadOnlyBox(IndexFileFrame, "IFFlag", InTwips(5460, 105, 360, 330));
    IFFlag->setAlignment(Qt::AlignCenter);
    IndexFileFrame->setEnabled(false);
    connect(IFName, &QLineEdit::textEdited, this, [this] { IFName_Change(); });
    connect(CMDBrowse, &QPushButton::clicked, this, [this] { CMDBrowse_Click(); });
}

void frmJQVWINDX::BuildFieldFrame() {
    constexpr int kRowTop = 480;
    constexpr int kRowHeight = 300;
    SFLDFrame = Frame(this, "SFLDFrame", QString(), InTwips(60, 1170, kDesignWidth - 120, 3300));
    auto* heading =
        Caption(SFLDFrame, "  Sort Index Field               Seq          A/D          Lth",
                InTwips(120, 150, 5400, 285));
    heading->setObjectName("SFLDHeading");
    const QRegularExpressionValidator* digits =
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (int row = 0; row < kFieldTypeCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const int top = kRowTop + row * kRowHeight;
        QLabel* label =
            Caption(SFLDFrame, QLatin1String(kRowCaptions[r]), InTwips(240, top + 15, 1800, 270));
        label->setObjectName(Name("SFLabel", row + 1));
        SFLabel[r + 1] = label;

        auto* seq = new QCheckBox(SFLDFrame);
        seq->setObjectName(Name("SFSeq", row));
        seq->setGeometry(InTwips(2520, top, 660, 285));
        connect(seq, &QCheckBox::clicked, this, [this, row] { SFSeq_Click(row); });
        SFSeq[r] = seq;

        QLineEdit* order = Box(SFLDFrame, Name("SFOrd", row), InTwips(3480, top, 360, 285));
        order->setAlignment(Qt::AlignCenter);
        order->installEventFilter(this);
        connect(order, &QLineEdit::textEdited, this, [this, row] { SFOrd_Change(row); });
        SFOrd[r] = order;

        QLineEdit* length = Box(SFLDFrame, Name("SFLth", row), InTwips(4440, top, 420, 285));
        length->setAlignment(Qt::AlignRight);
        length->setValidator(digits);
        length->installEventFilter(this);
        length->setEnabled(LengthEditable(row + 1));
        connect(length, &QLineEdit::textEdited, this, [this, row] { SFLth_Change(row); });
        SFLth[r] = length;
    }
    // The ID Number is always in the key, last.
    SFSeq[kIdRow]->setTristate(true);
    SFSeq[kIdRow]->setCheckState(Qt::PartiallyChecked);
    SFSeq[kIdRow]->setEnabled(false);
}

void frmJQVWINDX::BuildOptionFrames() {
    constexpr int kFrameHeight = 600;
    constexpr int kButtonTop = 270;
    constexpr int kButtonHeight = 270;
    const int width = kDesignWidth - 120;
    NameOptsFrame = Frame(this, "NameOptsFrame", "Text:", InTwips(60, 4530, width, kFrameHeight));
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QLatin1String(kTextOptions[static_cast<std::size_t>(i)]),
                                        NameOptsFrame);
        button->setObjectName(Name("NameOButton", i));
        button->setGeometry(InTwips(120 + i * 1560, kButtonTop, 1500, kButtonHeight));
        NameOButton[static_cast<std::size_t>(i)] = button;
    }
    DateOptsFrame = Frame(this, "DateOptsFrame", "Dates:", InTwips(60, 5160, width, kFrameHeight));
    for (int i = 0; i < 8; ++i) {
        auto* button = new QRadioButton(QLatin1String(kDateOptions[static_cast<std::size_t>(i)]),
                                        DateOptsFrame);
        button->setObjectName(Name("DateOButton", i));
        button->setGeometry(InTwips(120 + i * 780, kButtonTop, 760, kButtonHeight));
        DateOButton[static_cast<std::size_t>(i)] = button;
    }
    const int half = (width - 60) / 2;
    Q1Frame =
        Frame(this, "Q1Frame", "Use Husband's Surname?", InTwips(60, 5790, half, kFrameHeight));
    Q2Frame =
        Frame(this, "Q2Frame", "Use SORTSEQ Table?", InTwips(120 + half, 5790, half, kFrameHeight));
    const auto question = [](QGroupBox* frame, std::array<QRadioButton*, 2>& buttons,
                             const char* name) {
        for (int i = 0; i < 2; ++i) {
            auto* button = new QRadioButton(i == 0 ? "Yes" : "No", frame);
            button->setObjectName(Name(name, i));
            button->setGeometry(InTwips(240 + i * 1200, kButtonTop, 1080, kButtonHeight));
            buttons[static_cast<std::size_t>(i)] = button;
        }
    };
    question(Q1Frame, Q1OptButton, "Q1OptButton");
    question(Q2Frame, Q2OptButton, "Q2OptButton");
}

void frmJQVWINDX::BuildProgressFrame() {
    SortProgressFrame = Frame(this, "SortProgressFrame", "Sort Progress Report",
                              InTwips(60, kProgressTop, kDesignWidth - 120, 3780));
    const std::array<const char*, 8> sizes = {
        "#ID's=", "Data (Bytes)=", "in Memory=", "on Disk=", "#SS=", "SSCT=", "XSCT=", "SS="};
    const auto value = [this](int index, const QRect& place) {
        QLineEdit* box = ReadOnlyBox(SortProgressFrame, Name("SPValue", index), place);
        box->setAlignment(Qt::AlignRight);
        SPValue[static_cast<std::size_t>(index)] = box;
    };
    for (int i = 0; i < 8; ++i) {
        const int column = i / 4;
        const int top = 300 + (i % 4) * 390;
        Caption(SortProgressFrame, QLatin1String(sizes[static_cast<std::size_t>(i)]),
                InTwips(120 + column * 3120, top + 30, 1380, 285))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value(i, InTwips(1560 + column * 3120, top, 1380, 330));
    }
    // The I/O row (IN, Work, Out) and the Time row (IN, Sort, Work, Merge, OUT) in columns.
    constexpr int kColumnWidth = 1050;
    constexpr int kFirstColumn = 900;
    const std::array<const char*, 5> steps = {"IN", "Sort", "Work", "Merge", "OUT"};
    for (int i = 0; i < 5; ++i) {
        Caption(SortProgressFrame, QLatin1String(steps[static_cast<std::size_t>(i)]),
                InTwips(kFirstColumn + i * kColumnWidth, 1890, kColumnWidth - 60, 285))
            ->setAlignment(Qt::AlignCenter);
    }
    Caption(SortProgressFrame, "I/O", InTwips(120, 2220, 720, 285));
    Caption(SortProgressFrame, "Time", InTwips(120, 2610, 720, 285));
    // IN under IN, Work under Work, Out under OUT.
    const std::array<int, 3> ioColumns = {0, 2, 4};
    for (int i = 0; i < 3; ++i) {
        value(8 + i, InTwips(kFirstColumn + ioColumns[static_cast<std::size_t>(i)] * kColumnWidth,
                             2190, kColumnWidth - 60, 330));
    }
    for (int i = 0; i < 5; ++i)
        value(11 + i, InTwips(kFirstColumn + i * kColumnWidth, 2580, kColumnWidth - 60, 330));
    Caption(SortProgressFrame, "Begin:", InTwips(120, 3150, 720, 285));
    value(16, InTwips(900, 3120, 1260, 330));
    Caption(SortProgressFrame, "End", InTwips(3240, 3150, 600, 285));
    value(17, InTwips(3900, 3120, 1260, 330));
}

void frmJQVWINDX::Place() {
    PlaceBelowMainWindow(*this, kSection, kBelowMainWindow, kDesignWidth, kDesignHeight);
}

void frmJQVWINDX::ShowWindow() {
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

std::string frmJQVWINDX::AscendingLetter() const {
    const std::vector<std::string>& keys = state().SingleKeyTable;
    return keys.size() > kAscendingEntry ? keys[kAscendingEntry] : "A";
}

std::string frmJQVWINDX::DescendingLetter() const {
    const std::vector<std::string>& keys = state().SingleKeyTable;
    return keys.size() > kDescendingEntry ? keys[kDescendingEntry] : "D";
}

int frmJQVWINDX::SequenceOf(int row) const {
    return static_cast<int>(Val(FromQString(SFSeq[static_cast<std::size_t>(row)]->text())));
}

void frmJQVWINDX::SetSequenceCaption(int row, int sequence) {
    SFSeq[static_cast<std::size_t>(row)]->setText(sequence > 0 ? QString::number(sequence)
                                                               : QString());
}

void frmJQVWINDX::SetDefaultKeyDefinition() {
    NextSequence = 1;
    for (int row = 0; row < kFieldTypeCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        SetText(SFOrd[r], AscendingLetter());
        SetText(SFLth[r], Decimal(DefaultEnteredLength(row + 1)));
        if (row != kIdRow) {
            SFSeq[r]->setChecked(false);
            SetSequenceCaption(row, 0);
        }
    }
    for (const int type : {kSurnameField, kGivenNameField, kBirthDateField}) {
        SFSeq[static_cast<std::size_t>(type - 1)]->setChecked(true);
        SFSeq_Click(type - 1);
    }
    SetSequenceCaption(kIdRow, NextSequence);
    NameOButton[kTextUnchanged]->setChecked(true);
    DateOButton[kDateYMD]->setChecked(true);
    Q1OptButton[1]->setChecked(true);
    Q2OptButton[1]->setChecked(true);
    ReadKeyDefinition();
}

void frmJQVWINDX::ReadKeyDefinition() {
    SharedState& s = state();
    IndexState& index = Index();
    const std::string descending = DescendingLetter();
    index.IndexKeyCount = 0;
    for (int row = 0; row < kFieldTypeCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const int sequence = SequenceOf(row);
        const int length = static_cast<int>(
            std::min<std::int64_t>(Val(FromQString(SFLth[r]->text())), kMaxKeyLength));
        const bool down = FromQString(SFOrd[r]->text()) == descending;
        index.IndexKeyFields[r + 1] =
            static_cast<std::int16_t>(sequence * 256 + (down ? kDescendingFlag : 0) + length);
        if (sequence > 0) ++index.IndexKeyCount;
    }
    int text = 0;
    int date = 0;
    for (int i = 0; i < 4; ++i) {
        if (NameOButton[static_cast<std::size_t>(i)]->isChecked()) text = i;
    }
    for (int i = 0; i < 8; ++i) {
        if (DateOButton[static_cast<std::size_t>(i)]->isChecked()) date = i;
    }
    const bool husband = Q1OptButton[0]->isChecked();
    const bool collate = Q2OptButton[0]->isChecked();
    index.IndexOptionsWord = static_cast<std::int16_t>(
        text + 4 * date + (husband ? kHusbandSurnameBit : 0) + (collate ? kCollatingOption : 0));
    s.ProgramContext.HusbandSurname = husband ? -1 : 0;
    SetOptionFramesEnabled(false);
}

void frmJQVWINDX::ShowKeyDefinition() {
    const IndexState& index = Index();
    NextSequence = 1;
    int checked = 0;
    for (int row = 0; row < kFieldTypeCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const std::int16_t field = index.IndexKeyFields[r + 1];
        const int sequence = HighByteOf(field);
        if (row != kIdRow) {
            SFSeq[r]->setChecked(sequence > 0);
            if (sequence > 0) ++checked;
        }
        SetSequenceCaption(row, sequence);
        SetText(SFOrd[r], IsDescending(field) ? DescendingLetter() : AscendingLetter());
        SetText(SFLth[r], Decimal(EnteredLength(field)));
    }
    NextSequence = checked + 1;
    NameOButton[static_cast<std::size_t>(TextOptionOf(index.IndexOptionsWord))]->setChecked(true);
    DateOButton[static_cast<std::size_t>(DateOptionOf(index.IndexOptionsWord))]->setChecked(true);
    Q1OptButton[(index.IndexOptionsWord & kHusbandSurnameBit) != 0 ? 0 : 1]->setChecked(true);
    Q2OptButton[(index.IndexOptionsWord & kCollatingOption) != 0 ? 0 : 1]->setChecked(true);

    // The viewing state.
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = CMDButton[static_cast<std::size_t>(i)];
        button->setText(QLatin1String(kButtonCaptions[static_cast<std::size_t>(i)]));
        button->setVisible(true);
    }
    CMDButton[2]->setEnabled(FindProgram(kListProgram) != nullptr);
    SetOptionFramesEnabled(false);
    IndexFileFrame->setEnabled(true);
}

void frmJQVWINDX::SetOptionFramesEnabled(bool enabled) {
    for (QGroupBox* frame : {SFLDFrame, NameOptsFrame, DateOptsFrame, Q1Frame, Q2Frame})
        frame->setEnabled(enabled);
}

void frmJQVWINDX::ShowIndexName() {
    const std::string name = CurrentIndexName();
    {
        const QSignalBlocker block(IFName);
        IFName->setText(ToQString(name));
    }
    IFName_Change();
}

void frmJQVWINDX::IFName_Change() {
    SharedState& s = state();
    std::string name = FromQString(IFName->text());
    if (!IndexNameFits(name)) {
        name = acceptedName_;
        const QSignalBlocker block(IFName);
        IFName->setText(ToQString(name));
    }
    acceptedName_ = name;
    SetIndexName(name);
    OpenIndexFile(Quietly(IndexFileMode::Check));
    if (s.LastStatus != -1) {
        IFDate->clear();
        IFFlag->clear();
        return;
    }
    const IndexFileHeader& header = Index().IndexHeader;
    SetText(IFDate, FormatDateNumeric(header.CreatedMonthDay, header.CreatedYear));
    const std::int32_t family = DecodeRecordNumber(Store().NameHeader.PersonCount);
    SetText(IFFlag, header.PersonCount < family ? "<" : header.PersonCount > family ? ">" : "=");
    LoadIndexKeyFields();
    ShowKeyDefinition();
}

void frmJQVWINDX::CMDBrowse_Click() {
    const std::string before = state().Setups.FileNameTable[4];
    LocateFile("INDEX", "FILE");
    if (state().Setups.FileNameTable[4] != before && state().LastStatus != 0) ShowIndexName();
}

void frmJQVWINDX::CMDButton_Click(int index) {
    const std::string caption = PlainCaption(CMDButton[static_cast<std::size_t>(index)]->text());
    if (caption == "Set Options") {
        SetOptions();
    } else if (caption == "End") {
        ReadKeyDefinition();
        ShowKeyDefinition();
    } else if (caption == "Cancel") {
        ShowKeyDefinition();
    } else if (caption == "Create") {
        const IndexWindowHooks hooks{
            .ReadKeyDefinition = [this] { ReadKeyDefinition(); },
            .ShowProgressFrame = [this] { ShowProgressFrame(); },
            .HideProgressFrame = [this] { HideProgressFrame(); },
            .ShowProgress = [this] { ShowProgress(); },
            .RefreshIndexName =
                [this] {
                    // The last figures stay up while the completion message shows.
                    if (SortProgressFrame->isVisible()) PaintProgress();
                    ShowIndexName();
                },
        };
        GenerateIndexFile(hooks);
        ShowKeyDefinition();
    } else if (caption == "Print") {
        Print();
    } else if (caption == "Return") {
        close();
    }
}

void frmJQVWINDX::SetOptions() {
    IndexFileFrame->setEnabled(false);
    CMDButton[0]->hide();
    CMDButton[3]->hide();
    CMDButton[1]->setText("End");
    CMDButton[2]->setText("Cancel");
    CMDButton[2]->setEnabled(true);
    SetOptionFramesEnabled(true);
    SFSeq[0]->setFocus();
}

void frmJQVWINDX::Print() {
    if (FindProgram(kListProgram) == nullptr) return;
    ProgramCodes& codes = state().Programs;
    setEnabled(false);
    codes.ReportProgramCode = std::string(kListProgram);
    codes.ReportSetupCode = std::string(kListSetup);
    RunProgram(kListProgram, ProgramPhase::Init);
}

void frmJQVWINDX::SFSeq_Click(int row) {
    if (row == kIdRow) return;
    QCheckBox* box = SFSeq[static_cast<std::size_t>(row)];
    if (box->isChecked()) {
        SetSequenceCaption(row, NextSequence);
        ++NextSequence;
        SetSequenceCaption(kIdRow, NextSequence);
        return;
    }
    --NextSequence;
    const int removed = SequenceOf(row);
    SetSequenceCaption(row, 0);
    for (int other = 0; other < kFieldTypeCount; ++other) {
        const int sequence = SequenceOf(other);
        if (other != row && sequence > 0 && sequence >= removed)
            SetSequenceCaption(other, sequence - 1);
    }
}

void frmJQVWINDX::SFOrd_GotFocus(int row) {
    QLineEdit* box = SFOrd[static_cast<std::size_t>(row)];
    rememberedOrder_[static_cast<std::size_t>(row)] = FromQString(box->text());
    box->selectAll();
}

void frmJQVWINDX::SFOrd_Change(int row) {
    QLineEdit* box = SFOrd[static_cast<std::size_t>(row)];
    std::string& remembered = rememberedOrder_[static_cast<std::size_t>(row)];
    const std::string letter = TranslateToUpper(FromQString(box->text()));
    if (letter == AscendingLetter() || letter == DescendingLetter()) remembered = letter;
    SetText(box, remembered);
    box->selectAll();
}

void frmJQVWINDX::SFLth_GotFocus(int row) {
    QLineEdit* box = SFLth[static_cast<std::size_t>(row)];
    box->setSelection(0, 2);
}

void frmJQVWINDX::SFLth_Change(int row) {
    QLineEdit* box = SFLth[static_cast<std::size_t>(row)];
    if (box->text().size() >= 3) SetText(box, FromQString(box->text().left(2)));
}

void frmJQVWINDX::ShowProgressFrame() {
    for (QGroupBox* frame : {SFLDFrame, NameOptsFrame, DateOptsFrame, Q1Frame, Q2Frame})
        frame->hide();
    SortProgressFrame->move(SortProgressFrame->x(), TwipsToPixels(kProgressTop));
    SortProgressFrame->show();
    setFixedSize(TwipsToPixels(kDesignWidth), TwipsToPixels(kGeneratingHeight));
    lastRepaint_ = 0;
}

void frmJQVWINDX::HideProgressFrame() {
    SortProgressFrame->hide();
    for (QGroupBox* frame : {SFLDFrame, NameOptsFrame, DateOptsFrame, Q1Frame, Q2Frame})
        frame->show();
    setFixedSize(TwipsToPixels(kDesignWidth), TwipsToPixels(kAfterStatisticsHeight));
}

void frmJQVWINDX::ShowProgress() {
    // The run holds the event loop, so the frame is filled and painted here, and not more often
    // than a person can read it.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastRepaint_ < kRepaintInterval) return;
    lastRepaint_ = now;
    PaintProgress();
}

void frmJQVWINDX::PaintProgress() {
    const std::array<std::string, 18> texts = SortProgressTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        SetText(SPValue[i], texts[i]);
    if (SortProgressFrame->isVisible()) SortProgressFrame->repaint();
}

bool frmJQVWINDX::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int row = 0; row < kFieldTypeCount; ++row) {
            const auto r = static_cast<std::size_t>(row);
            if (watched == SFOrd[r]) SFOrd_GotFocus(row);
            if (watched == SFLth[r]) SFLth_GotFocus(row);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmJQVWINDX::closeEvent(QCloseEvent* event) {
    Unload();
    event->accept();
    // The next Load makes a fresh window, even before this one is gone.
    if (Instance() == this) Instance().clear();
    deleteLater();
}

void frmJQVWINDX::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    ClearFormOpen(forms::INDX);
    SaveWindowPlace(*this, kSection, false);
    RecheckIndexFile();
    RefreshMainWindow();
    FocusMainWindow();
}

}  // namespace jqv
