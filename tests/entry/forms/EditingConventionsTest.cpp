// The conventions every editing window shares, tested once through a small window that uses
// them the way the editors do.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "core/DateFormats.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "entry/forms/ButtonBar.h"
#include "entry/forms/EditFields.h"
#include "entry/forms/EditingWindow.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

// The record the test window shows: a name, an id, a date and the heads of two chains.
struct TestRecord {
    std::string Name;
    std::string Id;
    std::string Date;
    // Zero means an empty chain. Sixteen bits hold record numbers above 32767 as negative values,
    // so 65533 is stored as -3, and a test for a chain must compare with zero, not ask for a
    // positive number.
    std::int16_t NotesHead = 0;
    std::int16_t EventsHead = 0;
};

// A small editor in the editors' way: the fields name (kind 1), id (kind 2) and date (kind 3),
// a top "Return" button and a bottom bar of four buttons.
class frmJQVWTest : public EditingWindow {
public:
    explicit frmJQVWTest(QWidget* opener) : EditingWindow(forms::Note, "frmTEST", false, opener) {
        setWindowTitle("JQVWTEST - Conventions");
        auto* column = new QVBoxLayout(this);
        cmdReturn = new QPushButton("Return", this);
        cmdReturn->setObjectName("cmdReturn");
        connect(cmdReturn, &QPushButton::clicked, this, [this] { close(); });
        column->addWidget(cmdReturn);
        for (std::int16_t kind : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
            auto* box = new QLineEdit(this);
            // Count is read before Add, so the boxes become txtField_0 to txtField_2, and a
            // field's kind is its index plus one.
            box->setObjectName(QString("txtField_%1").arg(fields.Count()));
            column->addWidget(box);
            fields.Add(box, kind);
        }
        bar = new ButtonBar(4, this);
        column->addWidget(bar);
        // Handlers belong to captions, not positions, so registering them once here serves all
        // three button states. Add, Delete and Events get no handler in this window.
        bar->OnCaption("Update", [this](int) { cmdSetup(2); });
        bar->OnCaption("Change", [this](int) { cmdSetup(3); });
        // The boxes must be copied into the record before ShowRecord, which fills them from the
        // record again and would otherwise wipe out the typing.
        bar->OnCaption("Save", [this](int) {
            record.Name = fields.TextOf(0);
            record.Id = fields.TextOf(1);
            record.Date = fields.TextOf(2);
            ShowRecord();
        });
        bar->OnCaption("Cancel", [this](int index) {
            // One caption in two states: the update menu's Cancel (3) and the edit state's (1).
            ++(index == 3 ? menuCancels : editCancels);
            // Showing the record puts its own texts back over any typing and ends in state 1, so
            // both Cancels land in browse.
            ShowRecord();
        });
        bar->OnCaption("Restore", [this](int) { fields.Restore(); });
        bar->OnCaption("Notes", [this](int) { ++notesOpened; });
        // The place is given as left, top, width and height in twips. It comes last, when the
        // boxes and the bar already exist.
        Load(TwipsRect{1500, 900, 4800, 3000});
    }

    // Moves the window between browse (1), the update menu (2) and editing (3). The bar and the
    // cancel button are cleared first, so nothing carries over from the state before. Another
    // value would leave Return and the fields disabled and no cancel button set.
    void cmdSetup(std::int16_t cmdOPT) {
        bar->Reset();
        SetCancelButton(nullptr);
        switch (cmdOPT) {
            case 1:
                bar->SetCaptions({"Update", "Notes", "Events"});
                bar->ShowLinkedData(1, record.NotesHead);
                // With the extra true an empty chain also disables the button, while Notes above
                // stays enabled with a head of 0.
                bar->ShowLinkedData(2, record.EventsHead, true);
                SetCancelButton(cmdReturn);
                break;
            case 2:
                bar->SetCaptions({"Change", "Add", "Delete", "Cancel"});
                SetCancelButton(bar->CMDButton(3));
                break;
            case 3:
                bar->SetCaptions({"Save", "Cancel", "Restore"});
                bar->SetDefault(0);
                SetCancelButton(bar->CMDButton(1));
                break;
        }
        cmdReturn->setEnabled(cmdOPT == 1);
        for (int i = 0; i < fields.Count(); ++i)
            fields.Field(i)->setEnabled(cmdOPT == 3);
        // This has to follow the loop above, because Qt gives no focus to a disabled widget.
        if (cmdOPT == 3) fields.Field(0)->setFocus();
        ButtonState = cmdOPT;
    }

    // Fills the boxes from the record and then saves their texts, in that order, because the saved
    // texts are what Restore finally goes back to. It ends in browse, so a caller that wants
    // another state must call cmdSetup afterwards.
    void ShowRecord() {
        ++shows;
        fields.Field(0)->setText(QString::fromStdString(record.Name));
        fields.Field(1)->setText(QString::fromStdString(record.Id));
        fields.Field(2)->setText(QString::fromStdString(record.Date));
        fields.SaveTexts();
        RecordShown();
        cmdSetup(1);
    }

    void ShowRecordAgain() override {
        // Read before ShowRecord, whose cmdSetup(1) overwrites ButtonState. Without the copy a
        // window in the update menu would fall back to browse.
        const std::int16_t buttons = ButtonState;
        ShowRecord();
        cmdSetup(buttons);
    }

    // Lets a test run the base window's activation step directly, without a real change of the
    // active window.
    void Activate() { Activated(); }

    // The bar and the Return button are children of the window, so Qt deletes them with it.
    ButtonBar* bar = nullptr;
    QPushButton* cmdReturn = nullptr;
    EditFields fields;
    // Several tests count on these texts: the name is 10 characters long, the id 2, and the date
    // fits the mask MM-DD-YYYY.
    TestRecord record{"John Smith", "12", "05-17-1901", 0, 0};
    // Goes up with each ShowRecord, including the one in SetUp, so a test compares it with an
    // earlier reading and not with zero.
    int shows = 0;
    int menuCancels = 0;
    int editCancels = 0;
    int notesOpened = 0;
};

// Runs each test on a fresh window that is active, has an opener and already shows the default
// record in browse.
class EditingConventionsTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        state().DateFormats.DateFormatMask = "MM-DD-YYYY";
        state().DateFormats.MonthNameStart = 0;
        // The family file stays open: reopening is tested on its own.
        state().FamilyFileOpen = -1;
        opener_ = std::make_unique<QWidget>();
        opener_->show();
        window_ = std::make_unique<frmJQVWTest>(opener_.get());
        window_->show();
        window_->activateWindow();
        // Qt gives keyboard focus within the active window, so the tests of entering, selecting
        // and typing depend on this wait. If it fails, the test ends here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        window_->ShowRecord();
    }
    void TearDown() override {
        // The window goes before its opener, because it was built with a pointer to it and enables
        // it again when it unloads.
        window_.reset();
        opener_.reset();
        TestEnvironment::TearDown();
    }

    frmJQVWTest& W() { return *window_; }
    QLineEdit* Field(int i) { return W().fields.Field(i); }
    void Click(int button) { QTest::mouseClick(W().bar->CMDButton(button), Qt::LeftButton); }
    std::vector<std::string> VisibleCaptions() {
        std::vector<std::string> captions;
        for (int i = 0; i < W().bar->Count(); ++i) {
            // Asks whether the button would show if the window did, so the answer does not depend
            // on the window being on the screen.
            if (W().bar->CMDButton(i)->isVisibleTo(&W())) captions.push_back(W().bar->Caption(i));
        }
        return captions;
    }
    // Gives a field the focus the way a click does, and lets the window react to it.
    void Enter(int i) {
        Field(i)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // Declared before window_, so member destruction, which runs in reverse, also takes the window
    // first.
    std::unique_ptr<QWidget> opener_;
    std::unique_ptr<frmJQVWTest> window_;
};

TEST_F(EditingConventionsTest, TheButtonBarFollowsTheEditingState) {
    struct State {
        std::int16_t state;
        std::vector<std::string> captions;
        // A function, not a pointer to a button, because the buttons belong to a window that is
        // not known until the test runs.
        QPushButton* (*cancel)(frmJQVWTest&);
        bool fieldsEnabled;
        bool topRowEnabled;
    } states[] = {
        {1, {"Update", "Notes", "Events"}, [](frmJQVWTest& w) { return w.cmdReturn; }, false, true},
        {2,
         {"Change", "Add", "Delete", "Cancel"},
         [](frmJQVWTest& w) { return w.bar->CMDButton(3); },
         false,
         false},
        {3,
         {"Save", "Cancel", "Restore"},
         [](frmJQVWTest& w) { return w.bar->CMDButton(1); },
         true,
         false},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.state);
        W().cmdSetup(s.state);
        EXPECT_EQ(W().ButtonState, s.state);
        EXPECT_EQ(VisibleCaptions(), s.captions);
        EXPECT_EQ(W().CancelButton(), s.cancel(W()));
        EXPECT_EQ(Field(0)->isEnabled(), s.fieldsEnabled);
        EXPECT_EQ(W().cmdReturn->isEnabled(), s.topRowEnabled);
        EXPECT_EQ(W().bar->CMDButton(0)->isDefault(), s.state == 3);
    }
}

TEST_F(EditingConventionsTest, ClicksAreDispatchedByCaption) {
    Click(0);  // Update
    EXPECT_EQ(W().ButtonState, 2);
    Click(0);  // Change
    EXPECT_EQ(W().ButtonState, 3);
    Field(0)->setText("John Smythe");
    Click(0);  // Save
    EXPECT_EQ(W().ButtonState, 1);
    EXPECT_EQ(W().record.Name, "John Smythe");

    // "Cancel" stands at index 3 in the update menu and at index 1 in the edit state.
    Click(0);
    // This Cancel returns to state 1, so the next two clicks are Update and Change. They lead to
    // state 3, where index 1 is the other Cancel.
    Click(3);
    EXPECT_EQ(W().menuCancels, 1);
    Click(0);
    Click(0);
    Click(1);
    EXPECT_EQ(W().editCancels, 1);
    EXPECT_EQ(W().ButtonState, 1);
}

TEST_F(EditingConventionsTest, EscPressesTheCancelButtonOfTheState) {
    W().cmdSetup(2);
    QTest::keyClick(&W(), Qt::Key_Escape);
    EXPECT_EQ(W().menuCancels, 1);
    EXPECT_EQ(W().ButtonState, 1);
    // In browse Esc presses Return, which closes the window.
    QTest::keyClick(&W(), Qt::Key_Escape);
    // Closing unloads the window but does not destroy the object, which window_ still owns, so it
    // can still be asked.
    EXPECT_FALSE(W().Loaded());
}

TEST_F(EditingConventionsTest, ButtonsToLinkedDataAreBoldWhenTheRecordHasSome) {
    EXPECT_FALSE(W().bar->IsBold(1));
    EXPECT_FALSE(W().bar->IsBold(2));
    EXPECT_FALSE(W().bar->CMDButton(2)->isEnabled()) << "this window disables an empty Events";
    EXPECT_TRUE(W().bar->CMDButton(1)->isEnabled());

    W().record.NotesHead = 5;
    W().record.EventsHead = -3;  // a record number above 32767
    W().ShowRecord();
    EXPECT_TRUE(W().bar->IsBold(1));
    // The head here is -3, so this fails if the bar takes a negative head for an empty chain.
    EXPECT_TRUE(W().bar->IsBold(2));
    EXPECT_TRUE(W().bar->CMDButton(2)->isEnabled());
    // The update menu starts again from normal fonts.
    W().cmdSetup(2);
    EXPECT_FALSE(W().bar->IsBold(1));
}

TEST_F(EditingConventionsTest, RestoreUndoesTheTypingFirstAndThenGoesBackToTheShownText) {
    W().cmdSetup(3);
    Enter(0);
    Field(0)->setText("John Smithers");
    // Leaving field 0 and entering it again makes "John Smithers" its entry text. Without this
    // step the entry text and the shown text would both be "John Smith", and the two stages of
    // Restore could not be told apart.
    Enter(1);
    Enter(0);  // entered again, with "John Smithers"
    Field(0)->setText("Jack");

    Click(2);  // Restore: the text at the second entry
    EXPECT_EQ(Field(0)->text(), "John Smithers");
    EXPECT_TRUE(Field(0)->hasFocus());
    QApplication::processEvents();
    Click(2);  // Restore again: the text shown with the record
    EXPECT_EQ(Field(0)->text(), "John Smith");
    EXPECT_EQ(state().LastStatus, -1);
    QApplication::processEvents();
    Click(2);  // nothing left to restore
    EXPECT_EQ(Field(0)->text(), "John Smith");
    // Restore reports through LastStatus: -1 when it put a text back, 0 when the field already
    // held the shown text.
    EXPECT_EQ(state().LastStatus, 0);
}

TEST_F(EditingConventionsTest, AFieldRemembersItsTextAndKindAndSelectsByKind) {
    W().cmdSetup(3);
    struct Focus {
        int field;
        std::int16_t kind;
        // The whole text is selected in the name (10) and the id (2). The date gets no selection
        // and the caret at 0, ready for typing over from the first digit. The caret stands at the
        // end of the selection, so one number serves both checks.
        int selectionLength;
    } cases[] = {{0, 1, 10}, {1, 2, 2}, {2, 3, 0}};
    for (const Focus& c : cases) {
        SCOPED_TRACE(c.field);
        Enter(c.field);
        EXPECT_EQ(W().fields.FocusField, c.field);
        EXPECT_EQ(W().fields.EditKind, c.kind);
        EXPECT_EQ(W().fields.FocusText, Field(c.field)->text().toStdString());
        EXPECT_EQ(static_cast<int>(Field(c.field)->selectedText().size()), c.selectionLength);
        EXPECT_EQ(Field(c.field)->cursorPosition(), c.selectionLength);
    }
}

TEST_F(EditingConventionsTest, MaskedFieldsTypeOnlyThroughTheFilter) {
    W().cmdSetup(3);
    struct Typing {
        int field;
        const char* keys;
        const char* text;
    } cases[] = {
        {2, "12", "12-17-1901"},   // the date mask types over and skips the separator
        {2, "x.%", "05-17-1901"},  // letters and punctuation never reach a numeric date
        {1, "4a7", "47"},          // an id takes digits only, over its selection
        {0, "Al", "Al"},           // free text takes ordinary typing
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.keys);
        // Puts the default texts back, so one case's typing does not reach the next. It ends in
        // browse with the fields disabled, hence the cmdSetup(3) that follows.
        W().ShowRecord();
        W().cmdSetup(3);
        Enter(c.field);
        QTest::keyClicks(Field(c.field), c.keys);
        EXPECT_EQ(Field(c.field)->text().toStdString(), c.text);
    }
    // Backspace only moves the caret in a masked field.
    Enter(2);
    QTest::keyClick(Field(2), Qt::Key_Right);
    // The caret goes from 0 to 1 with Right and back to 0 here, and the digit it passes stays.
    QTest::keyClick(Field(2), Qt::Key_Backspace);
    EXPECT_EQ(Field(2)->text(), "05-17-1901");
    EXPECT_EQ(Field(2)->cursorPosition(), 0);
}

TEST_F(EditingConventionsTest, TheKeypadTypesDigitsInMaskedFields) {
    W().cmdSetup(3);
    Enter(2);
    QTest::keyClick(Field(2), Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(Field(2), Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(Field(2), Qt::Key_Minus, Qt::KeypadModifier);   // no minus in a date
    QTest::keyClick(Field(2), Qt::Key_Period, Qt::KeypadModifier);  // a point, not Delete
    QTest::keyClick(Field(2), Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(Field(2)->text(), "11-27-1901");
    // The two 1s replace 05, the caret passes the separator at 2, and the 2 replaces the first
    // digit of the day at 3, which leaves the caret at 4. Minus and point change neither text nor
    // caret.
    EXPECT_EQ(Field(2)->cursorPosition(), 4);

    Enter(1);
    QTest::keyClick(Field(1), Qt::Key_4, Qt::KeypadModifier);
    QTest::keyClick(Field(1), Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(Field(1)->text(), "42");
}

TEST_F(EditingConventionsTest, KeysThatPrintNothingTypeNothingInMaskedFields) {
    // F4 has the code of "s", the menu key that of "]": neither types in a month-name date.
    InitDateFormats(0, kFormatMonthNameMiddle);  // DD MMM YYYY
    // The date has to be in the format just set, since the mask works by position in the text.
    W().record.Date = "17 MAY 1901";
    W().ShowRecord();
    W().cmdSetup(3);
    Enter(2);
    // A date is entered with the caret at 0, so three steps to the right bring it to the M of MAY,
    // where letters are accepted.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Field(2), Qt::Key_Right);
    for (const Qt::Key key : {Qt::Key_F4, Qt::Key_F1, Qt::Key_F13, Qt::Key_Menu, Qt::Key_Super_L,
                              Qt::Key_NumLock, Qt::Key_Back}) {
        SCOPED_TRACE(key);
        QTest::keyClick(Field(2), key);
        EXPECT_EQ(Field(2)->text().toStdString(), "17 MAY 1901");
        EXPECT_EQ(Field(2)->cursorPosition(), 3);
    }
    QTest::keyClicks(Field(2), "s");  // a typed letter still completes the month
    // SEP is the one month that begins with S, so a single letter settles all three.
    EXPECT_EQ(Field(2)->text().toStdString(), "17 SEP 1901");
}

TEST_F(EditingConventionsTest, AnOpenWindowDisablesItsOpenerAndGivesControlBackAtUnload) {
    EXPECT_FALSE(opener_->isEnabled());
    EXPECT_TRUE(FormIsOpen(forms::Note));
    // At 15 twips to the pixel this is left 1500 and top 900, the values expected below: settings
    // are kept in twips, not pixels.
    W().move(100, 60);
    W().close();
    EXPECT_TRUE(opener_->isEnabled());
    EXPECT_FALSE(FormIsOpen(forms::Note));
    EXPECT_EQ(GetSetting("frmTEST", "Top"), "900");
    EXPECT_EQ(GetSetting("frmTEST", "Left"), "1500");
    EXPECT_EQ(GetSetting("frmTEST", "Width"), "") << "a fixed-size window keeps no size";
}

TEST_F(EditingConventionsTest, ASavedPlaceIsUsedAndTopZeroMeansNothingSaved) {
    // Assigning alone would build the new window while the old one still existed. A window also
    // writes its place when it closes, so the old one goes before the settings are made by hand.
    window_.reset();
    SaveSetting("frmTEST", "Top", "0");
    SaveSetting("frmTEST", "Left", "3000");
    window_ = std::make_unique<frmJQVWTest>(opener_.get());
    // The saved Left of 3000 is ignored too: a Top of 0 rejects the whole place, not just its own
    // value.
    EXPECT_EQ(PixelsToTwips(W().x()), 1500) << "TOP 0: the default place";
    EXPECT_EQ(PixelsToTwips(W().y()), 900);
    window_.reset();

    SaveSetting("frmTEST", "Top", "450");
    SaveSetting("frmTEST", "Left", "3000");
    window_ = std::make_unique<frmJQVWTest>(opener_.get());
    EXPECT_EQ(PixelsToTwips(W().x()), 3000);
    EXPECT_EQ(PixelsToTwips(W().y()), 450);
    // The width comes from the default place, as a fixed-size window saves none.
    EXPECT_EQ(PixelsToTwips(W().width()), 4800);
}

TEST_F(EditingConventionsTest, ActivationShowsTheRecordAgainOnlyAfterOtherWork) {
    const int shows = W().shows;
    W().Activate();
    EXPECT_EQ(W().shows, shows);

    W().cmdSetup(2);
    // Asks for one redisplay at the next activation. That activation uses the request up, so the
    // last Activate below leaves the count alone.
    W().ExpectChangesElsewhere();
    W().record.Name = "Johann Schmidt";  // changed by the other window
    W().Activate();
    EXPECT_EQ(W().shows, shows + 1);
    EXPECT_EQ(Field(0)->text(), "Johann Schmidt");
    EXPECT_EQ(W().ButtonState, 2) << "the button state is applied again";
    EXPECT_EQ(W().RedisplayOnReturn, 0);
    W().Activate();
    EXPECT_EQ(W().shows, shows + 1);
}

TEST_F(EditingConventionsTest, Screenshot) {
    // Gives the browse picture a bold Notes button beside a disabled Events.
    W().record.NotesHead = 1;
    W().ShowRecord();
    EXPECT_FALSE(testing::SaveScreenshot(W(), "EditingConventions-browse").isEmpty());
    W().cmdSetup(3);
    EXPECT_FALSE(testing::SaveScreenshot(W(), "EditingConventions-edit").isEmpty());
}

// The editing windows reopen the family file that other work closed.
class FamilyFileReopenTest : public testing::StoreTestEnvironment {};

TEST_F(FamilyFileReopenTest, TheWindowReopensTheFamilyFileAtLoadAndOnActivation) {
    Build({.Persons = {{.Surname = "SMITH", .GivenNames = "John"}}});
    // Makes sure the file is not open yet (-1 means open), since otherwise the check after the
    // window is built would prove nothing.
    ASSERT_NE(state().FamilyFileOpen, -1);
    frmJQVWTest window(nullptr);
    EXPECT_EQ(state().FamilyFileOpen, -1) << "opened at load";
    CloseFamilyFile();  // a report program ran meanwhile
    window.Activate();
    EXPECT_EQ(state().FamilyFileOpen, -1) << "reopened on activation";
    // The datasets are open for writing.
    EXPECT_EQ(state().LastStatus, -1);
    window.Unload();
    CloseFamilyFile();
}

// The default places of the data-entry windows when nothing is saved.
TEST(DefaultWindowPlaces, BesideThePersonEditorOrBelowItWhenTheScreenIsTooNarrow) {
    // At left 8000 the spouse window, 5000 wide, would end at 13000. That fits a screen of 14000
    // but not one of 12000, where it moves to top 4215. To the left of the editor there are 3000
    // twips, which a window 3000 wide fills from 0.
    const TwipsRect editor{3000, 1500, 9000, 6000};
    struct Case {
        const char* what;
        TwipsRect place;
        // Below the main window the left centres on the screen: (15360 - 14000) / 2 = 680, or 1
        // when that is negative. The top is 60 under the main window, 4500 + 60 = 4560, pulled up
        // to fit the screen, 11520 - 8000 = 3520, but no higher than the main window's top: 11520
        // - 11000 = 520 becomes 2000.
        TwipsRect expected;
    } cases[] = {
        {"spouse, wide screen",
         RightOfEditorPlace(editor, 5000, 4000, 14000),
         {8000, 1500, 5000, 4000}},
        {"spouse, narrow screen",
         RightOfEditorPlace(editor, 5000, 4000, 12000),
         {5500, 4215, 5000, 4000}},
        {"parents, room on the left", LeftOfEditorPlace(editor, 3000, 2000), {0, 1500, 3000, 2000}},
        {"parents, no room", LeftOfEditorPlace(editor, 4001, 2000), {1000, 4215, 4001, 2000}},
        {"person editor",
         PersonEditorPlace({600, 300, 12000, 1500}, 9000, 6000),
         {2100, 1360, 9000, 6000}},
        {"person editor, narrow main window",
         PersonEditorPlace({0, 300, 3000, 1500}, 9000, 6000),
         {1, 1360, 9000, 6000}},
        {"person picker", PersonPickerPlace({600, 300, 12000, 1500}), {3165, 2815, 6870, 4150}},
        // A screen of 1024 by 768 pixels (15360 by 11520 twips) and a main window 4500 high.
        {"wide window below the main window",
         BelowMainWindowOnScreen({300, 0, 9000, 4500}, {0, 0, 15360, 11520}, 14000, 4000),
         {680, 4560, 14000, 4000}},
        {"wide window at the screen's foot",
         BelowMainWindowOnScreen({300, 0, 9000, 4500}, {0, 0, 15360, 11520}, 14000, 8000),
         {680, 3520, 14000, 8000}},
        {"wide window never above the main window",
         BelowMainWindowOnScreen({300, 2000, 9000, 4500}, {0, 0, 15360, 11520}, 14000, 11000),
         {680, 2000, 14000, 11000}},
        {"wider than the screen",
         BelowMainWindowOnScreen({0, 0, 9000, 4500}, {0, 0, 12000, 11520}, 14000, 3000),
         {1, 4560, 14000, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The person editor and the picker centre on the main window instead: 600 + (12000 - 9000)
        // / 2 = 2100 and 600 + (12000 - 6870) / 2 = 3165. With a main window 3000 wide the
        // editor's left would be -3000 and becomes 1.
        EXPECT_EQ(c.place, c.expected);
    }
}

}  // namespace
}  // namespace jqv
