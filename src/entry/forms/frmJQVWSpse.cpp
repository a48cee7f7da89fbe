/*
 * Lets the user browse, add, change and delete the families of one person. Open leads to
 * ViewMARRIAGES, which collects the families into Editor, the state shared by all handlers;
 * FRDisplay then loads one family and moves its texts into the fields. cmdSetup switches between
 * three states: 1 browse, 2 update menu, 3 edit. An edit lives in the fields and Editor until
 * UpdateFamilyREC saves it or CancelEdit gives it up, and both return through FRDisplay. The free
 * functions of the same names in jqv do the record work, while the methods here handle the
 * controls.
 */
#include "entry/forms/frmJQVWSpse.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/MaskedEntry.h"
#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "entry/PersonEditing.h"
#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/FormControls.h"
#include "entry/forms/WindowPlacement.h"
#include "entry/forms/frmJQVWList.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

namespace ff = familyfield;

constexpr std::string_view kSection = "frmSPSE";
constexpr int kWidth = 7080;
constexpr int kEmptyHeight = 1650;
constexpr int kFamilyHeight = 5250;
constexpr int kRowHeight = 345;
constexpr int kLineStep = 375;

constexpr std::string_view kChildrenWindow = "frmJQVWChld";
constexpr std::string_view kAddressWindow = "frmJQVWAdrs";
constexpr std::string_view kNotesWindow = "frmJQVWNote";

QPointer<frmJQVWSpse>& Instance() {
    static QPointer<frmJQVWSpse> instance;
    return instance;
}

// Each row gives a field, its label, its text line, the left edges of label and box, the box width
// and the kind of entry. The widest line ends at 4500 + 2160 = 6660 twips, inside the frame's 7080
// - 240 = 6840.
constexpr FieldPlace kFieldPlaces[] = {
    {ff::SpouseId, "Spouse ID:", 0, 60, 1200, 900, kNumberField},
    {ff::GivenNames, "Name:", 1, 60, 1200, 3840, 0},
    {ff::Surname, "", 2, 0, 1200, 3840, 0},
    {ff::Born, "Born:", 3, 60, 1200, 1560, 0},
    {ff::Died, "Died:", 3, 2820, 3480, 1560, 0},
    {ff::Age, "Age:", 3, 5100, 5700, 720, 0},
    {ff::Status, "Status:", 4, 60, 1200, 1200, kTextField},
    {ff::MarriageDate, "", 4, 0, 2460, 1380, kDateField},
    {ff::MarriagePlace, "Place:", 4, 3840, 4500, 2160, kTextField},
    {ff::Duration, "for", 5, 60, 1200, 720, 0},
    {ff::EndStatus, "End Status:", 6, 60, 1200, 1200, kTextField},
    {ff::EndDate, "", 6, 0, 2460, 1380, kDateField},
    {ff::EndPlace, "Place:", 6, 3840, 4500, 2160, kTextField},
};

constexpr int kFrameTop = 900;
constexpr int kFieldTop = 270;
// Seven lines, numbered 0 to 6 in the table: 270 + 7 * 375 + 90 = 2985 twips. The button bar then
// starts at 900 + 2985 + 90 = 3975.
constexpr int kFrameHeight = kFieldTop + 7 * kLineStep + 90;
constexpr int kBarTop = kFrameTop + kFrameHeight + 90;

}  // namespace

frmJQVWSpse* frmJQVWSpse::Loaded() {
    return Instance().data();
}

void frmJQVWSpse::Open(std::int16_t person, RecordNumber family, std::int16_t level) {
    if (!Instance()) {
        QWidget* editor = frmJQVWUPDT::Loaded();
        auto* window = new frmJQVWSpse(editor);
        Instance() = window;
        const TwipsRect editorPlace = editor != nullptr ? TwipsGeometry(*editor) : TwipsRect{};
        window->Load(RightOfEditorPlace(editorPlace, kWidth, kFamilyHeight, ScreenWidthTwips()));
        // -1 means that the family file is open. Without it there is nothing to show, so the new
        // window is unloaded again before ViewMARRIAGES can run.
        if (state().FamilyFileOpen != -1) {
            window->Unload();
            return;
        }
    }
    Instance()->ViewMARRIAGES(person, family, level);
}

void frmJQVWSpse::UnloadWindow() {
    if (frmJQVWSpse* window = Loaded()) window->Unload();
}

frmJQVWSpse::frmJQVWSpse(QWidget* opener)
    : EditingWindow(forms::Spse, std::string(kSection), false, opener) {
    setObjectName("frmJQVWSpse");
    setWindowTitle("JQVWSPSE - Spouse Information");
    BuildControls();
    ConnectButtons();
}

frmJQVWSpse::~frmJQVWSpse() {
    Unload();
}

void frmJQVWSpse::BuildControls() {
    // The first caption is a blank for index 0, since the menu buttons count from 1.
    static const char* const captions[] = {"",        "Add Spouse", "Search",
                                           "RELCalc", "Date Calc",  "Return"};
    BuildMenuRow(*this, cmdFRMNU, captions, "cmdFRMNU", kWidth);
    const int rowTop = 510;
    fraFamilyRow = new QWidget(this);
    fraFamilyRow->setObjectName("fraFamilyRow");
    fraFamilyRow->setGeometry(InTwips(0, rowTop, kWidth, kRowHeight));
    MakeLabel(fraFamilyRow, "Family Record #", InTwips(60, 0, 1560, kRowHeight));
    for (int i : {ff::Position, ff::Count}) {
        auto* box = new QLineEdit(fraFamilyRow);
        box->setObjectName(QString("FRValue_%1").arg(i));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setGeometry(InTwips(i == ff::Position ? 1680 : 2700, 0, 600, kRowHeight));
        FRValue[i] = box;
    }
    MakeLabel(fraFamilyRow, "of", InTwips(2280, 0, 360, kRowHeight));
    cmdRESHOW = MakeButton(fraFamilyRow, "ReShow", "cmdRESHOW");
    cmdRESHOW->setGeometry(InTwips(3540, 0, 1020, kRowHeight));
    cmdPREV = MakeButton(fraFamilyRow, "<-", "cmdPREV");
    cmdPREV->setGeometry(InTwips(4680, 0, 600, kRowHeight));
    cmdNEXT = MakeButton(fraFamilyRow, "->", "cmdNEXT");
    cmdNEXT->setGeometry(InTwips(5310, 0, 600, kRowHeight));
    // The message row lies at the same height as the family row, so the two take turns: FRDisplay
    // and NewFamilyRec hide one when they show the other.
    FRLabel10 = new QLabel(this);
    FRLabel10->setObjectName("FRLabel_10");
    FRLabel10->setAlignment(Qt::AlignCenter);
    FRLabel10->setGeometry(InTwips(120, rowTop, kWidth - 240, kRowHeight));
    FRLabel10->hide();
    BuildRecordFrame();
    cmdBUTTON = new ButtonBar(5, this, 1, "cmdBUTTON");
    cmdBUTTON->setGeometry(InTwips(120, kBarTop, kWidth - 240, 405));
}

void frmJQVWSpse::BuildRecordFrame() {
    fraRecord = new QGroupBox(this);
    fraRecord->setObjectName("fraRecord");
    fraRecord->setGeometry(InTwips(120, kFrameTop, kWidth - 240, kFrameHeight));
    KeepTextsReadable(*fraRecord);
    BuildFrameFields(*fraRecord, kFieldPlaces, FRValue, Fields, "FRValue",
                     {kFieldTop, kLineStep, kRowHeight});
    auto* years = new QLabel("years", fraRecord);
    // The duration box starts at 1200 and is 720 wide, so it ends at 1920 and this label follows
    // at 1980 on the same line.
    years->setGeometry(InTwips(1980, kFieldTop + 5 * kLineStep, 720, kRowHeight));
    // Five digits hold the largest ID a std::int16_t can carry, 32767.
    FRValue[ff::SpouseId]->setMaxLength(5);
    FRValue[ff::Status]->setMaxLength(12);
    FRValue[ff::EndStatus]->setMaxLength(12);
    FRValue[ff::MarriagePlace]->setMaxLength(static_cast<int>(kLongPlaceWidth));
    FRValue[ff::EndPlace]->setMaxLength(static_cast<int>(kLongPlaceWidth));
    FRValue[ff::Status]->setText("Married");
    cmdSPID = MakeButton(fraRecord, "<", "cmdSPID");
    cmdSPID->setGeometry(InTwips(2160, kFieldTop, 360, kRowHeight));
    cmdSHOW = MakeButton(fraRecord, "Show", "cmdSHOW");
    cmdSHOW->setGeometry(InTwips(2610, kFieldTop, 960, kRowHeight));
    cmdSHOW->setDefault(true);
    // The spouse is named first: Tab goes from the spouse's ID to its "<" and "Show", then on to
    // the status, before the buttons.
    setTabOrder(FRValue[ff::SpouseId], cmdSPID);
    setTabOrder(cmdSPID, cmdSHOW);
    setTabOrder(cmdSHOW, FRValue[ff::Status]);
}

void frmJQVWSpse::ConnectButtons() {
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int i = kMenuAdd; i <= kMenuReturn; ++i)
        connect(cmdFRMNU[i], &QPushButton::clicked, this, [this, i] { cmdFRMNU_Click(i); });
    connect(cmdRESHOW, &QPushButton::clicked, this, [this] {
        if (Editor.FamilyPos != 0) FRDisplay(Editor.FamilyPos);
    });
    // Position 1 is the newest family, so going to the next one lowers the position and going to
    // the previous one raises it.
    connect(cmdNEXT, &QPushButton::clicked, this, [this] {
        if (Editor.FamilyPos > 1) FRDisplay(static_cast<std::int16_t>(Editor.FamilyPos - 1));
    });
    connect(cmdPREV, &QPushButton::clicked, this, [this] {
        if (Editor.FamilyPos < Editor.FamilyCount)
            FRDisplay(static_cast<std::int16_t>(Editor.FamilyPos + 1));
    });
    connect(cmdSHOW, &QPushButton::clicked, this, [this] { cmdSHOW_Click(); });
    connect(cmdSPID, &QPushButton::clicked, this, [this] { cmdSPID_Click(); });

    ButtonBar& bar = *cmdBUTTON;
    bar.OnCaption("Update", [this](int) { cmdSetup(2); });
    bar.OnCaption("Change", [this](int) {
        cmdSetup(3);
        // Marks the shown record as the one under edit.
        Editor.EditFamilyRec = Editor.FamilyRec;
    });
    bar.OnCaption("Add", [this](int) { NewFamilyRec(); });
    // The browse state comes back even when the deletion did not take place, so the update menu
    // never stays open.
    bar.OnCaption("Delete", [this](int) {
        DeleteFamilyREC();
        cmdSetup(1);
    });
    // "Cancel" is button 2 in the edit state and button 4 in the update menu.
    bar.OnCaption("Cancel", [this](int index) {
        if (index == 2) {
            CancelEdit();
        } else {
            cmdSetup(1);
        }
    });
    bar.OnCaption("Save", [this](int) { UpdateFamilyREC(); });
    bar.OnCaption("Restore", [this](int) { Fields.Restore(); });
    // The spouse is shown at the same generation level as the person. Without a spouse nothing
    // happens and the window stays.
    bar.OnCaption("Select", [this](int) {
        if (Editor.SpouseRID <= 0) return;
        if (frmJQVWUPDT* editor = frmJQVWUPDT::Loaded())
            editor->NRDisplay(Editor.SpouseRID, Editor.ShownGL);
        Unload();
    });
    bar.OnCaption("Children", [this](int) {
        setEnabled(false);
        OpenWindow(
            kChildrenWindow,
            {.OwnerId = Editor.PersonRID, .SecondId = Editor.SpouseRID, .Level = Editor.ShownGL});
    });
    bar.OnCaption("Res", [this](int) {
        OpenLinked(kAddressWindow, Editor.Family.AddressHead);
        setEnabled(false);
    });
    bar.OnCaption("Notes", [this](int) { OpenLinked(kNotesWindow, Editor.Family.NotesHead); });
}

void frmJQVWSpse::OpenLinked(std::string_view window, RecordNumber head) {
    // The head goes by value: the window that changes the chain writes the new head into the
    // family itself.
    OpenWindow(window, {.Head = head, .OwnerKind = kOwnerFamily, .OwnerId = Editor.FamilyRec});
}

// Entries without a box stay empty, and trailing blanks are cut, so a padded text compares and
// saves like the bare one.
FamilyFieldTexts frmJQVWSpse::FieldTexts() const {
    FamilyFieldTexts texts;
    for (int i = 0; i < ff::Fields; ++i) {
        if (FRValue[i] != nullptr) texts[i] = RTrim(FromQString(FRValue[i]->text()));
    }
    return texts;
}

// Writes the fields first to last, both included, and so relies on the numeric order of the field
// constants. The cursor goes to the start because setText leaves it at the end, where a long place
// would show only its tail.
void frmJQVWSpse::SetTexts(const FamilyFieldTexts& texts, int first, int last) {
    for (int i = first; i <= last; ++i) {
        if (FRValue[i] != nullptr) {
            FRValue[i]->setText(ToQString(texts[i]));
            FRValue[i]->setCursorPosition(0);
        }
    }
}

// The window is filled before it is shown. When the family file cannot be reopened it unloads, and
// the opener has not yet been disabled by this call.
void frmJQVWSpse::ViewMARRIAGES(std::int16_t person, RecordNumber family, std::int16_t level) {
    if (!ReopenFamilyFile()) {
        Unload();
        return;
    }
    if (Opener() != nullptr) Opener()->setEnabled(false);
    CollectFamilies(Editor, person, family, level);
    FRDisplay(Editor.FamilyPos);
    show();
    raise();
    activateWindow();
}

void frmJQVWSpse::FRDisplay(std::int16_t MNUM) {
    // This test also protects the clamp below, which needs an upper bound of at least 1.
    if (Editor.FamilyCount <= 0) {
        SetShownHeight(false);
        fraFamilyRow->hide();
        ShowMessageRow("No Family Record Present");
        SetTopRowEnabled(true);
        SetCancelButton(cmdFRMNU[kMenuReturn]);
        RecordShown();
        return;
    }
    FRLabel10->hide();
    fraFamilyRow->show();
    SetShownHeight(true);
    // Brings the position into 1 to FamilyCount, so a position past the end, as after a deletion,
    // lands on the oldest family. With 3 families, 0 becomes 1, and 7 becomes 3.
    const std::int16_t pos =
        MNUM == 0 ? std::int16_t{1} : std::clamp(MNUM, std::int16_t{1}, Editor.FamilyCount);
    // The number shown counts from the oldest: with 3 families, position 1 reads "3 of 3" and
    // position 3 reads "1 of 3".
    FRValue[ff::Position]->setText(ToQString(Decimal(Editor.FamilyCount - pos + 1)));
    FRValue[ff::Count]->setText(ToQString(Decimal(Editor.FamilyCount)));
    // Bold marks a direction in which there is another family; with a single family both arrows
    // are plain.
    for (auto [button, bold] :
         {std::pair{cmdPREV, pos < Editor.FamilyCount}, std::pair{cmdNEXT, pos > 1}}) {
        QFont font = button->font();
        font.setBold(bold);
        button->setFont(font);
    }
    if (!ShowFamilyRecord(Editor, pos)) return;
    ShowSpouseDATA();
    ShowMarriageDATA();
    // Saved only after both groups of fields are filled, so that Restore goes back to the family
    // as shown here.
    Fields.SaveTexts();
    cmdSetup(1);
}

// Starts from the present field texts, lets SpouseTexts replace its part and writes back only the
// range from SpouseId to Died. The marriage fields, perhaps already edited, are left as they are.
void frmJQVWSpse::ShowSpouseDATA() {
    FamilyFieldTexts texts = FieldTexts();
    SpouseTexts(Editor, texts);
    SetTexts(texts, ff::SpouseId, ff::Died);
}

void frmJQVWSpse::ShowMarriageDATA() {
    FamilyFieldTexts texts = FieldTexts();
    MarriageTexts(Editor, texts);
    SetTexts(texts, ff::Status, ff::Duration);
    RecordShown();
}

bool frmJQVWSpse::ReadFamilyDATA() {
    // The jqv:: is needed: inside the class the bare name finds this method, which takes no
    // arguments, and the call would not compile. The same holds for the other calls written this
    // way.
    return jqv::ReadFamilyDATA(Editor, FieldTexts());
}

// Callers learn the outcome from LastStatus: -1 saved, 0 not saved. After a failure the fields and
// the edit state are left untouched, so the entry can be corrected and saved again.
void frmJQVWSpse::UpdateFamilyREC() {
    if (jqv::UpdateFamilyREC(Editor, FieldTexts()) != FamilySave::Saved) {
        // The edit goes on; the store or the spouse check has said why.
        state().LastStatus = 0;
        return;
    }
    FRDisplay(Editor.FamilyPos);
    state().LastStatus = -1;
}

void frmJQVWSpse::UpdateCHG() {
    jqv::UpdateCHG(Editor);
}

void frmJQVWSpse::NewFamilyRec() {
    if (!jqv::NewFamilyRec(Editor)) {
        state().LastStatus = 0;
        return;
    }
    ShowSpouseDATA();
    ShowMarriageDATA();
    Fields.SaveTexts();
    SetShownHeight(true);
    fraFamilyRow->hide();
    ShowMessageRow("New Family Record");
    // Must come before the focus call below: it enables the record frame, without which no field
    // can take the focus, and itself puts the focus on the status.
    cmdSetup(3);
    // A new family starts with its spouse.
    FRValue[ff::SpouseId]->setFocus(Qt::OtherFocusReason);
    state().LastStatus = -1;
}

void frmJQVWSpse::CancelEdit() {
    CancelFamilyEdit(Editor);
    FRDisplay(Editor.FamilyPos);
    // With no family left, FRDisplay has already set up the empty window, and the browse buttons
    // would have no record to work on.
    if (Editor.FamilyCount > 0) cmdSetup(1);
}

void frmJQVWSpse::DeleteFamilyREC() {
    if (!jqv::DeleteFamilyREC(Editor)) return;
    FRDisplay(Editor.FamilyPos);
}

void frmJQVWSpse::RestoreField(std::int16_t FldNum) {
    Fields.RestoreField(FldNum);
}

void frmJQVWSpse::SetShownHeight(bool familyShown) {
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(familyShown ? kFamilyHeight : kEmptyHeight));
    fraRecord->setVisible(familyShown);
    cmdBUTTON->setVisible(familyShown);
}

void frmJQVWSpse::ShowMessageRow(const char* text) {
    FRLabel10->setText(text);
    FRLabel10->show();
}

void frmJQVWSpse::SetTopRowEnabled(bool enabled) {
    SetMenuRowEnabled(cmdFRMNU, enabled);
}

// Copies only the two heads and leaves the rest of Editor.Family alone. When the record cannot be
// read, or is no longer a family record, the heads known so far stay.
void frmJQVWSpse::ReadHeadsAgain() {
    StoreState& store = Store();
    if (Editor.FamilyRec == 0 || !ReopenFamilyFile()) return;
    if (!ReadMiscRecord(Editor.FamilyRec) ||
        MiscRecordKind(store.CurrentMiscPrefix.RecordType) != kFamilyType)
        return;
    Editor.Family.AddressHead = store.CurrentFamily.AddressHead;
    Editor.Family.NotesHead = store.CurrentFamily.NotesHead;
}

void frmJQVWSpse::BrowseButtons() {
    ButtonBar& bar = *cmdBUTTON;
    bar.SetCaptions({"Update", "Select", "Children", "Res", "Notes"});
    ReadHeadsAgain();
    // Both partners need a first child before "Children" is marked as having data; one with
    // children and one without count as 0.
    const bool couple = Editor.PersonFirstChild != 0 && Editor.SpouseFirstChild != 0;
    bar.ShowLinkedData(3, couple ? 1 : 0, true);
    bar.ShowLinkedData(4, Editor.Family.AddressHead);
    bar.ShowLinkedData(5, Editor.Family.NotesHead);
    const struct {
        int button;
        std::string_view window;
    } routes[] = {{3, kChildrenWindow}, {4, kAddressWindow}, {5, kNotesWindow}};
    for (const auto& route : routes) {
        // Comes after ShowLinkedData, so that a button whose window cannot be opened ends up
        // disabled even when there is data.
        if (!WindowOpens(route.window)) bar.CMDButton(route.button)->setEnabled(false);
    }
}

// Each call first sets the common ground, with the fields locked, the top row off and no cancel
// button, and the chosen state then opens only what it needs. State 3 also locks the family row,
// so nobody can step to another family in the middle of an edit.
void frmJQVWSpse::cmdSetup(std::int16_t cmdOPT) {
    ButtonState = cmdOPT;
    ButtonBar& bar = *cmdBUTTON;
    bar.Reset();
    bar.setEnabled(true);
    SetCancelButton(nullptr);
    fraFamilyRow->setEnabled(true);
    fraRecord->setEnabled(false);
    SetTopRowEnabled(false);
    switch (cmdOPT) {
        case 1:
            BrowseButtons();
            SetCancelButton(cmdFRMNU[kMenuReturn]);
            SetTopRowEnabled(true);
            break;
        case 2:
            bar.SetCaptions({"Change", "Add", "Delete", "Cancel"});
            SetCancelButton(bar.CMDButton(4));
            break;
        case 3:
            bar.SetCaptions({"Save", "Cancel", "Restore"});
            SetCancelButton(bar.CMDButton(2));
            fraFamilyRow->setEnabled(false);
            fraRecord->setEnabled(true);
            FRValue[ff::Status]->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

void frmJQVWSpse::cmdFRMNU_Click(int index) {
    switch (index) {
        case kMenuAdd:
            NewFamilyRec();
            // NewFamilyRec reports through LastStatus; anything but -1 means that no addition was
            // started.
            if (state().LastStatus != -1) cmdSetup(1);
            SetTopRowEnabled(false);
            break;
        case kMenuSearch:
        case kMenuRelCalc:
            RunMenuRoute(index, Editor.SpouseRID);
            // The bar and the top row stay off while the other window is in use; Activated turns
            // them on again.
            cmdBUTTON->setEnabled(false);
            SetTopRowEnabled(false);
            break;
        case kMenuDateCalc:
            ExpectChangesElsewhere();
            RunMenuRoute(index, Editor.SpouseRID);
            break;
        case kMenuReturn:
            close();
            break;
        default:
            break;
    }
}

void frmJQVWSpse::cmdSHOW_Click() {
    const std::int64_t id = LeadingNumber(FromQString(FRValue[ff::SpouseId]->text()));
    // Out-of-range input is pulled to the nearest limit before the cast, so a negative number
    // gives 0 and a huge one cannot wrap around. Only Editor changes here; the stored family waits
    // for "Save".
    Editor.SpouseRID = static_cast<std::int16_t>(std::clamp<std::int64_t>(id, 0, kMaxPersonCount));
    ShowSpouseDATA();
}

void frmJQVWSpse::cmdSPID_Click() {
    auto id = static_cast<std::int16_t>(std::clamp<std::int64_t>(
        Val(FromQString(FRValue[ff::SpouseId]->text())), 0, kMaxPersonCount));
    frmJQVWList::Load().SelectName(id);
    // After Esc the spouse already in Editor stays.
    if (AnsweredEsc()) return;
    Editor.SpouseRID = id;
    ShowSpouseDATA();
}

void frmJQVWSpse::Activated() {
    EditingWindow::Activated();
    cmdBUTTON->setEnabled(true);
    // Back in the browse state after other windows (which may have disabled the rows); an
    // addition, the update menu and an edit keep their state, since a message or the picker
    // activates the window again on its return.
    if (Editor.AddingFamily == -1 || ButtonState == 2 || ButtonState == 3) return;
    if (Editor.FamilyCount > 0) {
        cmdSetup(1);
    } else {
        SetTopRowEnabled(true);
    }
}

// Writes the texts from Editor again without a new SaveTexts, so the texts kept for Restore are
// not replaced.
void frmJQVWSpse::ShowRecordAgain() {
    ShowSpouseDATA();
    ShowMarriageDATA();
}

void frmJQVWSpse::Unloaded() {
    // A close in the middle of an edit does what Cancel does: an added family record, which no
    // chain holds yet, goes back to the free chain.
    if (ButtonState == 3) CancelFamilyEdit(Editor);
    if (Instance() == this) Instance().clear();
    deleteLater();
}

}  // namespace jqv
