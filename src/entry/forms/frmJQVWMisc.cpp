/*
 * Edits one chain of misc records in a single reusable window. ViewMiscRec creates or reuses that
 * window, points Editor at a chain and shows either its current record or a blank form. Texts go
 * from the store through ReadShownItem and MiscFieldsOf into the line edits, and return through
 * FieldTexts and SaveMiscItem. cmdSetup switches between viewing (1), choosing an action (2) and
 * typing (3), and the button handlers move the window between these states. Editor.Chain.Shown,
 * shared with the navigation row, is 0 when there is no record to show.
 */
#include "entry/forms/frmJQVWMisc.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/MaskedEntry.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "entry/forms/AttachedWindowPlaces.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmMRec";
constexpr std::string_view kAddressWindow = "frmJQVWAdrs";
constexpr std::string_view kNotesWindow = "frmJQVWNote";
constexpr int kWidth = 6600;
constexpr int kDrop = 2715;
constexpr int kFrameTop = 480;
constexpr int kRowHeight = 345;
constexpr int kLineStep = 345;
constexpr int kFieldHeight = 315;
constexpr int kCharWidth = 120;
constexpr int kValueLeft = 1800;
// Field indexes of the dates in Fields; the record fields keep their MRValue numbers there.
constexpr int kDate1 = 10;
// MRValue has indexes only up to 9, so the dates at 10 and 11 cannot collide with a record field
// in Fields.
constexpr int kDate2 = 11;

// A QPointer turns null when the window is destroyed, so Loaded never hands out a dangling
// pointer.
QPointer<frmJQVWMisc>& Instance() {
    static QPointer<frmJQVWMisc> instance;
    return instance;
}

QLabel* MakeLabel(QWidget* parent, const char* text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

frmJQVWMisc* frmJQVWMisc::Loaded() {
    return Instance().data();
}

void frmJQVWMisc::ViewMiscRec(std::int16_t X, std::int16_t Y, std::int16_t z) {
    frmJQVWMisc* window = Loaded();
    const MiscKindLayout& layout = MiscLayoutOf(static_cast<std::uint8_t>(z));
    if (window == nullptr) {
        window = new frmJQVWMisc(frmJQVWUPDT::Loaded());
        Instance() = window;
        // SetKind reads Editor.Kind, so the kind has to be stored first. The fixed size then
        // belongs to the right kind before Load places the window.
        window->Editor.Kind = layout.Kind;
        window->SetKind();
        window->Load(
            BelowEditorPlace(PersonEditorPlaceNow(), kDrop, kWidth, layout.WindowHeight, 0));
    }
    ReopenFamilyFile();
    const bool shown = OpenMiscChain(window->Editor, X, Y, static_cast<std::uint8_t>(z));
    // A window kept from an earlier call may still be laid out for another kind, so the layout is
    // set again once the chain is opened.
    window->SetKind();
    if (shown) {
        window->ShowRecord();
    } else {
        // Without a record to show, the window goes straight to typing a new one.
        window->BlankForm();
        window->cmdSetup(3);
    }
}

void frmJQVWMisc::UnloadWindow() {
    if (frmJQVWMisc* window = Loaded()) window->Unload();
}

frmJQVWMisc::frmJQVWMisc(QWidget* opener)
    : EditingWindow(forms::Misc, std::string(kSection), false, opener) {
    setObjectName("frmJQVWMisc");
    // Closing must not delete the object by itself; Unloaded does that with deleteLater after
    // clearing the instance pointer.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildControls();
    ConnectButtons();
}

// Unload is called here because the object is still a frmJQVWMisc at this point. In the base
// destructor a virtual call would no longer reach the Unloaded of this class.
frmJQVWMisc::~frmJQVWMisc() {
    Unload();
}

void frmJQVWMisc::BuildControls() {
    DataFrame = new QGroupBox(this);
    DataFrame->setObjectName("DataFrame");
    KeepTextsReadable(*DataFrame);
    static const char* const dateLabels[] = {"Date1:", "Date2:"};
    for (int i = 0; i < 2; ++i) {
        // Label and field form two columns: labels start at 60 and 3120 twips, their fields 900
        // further right at 960 and 4020.
        const int left = i == 0 ? 60 : 3120;
        MakeLabel(DataFrame, dateLabels[i], InTwips(left, 90, 840, kRowHeight));
        DTValue[i] = new QLineEdit(DataFrame);
        DTValue[i]->setObjectName(QString("DTValue_%1").arg(i));
        DTValue[i]->setGeometry(InTwips(left + 900, 90, 1380, kRowHeight));
        Fields.AddAt(i == 0 ? kDate1 : kDate2, DTValue[i], kDateField);
    }
    BuildFieldFrames();

    NAVFrame = new ChainNavigation(DataFrame);
    NAVFrame->Attach(Editor.Chain);
    NAVButton = NAVFrame->NAVButton;
    NAValue = {NAVFrame->Position, NAVFrame->Count};
    for (int i = 0; i < 2; ++i)
        NAValue[i]->setObjectName(QString("NAValue_%1").arg(i));

    CMDButton = new ButtonBar(4, this, 0, "CMDButton");
}

// Builds the frames of all kinds at once, one over the other at the same place; SetKind later
// leaves one visible. The place indexes run across the kinds, so MRValue and Fields hold the
// fields of every kind together.
void frmJQVWMisc::BuildFieldFrames() {
    for (std::uint8_t kind = kEducationType; kind <= kMedicalType; ++kind) {
        const MiscKindLayout& layout = MiscLayoutOf(kind);
        auto* frame = new QFrame(DataFrame);
        frame->setObjectName(QString("MRData_%1").arg(layout.Frame));
        MRData[static_cast<std::size_t>(layout.Frame)] = frame;
        int line = 0;
        for (const MiscFieldPlace& place : layout.Fields) {
            const int top = line * kLineStep;
            MakeLabel(frame, place.Label, InTwips(0, top, kValueLeft - 60, kFieldHeight));
            auto* field = new QLineEdit(frame);
            field->setObjectName(QString("MRValue_%1").arg(place.Index));
            field->setMaxLength(place.Width);
            // The width follows the number of characters allowed: a field of 20 characters gets 20
            // * 120 + 240 = 2640 twips.
            field->setGeometry(
                InTwips(kValueLeft, top, place.Width * kCharWidth + 240, kRowHeight));
            MRValue[static_cast<std::size_t>(place.Index)] = field;
            Fields.AddAt(place.Index, field, kTextField);
            ++line;
        }
        // The height follows from the lines placed: three lines give 3 * 345 + 30 = 1065 twips.
        frame->setGeometry(InTwips(60, kFrameTop, kWidth - 360, line * kLineStep + 30));
    }
}

// Fits the window to Editor.Kind. The frames must already exist, because each one is shown or
// hidden here.
void frmJQVWMisc::SetKind() {
    const MiscKindLayout& layout = MiscLayoutOf(Editor.Kind);
    setWindowTitle(layout.Caption);
    for (std::uint8_t kind = kEducationType; kind <= kMedicalType; ++kind) {
        const int frame = MiscLayoutOf(kind).Frame;
        MRData[static_cast<std::size_t>(frame)]->setVisible(frame == layout.Frame);
    }
    // The data frame holds the dates, the kind's fields and the navigation row; the button bar
    // stands below it.
    DataFrame->setGeometry(InTwips(60, 0, kWidth - 120, layout.DataHeight));
    NAVFrame->setGeometry(InTwips(1020, layout.BarTop, 4200, 435));
    CMDButton->setGeometry(InTwips(60, layout.DataHeight + 60, kWidth - 120, 405));
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(layout.WindowHeight));
}

void frmJQVWMisc::ConnectButtons() {
    // The navigation row works on Editor.Chain itself, so after a step it is enough to show
    // whatever record Editor now points at.
    NAVFrame->OnStep = [this] { ShowRecord(); };
    ButtonBar& bar = *CMDButton;
    // Handlers are tied to captions, not positions, because cmdSetup relabels the same four
    // buttons. "Cancel" is button 3 in state 2 and button 1 in state 3, yet runs the same handler.
    bar.OnCaption("Update", [this](int) { cmdSetup(2); });
    bar.OnCaption("Change", [this](int) { cmdSetup(3); });
    // Chain.Shown is left alone when adding, so Cancel can return to the record shown before.
    bar.OnCaption("Add", [this](int) {
        BlankForm();
        cmdSetup(3);
    });
    bar.OnCaption("Delete", [this](int) { Delete(); });
    bar.OnCaption("Save", [this](int) { Save(); });
    bar.OnCaption("Cancel", [this](int) { Cancel(); });
    bar.OnCaption("Address", [this](int) { OpenAttached(true); });
    bar.OnCaption("Notes", [this](int) { OpenAttached(false); });
    bar.OnCaption("Restore", [this](int) { Fields.Restore(); });
    bar.OnCaption("Return", [this](int) { close(); });
}

MiscFieldTexts frmJQVWMisc::FieldTexts() const {
    MiscFieldTexts texts;
    for (int i = 0; i < 2; ++i)
        texts.Dates[static_cast<std::size_t>(i)] = FromQString(DTValue[i]->text());
    // Starts at 1 because MRValue[0] is never filled and stays null. The fields of the hidden
    // kinds are collected too.
    for (std::size_t i = 1; i < MRValue.size(); ++i)
        texts.Values[i] = FromQString(MRValue[i]->text());
    return texts;
}

void frmJQVWMisc::ShowTexts(const MiscFieldTexts& texts) {
    for (int i = 0; i < 2; ++i)
        DTValue[i]->setText(ToQString(texts.Dates[static_cast<std::size_t>(i)]));
    for (std::size_t i = 1; i < MRValue.size(); ++i) {
        MRValue[i]->setText(ToQString(texts.Values[i]));
        // With the cursor at the start, a text longer than its field shows its beginning.
        MRValue[i]->setCursorPosition(0);
    }
    // The snapshot for Restore is taken after the last field is set; taken earlier, it would mix
    // in texts of the previous record.
    Fields.SaveTexts();
}

void frmJQVWMisc::ShowPosition() {
    NAVFrame->ShowPosition();
}

void frmJQVWMisc::ShowRecord() {
    // A failed read leaves the window as it was. MiscFieldsOf gets only the kind, so it depends on
    // the record this read has just put in the store.
    if (!ReadShownItem(Editor)) return;
    ShowTexts(MiscFieldsOf(Editor.Kind));
    ShowPosition();
    RecordShown();
    cmdSetup(1);
    show();
}

// Empties the form and marks the next save as a new record, without enabling any field. Callers
// follow it with cmdSetup(3), which opens the fields for typing.
void frmJQVWMisc::BlankForm() {
    ShowTexts(BlankMiscFields());
    NAVFrame->setEnabled(false);
    NAVFrame->ClearPosition();
    show();
    Editor.NewRecord = true;
}

void frmJQVWMisc::Save() {
    SaveMiscItem(Editor, FieldTexts());
    // Whatever the save reached, the record is shown again from the file.
    Editor.NewRecord = false;
    // A chain with nothing to show, for example after a first record was not stored, leads back to
    // an empty form instead of a record.
    if (Editor.Chain.Shown != 0) {
        ShowRecord();
    } else {
        BlankForm();
        cmdSetup(3);
    }
}

void frmJQVWMisc::Delete() {
    // When nothing was deleted, the record and the button state stay as they are.
    if (!DeleteMiscItem(Editor)) return;
    if (Editor.Chain.Shown != 0) {
        ShowRecord();
    } else {
        BlankForm();
        cmdSetup(3);
    }
}

void frmJQVWMisc::Cancel() {
    // With no record there is nothing to go back to, so cancelling closes the window. Otherwise
    // the record is read again and typed texts are dropped.
    if (Editor.Chain.Shown == 0) {
        close();
        return;
    }
    Editor.NewRecord = false;
    ShowRecord();
}

void frmJQVWMisc::OpenAttached(bool addresses) {
    // Reads the record again so that the request carries the chain heads now in the file, not
    // those from when it was first shown.
    if (!ReadShownItem(Editor)) return;
    const MiscItemHeader item = Store().CurrentMiscItem;
    const WindowRequest request{.Head = addresses ? item.AddressHead : item.NotesHead,
                                .OwnerKind = Editor.Kind,
                                .OwnerId = Editor.Chain.Shown};
    if (addresses) {
        OpenWindow(kAddressWindow, request);
        // The address editor enables this window again when it closes.
        setEnabled(false);
    } else {
        OpenWindow(kNotesWindow, request);
    }
}

// Every state starts from everything disabled, then enables only what it needs. An unknown value
// therefore leaves the fields and navigation disabled.
void frmJQVWMisc::cmdSetup(std::int16_t cmdOPT) {
    ButtonState = cmdOPT;
    ButtonBar& bar = *CMDButton;
    bar.Reset();
    SetCancelButton(nullptr);
    for (std::size_t i = 1; i < MRData.size(); ++i)
        MRData[i]->setEnabled(false);
    for (QLineEdit* date : DTValue)
        date->setEnabled(false);
    NAVFrame->setEnabled(false);
    const int frame = MiscLayoutOf(Editor.Kind).Frame;
    switch (cmdOPT) {
        case 1: {
            MiscItemHeader item;
            // When the read fails, item keeps its default values and the buttons are still set up.
            if (ReadShownItem(Editor)) item = Store().CurrentMiscItem;
            bar.SetCaptions({"Update", "Address", "Notes", "Return"});
            bar.ShowLinkedData(1, item.AddressHead);
            bar.ShowLinkedData(2, item.NotesHead);
            if (!WindowOpens(kAddressWindow)) bar.CMDButton(1)->setEnabled(false);
            if (!WindowOpens(kNotesWindow)) bar.CMDButton(2)->setEnabled(false);
            bar.SetDefault(3);
            SetCancelButton(bar.CMDButton(3));
            NAVFrame->EnableSteps();
            Editor.NewRecord = false;
            break;
        }
        case 2:
            bar.SetCaptions({"Change", "Add", "Delete", "Cancel"});
            bar.SetDefault(3);
            SetCancelButton(bar.CMDButton(3));
            break;
        case 3:
            bar.SetCaptions({"Save", "Cancel", "Restore", ""});
            SetCancelButton(bar.CMDButton(1));
            for (QLineEdit* date : DTValue)
                date->setEnabled(true);
            MRData[static_cast<std::size_t>(frame)]->setEnabled(true);
            // Focus comes after enabling, since Qt gives no focus to a disabled field.
            DTValue[0]->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

void frmJQVWMisc::Activated() {
    EditingWindow::Activated();
    // Repeats the current state instead of showing the record again, so texts being typed survive
    // a switch to another window. In state 1 this also refreshes the address and notes marks after
    // their editors were used. A ButtonState of 0 counts as 1.
    if (Editor.Chain.Shown != 0) cmdSetup(ButtonState == 0 ? std::int16_t{1} : ButtonState);
}

void frmJQVWMisc::Unloaded() {
    // Only this window's own entry is cleared, and deletion waits for the event loop so that a
    // handler still running can finish.
    if (Instance() == this) Instance().clear();
    deleteLater();
}

}  // namespace jqv
