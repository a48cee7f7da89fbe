#include "app/forms/mnuJQVWMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/FamilySetupLoading.h"
#include "core/FamilySetups.h"
#include "core/HelpPages.h"
#include "core/MainEnabling.h"
#include "core/MainMenus.h"
#include "core/MenuMnemonics.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "core/forms/frmJQVWINFO.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/PrintDevice.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/UserInterface.h"
#include "platform/WindowPlace.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "relations/BaseSet.h"
#include "relations/RelationCodes.h"
#include "relations/SelectionServices.h"
#include "store/FamilyFile.h"
#include "store/LongPlaceNameSupport.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "mnuMAIN";
constexpr std::string_view kCaption = "   JQVWIN - Velmora";
constexpr std::string_view kSelectWindow = "frmJQVWSlct";
constexpr std::string_view kWebPageKey = "WWW";

// The windows the main window's close unloads, in their order.
constexpr std::array<std::string_view, 18> kUnloadOrder = {
    "frmJQVWMsgD", "frmJQVWMsg",  "frmJQVWList", "frmJQVWFile", "frmJQVWView", "frmJQVWRelW",
    "frmJQVWSlct", "frmJQVWNdWk", "frmJQVWINDX", "frmJQVWUPgm", "frmJQVWRPgm", "frmJQVWPrinter",
    "frmJQVWRPIX", "frmJQVWFFDF", "frmJQVWRCLC", "frmJQVWDCLC", "frmJQVWUPDT", "frmJQVWNote",
};

mnuJQVWMain* loaded = nullptr;

QFont FieldFont() {
    QFont font = FixedPitchFont();
    font.setBold(true);
    font.setPointSizeF(8.25);
    return font;
}

QFont LabelFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(8.25);
    return font;
}

QLineEdit* DisplayField(QWidget* parent, const QString& name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFont(FieldFont());
    return field;
}

QString ItemName(std::string_view array, std::int16_t index) {
    return ToQString(array) + QStringLiteral("_") + QString::number(index);
}

void SetText(QLineEdit* field, const std::string& text) {
    field->setText(ToQString(RTrim(text)));
}

std::string_view HelpPagePath(std::int16_t index) {
    switch (index) {
        case 10:
            return "JQVWIN-Help\\JQVManuals.html";
        case 15:
            return "JQVWIN-Help\\Startup.html";
        case 20:
            return "JQVWIN-HELP\\JQVWForms.html";
        case 25:
            return "JQVWIN-HELP\\JQVWRepts.html";
        default:
            return {};
    }
}

// The captions of a menu's items with their keyboard letters marked.
std::vector<QString> MarkedCaptions(const std::vector<jqv::MenuItem>& items) {
    std::vector<std::string_view> captions;
    for (const jqv::MenuItem& item : items)
        captions.push_back(item.Caption);
    const std::vector<std::size_t> positions = MnemonicPositions(captions);
    std::vector<QString> marked;
    for (std::size_t i = 0; i < captions.size(); ++i)
        marked.push_back(ToQString(MarkedCaption(captions[i], positions[i])));
    return marked;
}

// The main window's own command: other windows ask it to refresh its enabling.
void RegisterMainWindowCommand() {
    RegisterCommand(kChangeEnableCommand, [](std::int16_t) {
        if (mnuJQVWMain* main = mnuJQVWMain::Loaded()) main->ChangeEnable();
    });
    RegisterCommand(kRefreshCountsCommand, [](std::int16_t) {
        if (mnuJQVWMain* main = mnuJQVWMain::Loaded()) main->RefreshCounts();
    });
    RegisterCommand(kBuildSetupListCommand, [](std::int16_t) {
        if (mnuJQVWMain* main = mnuJQVWMain::Loaded()) main->BuildFAMSetup();
    });
}

}  // namespace

mnuJQVWMain::mnuJQVWMain(QWidget* parent) : QMainWindow(parent) {
    loaded = this;
    setObjectName("mnuJQVWMain");
    setWindowTitle(ToQString(kCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(LabelFont());
    endProgram_ = [] { QApplication::quit(); };
    RegisterMainWindowCommand();
    BuildControls();
    BuildMenus();
    setFixedSize(TwipsToPixels(kDesignWidth), sizeHint().height());
}

mnuJQVWMain::~mnuJQVWMain() {
    if (loaded == this) loaded = nullptr;
}

mnuJQVWMain* mnuJQVWMain::Loaded() {
    return loaded;
}

void mnuJQVWMain::BuildControls() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 0, 4, 4);
    outer->setSpacing(2);
    auto* line = new QFrame(central);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    outer->addLayout(grid);

    const std::array<const char*, 7> captions = {
        "Family File", "Selections", "Relation to", "Index File",
        "Names:",      "Selected:",  "Relatives:"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), central);
        label->setObjectName(QStringLiteral("MFLabel_%1").arg(i));
        label->setFont(LabelFont());
        label->setAlignment(i < 4 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        // The labels of the first column start disabled, as does "Selected:".
        label->setEnabled(!(i < 4 || i == 5));
        MFLabel[i] = label;
    }
    MFSetup = new QComboBox(central);
    MFSetup->setObjectName("MFSetup");
    MFSetup->setFont(FieldFont());
    MFSetup->setMinimumContentsLength(8);
    MFSetup->installEventFilter(this);
    cmdLIST = new QPushButton(QStringLiteral("<"), central);
    cmdLIST->setObjectName("cmdLIST");
    cmdLIST->setFixedWidth(TwipsToPixels(300));
    cmdLIST->installEventFilter(this);
    MFDesc = DisplayField(central, "MFDesc");
    for (int i = 1; i <= 3; ++i)
        MFName[static_cast<std::size_t>(i)] =
            DisplayField(central, QStringLiteral("MFName_%1").arg(i));
    for (int i = 0; i < 3; ++i) {
        QLineEdit* count = DisplayField(central, QStringLiteral("MFCount_%1").arg(i));
        count->setAlignment(Qt::AlignRight);
        count->setFixedWidth(TwipsToPixels(900));
        MFCount[static_cast<std::size_t>(i)] = count;
    }
    MFLabel[0]->setFixedWidth(TwipsToPixels(1080));

    // Columns: label, setup list, "<", description or name, right label, count.
    grid->addWidget(MFLabel[0], 0, 0);
    grid->addWidget(MFSetup, 0, 1);
    grid->addWidget(cmdLIST, 0, 2);
    grid->addWidget(MFDesc, 0, 3, 1, 3);
    const std::array<std::pair<int, int>, 3> rows = {{{3, 4}, {1, 5}, {2, 6}}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        const auto [left, right] = rows[r];
        grid->addWidget(MFLabel[static_cast<std::size_t>(left)], row, 0);
        grid->addWidget(MFName[static_cast<std::size_t>(left == 3 ? 3 : left)], row, 1, 1, 3);
        grid->addWidget(MFLabel[static_cast<std::size_t>(right)], row, 4);
        grid->addWidget(MFCount[r], row, 5);
    }
    grid->setColumnStretch(3, 1);
    setCentralWidget(central);

    connect(MFSetup, &QComboBox::activated, this, [this] { SetupActivated(); });
    connect(cmdLIST, &QPushButton::clicked, this, [] { frmJQVWList::Load().ShowNames(0); });
}

QMenu* mnuJQVWMain::BuildMenu(std::string_view array, QMenu* menu) {
    menus_[std::string(array)] = menu;
    const MenuArray* items = FindMenuArray(array);
    if (items == nullptr) return menu;
    const std::vector<QString> captions = MarkedCaptions(items->Items);
    for (std::size_t i = 0; i < items->Items.size(); ++i) {
        const jqv::MenuItem& item = items->Items[i];
        QAction* action = nullptr;
        if (!item.SubMenu.empty()) {
            QMenu* sub = BuildMenu(item.SubMenu, menu->addMenu(captions[i]));
            sub->setObjectName(ToQString(item.SubMenu));
            action = sub->menuAction();
        } else {
            action = menu->addAction(captions[i]);
            const std::string name(array);
            const std::int16_t index = item.Index;
            connect(action, &QAction::triggered, this,
                    [this, name, index] { MenuClick(name, index); });
        }
        action->setObjectName(ItemName(array, item.Index));
        items_[{std::string(array), item.Index}] = action;
    }
    return menu;
}

void mnuJQVWMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    // The menus in the regular small font, so the whole bar fits the window's design width.
    QFont menuFont = QApplication::font();
    menuFont.setBold(false);
    menuFont.setPointSizeF(8.25);
    bar->setFont(menuFont);
    bar->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 2px 5px; }"));
    // The bar's letters are chosen over its main items and About together.
    std::vector<jqv::MenuItem> barItems;
    for (const std::string_view top : {kMenuBar, kAboutMenu}) {
        const std::vector<jqv::MenuItem>& items = FindMenuArray(top)->Items;
        barItems.insert(barItems.end(), items.begin(), items.end());
    }
    const std::vector<QString> barCaptions = MarkedCaptions(barItems);
    std::size_t next = 0;
    for (const std::string_view top : {kMenuBar, kAboutMenu}) {
        const MenuArray* array = FindMenuArray(top);
        for (const jqv::MenuItem& item : array->Items) {
            QMenu* menu = bar->addMenu(barCaptions[next++]);
            menu->setObjectName(ToQString(item.SubMenu));
            BuildMenu(item.SubMenu, menu);
            menu->menuAction()->setObjectName(ItemName(top, item.Index));
            items_[{std::string(top), item.Index}] = menu->menuAction();
        }
    }
    for (QAction* style : Menu("mnuJQVWMainRelS")->actions())
        style->setCheckable(true);
    // F10 opens the first menu, as on other desktops.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [bar] {
        if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().front());
    });
}

QAction* mnuJQVWMain::MenuItem(std::string_view array, std::int16_t index) const {
    const auto it = items_.find({std::string(array), index});
    return it == items_.end() ? nullptr : it->second;
}

QMenu* mnuJQVWMain::Menu(std::string_view array) const {
    const auto it = menus_.find(array);
    return it == menus_.end() ? nullptr : it->second;
}

void mnuJQVWMain::Load() {
    loading_ = true;
    PlaceFromSettings();
    MainWindowState& main = state().MainWindow;
    main.RelationshipStyle = static_cast<std::int16_t>(Val(GetSetting(kSection, "RELStyle", "1")));
    main.PrinterFontName = GetSetting(kSection, "PFont", "MS LineDraw");
    printDevice().SetFont(main.PrinterFontName);
    if (main.RelationshipStyle < 1 || main.RelationshipStyle > 4) main.RelationshipStyle = 0;
    SetStyleMark(main.RelationshipStyle);
    SelectFamilySetup("DEFAULT");
    BuildFAMSetup();
    loading_ = false;
}

void mnuJQVWMain::PlaceFromSettings() {
    // Only a missing position centres the window; a saved Top of 0 is the top of the screen.
    int defaultTop = 1440;
    int defaultLeft = 1440;
    if (GetSetting(kSection, "Top", "").empty()) {
        const QRect screen = QApplication::primaryScreen()->geometry();
        defaultTop = HalfRounded(PixelsToTwips(screen.height()) - 8200);
        if (defaultTop < 0) defaultTop = 1000;
        defaultLeft = HalfRounded(PixelsToTwips(screen.width()) - kDesignWidth);
        if (defaultLeft < 0) defaultLeft = 1;
    }
    MoveWindowTwips(*this, GetSettingNumber(kSection, "Left", defaultLeft),
                    GetSettingNumber(kSection, "Top", defaultTop));
}

void mnuJQVWMain::SaveSettings() const {
    const MainWindowState& main = state().MainWindow;
    SaveWindowPlace(*this, kSection, true);
    SaveSetting(kSection, "RELStyle", Decimal(main.RelationshipStyle));
    // The printer's font as it stands now: a report's printer setup may have changed it.
    SaveSetting(kSection, "PFont", printDevice().Font());
}

void mnuJQVWMain::SetStyleMark(std::int16_t style) {
    for (QAction* item : Menu("mnuJQVWMainRelS")->actions())
        item->setChecked(false);
    if (style >= 1 && style <= 4) MenuItem("mnuJQVWMainRelS", 10 * style)->setChecked(true);
}

void mnuJQVWMain::BuildFAMSetup() {
    SharedState& s = state();
    MFSetup->clear();
    for (const int slot : SetupSlotsInListOrder()) {
        const std::string name = RTrim(Fit(s.SetupListKeys[static_cast<std::size_t>(slot)], 8));
        MFSetup->addItem(ToQString(name), slot);
    }
    // The list keeps the names sorted.
    MFSetup->model()->sort(0);
    const int current = MFSetup->findText(ToQString(RTrim(s.Setups.CurrentSetup.Name)));
    if (current >= 0) MFSetup->setCurrentIndex(current);
    s.MainWindow.SelectionKind = kSelectFullFile;
    LoadSelectedSetup();
}

void mnuJQVWMain::SetupActivated() {
    if (RTrim(FromQString(MFSetup->currentText())) != RTrim(state().Setups.CurrentSetup.Name))
        LoadSelectedSetup();
}

void mnuJQVWMain::LoadSelectedSetup() {
    SharedState& s = state();
    for (QLineEdit* count : MFCount)
        count->clear();
    if (LoadFamilySetup(RTrim(FromQString(MFSetup->currentText())))) {
        const FamilySetup& setup = s.Setups.CurrentSetup;
        const int shown = MFSetup->findText(ToQString(RTrim(setup.Name)));
        if (shown >= 0) MFSetup->setCurrentIndex(shown);
        SetText(MFDesc, setup.Description);
        MFName[2]->clear();
        SetText(MFName[3], s.Setups.FileNameTable[4]);
        if (s.ProgramContext.FamilyFileValid != 0) {
            const QString persons =
                QString::number(DecodeRecordNumber(Store().NameHeader.PersonCount));
            MFCount[0]->setText(persons);
            MFCount[1]->setText(persons);
        }
    } else {
        MFDesc->clear();
        s.MainWindow.BasePersonName.clear();
        MFName[2]->clear();
        MFName[3]->clear();
    }
    CloseFamilyFile();
    // The name list is built again for the new setup.
    frmJQVWList::UnloadWindow();
    ChangeEnable();
}

void mnuJQVWMain::RefreshCounts() {
    SharedState& s = state();
    if (state().FamilyFileOpen == 0) {
        OpenFamilyFile(Quietly(FamilyFileMode::Validate));
        s.ProgramContext.FamilyFileValid = s.LastStatus;
        MFCount[0]->clear();
        if (s.ProgramContext.FamilyFileValid != 0) {
            MFCount[0]->setText(
                QString::number(DecodeRecordNumber(Store().NameHeader.PersonCount)));
            std::int16_t kind = s.MainWindow.SelectionKind;
            if (kind == kSelectFullFile) BuildBaseSet(kind);
        }
        CloseFamilyFile();
    }
    ChangeEnable();
}

void mnuJQVWMain::SetSelectionKind(std::int16_t kind) {
    MainWindowState& main = state().MainWindow;
    main.SelectionKind = kind;
    // The refresh sets SelectionName from the kind.
    ChangeEnable();
    if (kind == kSelectSearch) {
        ShowWindow(kSelectWindow);
    } else if (kind >= kSelectFullFile && kind <= kSelectSelectFile) {
        std::int16_t baseKind = kind;
        BuildBaseSet(baseKind);
    }
    ChangeEnable();
}

bool mnuJQVWMain::HandledItemAvailable(std::string_view array, std::int16_t index) const {
    if (array == "mnuJQVWMainRel" && index == 10)
        return FindCommand(kBuildWorkFileCommand) != nullptr &&
               InstalledRelationshipWorkAccess() != nullptr;
    if (array == "mnuJQVWMAINS") {
        if (index == 15) return BaseSetAvailable(kSelectSelectFile);
        if (index == 20) return FindWindow(kSelectWindow) != nullptr;
        return true;
    }
    if (array == "mnuJQVWMainS10") return BaseSetAvailable(static_cast<std::int16_t>(index / 10));
    if (array == "mnuJQVWMainA" && index == 15) return !ConfiguredWebAddress(kWebPageKey).empty();
    return true;
}

void mnuJQVWMain::ChangeEnable() {
    const MainEnabling e = ComputeEnabling(CurrentEnablingInputs());
    // Every item that acts is usable only when what it starts is there.
    for (const auto& [key, action] : items_) {
        if (action->menu() != nullptr) continue;
        const MenuCommand* command = FindMenuCommand(key.first, key.second);
        bool available = command != nullptr && MenuCommandAvailable(*command);
        if (command != nullptr && command->Action == MenuAction::Handled)
            available = HandledItemAvailable(key.first, key.second);
        action->setEnabled(available);
    }
    const auto enable = [this](std::string_view array, std::int16_t index, bool on) {
        if (!on) MenuItem(array, index)->setEnabled(false);
    };
    enable("mnuJQVWMainF", 10, e.UpdateFamilyInformation);
    enable("mnuJQVWMainF", 30, e.FamilyFileSetup);
    enable("mnuJQVWMainF", 40, e.PrinterSetup);
    MenuItem(kMenuBar, 15)->setEnabled(e.Relationships);
    MenuItem(kMenuBar, 20)->setEnabled(e.SelectRecords);
    MenuItem(kMenuBar, 30)->setEnabled(e.ReportsCharts);
    MenuItem(kMenuBar, 40)->setEnabled(e.Utilities);
    MenuItem("mnuJQVWMainU", 40)->setEnabled(e.ExportImport);
    MenuItem("mnuJQVWMainU", 50)->setEnabled(e.FamilyFileValidation);
    MenuItem("mnuJQVWMainU", 60)->setEnabled(e.Calculator);
    enable("mnuJQVWMainU", 70, e.IndexFile);
    MenuItem(kAboutMenu, 0)->setEnabled(e.About);

    MFLabel[0]->setEnabled(e.FamilyLabels);
    MFLabel[1]->setEnabled(e.FamilyLabels);
    MFLabel[4]->setEnabled(e.FamilyLabels);
    MFLabel[5]->setEnabled(e.FamilyLabels);
    MFLabel[2]->setEnabled(e.RelationLabels);
    MFLabel[6]->setEnabled(e.RelationLabels);
    MFLabel[3]->setEnabled(e.IndexLabel);
    MFSetup->setEnabled(e.SetupCombo);
    cmdLIST->setEnabled(e.NamesButton);
    if (!e.Free) {
        if (frmJQVWList* list = frmJQVWList::Loaded(); list != nullptr && list->isVisible())
            list->hide();
    }

    const StatusTexts t = RefreshStatusTexts();
    SetText(MFName[1], t.SelectionName);
    MFCount[1]->setText(ToQString(t.SelectedCount));
    if (t.ShowRelation) {
        SetText(MFName[2], t.BasePersonName);
        MFCount[2]->setText(ToQString(t.RelativeCount));
    }
    SetText(MFName[3], t.IndexFileName);
    update();
}

void mnuJQVWMain::MenuClick(std::string_view array, std::int16_t index) {
    const MenuCommand* command = FindMenuCommand(array, index);
    if (command == nullptr) return;
    if (command->Action == MenuAction::Handled) {
        HandleItem(array, index);
    } else {
        RunMenuCommand(*command);
    }
    if (loaded == this) ChangeEnable();
}

void mnuJQVWMain::HandleItem(std::string_view array, std::int16_t index) {
    SharedState& s = state();
    if (array == "mnuJQVWMainF" && index == 50) {
        Exit();
    } else if (array == "mnuJQVWMainRel" && index == 10) {
        SelectBase();
    } else if (array == "mnuJQVWMainRelS") {
        ChooseRelationshipStyle(index);
    } else if (array == "mnuJQVWMAINS") {
        SetSelectionKind(index == 5    ? kSelectFullFile
                         : index == 15 ? kSelectSelectFile
                                       : kSelectSearch);
    } else if (array == "mnuJQVWMainS10") {
        s.MainWindow.RelationshipKind = static_cast<std::int16_t>(index / 10);
        SetSelectionKind(s.MainWindow.RelationshipKind);
    } else if (array == "mnuJQVWMainU55" && index == 20) {
        AllowLongPlaceNames();
    } else if (array == "mnuJQVWMainA" && index == 10) {
        frmJQVWINFO::ShowAbout(this);
    } else if (array == "mnuJQVWMainA" && index == 15) {
        // Errors while opening a web page are ignored.
        const std::string address = ConfiguredWebAddress(kWebPageKey);
        if (!address.empty()) ui().OpenDocument(address);
    } else if (array == "mnuJQVWMainA20") {
        OpenHelpPage(index);
    }
}

void mnuJQVWMain::ChooseRelationshipStyle(std::int16_t index) {
    MainWindowState& main = state().MainWindow;
    const auto style = static_cast<std::int16_t>(index / 10);
    if (main.RelationshipStyle != style) main.NameListStale = -1;
    main.RelationshipStyle = style;
    SetStyleMark(style);
}

void mnuJQVWMain::SelectBase() {
    SharedState& s = state();
    const Command* build = FindCommand(kBuildWorkFileCommand);
    const RelationshipWorkAccess* access = InstalledRelationshipWorkAccess();
    if (build == nullptr || access == nullptr) return;
    s.MainWindow.RelationshipKind = kSelectRelatives;
    (*build)(kSelectRelatives);
    if (s.LastStatus == 0) return;
    OpenFamilyFile(FamilyFileMode::Read);
    ReadPersonOrKeep(s.Selection.BaseRecordId);
    s.MainWindow.BasePersonName = FormatPersonName(1);
    SetText(MFName[2], s.MainWindow.BasePersonName);
    // The setup keeps a signed 16-bit count: a larger file is shown as the most it holds.
    const auto relatives = static_cast<std::int16_t>(std::clamp(access->PersonCount(), 0, 32767));
    FamilySetupState& setups = s.Setups;
    setups.CurrentSetup.BasePersonId = s.Selection.BaseRecordId;
    setups.CurrentSetup.RelativeCount = relatives;
    const auto slot = static_cast<std::size_t>(s.ProgramContext.CurrentSetupIndex);
    if (slot > 0 && slot < setups.SetupRecords.size()) {
        setups.SetupRecords[slot].BasePersonId = s.Selection.BaseRecordId;
        setups.SetupRecords[slot].RelativeCount = relatives;
    }
    MFCount[2]->setText(QString::number(relatives));
    BuildRelationCodes();
    s.MainWindow.NameListStale = -1;
    s.MainWindow.RelationCodesValid = -1;
    CloseFamilyFile();
}

void mnuJQVWMain::OpenHelpPage(std::int16_t index) {
    const std::string_view page = HelpPagePath(index);
    // Errors while opening a help page are ignored.
    if (!page.empty()) ui().OpenDocument(LocalHelpPage(page));
}

void mnuJQVWMain::UnloadJQVWForms() {
    bool refused = false;
    // The walk stops at the first window that refuses (the notes editor's question answered no),
    // so that the question is asked once.
    const auto unload = [&refused](const WindowEntry& entry) {
        if (refused || !entry.Unload) return;
        if (entry.Flag && !FormIsOpen(*entry.Flag)) return;
        if (!entry.Unload()) refused = true;
    };
    for (const std::string_view name : kUnloadOrder) {
        if (const WindowEntry* entry = FindWindow(name)) unload(*entry);
    }
    // Every other open window goes too (the events editor and the other dependent windows), so
    // no window outlives the family file.
    ForEachWindow([&](std::string_view name, const WindowEntry& entry) {
        if (std::find(kUnloadOrder.begin(), kUnloadOrder.end(), name) == kUnloadOrder.end())
            unload(entry);
    });
    state().LastStatus = refused ? 0 : -1;
}

void mnuJQVWMain::Exit() {
    CloseFamilyFile();
    // Exit is cancelled, like the close box, when the notes editor keeps its unsaved notes.
    if (close()) endProgram_();
}

void mnuJQVWMain::closeEvent(QCloseEvent* event) {
    UnloadJQVWForms();
    if (state().LastStatus != -1) {
        event->ignore();
        return;
    }
    CloseFamilyFile();
    SaveSettings();
    event->accept();
}

void mnuJQVWMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !loading_) ChangeEnable();
    QMainWindow::changeEvent(event);
}

bool mnuJQVWMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == MFSetup || watched == cmdLIST))
        ChangeEnable();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace jqv
