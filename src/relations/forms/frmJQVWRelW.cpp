/*
 * Edits the search rules of a relationship work file of kind 1 to 3 and builds that file. BUILD
 * runs the window modally: Open fixes the kind, and LoadHeader fills the controls from the header
 * of the existing file or, when it can't be read, from the remembered limits. Typing marks bits in
 * changeBits_, and LeaveField takes the value when the focus goes or a button asks for it. OKAY
 * and Cancel commit or undo pending changes and close the window only when there are none. The
 * base id, the file name and LastStatus live in the shared state, where the caller finds them.
 */
#include "relations/forms/frmJQVWRelW.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "entry/forms/DesktopPlaces.h"
#include "entry/forms/PathFileKinds.h"
#include "entry/forms/WindowPlacement.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkState.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::string_view kSection = "frmRELW";
constexpr int kWidth = 6720;
constexpr int kHeight = 6240;
constexpr int kBelowMainWindow = 1885;

// Indexes into WFValue, which is used from 1 on, so FieldIndex can return 0 for no field. Boxes 6
// to 10 show the statistics.
enum Field { kFile = 1, kBaseId = 2, kBaseName = 3, kAncestorMaxGL = 4, kDescendantMaxGL = 5 };
// Indexes into cboValue. rememberedLists_, listIndexAtFocus_ and the lists argument of ShowLimits
// use the same order.
enum List { kAncestorLine = 0, kDescendantLine = 1, kOrder = 2, kAdoptions = 3 };
// Bits of changeBits_, combined with or: a new base id together with a new limit gives 2 + 4 = 6.
// Zero means nothing is pending, and only then do OKAY and Cancel close the window.
constexpr std::int16_t kFileEdited = 1;
constexpr std::int16_t kBaseEdited = 2;
constexpr std::int16_t kLimitsEdited = 4;

constexpr std::int16_t kDefaultAncestorMaxGL = 53;
constexpr std::int16_t kDefaultDescendantMaxGL = 99;

// Points to the window while it exists. BUILD keeps the window on the stack, so this pointer does
// not own it and nobody may delete through it.
frmJQVWRelW* loaded = nullptr;

std::string_view KindWord(std::int16_t kind) {
    return kind == 1 ? "ANCESTOR" : kind == 2 ? "DESCENDANT" : "RELATIVE";
}

// Ancestor, descendant and relative files have their names in slots 5, 6 and 7 of FileNameTable.
int FileSlot(std::int16_t kind) {
    return 4 + kind;
}

// A max GL as the window takes it: 0 to 127.
std::int16_t LimitedMaxGL(std::int64_t value) {
    // The limit is applied before the cast, so a typed 300 gives 127 and does not wrap.
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, 0, kLargestMaxGL));
}

std::string FieldText(const QLineEdit* field) {
    return Trim(FromQString(field->text()));
}

void SetNumber(QLineEdit* field, std::int64_t value) {
    field->setText(QString::number(value));
}

}  // namespace

frmJQVWRelW::frmJQVWRelW()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("frmJQVWRelW");
    setWindowTitle("JQVWRELW - Relationship Work File");
    BuildControls();
    // Load: the window's bit and its place.
    loaded = this;
    loaded_ = true;
    SetFormOpen(forms::RelW);
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
    Place();
}

frmJQVWRelW::~frmJQVWRelW() {
    // Does nothing when OKAY or Cancel has unloaded the window already.
    Unload();
    if (loaded == this) loaded = nullptr;
}

frmJQVWRelW* frmJQVWRelW::Loaded() {
    return loaded;
}

void frmJQVWRelW::UnloadWindow() {
    // Only unloads: for a modal window this ends exec(), and BUILD then destroys the object on its
    // way out.
    if (loaded) loaded->Unload();
}

void frmJQVWRelW::BuildControls() {
    const auto label = [this](const char* text, int left, int top, int width, bool bold = false) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setGeometry(InTwips(left, top, width, 315));
        if (bold) l->setStyleSheet("font-weight: bold;");
        return l;
    };
    // The labels in front of the values of a row end at the same place.
    const auto valueLabel = [&label](const char* text, int top) {
        label(text, 1140, top, 1200)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    // The last argument limits the length in characters: 12 for the file name, 5 for the base id
    // and 3 for a max GL.
    const auto field = [this](int index, int left, int top, int width, int length) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString("WFValue_%1").arg(index));
        f->setGeometry(InTwips(left, top, width, 315));
        f->setMaxLength(length);
        WFValue[static_cast<std::size_t>(index)] = f;
        return f;
    };
    // A box for output only. It can't get the focus and has no event filter, so it never counts as
    // edited; text longer than 40 characters is cut.
    const auto display = [&field](int index, int left, int top, int width) {
        QLineEdit* f = field(index, left, top, width, 40);
        f->setReadOnly(true);
        f->setFocusPolicy(Qt::NoFocus);
        f->setAlignment(index == kBaseName ? Qt::AlignLeft : Qt::AlignRight);
        return f;
    };
    // Takes the member pointer by reference because the box is created here and stored through it.
    const auto list = [this](QComboBox*& box, const char* name,
                             std::initializer_list<const char*> items, int left, int top,
                             int width) {
        box = new QComboBox(this);
        box->setObjectName(name);
        for (const char* item : items)
            box->addItem(QString::fromLatin1(item));
        box->setGeometry(InTwips(left, top, width, 330));
    };
    const auto button = [this](QPushButton*& b, const char* name, const char* caption, int left,
                               int top, int width) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setGeometry(InTwips(left, top, width, 390));
    };

    label("Type:", 120, 165, 900);
    list(cboWFType, "cboWFType", {"Ancestor", "Descendant", "Relative"}, 1080, 150, 1800);
    label("File:", 120, 585, 900);
    field(kFile, 1080, 570, 1800, 12);
    button(cmdBROWSE, "cmdBROWSE", "Browse", 3000, 540, 1080);
    label("Base ID:", 120, 1005, 900);
    field(kBaseId, 1080, 990, 780, 5);
    button(cmdLIST, "cmdLIST", "<", 1920, 960, 360);
    display(kBaseName, 2400, 990, 4140);

    label("Search Rules:", 120, 1500, 2000, true);
    const char* const lines[] = {"All Lines", "Male Only", "Female Only"};
    label("Ancestors:", 240, 1905, 1200);
    valueLabel("Max GL:", 1905);
    field(kAncestorMaxGL, 2460, 1890, 600, 3)->setAlignment(Qt::AlignRight);
    list(cboValue[kAncestorLine], "cboValue_0", {lines[0], lines[1], lines[2]}, 3240, 1875, 1800);
    label("Descendants:", 240, 2325, 1200);
    valueLabel("Max GL:", 2325);
    field(kDescendantMaxGL, 2460, 2310, 600, 3)->setAlignment(Qt::AlignRight);
    list(cboValue[kDescendantLine], "cboValue_1", {lines[0], lines[1], lines[2]}, 3240, 2295, 1800);
    valueLabel("Order:", 2745);
    // The position in a list is the value stored in the work file options, here 0, 1 or 2 with a
    // blank first entry. Reordering the entries would change the meaning of existing files.
    list(cboValue[kOrder], "cboValue_2", {"", "Generations", "Family"}, 2460, 2715, 1800);
    valueLabel("Adoptions?", 3165);
    list(cboValue[kAdoptions], "cboValue_3", {"No", "Yes"}, 2460, 3135, 900);

    label("Statistics:", 120, 3660, 2000, true);
    label("Ancestors:", 240, 4065, 1200);
    valueLabel("Hi GL:", 4065);
    display(6, 2460, 4050, 600);
    label("Number:", 3240, 4065, 840)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display(7, 4140, 4050, 1080);
    label("Descendants:", 240, 4485, 1200);
    valueLabel("Hi GL:", 4485);
    display(8, 2460, 4470, 600);
    label("Number:", 3240, 4485, 840)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display(9, 4140, 4470, 1080);
    label("Total:", 3240, 4905, 840)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display(10, 4140, 4890, 1080);

    button(cmdOKAY, "cmdOKAY", "OKAY", 600, 5580, 1500);
    button(cmdCANCEL, "cmdCANCEL", "Cancel", 2580, 5580, 1500);
    button(cmdCREATE, "cmdCREATE", "Create File", 4560, 5580, 1560);
    cmdOKAY->setDefault(true);

    for (int i = kFile; i <= kDescendantMaxGL; ++i) {
        if (i == kBaseName) continue;
        QLineEdit* f = WFValue[static_cast<std::size_t>(i)];
        f->installEventFilter(this);
        // textEdited fires for typing but not for setText, so filling the fields from code leaves
        // changeBits_ alone.
        connect(f, &QLineEdit::textEdited, this, [this, i] { FieldEdited(i); });
    }
    for (int n = 0; n < 4; ++n) {
        cboValue[static_cast<std::size_t>(n)]->installEventFilter(this);
        // A choice counts at once through this signal; the focus-out in eventFilter covers a
        // change made in another way.
        connect(cboValue[static_cast<std::size_t>(n)], &QComboBox::activated, this,
                [this, n] { ListLeft(n); });
    }
    connect(cboWFType, &QComboBox::activated, this, [this](int index) { TypeChosen(index); });
    connect(cmdOKAY, &QPushButton::clicked, this, [this] { cmdOKAY_Click(); });
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { cmdCANCEL_Click(); });
    connect(cmdCREATE, &QPushButton::clicked, this, [this] { cmdCREATE_Click(); });
    connect(cmdBROWSE, &QPushButton::clicked, this, [this] { cmdBROWSE_Click(); });
    connect(cmdLIST, &QPushButton::clicked, this, [this] { cmdLIST_Click(); });
}

void frmJQVWRelW::Place() {
    PlaceBelowMainWindow(*this, kSection, kBelowMainWindow, kWidth, kHeight);
}

void frmJQVWRelW::Unload() {
    if (!loaded_) return;
    // Cleared before anything else, so a call that comes back here while the window closes finds
    // nothing to do. closeEvent also reads it to learn whether the window is finished.
    loaded_ = false;
    ClearFormOpen(forms::RelW);
    SaveWindowPlace(*this, kSection, false);
    if (isModal() || testAttribute(Qt::WA_ShowModal)) {
        // Ends the exec() in BUILD. The result is Accepted after Cancel too; the caller tells the
        // two apart by LastStatus and AnswerKey.
        done(QDialog::Accepted);
    } else {
        hide();
    }
}

// X goes in as the kind wanted and comes back as the kind the window ended with, which differs
// when the user picked another type.
void frmJQVWRelW::BUILD(std::int16_t& X) {
    frmJQVWRelW window;
    window.Open(X);
    window.exec();
    X = window.Kind();
}

void frmJQVWRelW::Open(std::int16_t& X) {
    // A kind of 1 to 3 is fixed and locks the type list. Any other value lets the user choose and
    // starts with 3: X = 2 shows Descendant locked, X = 0 shows Relative with the list open.
    const bool free = X <= 0 || X > 3;
    if (free) X = 3;
    kind_ = X;
    cboWFType->setCurrentIndex(kind_ - 1);
    cboWFType->setEnabled(free);
    EnableForKind();
    // An empty name makes LoadHeader fetch it from the file name table. SetDefaults has to come
    // before LoadHeader, which falls back on those values.
    rememberedFile_.clear();
    SetDefaults();
    LoadHeader();
}

void frmJQVWRelW::EnableForKind() {
    // Everything is enabled first, because TypeChosen can switch the kind in an open window and
    // the controls locked for the former kind must come free again.
    for (int i = kFile; i <= kDescendantMaxGL; ++i) {
        if (i != kBaseName) WFValue[static_cast<std::size_t>(i)]->setEnabled(true);
    }
    for (QComboBox* box : cboValue)
        box->setEnabled(true);
    if (kind_ == 1) {
        WFValue[kDescendantMaxGL]->setEnabled(false);
        cboValue[kDescendantLine]->setEnabled(false);
        cboValue[kOrder]->setEnabled(false);
    } else if (kind_ == 2) {
        WFValue[kAncestorMaxGL]->setEnabled(false);
        cboValue[kAncestorLine]->setEnabled(false);
    }
}

void frmJQVWRelW::SetDefaults() {
    rememberedAncestorMaxGL_ = kDefaultAncestorMaxGL;
    rememberedDescendantMaxGL_ = kDefaultDescendantMaxGL;
    // In the order of the List indexes: all lines for both sides, family order, no adoptions.
    rememberedLists_ = {0, 0, kOrderFamily, 0};
}

void frmJQVWRelW::LoadHeader() {
    SharedState& s = state();
    const auto slot = static_cast<std::size_t>(FileSlot(kind_));
    // The name is empty after Open and TypeChosen, which want the one in the table. TakeFile has
    // set it beforehand, and that name then goes into the table.
    if (rememberedFile_.empty()) {
        rememberedFile_ = RTrim(s.Setups.FileNameTable[slot]);
        WFValue[kFile]->setText(ToQString(rememberedFile_));
    }
    // The open call gets only the mode and the kind, so the name must be in the slot of that kind
    // before it.
    s.Setups.FileNameTable[slot] = Fit(rememberedFile_, kFileNameWidth);
    // The call works on a copy, so kind_ keeps its value whatever happens to the argument.
    std::int16_t kind = kind_;
    OpenRelationshipWorkFile(Quietly(WorkFileMode::Read), kind);
    RelationshipWorkState& work = RelationshipWork();
    // -1 means the work file was opened. The test has to come before ShowBaseName, which opens the
    // family file and so sets LastStatus anew.
    if (s.LastStatus == -1) {
        // A base id below 1 counts as none.
        s.Selection.BaseRecordId = std::max<std::int16_t>(work.CurrentAncestorRecord.PersonId, 0);
        ShowBaseId();
        ShowBaseName();
        const RelWorkHeader& header = work.WorkHeader;
        const RelWorkOptions options = DecodeRelWorkOptions(header.Options);
        // The ancestor limit is shown without its sign, so -12 in the header appears as 12.
        ShowLimits(LimitedMaxGL(std::abs(header.AncestorMaxGL)),
                   LimitedMaxGL(header.DescendantMaxGL),
                   {options.AncestorLine, options.DescendantLine, options.Order,
                    options.Adoptions ? 1 : 0});
        // Makes the limits of this file the ones Cancel returns to and the fallback for a next
        // file that can't be read.
        RememberLimits();
        work.WorkFileValid = -1;
        ShowStats();
    } else {
        ShowBaseId();
        ShowBaseName();
        // The side that the kind does not use shows 0, but its remembered limit stays, ready for a
        // switch to another type.
        ShowLimits(kind_ == 2 ? 0 : rememberedAncestorMaxGL_,
                   kind_ == 1 ? 0 : rememberedDescendantMaxGL_, rememberedLists_);
        ClearStats();
    }
    CloseFamilyFile();
    // What is shown now is the state that Cancel goes back to, so nothing is pending and the base
    // id is remembered along with it.
    changeBits_ = 0;
    rememberedBaseId_ = s.Selection.BaseRecordId;
}

void frmJQVWRelW::ShowLimits(std::int16_t ancestorMaxGL, std::int16_t descendantMaxGL,
                             const std::array<int, 4>& lists) {
    SetNumber(WFValue[kAncestorMaxGL], ancestorMaxGL);
    SetNumber(WFValue[kDescendantMaxGL], descendantMaxGL);
    for (std::size_t n = 0; n < cboValue.size(); ++n) {
        QComboBox* box = cboValue[n];
        // An index outside the list falls back to the first entry: an order of 5 among three
        // entries shows entry 0. The index at focus follows, so ListLeft does not take this for a
        // change by the user.
        box->setCurrentIndex(lists[n] >= 0 && lists[n] < box->count() ? lists[n] : 0);
        listIndexAtFocus_[n] = box->currentIndex();
    }
}

void frmJQVWRelW::RememberLimits() {
    // Reads the values back from the controls, so what is remembered has passed the same limits as
    // what is shown.
    rememberedAncestorMaxGL_ = MaxGLOf(kAncestorMaxGL);
    rememberedDescendantMaxGL_ = MaxGLOf(kDescendantMaxGL);
    for (std::size_t n = 0; n < cboValue.size(); ++n)
        rememberedLists_[n] = cboValue[n]->currentIndex();
}

std::int16_t frmJQVWRelW::MaxGLOf(int field) const {
    return LimitedMaxGL(Val(FieldText(WFValue[static_cast<std::size_t>(field)])));
}

void frmJQVWRelW::ShowBaseId() {
    SetNumber(WFValue[kBaseId], state().Selection.BaseRecordId);
}

void frmJQVWRelW::ShowBaseName() {
    SharedState& s = state();
    // Cleared first, so the name stays blank when there is no base person or when the file or the
    // record can't be read. The method leaves LastStatus changed; callers that report a status set
    // it afterwards.
    WFValue[kBaseName]->clear();
    if (s.Selection.BaseRecordId == 0) return;
    OpenFamilyFile(FamilyFileMode::Read);
    // FormatPersonName gets no record, so the person has to be read just before it.
    if (s.LastStatus == -1 && ReadPersonRecord(s.Selection.BaseRecordId))
        WFValue[kBaseName]->setText(ToQString(FormatPersonName(kNameGivenFirst)));
    CloseFamilyFile();
}

void frmJQVWRelW::ShowStats() {
    const RelWorkHeader& header = RelationshipWork().WorkHeader;
    // Descendants are the persons who are not counted as ancestors: 120 persons with 45 ancestors
    // give 75. With no depth reached there are none, whatever the counts say.
    const std::int64_t descendants =
        header.HighestDepth > 0 ? std::int64_t{header.PersonCount} - header.AncestorCount : 0;
    const std::int64_t values[] = {header.HighestGeneration, header.AncestorCount,
                                   header.HighestDepth, descendants, header.PersonCount};
    // Texts only: the window paints them when it next gets the chance.
    for (std::size_t i = 0; i < 5; ++i) {
        const QString text = QString::number(values[i]);
        // During a build this is called again and again, so a box is touched only when its figure
        // changed.
        if (WFValue[6 + i]->text() != text) WFValue[6 + i]->setText(text);
    }
}

void frmJQVWRelW::ClearStats() {
    // Figures and validity go together: once the rules or the base person change, the file no
    // longer matches the window.
    RelationshipWork().WorkFileValid = 0;
    for (std::size_t i = 6; i <= 10; ++i)
        WFValue[i]->clear();
}

int frmJQVWRelW::FieldIndex(const QObject* watched) const {
    for (int i = kFile; i <= kDescendantMaxGL; ++i) {
        if (watched == WFValue[static_cast<std::size_t>(i)]) return i;
    }
    return 0;
}

int frmJQVWRelW::ListIndex(const QObject* watched) const {
    for (std::size_t n = 0; n < cboValue.size(); ++n) {
        if (watched == cboValue[n]) return static_cast<int>(n);
    }
    // List 0 is a real list, so -1 and not 0 stands for none.
    return -1;
}

bool frmJQVWRelW::eventFilter(QObject* watched, QEvent* event) {
    if (const int field = FieldIndex(watched); field != 0) {
        if (event->type() == QEvent::FocusIn) FieldFocused(field);
        // A field that had the focus but was not typed in is left alone, as editingField_ is set
        // only by typing.
        if (event->type() == QEvent::FocusOut && editingField_ == field) LeaveField(field);
        if (event->type() == QEvent::KeyPress) {
            // Typed letters are upper-cased.
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (text.size() == 1 && text[0].isLower()) {
                // The key is sent again in upper case and the original is swallowed. The new event
                // passes through this filter too, but its letter is no longer lower case, so it
                // goes on to the field: "b" arrives once, as "B".
                QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), text.toUpper());
                QApplication::sendEvent(watched, &upper);
                return true;
            }
        }
    } else if (const int list = ListIndex(watched); list >= 0) {
        if (event->type() == QEvent::FocusIn)
            listIndexAtFocus_[static_cast<std::size_t>(list)] =
                cboValue[static_cast<std::size_t>(list)]->currentIndex();
        if (event->type() == QEvent::FocusOut) ListLeft(list);
    }
    return QDialog::eventFilter(watched, event);
}

void frmJQVWRelW::FieldFocused(int index) {
    QLineEdit* f = WFValue[static_cast<std::size_t>(index)];
    // The text at focus is what LeaveField compares with, and what it puts back when the entry is
    // empty or refused.
    focusText_ = FieldText(f);
    f->selectAll();
}

void frmJQVWRelW::FieldEdited(int index) {
    // Marks the change from the first keystroke on, before the value itself is taken in
    // LeaveField.
    changeBits_ |= index == kFile ? kFileEdited : index == kBaseId ? kBaseEdited : kLimitsEdited;
    editingField_ = index;
}

void frmJQVWRelW::ListLeft(int list) {
    const auto n = static_cast<std::size_t>(list);
    // Choosing the entry that was already there is no change. Taking over the new index afterwards
    // keeps the focus-out that follows from reporting the same change twice.
    if (cboValue[n]->currentIndex() != listIndexAtFocus_[n]) changeBits_ |= kLimitsEdited;
    listIndexAtFocus_[n] = cboValue[n]->currentIndex();
}

void frmJQVWRelW::LeaveField(int index) {
    QLineEdit* f = WFValue[static_cast<std::size_t>(index)];
    const std::string text = FieldText(f);
    // Cleared before the value is taken, so a focus-out and a later FinishEditing do not both
    // handle the same entry.
    editingField_ = 0;
    if (text.empty()) {
        f->setText(ToQString(focusText_));
        return;
    }
    if (text == focusText_) return;
    switch (index) {
        case kFile:
            TakeFile(text);
            break;
        case kBaseId:
            TakeBaseId(text);
            break;
        default:
            changeBits_ |= kLimitsEdited;
            // Writes back the value as limited, so a typed 200 turns into 127 in the field.
            SetNumber(f, MaxGLOf(index));
            ClearStats();
            break;
    }
}

void frmJQVWRelW::TakeFile(const std::string& text) {
    // The name stays in the work path: a name with separators or ".." is refused.
    const PathFileChoice choice{
        .Drive = 'C', .Folder = state().Setups.WorkFilePath, .FileName = text};
    if (!ChoiceFits(LookUpPathFileKind(KindWord(kind_)), LocateMode::File, choice)) {
        WFValue[kFile]->setText(ToQString(focusText_));
        // Drops only the file bit; changes to the base id or the limits stay pending.
        changeBits_ &= static_cast<std::int16_t>(~kFileEdited);
        return;
    }
    changeBits_ |= kFileEdited;
    // Set before LoadHeader, which would otherwise take the old name from the table again.
    rememberedFile_ = text;
    LoadHeader();
}

void frmJQVWRelW::TakeBaseId(const std::string& text) {
    SharedState& s = state();
    std::int64_t id = Val(text);
    // 0 (or anything below 1) shows the base person again.
    if (id < 1) id = s.Selection.BaseRecordId;
    // Keeps the id within the persons on file: with 1200 persons, 5000 becomes 1200, and with none
    // the id becomes 0. The bounds are applied before the cast, because five digits can exceed 16
    // bits.
    id = std::min<std::int64_t>(id, DecodeRecordNumber(Store().NameHeader.PersonCount));
    changeBits_ |= kBaseEdited;
    // The shared base id changes at once, not at OKAY. Cancel brings the former one back from
    // rememberedBaseId_.
    s.Selection.BaseRecordId = static_cast<std::int16_t>(std::max<std::int64_t>(id, 0));
    ShowBaseId();
    ShowBaseName();
    ClearStats();
}

void frmJQVWRelW::FinishEditing() {
    // Enter presses the default button without moving the focus, so the field may still hold an
    // entry that no focus-out has taken.
    if (editingField_ != 0) LeaveField(editingField_);
}

void frmJQVWRelW::CommitChanges() {
    // Only the limits need work here, as TakeFile and TakeBaseId have already applied the other
    // two. After this, Cancel goes back to the committed values.
    if ((changeBits_ & kLimitsEdited) != 0) {
        RememberLimits();
        ClearStats();
    }
    changeBits_ = 0;
    rememberedBaseId_ = state().Selection.BaseRecordId;
}

void frmJQVWRelW::cmdOKAY_Click() {
    FinishEditing();
    SharedState& s = state();
    // Set after FinishEditing, because taking a base id or a file name opens files and overwrites
    // LastStatus.
    s.LastStatus = -1;
    s.AnswerKey = 0;
    // With changes pending, OKAY commits them and leaves the window open; a second OKAY closes it.
    if (changeBits_ == 0) {
        Unload();
        return;
    }
    CommitChanges();
}

void frmJQVWRelW::cmdCANCEL_Click() {
    SharedState& s = state();
    s.LastStatus = 0;
    if (changeBits_ == 0) {
        // With nothing pending the caller gets status 0 and the Esc key as the answer, and the
        // window closes. Otherwise the rest of the method undoes the changes and the window stays
        // open.
        s.AnswerKey = kEscKey;
        Unload();
        return;
    }
    // Drops a half-typed entry, so a later focus-out does not take the text restored here as a new
    // one.
    editingField_ = 0;
    WFValue[kFile]->setText(ToQString(rememberedFile_));
    s.Setups.FileNameTable[static_cast<std::size_t>(FileSlot(kind_))] =
        Fit(rememberedFile_, kFileNameWidth);
    s.Selection.BaseRecordId = rememberedBaseId_;
    ShowBaseId();
    ShowBaseName();
    // A side the kind does not use keeps the 0 it shows; its controls are disabled and can't have
    // changed.
    if (kind_ != 2) {
        SetNumber(WFValue[kAncestorMaxGL], rememberedAncestorMaxGL_);
        cboValue[kAncestorLine]->setCurrentIndex(rememberedLists_[kAncestorLine]);
    }
    if (kind_ != 1) {
        SetNumber(WFValue[kDescendantMaxGL], rememberedDescendantMaxGL_);
        cboValue[kDescendantLine]->setCurrentIndex(rememberedLists_[kDescendantLine]);
        cboValue[kOrder]->setCurrentIndex(rememberedLists_[kOrder]);
    }
    cboValue[kAdoptions]->setCurrentIndex(rememberedLists_[kAdoptions]);
    // The restored entries become the new starting point, so the next focus-out does not report
    // the undo as an edit.
    for (std::size_t n = 0; n < cboValue.size(); ++n)
        listIndexAtFocus_[n] = cboValue[n]->currentIndex();
    changeBits_ = 0;
    // Showing the name opened the family file; the caller reads the Cancel.
    s.LastStatus = 0;
}

void frmJQVWRelW::cmdCREATE_Click() {
    FinishEditing();
    SharedState& s = state();
    // Without a base person there is nothing to search from, so no file is made.
    if (s.Selection.BaseRecordId == 0) return;
    if (changeBits_ != 0) CommitChanges();
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    // The build call gets only the kind, the base id and a callback, so the limits and options
    // have to stand in the shared header before it starts.
    header.AncestorMaxGL = MaxGLOf(kAncestorMaxGL);
    header.DescendantMaxGL = MaxGLOf(kDescendantMaxGL);
    header.Options = EncodeRelWorkOptions(
        {.Order = static_cast<std::int16_t>(cboValue[kOrder]->currentIndex()),
         .AncestorLine = static_cast<std::int16_t>(cboValue[kAncestorLine]->currentIndex()),
         .DescendantLine = static_cast<std::int16_t>(cboValue[kDescendantLine]->currentIndex()),
         .Adoptions = cboValue[kAdoptions]->currentIndex() == 1});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The callback refreshes the statistics from the header while the build runs.
    RWRKBuild(kind_, s.Selection.BaseRecordId, [this] { ShowStats(); });
    QApplication::restoreOverrideCursor();
    const bool built = s.LastStatus == -1;
    ShowStats();
    RelationshipWork().WorkFileValid = built ? -1 : 0;
    // LoadHeader takes the base id from this record, so it has to name the person the file was
    // built for.
    RelationshipWork().CurrentAncestorRecord.PersonId = s.Selection.BaseRecordId;
    changeBits_ = 0;
    editingField_ = 0;
}

void frmJQVWRelW::cmdBROWSE_Click() {
    SharedState& s = state();
    const std::string before = FieldText(WFValue[kFile]);
    LocateFile(KindWord(kind_), "FULL");
    if (s.LastStatus != -1) return;
    const std::string chosen =
        RTrim(s.Setups.FileNameTable[static_cast<std::size_t>(FileSlot(kind_))]);
    WFValue[kFile]->setText(ToQString(chosen));
    if (chosen == before) return;
    // The name was set by code, so no edit was noted. With the old text as the one at focus and
    // the field marked as edited, LeaveField treats the choice like a typed name: it is checked,
    // then loaded or put back.
    focusText_ = before;
    editingField_ = kFile;
    LeaveField(kFile);
}

void frmJQVWRelW::cmdLIST_Click() {
    SharedState& s = state();
    std::int16_t id = s.Selection.BaseRecordId;
    frmJQVWList::Load().SelectName(id);
    if (AnsweredEsc()) return;
    focusText_ = FieldText(WFValue[kBaseId]);
    SetNumber(WFValue[kBaseId], id);
    // Marks the field by hand for the same reason; picking the person already shown ends in
    // LeaveField without any change.
    editingField_ = kBaseId;
    LeaveField(kBaseId);
}

void frmJQVWRelW::TypeChosen(int index) {
    const auto kind = static_cast<std::int16_t>(index + 1);
    // The entries 0 to 2 stand for the kinds 1 to 3. Picking the current type again does nothing,
    // so pending changes are not lost to a reload.
    if (!cboWFType->isEnabled() || kind == kind_ || kind < 1 || kind > 3) return;
    // The window works on the kind picked, and hands it back to the caller.
    kind_ = kind;
    EnableForKind();
    // Forces LoadHeader to use the name in the slot of the new kind, not that of the former one.
    rememberedFile_.clear();
    LoadHeader();
}

void frmJQVWRelW::keyPressEvent(QKeyEvent* event) {
    // QDialog would close the window on Esc by itself; sent through Cancel, Esc first undoes
    // pending changes and sets the answer for the caller.
    if (event->key() == Qt::Key_Escape) {
        cmdCANCEL_Click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmJQVWRelW::closeEvent(QCloseEvent* event) {
    // The close box is the Cancel button: with pending changes it only undoes them.
    if (loaded_) cmdCANCEL_Click();
    // Still loaded means that Cancel only undid changes, so the window must stay. If Cancel
    // unloaded it, the flag is false and the close goes on.
    if (loaded_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace jqv
