#include "utilities/forms/frmJQVWCUST.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmCUST";
constexpr std::string_view kParametersMode = "PARMS";
constexpr int kWidth = 7785;
constexpr int kHeight = 5310;
constexpr int kDefaultTopBelowMain = 1075;
constexpr int kFrameLeft = 200;
constexpr int kFrameTop = 120;
constexpr int kFrameWidth = kWidth - 2 * kFrameLeft;
constexpr int kFrameHeight = 4650;

constexpr int kBoxHeight = 315;
constexpr int kInnerLeft = 150;
constexpr int kRowTop = 330;
constexpr int kRowStep = 345;
constexpr int kBoxLeft = 1750;
constexpr int kLineTop = 2800;
constexpr int kLineLeft = 800;
constexpr int kLineWidth = 4700;
constexpr int kButtonLeft = 5800;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 375;
constexpr int kButtonStep = 600;
constexpr int kLongestLine = 255;

constexpr std::array<const char*, kConfigurationBoxes> kBoxLabels = {
    "CONFIG File:",    "FileDEF File:",     "Print DEF File:",
    "Table DEF File:", "Message DEF File:", "Report DEF File:"};
constexpr std::array<const char*, kConfigurationBoxes> kBoxSuffixes = {
    ".CFG", ".FDF", ".PDF", "TABLE.TDF", "MSGS.MDF", "RPTS.RDF"};

QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(InTwips(left, top + 15, width, kBoxHeight - 30));
    return label;
}

QLineEdit* Box(QWidget* parent, const QString& name, int left, int top, int width, int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(InTwips(left, top, width, kBoxHeight));
    box->setMaxLength(limit);
    return box;
}

QPushButton* Button(QWidget* parent, const char* caption, const char* name, int top) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(InTwips(kButtonLeft, top, kButtonWidth, kButtonHeight));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

frmJQVWCUST::frmJQVWCUST()
    : UtilityWindow(std::string(kSection), Qt::Window | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWCUST");
    setWindowTitle("JQVWPARM - JQV Customization");
    BuildControls();
    Load();
}

void frmJQVWCUST::BuildControls() {
    frameParameters = new QGroupBox("Configuration Parameters", this);
    frameParameters->setObjectName("frameParameters");
    frameParameters->setGeometry(InTwips(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));
    frameParameters->setVisible(false);

    for (int box = 0; box < kConfigurationBoxes; ++box) {
        const int top = kRowTop + box * kRowStep;
        const int width = ConfigurationBoxWidth(box) == 8 ? 1200 : 500;
        Label(frameParameters, kBoxLabels[box], kInnerLeft, top, kBoxLeft - kInnerLeft - 60);
        Data[box + 1] = Box(frameParameters, IndexedName("Data", box + 1), kBoxLeft, top, width,
                            static_cast<int>(ConfigurationBoxWidth(box)));
        Label(frameParameters, kBoxSuffixes[box], kBoxLeft + width + 60, top, 1100);
    }

    Label(frameParameters, "Date Format", 4500, kRowTop, 1500);
    lbDateFMT = new QListWidget(frameParameters);
    lbDateFMT->setObjectName("lbDateFMT");
    lbDateFMT->setGeometry(InTwips(4500, kRowTop + kRowStep, 1500, 1250));
    for (const char* choice : kDateFormatChoices)
        lbDateFMT->addItem(choice);

    Label(frameParameters, "Your Name and Address", kInnerLeft, kLineTop - kRowStep, 3000);
    for (std::size_t line = 1; line <= kAddressLineCount; ++line) {
        const int top = kLineTop + static_cast<int>(line - 1) * kRowStep;
        Label(frameParameters, QString("[.AL%1]").arg(line), kInnerLeft, top, 600);
        Data1[line] = Box(frameParameters, IndexedName("Data1", static_cast<int>(line)), kLineLeft,
                          top, kLineWidth, kLongestLine);
    }

    cmdLOAD = Button(frameParameters, "LOAD", "cmdLOAD", kLineTop - 30);
    cmdSAVE = Button(frameParameters, "SAVE", "cmdSAVE", kLineTop - 30 + kButtonStep);
    cmdRETURN = Button(frameParameters, "RETURN", "cmdRETURN", kLineTop - 30 + 2 * kButtonStep);

    for (int box = 1; box <= kConfigurationBoxes; ++box)
        connect(Data[box], &QLineEdit::textChanged, this, [this, box] { Data_Change(box); });
    for (int line = 1; line <= static_cast<int>(kAddressLineCount); ++line)
        connect(Data1[line], &QLineEdit::textChanged, this, [this, line] { Data1_Change(line); });
    connect(lbDateFMT, &QListWidget::itemClicked, this, [this] { lbDateFMT_Click(); });
    connect(cmdLOAD, &QPushButton::clicked, this, [this] { cmdLOAD_Click(); });
    connect(cmdSAVE, &QPushButton::clicked, this, [this] { cmdSAVE_Click(); });
    connect(cmdRETURN, &QPushButton::clicked, this, [this] { cmdRETURN_Click(); });
}

void frmJQVWCUST::Load() {
    PlaceWindow(kDefaultTopBelowMain, kWidth, kHeight);
    StartProgramContext("JQVCUST");
    if (state().Programs.CustomizationMode == kParametersMode) {
        frameParameters->move(InTwips(kFrameLeft, kFrameTop, 0, 0).topLeft());
        copy_ = ActiveConfigurationCopy();
        ShowValues();
        frameParameters->setVisible(true);
    }
    SetReturnCaption(false);
}

void frmJQVWCUST::ShowValues() {
    showing_ = true;
    for (int box = 1; box <= kConfigurationBoxes; ++box)
        Data[box]->setText(ToQString(ConfigurationBoxText(copy_, box - 1)));
    lbDateFMT->setCurrentRow(DateFormatChoice(copy_.Record.DateFormatDigit));
    for (std::size_t line = 1; line <= kAddressLineCount; ++line)
        Data1[line]->setText(ToQString(copy_.Lines[line]));
    showing_ = false;
}

void frmJQVWCUST::SetReturnCaption(bool restore) {
    cmdRETURN->setText(restore ? "RESTORE" : "RETURN");
}

void frmJQVWCUST::Data_Change(int index) {
    if (showing_) return;
    SetConfigurationBoxText(copy_, index - 1, FromQString(Data[index]->text()));
    SetReturnCaption(true);
}

void frmJQVWCUST::Data1_Change(int index) {
    if (showing_) return;
    copy_.Lines[static_cast<std::size_t>(index)] = FromQString(Data1[index]->text());
    SetReturnCaption(true);
}

void frmJQVWCUST::lbDateFMT_Click() {
    if (showing_) return;
    const int choice = lbDateFMT->currentRow();
    if (choice < 0) return;
    copy_.Record.DateFormatDigit = std::to_string(choice);
    if (copy_.Record.DateFormatDigit != state().Configuration.DateFormatDigit)
        SetReturnCaption(true);
}

void frmJQVWCUST::cmdLOAD_Click() {
    copy_ = ReadConfigurationFile(Trim(FromQString(Data[1]->text())));
    ShowValues();
    SetReturnCaption(DiffersFromActive(copy_));
}

void frmJQVWCUST::cmdSAVE_Click() {
    if (WriteConfigurationFile(copy_)) SetReturnCaption(false);
}

void frmJQVWCUST::cmdRETURN_Click() {
    if (PlainCaption(cmdRETURN->text()) == "RESTORE") {
        copy_ = ActiveConfigurationCopy();
        ShowValues();
        SetReturnCaption(false);
        return;
    }
    FocusMainWindow();
    Unload();
}

}  // namespace jqv
