/*
 * Shows a read-only summary of a father and a mother and leads on to either of them or to their
 * children. Open builds the single window, or reuses the loaded one, and hands the IDs to
 * ViewPARENTS, which stores them and fills both blocks through ShowParent. The button handlers
 * work from the stored IDs and level. Unloaded forgets the window, so that the next Open builds a
 * new one.
 */
#include "entry/forms/frmJQVWPare.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "entry/FamilyFileReopen.h"
#include "entry/forms/FormControls.h"
#include "entry/forms/WindowPlacement.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmPARE";
constexpr std::string_view kChildrenWindow = "frmJQVWChld";
constexpr int kWidth = 6120;
constexpr int kHeight = 4140;
constexpr int kRowHeight = 345;
constexpr int kLineStep = 375;
// Four text lines and a gap: 4 * 375 + 120 = 1620 twips. The buttons therefore start at 2 * 1620 +
// 330 = 3570 and end at 3975, within the height of 4140.
constexpr int kBlockHeight = 4 * kLineStep + 120;

// Counts from 1 like the buttons of the bar; the order must match the captions given to
// SetCaptions.
enum Button { kSelectFather = 1, kSelectMother, kChildren, kReturn };

// A QPointer turns null by itself when the window is destroyed, so Loaded never returns a dangling
// pointer.
QPointer<frmJQVWPare>& Instance() {
    static QPointer<frmJQVWPare> instance;
    return instance;
}

}  // namespace

frmJQVWPare* frmJQVWPare::Loaded() {
    return Instance().data();
}

void frmJQVWPare::Open(std::int16_t xFID, std::int16_t xMID, std::int16_t xAGL) {
    if (!Instance()) {
        QWidget* editor = frmJQVWUPDT::Loaded();
        auto* window = new frmJQVWPare(editor);
        Instance() = window;
        const TwipsRect editorPlace = editor != nullptr ? TwipsGeometry(*editor) : TwipsRect{};
        window->Load(LeftOfEditorPlace(editorPlace, kWidth, kHeight));
    }
    Instance()->ViewPARENTS(xFID, xMID, xAGL);
}

void frmJQVWPare::UnloadWindow() {
    if (frmJQVWPare* window = Loaded()) window->Unload();
}

frmJQVWPare::frmJQVWPare(QWidget* opener)
    : EditingWindow(forms::Pare, std::string(kSection), false, opener) {
    setObjectName("frmJQVWPare");
    setWindowTitle("JQVWPARE - Parent Information");
    fraParents = new QGroupBox(this);
    fraParents->setObjectName("fraParents");
    fraParents->setGeometry(InTwips(120, 60, kWidth - 240, 2 * kBlockHeight + 150));
    KeepTextsReadable(*fraParents);
    BuildBlock(FIData, "FIData", "FATHER:", "FID=", 180);
    BuildBlock(MIData, "MIData", "MOTHER:", "MID=", 180 + kBlockHeight);
    fraParents->setEnabled(false);

    CMDButton = new ButtonBar(4, this, 1, "CMDButton");
    CMDButton->setGeometry(InTwips(120, 2 * kBlockHeight + 330, kWidth - 240, 405));
    CMDButton->SetCaptions({"Select Father", "Select Mother", "Children", "Return"});
    SetCancelButton(CMDButton->CMDButton(kReturn));
    // The handlers capture the window, not the IDs, so a click uses the parents stored by the last
    // ViewPARENTS.
    CMDButton->OnCaption("Select Father", [this](int) { SelectParent(FatherId); });
    CMDButton->OnCaption("Select Mother", [this](int) { SelectParent(MotherId); });
    CMDButton->OnCaption("Children", [this](int) {
        setEnabled(false);
        OpenWindow(kChildrenWindow,
                   {.OwnerId = FatherId, .SecondId = MotherId, .Level = ParentsLevel});
    });
    CMDButton->OnCaption("Return", [this](int) { close(); });
}

frmJQVWPare::~frmJQVWPare() {
    Unload();
}

// The box indexes follow the texts array in ShowParent: 0 ID, 1 given names, 2 surname, 3 age, 4
// born, 5 birth place, 6 died, 7 death place. A change of order has to be made in both methods.
void frmJQVWPare::BuildBlock(std::array<QLineEdit*, 8>& data, const char* name, const char* label,
                             const char* idLabel, int top) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = new QLineEdit(fraParents);
        data[i]->setObjectName(QString("%1_%2").arg(name).arg(i));
        data[i]->setReadOnly(true);
    }
    const int second = top + kLineStep;
    const int third = top + 2 * kLineStep;
    const int fourth = top + 3 * kLineStep;
    MakeLabel(fraParents, label, InTwips(60, top, 900, kRowHeight));
    data[1]->setGeometry(InTwips(1020, top, 3000, kRowHeight));
    MakeLabel(fraParents, idLabel, InTwips(4080, top, 540, kRowHeight));
    data[0]->setGeometry(InTwips(4680, top, 960, kRowHeight));
    data[2]->setGeometry(InTwips(1020, second, 3000, kRowHeight));
    MakeLabel(fraParents, "AGE", InTwips(4080, second, 540, kRowHeight));
    data[3]->setGeometry(InTwips(4680, second, 960, kRowHeight));
    MakeLabel(fraParents, "Born:", InTwips(60, third, 900, kRowHeight));
    data[4]->setGeometry(InTwips(1020, third, 1380, kRowHeight));
    MakeLabel(fraParents, "in", InTwips(2400, third, 300, kRowHeight));
    data[5]->setGeometry(InTwips(2760, third, 2880, kRowHeight));
    MakeLabel(fraParents, "Died:", InTwips(60, fourth, 900, kRowHeight));
    data[6]->setGeometry(InTwips(1020, fourth, 1380, kRowHeight));
    MakeLabel(fraParents, "in", InTwips(2400, fourth, 300, kRowHeight));
    data[7]->setGeometry(InTwips(2760, fourth, 2880, kRowHeight));
}

void frmJQVWPare::ViewPARENTS(std::int16_t xFID, std::int16_t xMID, std::int16_t xAGL) {
    FatherId = xFID;
    MotherId = xMID;
    ParentsLevel = static_cast<std::int16_t>(xAGL - 1);
    ReopenFamilyFile();
    for (auto* block : {&FIData, &MIData}) {
        for (QLineEdit* box : *block)
            box->clear();
    }
    // ShowParent disables a select button or sets it bold but never turns this back, so the bar is
    // reset before each new pair of parents.
    CMDButton->Reset();
    SetCancelButton(CMDButton->CMDButton(kReturn));
    const bool fatherChildren = ShowParent(FIData, xFID, kSelectFather);
    const bool motherChildren = ShowParent(MIData, xMID, kSelectMother);
    CMDButton->SetBold(kChildren, fatherChildren && motherChildren);
    if (!WindowOpens(kChildrenWindow)) CMDButton->CMDButton(kChildren)->setEnabled(false);
    show();
    raise();
    activateWindow();
}

// An ID of 0 gives true so that an unknown parent does not count against the other: father 12 with
// a first child and mother 0 make "Children" bold, while a father without one leaves it plain.
bool frmJQVWPare::ShowParent(std::array<QLineEdit*, 8>& data, std::int16_t id, int button) {
    if (id == 0) {
        CMDButton->CMDButton(button)->setEnabled(false);
        return true;
    }
    CMDButton->SetBold(button, true);
    const ParentSummary parent = ReadParentSummary(id);
    if (!parent.Present) return parent.HasFirstChild;
    const std::string texts[8] = {parent.Id,   parent.GivenNames, parent.Surname,
                                  parent.Age,  parent.Born,       parent.BirthPlace,
                                  parent.Died, parent.DeathPlace};
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i]->setText(ToQString(texts[i]));
        // setText leaves the cursor at the end, which would show the tail of a text longer than
        // its box.
        data[i]->setCursorPosition(0);
    }
    return parent.HasFirstChild;
}

void frmJQVWPare::SelectParent(std::int16_t id) {
    if (frmJQVWUPDT* editor = frmJQVWUPDT::Loaded()) editor->NRDisplay(id, ParentsLevel);
    close();
}

// The pointer is cleared at once, but deleteLater waits for the event loop, since a button handler
// of this window may still be running. An Open in between builds a new window.
void frmJQVWPare::Unloaded() {
    if (Instance() == this) Instance().clear();
    deleteLater();
}

}  // namespace jqv
