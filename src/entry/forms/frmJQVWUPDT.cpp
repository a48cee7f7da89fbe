/*
 * Runs the single window in which persons of the family file are viewed, added and changed.
 * Showing an existing person goes through NRDisplay, which loads Editor by ShowPersonRecord, fills
 * the fields from it and has cmdSetup rebuild the button bar. ButtonState drives the window: 1
 * browse, 2 update menu, 3 edit, 5 and 6 the menus of linked data; the record fields take typing
 * only in 3. Typed texts reach the record through UpdtNameREC, while linked windows get record
 * numbers and chain heads. The family file must be open for writing before the window is made, and
 * Unloaded closes it.
 */
#include "entry/forms/frmJQVWUPDT.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/MainEnabling.h"
#include "core/MaskedEntry.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/FormControls.h"
#include "entry/forms/WindowPlacement.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "store/FamilyFile.h"
#include "store/MiscRecords.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

namespace pf = personfield;

constexpr std::string_view kSection = "frmUPDT";
// Sizes and positions are in twips, 1440 to the inch, so the width of 8280 is 5.75 inches.
constexpr int kWidth = 8280;
constexpr int kEmptyHeight = 1650;
constexpr int kPersonHeight = 5250;
constexpr int kRowHeight = 345;
constexpr int kLineStep = 375;

// The windows the editor leads to, all found in the program registry.
constexpr std::string_view kParentsWindow = "frmJQVWPare";
constexpr std::string_view kChildrenWindow = "frmJQVWChld";
constexpr std::string_view kSpouseWindow = "frmJQVWSpse";
constexpr std::string_view kAddressWindow = "frmJQVWAdrs";
constexpr std::string_view kNotesWindow = "frmJQVWNote";
constexpr std::string_view kEventsWindow = "frmJQVWEvnt";
constexpr std::string_view kMiscWindow = "frmJQVWMisc";
constexpr std::string_view kSelectWindow = "frmJQVWSlct";
constexpr std::string_view kDateCalculator = "frmJQVWDCLC";

// The dependent windows the editor unloads when it closes, in their order. The notes editor may
// refuse; the events editor goes after it, so that it does not outlive the family file.
constexpr std::array<std::string_view, 13> kDependentWindows = {
    "frmJQVWMsgD", "frmJQVWMsg",   kNotesWindow,    kEventsWindow,  "frmJQVWRelW",
    kSelectWindow, "frmJQVWRCLC",  kDateCalculator, kAddressWindow, kMiscWindow,
    kSpouseWindow, kParentsWindow, kChildrenWindow,
};

// A QPointer turns null by itself when the window is destroyed, so Loaded cannot hand out a
// dangling pointer even if the window goes away without passing through Unloaded.
QPointer<frmJQVWUPDT>& Instance() {
    static QPointer<frmJQVWUPDT> instance;
    return instance;
}

constexpr FieldPlace kFieldPlaces[] = {
    {pf::Id, "ID=", 0, 60, 720, 780, 0},
    {pf::Level, "RGL=", 0, 1560, 2220, 600, 0},
    {pf::Surname, "Surname:", 1, 60, 1440, 2640, kTextField},
    {pf::OwnSurname, "Use:", 1, 4140, 4800, 360, kUpperCaseField},
    {pf::GivenNames, "Given Name:", 2, 60, 1440, 3840, kTextField},
    {pf::BirthDate, "Birth DATE:", 3, 60, 1440, 1380, kDateField},
    {pf::BirthMark, "", 3, 0, 2850, 300, kTextField},
    {pf::BirthTime, "TIME:", 3, 3180, 3840, 720, kTimeField},
    {pf::Age, "Age:", 3, 4620, 5280, 600, 0},
    {pf::BirthPlace, "PLACE:", 4, 60, 1440, 5400, kTextField},
    {pf::DeathDate, "Death DATE:", 5, 60, 1440, 1380, kDateField},
    {pf::DeathMark, "", 5, 0, 2850, 300, kTextField},
    {pf::DeathTime, "TIME:", 5, 3180, 3840, 720, kTimeField},
    {pf::DeathPlace, "PLACE:", 6, 60, 1440, 5400, kTextField},
    {pf::Father, "Father ID:", 7, 60, 1440, 900, kNumberField},
    {pf::FatherMark, "", 7, 0, 2760, 300, kTextField},
    {pf::Mother, "Mother ID:", 7, 3120, 4440, 900, kNumberField},
    {pf::MotherMark, "", 7, 0, 5760, 300, kTextField},
    {pf::Sex, "Sex:", 7, 6120, 6780, 360, kUpperCaseField},
};

constexpr int kFrameTop = 900;
constexpr int kFieldTop = 270;
// Eight rows, 0 to 7, of 375 twips below a top margin of 270, and 90 at the bottom: 270 + 3000 +
// 90 = 3360. A ninth row needs a larger factor here, and kPersonHeight must still hold the bar
// below.
constexpr int kFrameHeight = kFieldTop + 8 * kLineStep + 90;
// 900 + 3360 + 90 = 4350; with the bar's height of 405 it ends at 4755, inside the 5250 of
// kPersonHeight.
constexpr int kBarTop = kFrameTop + kFrameHeight + 90;

}  // namespace

frmJQVWUPDT* frmJQVWUPDT::Loaded() {
    return Instance().data();
}

// One editor at most exists: a second call only brings the loaded one to the front, keeping its
// person and any edit in progress.
void frmJQVWUPDT::Show() {
    if (frmJQVWUPDT* open = Loaded()) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    // Load: the program context loads the message group UPDT; a family file that cannot be
    // opened for writing keeps the editor away and the main window free.
    StartProgramContext("JQVUPDT");
    OpenFamilyFile(FamilyFileMode::Write);
    // The result of the open is read from the shared state, where -1 stands for open. No window
    // exists yet on the failing path, so Unloaded will not run and ProgramBusy has to be cleared
    // here.
    if (state().FamilyFileOpen != -1) {
        state().MainWindow.ProgramBusy = 0;
        RefreshMainWindow();
        return;
    }
    auto* window = new frmJQVWUPDT;
    // Set before Load, so that code reached while the window loads already finds it through
    // Loaded.
    Instance() = window;
    window->Load(PersonEditorPlace(MainWindowPlace(), kWidth, kEmptyHeight));
    window->ButtonState = 0;
    // Starts with no person: CurrentRID is 0, which makes cmdSetup work on a blank PersonRecord
    // instead of whatever the store's buffer holds.
    window->Editor = {};
    window->SetShownHeight(false);
    window->show();
    window->cmdSetup(1);
}

bool frmJQVWUPDT::UnloadWindow() {
    frmJQVWUPDT* window = Loaded();
    if (window == nullptr) return true;
    return window->TryUnload();
}

frmJQVWUPDT::frmJQVWUPDT() : EditingWindow(forms::UPDT, std::string(kSection), false, nullptr) {
    setObjectName("frmJQVWUPDT");
    setWindowTitle("JQVWUPDT - Update Family File Information");
    // Unloaded disposes of the window with deleteLater, so Qt must not delete it on close as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildControls();
    ConnectButtons();
}

frmJQVWUPDT::~frmJQVWUPDT() {
    // Called here and not left to a base class destructor: virtual calls still reach this class's
    // overrides now, but no longer once this destructor has finished.
    Unload();
}

void frmJQVWUPDT::BuildControls() {
    // Entry 0 is an unused place, so that the captions line up with the menu indexes 1 to 5.
    static const char* const captions[] = {"",        "Add Name",  "Search",
                                           "RELCalc", "Date Calc", "Return"};
    BuildMenuRow(*this, cmdNRMNU, captions, "cmdNRMNU", kWidth);
    const int idTop = 510;
    lblRID = MakeLabel(this, "Display Record for ID:", InTwips(60, idTop, 2220, kRowHeight));
    newRID = new QLineEdit(this);
    newRID->setObjectName("newRID");
    // Five characters allow up to 99999, which is more than an int16_t holds; the click handlers
    // therefore clamp the number before they narrow it.
    newRID->setMaxLength(5);
    newRID->setGeometry(InTwips(2340, idTop, 900, kRowHeight));
    cmdRID = MakeButton(this, "<", "cmdRID");
    cmdRID->setGeometry(InTwips(3270, idTop, 360, kRowHeight));
    cmdSHOW = MakeButton(this, "Show", "cmdSHOW");
    cmdSHOW->setGeometry(InTwips(3720, idTop, 960, kRowHeight));
    cmdPREV = MakeButton(this, "<-", "cmdPREV");
    cmdPREV->setGeometry(InTwips(4770, idTop, 600, kRowHeight));
    cmdNEXT = MakeButton(this, "->", "cmdNEXT");
    cmdNEXT->setGeometry(InTwips(5400, idTop, 600, kRowHeight));
    BuildRecordFrame();
    cmdBUTTON = new ButtonBar(5, this, 1, "cmdBUTTON");
    cmdBUTTON->setGeometry(InTwips(120, kBarTop, kWidth - 240, 405));
}

void frmJQVWUPDT::BuildRecordFrame() {
    fraRecord = new QGroupBox(this);
    fraRecord->setObjectName("fraRecord");
    fraRecord->setGeometry(InTwips(120, kFrameTop, kWidth - 240, kFrameHeight));
    KeepTextsReadable(*fraRecord);
    // Creates the controls of the places in the table. NRValue has a slot for each field index,
    // and a slot without a place may stay null, which is why ShowNameDATA tests for it.
    BuildFrameFields(*fraRecord, kFieldPlaces, NRValue, Fields, "NRValue",
                     {kFieldTop, kLineStep, kRowHeight});
    // The limits of the names and places come from the widths of the stored record, so that typed
    // text cannot be longer than its field there.
    NRValue[pf::Surname]->setMaxLength(static_cast<int>(kSurnameWidth));
    NRValue[pf::GivenNames]->setMaxLength(static_cast<int>(kGivenNamesWidth));
    NRValue[pf::BirthPlace]->setMaxLength(static_cast<int>(kLongPlaceWidth));
    NRValue[pf::DeathPlace]->setMaxLength(static_cast<int>(kLongPlaceWidth));
    NRValue[pf::Father]->setMaxLength(5);
    NRValue[pf::Mother]->setMaxLength(5);
    for (int index :
         {pf::OwnSurname, pf::BirthMark, pf::DeathMark, pf::FatherMark, pf::MotherMark, pf::Sex})
        NRValue[index]->setMaxLength(1);
    // Editing starts in the given names: Tab goes on to the surname and its mark, then down the
    // frame.
    setTabOrder(NRValue[pf::GivenNames], NRValue[pf::Surname]);
    setTabOrder(NRValue[pf::Surname], NRValue[pf::OwnSurname]);
    // Row 7 of the field table, at 270 + 7 * 375 = 2895. The two pick buttons sit in gaps of that
    // row: the father's field ends at 1440 + 900 = 2340, the button covers 2370 to 2730, and the
    // mark starts at 2760.
    const int parentTop = kFieldTop + 7 * kLineStep;
    cmdFID = MakeButton(fraRecord, "<", "cmdFID");
    cmdFID->setGeometry(InTwips(2370, parentTop, 360, kRowHeight));
    cmdMID = MakeButton(fraRecord, "<", "cmdMID");
    cmdMID->setGeometry(InTwips(5370, parentTop, 360, kRowHeight));
}

// Bar actions are bound to captions, not to button numbers, because cmdSetup gives the same five
// buttons other captions in each state. A caption used in two states shares one handler, which
// tells them apart by the button index.
void frmJQVWUPDT::ConnectButtons() {
    for (int i = kMenuAdd; i <= kMenuReturn; ++i)
        connect(cmdNRMNU[i], &QPushButton::clicked, this, [this, i] { cmdNRMNU_Click(i); });
    connect(cmdSHOW, &QPushButton::clicked, this, [this] { cmdSHOW_Click(); });
    connect(cmdRID, &QPushButton::clicked, this, [this] { cmdRID_Click(); });
    connect(cmdPREV, &QPushButton::clicked, this, [this] { Step(false); });
    connect(cmdNEXT, &QPushButton::clicked, this, [this] { Step(true); });
    connect(cmdFID, &QPushButton::clicked, this, [this] { PickParent(pf::Father); });
    connect(cmdMID, &QPushButton::clicked, this, [this] { PickParent(pf::Mother); });

    ButtonBar& bar = *cmdBUTTON;
    bar.OnCaption("Update", [this](int) { cmdSetup(2); });
    bar.OnCaption("Change", [this](int) {
        // Change edits the person already shown, so no earlier person from an add may remain noted
        // when state 3 begins.
        Editor.AddPrevRID = 0;
        cmdSetup(3);
    });
    bar.OnCaption("Add", [this](int) { NewNameRec(); });
    // "Cancel" is button 2 in the edit state and button 3 in the update menu.
    bar.OnCaption("Cancel", [this](int index) {
        if (index == 2) {
            CancelEdit();
        } else {
            cmdSetup(1);
        }
    });
    bar.OnCaption("Save", [this](int) { Save(); });
    bar.OnCaption("Restore", [this](int) { Fields.Restore(); });
    // In the browse state "Other" is button 5 and leads to state 5; there it is button 4 and leads
    // on to state 6. Moving either caption to another button breaks this test.
    bar.OnCaption("Other", [this](int index) { cmdSetup(index == 5 ? 5 : 6); });
    bar.OnCaption("Main", [this](int) { cmdSetup(1); });

    bar.OnCaption("Parents", [this](int) {
        ExpectChangesElsewhere();
        OpenLinked(
            kParentsWindow,
            {.OwnerId = Editor.FatherRID, .SecondId = Editor.MotherRID, .Level = Editor.CurrentGL});
    });
    bar.OnCaption("Children", [this](int) {
        OpenLinked(kChildrenWindow, {.OwnerId = Editor.CurrentRID, .Level = Editor.CurrentGL});
    });
    bar.OnCaption("Spouse", [this](int) {
        ExpectChangesElsewhere();
        OpenLinked(kSpouseWindow, {.OwnerId = Editor.CurrentRID,
                                   .SecondId = ShownPerson().FirstFamily,
                                   .Level = Editor.CurrentGL});
    });
    // The heads go by value: the window that changes a chain writes its new head into the person.
    const struct {
        const char* caption;
        std::string_view window;
        // A pointer to member rather than a value, so each click reads the head from the person
        // shown at that moment and not from the one present when the buttons were connected.
        RecordNumber PersonRecord::*head;
        // Tells apart the four chains that share the misc window; the other windows get 0.
        std::uint8_t kind;
    } chains[] = {
        {"Res", kAddressWindow, &PersonRecord::AddressHead, 0},
        {"Notes", kNotesWindow, &PersonRecord::NotesHead, 0},
        {"Events", kEventsWindow, &PersonRecord::EventsHead, 0},
        {"Educ", kMiscWindow, &PersonRecord::EducationHead, kEducationType},
        {"Work", kMiscWindow, &PersonRecord::OccupationHead, kOccupationType},
        {"Military", kMiscWindow, &PersonRecord::MilitaryHead, kMilitaryType},
        {"Medical", kMiscWindow, &PersonRecord::MedicalHead, kMedicalType},
    };
    for (const auto& chain : chains) {
        // The entry is captured by copy because the table is a local of this function and is gone
        // by the time a button is clicked.
        bar.OnCaption(chain.caption, [this, chain](int) {
            OpenLinked(chain.window, {.Head = ShownPerson().*chain.head,
                                      .OwnerKind = kOwnerPerson,
                                      .OwnerId = Editor.CurrentRID,
                                      .MiscKind = chain.kind});
            // The address editor leaves the person editor disabled while it is open.
            if (chain.window == kAddressWindow) setEnabled(false);
        });
    }
}

void frmJQVWUPDT::OpenLinked(std::string_view window, const WindowRequest& request) {
    OpenWindow(window, request);
}

// Returns a reference into the store's shared buffer, which the next read of a person overwrites;
// copy the record if it must last longer. When the file cannot be reopened, the buffer comes back
// as it stands, possibly with another person in it.
const PersonRecord& frmJQVWUPDT::ShownPerson() {
    StoreState& store = Store();
    if (Editor.CurrentRID != 0 && !SameRecord(store.CurrentPerson.OwnId, Editor.CurrentRID) &&
        ReopenFamilyFile()) {
        ReadPersonOrKeep(Editor.CurrentRID);
    }
    return store.CurrentPerson;
}

PersonFieldTexts frmJQVWUPDT::FieldTexts() const {
    PersonFieldTexts texts;
    for (int i = 0; i < pf::Count; ++i)
        texts[i] = Fields.TextOf(i);
    return texts;
}

void frmJQVWUPDT::ShowNameDATA() {
    const PersonFieldTexts texts = PersonFieldsOf(Editor);
    for (int i = 0; i < pf::Count; ++i) {
        if (NRValue[i] != nullptr) NRValue[i]->setText(ToQString(texts[i]));
    }
    RecordShown();
}

// Shows person xRID and keeps ButtonState, so stepping from person to person while in state 5 or 6
// stays in that menu. If the record cannot be shown, the window keeps what it had.
void frmJQVWUPDT::NRDisplay(std::int32_t xRID, std::int16_t xGL) {
    if (!ShowPersonRecord(Editor, xRID, xGL)) return;
    newRID->setText(ToQString(Decimal(Editor.CurrentRID)));
    ShowNameDATA();
    cmdSetup(ButtonState);
    // Taken after the fields are filled, so that Restore returns to the stored values of this
    // person and not to those of the one before.
    Fields.SaveTexts();
    SetShownHeight(true);
    // Must follow cmdSetup, which unlocks the frame in state 3: CancelEdit arrives here with
    // ButtonState still 3.
    fraRecord->setEnabled(false);
}

void frmJQVWUPDT::ReadNameDATA() {
    // The jqv:: prefix is needed because the member of the same name hides the free function; the
    // same holds in UpdtNameREC and NewNameRec.
    jqv::ReadNameDATA(Editor, FieldTexts());
    ShowNameDATA();
}

// Leaves its outcome in lastSave_ for Save to read. Only a completed save renews the restore
// texts, so after a rejected parent id Restore still goes back to the values before the edit.
void frmJQVWUPDT::UpdtNameREC() {
    lastSave_ = jqv::UpdtNameREC(Editor, FieldTexts());
    if (lastSave_ == PersonSave::Failed) return;
    ShowNameDATA();
    if (lastSave_ == PersonSave::Saved) Fields.SaveTexts();
}

void frmJQVWUPDT::Save() {
    UpdtNameREC();
    // A rejected parent id keeps the edit state with the typed values, the stored parent in
    // place of the rejected one.
    if (lastSave_ == PersonSave::ParentRejected) return;
    cmdSetup(1);
}

// Reports through LastStatus, -1 for a new person and 0 for none. The restore texts are taken from
// the blank record before anything is typed.
void frmJQVWUPDT::NewNameRec() {
    if (!jqv::NewNameRec(Editor)) {
        state().LastStatus = 0;
        cmdSetup(1);
        return;
    }
    ShowNameDATA();
    Fields.SaveTexts();
    SetShownHeight(true);
    cmdSetup(3);
    state().LastStatus = -1;
}

// NRDisplay runs cmdSetup with the edit state still set, so the closing cmdSetup(1) is what really
// leaves it. When CancelPersonEdit has no person to go back to, the window shrinks to its two top
// rows.
void frmJQVWUPDT::CancelEdit() {
    if (CancelPersonEdit(Editor)) {
        NRDisplay(Editor.CurrentRID, 0);
    } else {
        SetShownHeight(false);
    }
    cmdSetup(1);
}

void frmJQVWUPDT::RestoreField(std::int16_t FldNum) {
    Fields.RestoreField(FldNum);
}

void frmJQVWUPDT::SetShownHeight(bool personShown) {
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(personShown ? kPersonHeight : kEmptyHeight));
    // Hiding is needed besides shrinking: the frame starts at 900 and would still show its upper
    // part in a window 1650 high.
    fraRecord->setVisible(personShown);
    cmdBUTTON->setVisible(personShown);
}

void frmJQVWUPDT::SetRowsEnabled(bool idRow, bool topRow, bool bottomBar) {
    // The casts give the list one element type, since the controls are of three different classes.
    for (QWidget* w : {static_cast<QWidget*>(lblRID), static_cast<QWidget*>(newRID),
                       static_cast<QWidget*>(cmdRID), static_cast<QWidget*>(cmdSHOW),
                       static_cast<QWidget*>(cmdPREV), static_cast<QWidget*>(cmdNEXT)})
        w->setEnabled(idRow);
    SetMenuRowEnabled(cmdNRMNU, topRow);
    cmdBUTTON->setEnabled(bottomBar);
}

void frmJQVWUPDT::BrowseButtons(const PersonRecord& person) {
    ButtonBar& bar = *cmdBUTTON;
    bar.SetCaptions({"Update", "Parents", "Children", "Spouse", "Other"});
    // One known parent is enough: with Father 0 and Mother 12 the button is still marked as having
    // data.
    const bool hasParents = person.Father != 0 || person.Mother != 0;
    bar.ShowLinkedData(2, hasParents ? 1 : 0, true);
    bar.ShowLinkedData(3, person.FirstChild, true);
    bar.ShowLinkedData(4, person.FirstFamily);
    const bool other = person.AddressHead != 0 || person.NotesHead != 0 || person.EventsHead != 0 ||
                       person.EducationHead != 0 || person.OccupationHead != 0 ||
                       person.MilitaryHead != 0 || person.MedicalHead != 0;
    bar.ShowLinkedData(5, other ? 1 : 0);
    const struct {
        int button;
        std::string_view window;
    } routes[] = {{2, kParentsWindow}, {3, kChildrenWindow}, {4, kSpouseWindow}};
    for (const auto& route : routes) {
        // The button numbers in the routes must match the order of the captions set above.
        // "Update" and "Other" open no window and need no test.
        if (!WindowOpens(route.window)) bar.CMDButton(route.button)->setEnabled(false);
    }
}

void frmJQVWUPDT::OtherButtons(const PersonRecord& person) {
    ButtonBar& bar = *cmdBUTTON;
    bar.SetCaptions({"Res", "Notes", "Events", "Other", "Main"});
    bar.ShowLinkedData(1, person.AddressHead);
    bar.ShowLinkedData(2, person.NotesHead);
    bar.ShowLinkedData(3, person.EventsHead);
    const bool misc = person.EducationHead != 0 || person.OccupationHead != 0 ||
                      person.MilitaryHead != 0 || person.MedicalHead != 0;
    bar.ShowLinkedData(4, misc ? 1 : 0);
    if (!WindowOpens(kAddressWindow)) bar.CMDButton(1)->setEnabled(false);
    if (!WindowOpens(kNotesWindow)) bar.CMDButton(2)->setEnabled(false);
    if (!WindowOpens(kEventsWindow)) bar.CMDButton(3)->setEnabled(false);
}

void frmJQVWUPDT::MiscButtons(const PersonRecord& person) {
    ButtonBar& bar = *cmdBUTTON;
    bar.SetCaptions({"Educ", "Work", "Military", "Medical", "Main"});
    bar.ShowLinkedData(1, person.EducationHead);
    bar.ShowLinkedData(2, person.OccupationHead);
    bar.ShowLinkedData(3, person.MilitaryHead);
    bar.ShowLinkedData(4, person.MedicalHead);
    if (!WindowOpens(kMiscWindow)) {
        // Button 5, "Main", is left out so that there is a way back to the browse state even
        // without the misc window.
        for (int i = 1; i <= 4; ++i)
            bar.CMDButton(i)->setEnabled(false);
    }
}

void frmJQVWUPDT::cmdSetup(std::int16_t cmdOPT) {
    // 0 asks for the present state again, or for browse if none was set yet.
    if (cmdOPT == 0) cmdOPT = ButtonState == 0 ? std::int16_t{1} : ButtonState;
    ButtonState = cmdOPT;
    // The bold tests look at the shown person, read again when another is in the buffer.
    const PersonRecord person = Editor.CurrentRID != 0 ? ShownPerson() : PersonRecord{};

    ButtonBar& bar = *cmdBUTTON;
    bar.Reset();
    SetCancelButton(nullptr);
    cmdSHOW->setDefault(false);
    fraRecord->setEnabled(false);
    // Everything is enabled first and the states 2 and 3 then switch the upper rows off, so no
    // state inherits what an earlier one disabled.
    SetRowsEnabled(true, true, true);
    switch (cmdOPT) {
        case 1:
            BrowseButtons(person);
            SetCancelButton(cmdNRMNU[kMenuReturn]);
            cmdSHOW->setDefault(true);
            bar.CMDButton(5)->setFocus(Qt::OtherFocusReason);
            break;
        case 2:
            bar.SetCaptions({"Change", "Add", "Cancel"});
            SetCancelButton(bar.CMDButton(3));
            SetRowsEnabled(false, false, true);
            break;
        case 3:
            bar.SetCaptions({"Save", "Cancel", "Restore"});
            SetCancelButton(bar.CMDButton(3));
            // Has to come before the focus call below, because Qt gives no focus to a disabled
            // widget.
            fraRecord->setEnabled(true);
            SetRowsEnabled(false, false, true);
            NRValue[pf::GivenNames]->setFocus(Qt::OtherFocusReason);
            break;
        case 5:
            OtherButtons(person);
            SetCancelButton(bar.CMDButton(5));
            break;
        case 6:
            MiscButtons(person);
            SetCancelButton(bar.CMDButton(5));
            bar.CMDButton(5)->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

void frmJQVWUPDT::cmdNRMNU_Click(int index) {
    switch (index) {
        case kMenuAdd:
            NewNameRec();
            SetRowsEnabled(false, false, true);
            break;
        case kMenuSearch:
        case kMenuRelCalc:
            RunMenuRoute(index, Editor.CurrentRID);
            // All rows stay off while the other program runs; Activated turns them on again
            // through cmdSetup when the user comes back.
            SetRowsEnabled(false, false, false);
            break;
        case kMenuDateCalc:
            ExpectChangesElsewhere();
            RunMenuRoute(index, Editor.CurrentRID);
            break;
        case kMenuReturn:
            close();
            break;
        default:
            break;
    }
}

void frmJQVWUPDT::cmdSHOW_Click() {
    // 0 or less shows nothing (NRDisplay sounds the alert).
    const std::int64_t id = LeadingNumber(FromQString(newRID->text()));
    // Clamped while still 64 bits wide, so a large number cannot wrap to another person's id; -20
    // becomes -1 and is refused like 0.
    NRDisplay(static_cast<std::int32_t>(std::clamp<std::int64_t>(id, -1, kLargestRecordNumber)), 0);
}

void frmJQVWUPDT::cmdRID_Click() {
    auto id = static_cast<std::int16_t>(
        std::clamp<std::int64_t>(Val(FromQString(newRID->text())), 0, kMaxPersonCount));
    frmJQVWList::Load().SelectName(id);
    if (AnsweredEsc()) return;
    Editor.CurrentGL = 0;
    if (id > 0) NRDisplay(id, 0);
}

void frmJQVWUPDT::FindListEntry(std::int16_t xRID) {
    frmJQVWList* list = frmJQVWList::Loaded();
    // Cleared first, so that the flag also reads as not found when the picker is not loaded or is
    // empty.
    state().FoundFlag = 0;
    if (list != nullptr && !list->Lines().empty()) list->SelectId(xRID);
}

// Follows the order of the picker when it holds lines, otherwise the order of ids. The picker is
// first set to the shown person, because the user may have moved its selection since.
void frmJQVWUPDT::Step(bool forward) {
    std::int16_t target = 0;
    frmJQVWList* list = frmJQVWList::Loaded();
    if (list != nullptr && !list->Lines().empty()) {
        FindListEntry(Editor.CurrentRID);
        std::vector<std::int16_t> ids;
        ids.reserve(list->Lines().size());
        for (const auto& line : list->Lines())
            ids.push_back(line.Id);
        const ListStep step = StepInList(ids, list->ListIndex(), forward);
        if (step.Line >= 0) {
            // The picker's selection moves along, so that it and the editor stay on the same
            // person.
            list->SetListIndex(step.Line);
            target = step.Person;
        }
    } else {
        target = StepById(Editor.CurrentRID, NamePersonCount(), forward);
    }
    // 0 means there is no person in that direction; the display stays as it is.
    if (target <= 0) return;
    Editor.CurrentGL = 0;
    NRDisplay(target, 0);
}

void frmJQVWUPDT::PickParent(int field) {
    auto id = static_cast<std::int16_t>(
        std::clamp<std::int64_t>(Val(Fields.TextOf(field)), 0, kMaxPersonCount));
    frmJQVWList::Load().SelectName(id);
    if (AnsweredEsc()) return;
    // Only the text changes; the parent link is stored when the edit is saved.
    NRValue[field]->setText(ToQString(Decimal(id)));
}

void frmJQVWUPDT::UnloadJQVWForms() {
    SharedState& s = state();
    for (const std::string_view name : kDependentWindows) {
        // Only a refusal of the notes editor stops the loop. It is third in the list, so the two
        // message windows are already closed by then and the ten after it are untouched.
        if (!UnloadOpenWindow(name) && name == kNotesWindow) {
            s.LastStatus = 0;
            return;
        }
    }
    s.LastStatus = -1;
}

bool frmJQVWUPDT::QueryUnload() {
    UnloadJQVWForms();
    return state().LastStatus == -1;
}

void frmJQVWUPDT::Unloaded() {
    // A close in the middle of an edit does what Cancel does: an added person is dropped
    // again, so the header the close writes does not count a blank person.
    if (ButtonState == 3) CancelPersonEdit(Editor);
    CloseFamilyFile();
    state().MainWindow.ProgramBusy = 0;
    FocusMainWindow();
    // Persons added or deleted: the Names and Selected counts follow the file.
    RefreshMainWindowCounts();
    // The next File > Update Family Information loads a fresh editor.
    if (Instance() == this) Instance().clear();
    // Deferred to the event loop, because the code that called this function may still be using
    // the window. Instance is cleared above, so a Show before the deletion makes a new editor.
    deleteLater();
}

void frmJQVWUPDT::Activated() {
    EditingWindow::Activated();
    cmdSetup(ButtonState);
}

void frmJQVWUPDT::ShowRecordAgain() {
    if (Editor.CurrentRID != 0) {
        // Passes the present level along, unlike stepping and searching, which start again at
        // level 0.
        NRDisplay(Editor.CurrentRID, Editor.CurrentGL);
    } else {
        RecordShown();
    }
}

}  // namespace jqv
