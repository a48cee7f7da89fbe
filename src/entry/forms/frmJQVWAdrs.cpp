#include "entry/forms/frmJQVWAdrs.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "core/MaskedEntry.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/FamilyFileReopen.h"
#include "entry/forms/AttachedWindowPlaces.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "store/AddressRecords.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

namespace af = addressfield;

constexpr std::string_view kSection = "frmADRS";
constexpr std::string_view kNotesWindow = "frmJQVWNote";
constexpr int kWidth = 7020;
constexpr int kHeight = 4080;
constexpr int kDrop = 3585;
constexpr int kRowHeight = 345;
constexpr int kLineStep = 390;
constexpr int kCharWidth = 120;

QPointer<frmJQVWAdrs>& Instance() {
    static QPointer<frmJQVWAdrs> instance;
    return instance;
}

// Where each field stands: its line, its label's left and width, and its own left.
struct FieldPlace {
    const char* label;
    int line;
    int labelLeft;
    int labelWidth;
    int left;
};

constexpr std::array<FieldPlace, af::Count> kPlaces = {{
    {"From:", 0, 60, 900, 1020},
    {"To:", 0, 2520, 540, 3120},
    {"Phone:", 1, 60, 900, 1020},
    {"Line1:", 2, 60, 900, 1020},
    {"Line2:", 3, 60, 900, 1020},
    {"City:", 4, 60, 900, 1020},
    {"State/Province:", 5, 0, 1560, 1560},
    {"Postal Code:", 5, 2940, 1500, 4500},
    {"Country:", 6, 60, 900, 1020},
}};

constexpr int kNavTop = 60 + 7 * kLineStep;
constexpr int kBarTop = kNavTop + 495;

}  // namespace

frmJQVWAdrs* frmJQVWAdrs::Loaded() {
    return Instance().data();
}

void frmJQVWAdrs::ViewADDRESS(std::int16_t ADRNO, std::int16_t SRTYPE, std::int16_t SRNO) {
    frmJQVWAdrs* window = Loaded();
    if (window == nullptr) {
        window = new frmJQVWAdrs;
        Instance() = window;
        window->Load(
            BelowEditorPlace(PersonEditorPlaceNow(), kDrop, kWidth, kHeight, ScreenHeightTwips()));
    }
    ReopenFamilyFile();
    window->SetFormat();
    if (OpenAddressChain(window->Editor, ADRNO, static_cast<std::uint8_t>(SRTYPE), SRNO)) {
        window->ShowADRInfo();
        window->cmdSetup(1);
    } else {
        window->ClearSCRN();
        window->cmdSetup(3);
    }
}

bool frmJQVWAdrs::UnloadWindow() {
    frmJQVWAdrs* window = Loaded();
    if (window == nullptr) return true;
    return window->TryUnload();
}

frmJQVWAdrs::frmJQVWAdrs() : EditingWindow(forms::Adrs, std::string(kSection), false, nullptr) {
    setObjectName("frmJQVWAdrs");
    setWindowTitle("JQVWADRS - Address");
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildControls();
    ConnectButtons();
}

frmJQVWAdrs::~frmJQVWAdrs() {
    Unload();
}

void frmJQVWAdrs::BuildControls() {
    for (int i = 0; i < af::Count; ++i) {
        const FieldPlace& place = kPlaces[static_cast<std::size_t>(i)];
        const int top = 60 + place.line * kLineStep;
        ARLabel[i] = new QLabel(place.label, this);
        ARLabel[i]->setObjectName(QString("ARLabel_%1").arg(i));
        ARLabel[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ARLabel[i]->setGeometry(InTwips(place.labelLeft, top, place.labelWidth - 60, kRowHeight));
        ARValue[i] = new QLineEdit(this);
        ARValue[i]->setObjectName(QString("ARValue_%1").arg(i));
        ARValue[i]->move(InTwips(place.left, top, 0, 0).topLeft());
        ARValue[i]->setFixedHeight(TwipsToPixels(kRowHeight));
        KeepTextsReadable(*ARValue[i]);
        Fields.AddAt(i, ARValue[i], i <= af::To ? kDateField : kTextField);
    }
    ARValue[af::Phone]->installEventFilter(this);
    NAVFrame = new ChainNavigation(this);
    NAVFrame->setGeometry(InTwips(1020, kNavTop, 4200, 435));
    NAVFrame->Attach(Editor.Chain);
    NAVButton = NAVFrame->NAVButton;
    ARValue[9] = NAVFrame->Position;
    ARValue[10] = NAVFrame->Count;
    for (int i : {9, 10})
        ARValue[i]->setObjectName(QString("ARValue_%1").arg(i));
    CMDFrame = new QFrame(this);
    CMDFrame->setObjectName("CMDFrame");
    CMDFrame->setGeometry(InTwips(60, kBarTop, kWidth - 120, 465));
    CMDButton = new ButtonBar(4, CMDFrame, 0, "CMDButton");
    CMDButton->setGeometry(InTwips(0, 0, kWidth - 120, 465));
}

void frmJQVWAdrs::ConnectButtons() {
    NAVFrame->OnStep = [this] {
        ShowADRInfo();
        cmdSetup(1);
    };
    ButtonBar& bar = *CMDButton;
    bar.OnCaption("Update", [this](int) { cmdSetup(2); });
    bar.OnCaption("Change", [this](int) { cmdSetup(3); });
    bar.OnCaption("Add", [this](int) {
        ClearSCRN();
        cmdSetup(3);
    });
    bar.OnCaption("Delete", [this](int) { DeleteADRRec(); });
    bar.OnCaption("Save", [this](int) { SaveADRInfo(); });
    bar.OnCaption("Cancel", [this](int) { Cancel(); });
    bar.OnCaption("Notes", [this](int) {
        if (!ReadShownAddress(Editor)) return;
        OpenWindow(kNotesWindow, {.Head = Store().CurrentAddressPrefix.NotesHead,
                                  .OwnerKind = kOwnerAddress,
                                  .OwnerId = Editor.Chain.Shown});
    });
    bar.OnCaption("Restore", [this](int) { Fields.Restore(); });
    bar.OnCaption("Return", [this](int) { close(); });
}

void frmJQVWAdrs::SetFormat() {
    const std::array<int, af::Count> widths = AddressFieldWidths();
    const bool longFormat = LongAddresses();
    for (int i = 0; i < af::Count; ++i) {
        const int width = widths[static_cast<std::size_t>(i)];
        if (width > 0) ARValue[i]->setMaxLength(width);
        ARValue[i]->setFixedWidth(TwipsToPixels(std::max(width, 10) * kCharWidth + 120));
    }
    Fields.AddAt(af::Phone, ARValue[af::Phone], longFormat ? kTextField : kPhoneField);
    ARLabel[af::Country]->setVisible(longFormat);
    ARValue[af::Country]->setVisible(longFormat);
}

AddressFieldTexts frmJQVWAdrs::FieldTexts() const {
    AddressFieldTexts texts;
    for (int i = 0; i < af::Count; ++i)
        texts[static_cast<std::size_t>(i)] = FromQString(ARValue[i]->text());
    return texts;
}

void frmJQVWAdrs::ShowTexts(const AddressFieldTexts& texts) {
    for (int i = 0; i < af::Count; ++i) {
        ARValue[i]->setText(ToQString(texts[static_cast<std::size_t>(i)]));
        ARValue[i]->setCursorPosition(0);
    }
    Fields.SaveTexts();
}

void frmJQVWAdrs::BldADRCHN(std::int16_t X) {
    jqv::BldADRCHN(Editor, X);
    ShowPosition();
}

void frmJQVWAdrs::ShowPosition() {
    NAVFrame->ShowPosition();
}

void frmJQVWAdrs::ShowADRInfo() {
    if (!ReadShownAddress(Editor)) return;
    ShowTexts(AddressFieldsOf());
    ShowPosition();
    RecordShown();
    show();
}

void frmJQVWAdrs::ShowADRFld(std::int16_t X) {
    if (X < 0 || X >= af::Count || !ReadShownAddress(Editor)) return;
    ARValue[X]->setText(ToQString(AddressFieldsOf()[static_cast<std::size_t>(X)]));
}

void frmJQVWAdrs::ClearSCRN() {
    ShowTexts(BlankAddressFields());
    show();
    Editor.NewAddress = true;
}

void frmJQVWAdrs::GetADRInfo() {
    TakeAddressFields(FieldTexts());
}

void frmJQVWAdrs::SaveADRInfo() {
    const bool saved = jqv::SaveADRInfo(Editor, FieldTexts());
    ShowPosition();
    if (Editor.Chain.Shown == 0) {
        // Nothing could be saved and nothing is shown: the blank form stays for another try.
        if (!saved) return;
    }
    ShowADRInfo();
    cmdSetup(1);
}

void frmJQVWAdrs::DeleteADRRec() {
    if (!jqv::DeleteADRRec(Editor)) return;
    ShowPosition();
    if (Editor.Chain.Shown != 0) {
        ShowADRInfo();
        cmdSetup(1);
    } else {
        ClearSCRN();
        cmdSetup(3);
    }
}

void frmJQVWAdrs::Cancel() {
    if (Editor.Chain.Shown == 0) {
        close();
        return;
    }
    ShowADRInfo();
    cmdSetup(1);
}

void frmJQVWAdrs::cmdSetup(std::int16_t cmdOPT) {
    ButtonState = cmdOPT;
    ButtonBar& bar = *CMDButton;
    bar.Reset();
    SetCancelButton(nullptr);
    for (int i = 0; i < af::Count; ++i)
        ARValue[i]->setEnabled(false);
    NAVFrame->setEnabled(false);
    switch (cmdOPT) {
        case 1: {
            const RecordNumber notes =
                ReadShownAddress(Editor) ? Store().CurrentAddressPrefix.NotesHead : 0;
            bar.SetCaptions({"Update", "Notes", "", "Return"});
            bar.ShowLinkedData(1, notes);
            if (!WindowOpens(kNotesWindow)) bar.CMDButton(1)->setEnabled(false);
            bar.SetDefault(3);
            SetCancelButton(bar.CMDButton(3));
            NAVFrame->EnableSteps();
            Editor.NewAddress = false;
            break;
        }
        case 2:
            bar.SetCaptions({"Change", "Add", "Delete", "Cancel"});
            SetCancelButton(bar.CMDButton(3));
            break;
        case 3:
            bar.SetCaptions({"Save", "Cancel", "Restore", ""});
            SetCancelButton(bar.CMDButton(1));
            for (int i = 0; i < af::Count; ++i)
                ARValue[i]->setEnabled(true);
            ARValue[af::From]->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

bool frmJQVWAdrs::eventFilter(QObject* watched, QEvent* event) {
    // The short-format phone takes its digits after the "(" of its template; this runs after
    // the field array has put the caret at the start.
    if (watched == ARValue[af::Phone] && event->type() == QEvent::FocusIn && !LongAddresses()) {
        QLineEdit* phone = ARValue[af::Phone];
        QTimer::singleShot(0, phone, [phone] { phone->setCursorPosition(1); });
    }
    return EditingWindow::eventFilter(watched, event);
}

void frmJQVWAdrs::Activated() {
    EditingWindow::Activated();
    if (Editor.Chain.Shown != 0) cmdSetup(ButtonState == 0 ? std::int16_t{1} : ButtonState);
}

void frmJQVWAdrs::Unloaded() {
    // The window that opened it: the family editor, else the misc records editor, else the
    // person editor.
    if (FormIsOpen(forms::Spse)) {
        EnableWindow("frmJQVWSpse", true);
    } else if (FormIsOpen(forms::Misc)) {
        EnableWindow("frmJQVWMisc", true);
    } else {
        EnableWindow("frmJQVWUPDT", true);
    }
    if (Instance() == this) Instance().clear();
    deleteLater();
}

}  // namespace jqv
