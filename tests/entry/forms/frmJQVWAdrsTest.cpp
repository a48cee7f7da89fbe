// The address editor on the offscreen platform, opened from the person editor's "Res" and
// through the program registry: the chain shown newest first, addresses placed by their From
// dates in both formats, deletes with their notes, the heads stored in the owners, and the notes
// opened from an address. After each change every link of the file is checked.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "AttachedEditorsFixture.h"
#include "platform/Twips.h"
#include "store/StoreState.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

namespace af = addressfield;

// The four bar buttons change their meaning with the editor's state. While browsing, 0 is Update,
// 1 Notes and 3 Return; in the update menu (ButtonState 2), 0 is Change, 1 Add and 2 Delete; on
// the entry form (ButtonState 3), 0 is Save and 1 Cancel. A test therefore has to keep track of
// the state before it presses a number.
class frmJQVWAdrsTest : public testing::AttachedEditorsTest {
protected:
    // Opens the addresses of whichever person the person editor shows, so a test for another
    // person calls ShowPerson first.
    frmJQVWAdrs& PersonAddresses() {
        PersonButton(5, 1);  // Res
        frmJQVWAdrs* a = frmJQVWAdrs::Loaded();
        EXPECT_NE(a, nullptr);
        return *a;
    }
    static void Bar(frmJQVWAdrs& a, int button) { a.CMDButton->Click(button); }
    // Button 0 goes to the oldest address, 1 one step older, 2 one step newer and 3 to the newest.
    static void Nav(frmJQVWAdrs& a, int button) {
        QTest::mouseClick(a.NAVButton[button], Qt::LeftButton);
    }
    // The count runs from the oldest address, against the chain's order: the head of a chain of
    // three is "3 of 3". On the blank form both fields are empty and the result is " of ".
    static QString Position(frmJQVWAdrs& a) {
        return a.ARValue[9]->text() + " of " + a.ARValue[10]->text();
    }
    static QString Line1(frmJQVWAdrs& a) { return a.ARValue[af::Line1]->text(); }
    // "Update", "Add", the From date and the first line, "Save".
    static void AddAddress(frmJQVWAdrs& a, const QString& from, const QString& line1) {
        // Must start from the browsing state; the save leads back to it, so calls can follow one
        // another.
        Bar(a, 0);
        Bar(a, 1);
        a.ARValue[af::From]->setText(from);
        a.ARValue[af::Line1]->setText(line1);
        Bar(a, 0);
    }
    std::vector<std::string> StoredLines(RecordNumber head) {
        std::vector<std::string> lines;
        for (RecordNumber r : AddressChain(head)) {
            // The read fills the store's current address, long or short by the file's format, so
            // it has to come before the line is picked. RTrim takes off the trailing blanks so
            // that plain literals compare equal.
            StoredAddress(r);
            lines.push_back(RTrim(LongAddresses() ? Store().CurrentLongAddress.AddressLine1
                                                  : Store().CurrentShortAddress.AddressLine1));
        }
        return lines;
    }
};

TEST_F(frmJQVWAdrsTest, TheChainShowsNewestFirstAndTheShortFormat) {
    Start();
    frmJQVWAdrs& a = PersonAddresses();
    EXPECT_EQ(a.windowTitle(), "JQVWADRS - Address");
    EXPECT_TRUE(FormIsOpen(forms::Adrs));
    EXPECT_FALSE(E().isEnabled());
    EXPECT_EQ(Line1(a), "3 New Street");
    EXPECT_EQ(a.ARValue[af::From]->text(), "01-01-1950");
    EXPECT_EQ(a.ARValue[af::Phone]->text(), "(000) 000-0000");
    EXPECT_FALSE(a.ARValue[af::Country]->isVisibleTo(&a));
    EXPECT_FALSE(a.ARLabel[af::Country]->isVisibleTo(&a));
    EXPECT_EQ(a.ARValue[af::City]->maxLength(), 15);
    EXPECT_EQ(a.ARValue[af::State]->maxLength(), 4);
    EXPECT_EQ(a.ARValue[af::Postal]->maxLength(), 5);
    EXPECT_EQ(Position(a), "3 of 3");
    EXPECT_TRUE(a.NAVButton[1]->isEnabled());
    EXPECT_FALSE(a.NAVButton[2]->isEnabled()) << "nothing newer";
    EXPECT_EQ(a.CMDButton->Caption(1), "Notes");
    EXPECT_FALSE(a.CMDButton->IsBold(1));
    testing::SaveScreenshot(a, "frmJQVWAdrs");

    Nav(a, 1);
    EXPECT_EQ(Position(a), "2 of 3");
    EXPECT_EQ(Line1(a), "2 Mid Street");
    Nav(a, 0);
    EXPECT_EQ(Position(a), "1 of 3");
    EXPECT_EQ(Line1(a), "1 Old Street");
    EXPECT_TRUE(a.CMDButton->IsBold(1)) << "it has notes";
    EXPECT_FALSE(a.NAVButton[1]->isEnabled()) << "nothing older";
    Nav(a, 3);
    EXPECT_EQ(Position(a), "3 of 3");

    Bar(a, 3);  // Return
    EXPECT_EQ(frmJQVWAdrs::Loaded(), nullptr);
    EXPECT_TRUE(E().isEnabled());
}

TEST_F(frmJQVWAdrsTest, NewAddressesArePlacedByTheirFromDatesInEitherFormat) {
    for (const bool longFormat : {false, true}) {
        SCOPED_TRACE(longFormat ? "long" : "short");
        // The second pass needs a family file in the other format. The address editor goes before
        // the person editor that opened it, the deferred deletes run, and then the main window is
        // dropped so that Start can build a new one.
        if (frmJQVWUPDT::Loaded() != nullptr) {
            frmJQVWAdrs::UnloadWindow();
            frmJQVWUPDT::UnloadWindow();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            main_.reset();
        }
        Start(longFormat);
        frmJQVWAdrs& a = PersonAddresses();
        EXPECT_EQ(a.ARValue[af::Country]->isVisibleTo(&a), longFormat);
        AddAddress(a, "05-05-1960", "Later");
        EXPECT_EQ(Position(a), "4 of 4");
        EXPECT_EQ(StoredPerson(1).AddressHead, a.Editor.Chain.Shown) << "the new head";
        // 2 Mid Street has this date too, and the new address goes in front of it in the chain.
        // Counted from the chain's end, 1 Old Street is 1, 2 Mid Street is 2 and this one is 3.
        AddAddress(a, "06-01-1940", "Equal");
        EXPECT_EQ(Position(a), "3 of 5") << "before the address of the same date";
        AddAddress(a, "01-01-1900", "Earlier");
        EXPECT_EQ(Position(a), "1 of 6");
        EXPECT_EQ(StoredAddress(a.Editor.Chain.Shown).Next, 0);
        // A zero date puts the address at the end of the chain, behind even the one of 1900, so it
        // takes position 1.
        AddAddress(a, "00-00-0000", "Undated");
        EXPECT_EQ(Position(a), "1 of 7") << "after every dated address";
        EXPECT_EQ(StoredLines(StoredPerson(1).AddressHead),
                  (std::vector<std::string>{"Later", "3 New Street", "Equal", "2 Mid Street",
                                            "1 Old Street", "Earlier", "Undated"}));
        EXPECT_EQ(StoredAddress(a.Editor.Chain.Shown).OwnerKind, kOwnerPerson);
        ExpectLinksAgree();

        // The newest saved with an older date moves down; the head follows.
        Nav(a, 3);
        Bar(a, 0);
        Bar(a, 0);  // Change
        // "Later" drops from the head to between 2 Mid Street and 1 Old Street. Undated, Earlier
        // and 1 Old Street lie behind it, which makes it 4 of 7, and the person's stored head must
        // now name 3 New Street.
        a.ARValue[af::From]->setText("01-01-1935");
        Bar(a, 0);  // Save
        EXPECT_EQ(StoredLines(StoredPerson(1).AddressHead).front(), "3 New Street");
        EXPECT_EQ(Position(a), "4 of 7");
        ExpectLinksAgree();
    }
}

TEST_F(frmJQVWAdrsTest, TheLongFormatHasAFreeTextPhoneAndACountry) {
    Start(true);
    frmJQVWAdrs& a = PersonAddresses();
    EXPECT_EQ(a.ARValue[af::Phone]->maxLength(), 14);
    EXPECT_EQ(a.ARValue[af::City]->maxLength(), 20);
    EXPECT_EQ(a.ARValue[af::Country]->maxLength(), 16);
    Bar(a, 0);
    Bar(a, 1);  // Add
    EXPECT_EQ(a.ARValue[af::Phone]->text(), "(000) 000-0000");
    a.ARValue[af::From]->setText("01-01-1999");
    // The text is exactly 14 characters, the field's full length, so it is compared below without
    // RTrim, while the shorter country needs it.
    a.ARValue[af::Phone]->setText("+44 20 7946 00");
    a.ARValue[af::Country]->setText("England");
    Bar(a, 0);
    StoredAddress(a.Editor.Chain.Shown);
    EXPECT_EQ(Store().CurrentLongAddress.Telephone, "+44 20 7946 00");
    EXPECT_EQ(RTrim(Store().CurrentLongAddress.Country), "England");
}

TEST_F(frmJQVWAdrsTest, DeletesTakeTheNotesAlongAndTheLastLeavesTheBlankForm) {
    Start();
    frmJQVWAdrs& a = PersonAddresses();
    Nav(a, 0);  // 1 Old Street, with notes
    const RecordNumber old = a.Editor.Chain.Shown;
    // The notes head and both headers are taken before the delete, because afterwards the address
    // no longer leads to its notes and the free counts can be checked only against their old
    // values.
    const RecordNumber notes = StoredAddress(old).NotesHead;
    const DatasetHeader addresses = AddressHeader();
    const DatasetHeader misc = MiscHeader();

    Bar(a, 0);
    Ui().Answer('N');
    Bar(a, 2);  // Delete, answered no: the update menu stays
    EXPECT_EQ(AddressChain(StoredPerson(1).AddressHead).size(), 3u);
    EXPECT_EQ(a.ButtonState, 2);

    Ui().Answer('Y');
    Ui().Answer('Y');
    Bar(a, 2);
    // The first code belongs to the delete that was refused; the other two are the repeated
    // question and the one about the notes.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"UPDTM007", "UPDTM007", "UPDTM009"}));
    EXPECT_EQ(AddressHeader().FreeCount, addresses.FreeCount + 1);
    EXPECT_EQ(MiscHeader().FreeCount, misc.FreeCount + 1);
    EXPECT_EQ(MiscType(notes), kFreeRecordType);
    EXPECT_EQ(Position(a), "1 of 2");
    EXPECT_EQ(Line1(a), "2 Mid Street");
    // 2 Mid Street is now the last of the chain, so its link to the deleted address has to be
    // cleared.
    EXPECT_EQ(StoredAddress(a.Editor.Chain.Shown).Next, 0);
    ExpectLinksAgree();

    // The family's only address.
    a.close();
    const RecordNumber family = testing::FamilyNumbers().front();
    // Called for its read: it leaves the family record in the store, where the next lines take the
    // address head from. It is called again after the delete to see the head as stored.
    MiscType(family);
    OpenWindow(
        "frmJQVWAdrs",
        {.Head = Store().CurrentFamily.AddressHead, .OwnerKind = kOwnerFamily, .OwnerId = family});
    frmJQVWAdrs& f = *frmJQVWAdrs::Loaded();
    EXPECT_EQ(Position(f), "1 of 1");
    Bar(f, 0);
    Ui().Answer('Y');
    Bar(f, 2);
    MiscType(family);
    EXPECT_EQ(Store().CurrentFamily.AddressHead, 0);
    EXPECT_EQ(f.ButtonState, 3);
    EXPECT_EQ(f.CMDButton->Caption(0), "Save");
    EXPECT_EQ(Line1(f), "");
    EXPECT_EQ(Position(f), " of ");
    ExpectLinksAgree();
    Bar(f, 1);  // Cancel with nothing shown closes
    EXPECT_EQ(frmJQVWAdrs::Loaded(), nullptr);
}

TEST_F(frmJQVWAdrsTest, AnOwnerWithoutAddressesOpensOnTheBlankForm) {
    Start();
    ShowPerson("2");
    frmJQVWAdrs& a = PersonAddresses();
    EXPECT_EQ(a.ButtonState, 3);
    EXPECT_EQ(a.ARValue[af::From]->text(), "00-00-0000");
    EXPECT_EQ(a.ARValue[af::Phone]->text(), "(000) 000-0000");
    a.ARValue[af::From]->setText("02-02-1950");
    // The phone is typed through its mask, after the "(".
    a.activateWindow();
    // The field can take the focus, and place its cursor, only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    a.ARValue[af::Phone]->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(a.ARValue[af::Phone]->cursorPosition(), 1);
    // The ten digits pass over the mask's own characters, and the short format then stores them as
    // three numbers: 617, 555 and 1234.
    QTest::keyClicks(a.ARValue[af::Phone], "6175551234");
    EXPECT_EQ(a.ARValue[af::Phone]->text(), "(617) 555-1234");
    Bar(a, 0);  // Save
    const RecordNumber head = StoredPerson(2).AddressHead;
    EXPECT_EQ(head, a.Editor.Chain.Shown);
    StoredAddress(head);
    EXPECT_EQ(Store().CurrentShortAddress.PhoneAreaCode, 617);
    EXPECT_EQ(Store().CurrentShortAddress.PhoneExchange, 555);
    EXPECT_EQ(Store().CurrentShortAddress.PhoneLine, 1234);
    EXPECT_EQ(a.ARValue[af::Phone]->text(), "(617) 555-1234");
    EXPECT_EQ(Position(a), "1 of 1");
    ExpectLinksAgree();
}

TEST_F(frmJQVWAdrsTest, AnotherAddressesNotesAskAboutUnsavedNotesFirst) {
    Start();
    frmJQVWAdrs& a = PersonAddresses();
    Nav(a, 0);
    Bar(a, 1);  // Notes of 1 Old Street
    frmJQVWNote* n = frmJQVWNote::Loaded();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->txtNOTES->toPlainText(), "First home");
    EXPECT_TRUE(a.isEnabled()) << "the address editor stays enabled";
    n->txtNOTES->setPlainText("First home, rented");

    Nav(a, 3);
    Ui().Answer('N');
    Bar(a, 1);  // Notes of 3 New Street: the unsaved text stays
    EXPECT_EQ(n->txtNOTES->toPlainText(), "First home, rented");
    // The chain's last record is 1 Old Street, so the notes window still belongs to the address
    // whose text was not saved.
    EXPECT_EQ(n->OwnerId, AddressChain(StoredPerson(1).AddressHead).back());

    Ui().Answer('Y');
    Bar(a, 1);
    // The yes gives up the unsaved text, and 3 New Street has no notes yet, so the window turns
    // blank and changes its owner.
    EXPECT_EQ(n->txtNOTES->toPlainText(), "");
    EXPECT_EQ(n->OwnerId, a.Editor.Chain.Shown);
    n->txtNOTES->setPlainText("Newest");
    QTest::mouseClick(n->cmdSAVE, Qt::LeftButton);
    // Saving the first notes of an address creates their head, which must also be written into the
    // address record.
    EXPECT_EQ(StoredAddress(a.Editor.Chain.Shown).NotesHead, n->Head);
    n->close();
    // Sets the bar up again so that the Notes button shows, in bold, that there are notes now.
    a.cmdSetup(1);
    EXPECT_TRUE(a.CMDButton->IsBold(1));
    EXPECT_TRUE(Ui().AllAnswersUsed());
    ExpectLinksAgree();
}

}  // namespace
}  // namespace jqv
