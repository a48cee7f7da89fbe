// The misc records editor on the offscreen platform, opened from the person editor's "Educ" to
// "Medical": the kind's caption, heights and field frame, saves in place or placed again by
// Date1, the addresses and notes of a record, and deletes that cascade through them. After each
// change every link of the file is checked.

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "AttachedEditorsFixture.h"
#include "platform/Twips.h"
#include "store/StoreState.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

class frmJQVWMiscTest : public testing::AttachedEditorsTest {
protected:
    // Opens the records of kind 7 (button 1) to 10 (button 4) of the shown person.
    frmJQVWMisc& Records(int button) {
        PersonButton(6, button);
        frmJQVWMisc* m = frmJQVWMisc::Loaded();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    static void Bar(frmJQVWMisc& m, int button) { m.CMDButton->Click(button); }
    static QString Position(frmJQVWMisc& m) {
        return m.NAValue[0]->text() + " of " + m.NAValue[1]->text();
    }
    // "Update", "Change", the fields, "Save".
    static void Change(frmJQVWMisc& m, const QString& date1, int field, const QString& text) {
        Bar(m, 0);
        Bar(m, 0);
        if (!date1.isEmpty()) m.DTValue[0]->setText(date1);
        if (field > 0) m.MRValue[static_cast<std::size_t>(field)]->setText(text);
        Bar(m, 0);
    }
};

TEST_F(frmJQVWMiscTest, EachKindHasItsCaptionHeightAndFieldFrame) {
    Start();
    const struct {
        int button;
        const char* caption;
        int frame;
        int height;
    } kinds[] = {{1, "JQVWEDUC - Education Record", 1, 3015},
                 {2, "JQVWOCCU - Occupation Record", 2, 2250},
                 {3, "JQVWMILI - Military Record", 3, 2625},
                 {4, "JQVWMEDI - Medical Record", 4, 2625}};
    for (const auto& kind : kinds) {
        frmJQVWMisc& m = Records(kind.button);
        EXPECT_EQ(m.windowTitle(), kind.caption);
        EXPECT_TRUE(FormIsOpen(forms::Misc));
        EXPECT_FALSE(E().isEnabled());
        EXPECT_NEAR(PixelsToTwips(m.height()), kind.height, 15);
        for (int f = 1; f <= 4; ++f) {
            EXPECT_EQ(m.MRData[static_cast<std::size_t>(f)]->isVisibleTo(&m), f == kind.frame);
        }
        if (kind.button == 1) {
            EXPECT_EQ(m.MRValue[1]->text(), "College");
            EXPECT_EQ(m.MRValue[2]->text(), "BA");
            EXPECT_EQ(m.MRValue[3]->text(), "History");
            EXPECT_EQ(m.MRValue[4]->text(), "Latin");
            EXPECT_EQ(m.DTValue[0]->text(), "09-01-1920");
            EXPECT_EQ(Position(m), "2 of 2");
            EXPECT_TRUE(m.CMDButton->IsBold(1));
            EXPECT_TRUE(m.CMDButton->IsBold(2));
            testing::SaveScreenshot(m, "frmJQVWMisc");
        } else {
            EXPECT_EQ(m.ButtonState, 3) << "no records: the blank form";
            EXPECT_EQ(Position(m), " of ");
        }
        m.close();
        EXPECT_EQ(frmJQVWMisc::Loaded(), nullptr);
        EXPECT_TRUE(E().isEnabled());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(frmJQVWMiscTest, SavesWriteInPlaceUnlessDate1Changes) {
    Start();
    frmJQVWMisc& m = Records(1);
    const RecordNumber college = m.Editor.Chain.Shown;
    const std::vector<RecordNumber> chain = ItemChain(StoredPerson(1).EducationHead);
    ASSERT_EQ(chain.size(), 2u);

    Change(m, "", 2, "MA");
    EXPECT_EQ(ItemChain(StoredPerson(1).EducationHead), chain);
    StoredItem(college);
    EXPECT_EQ(Store().CurrentEducation.Degree, "MA  ");
    ExpectLinksAgree();

    // An earlier Date1 moves it below the 1915 record; the person's head follows.
    Change(m, "01-01-1910", 0, "");
    EXPECT_EQ(ItemChain(StoredPerson(1).EducationHead),
              (std::vector<RecordNumber>{chain[1], college}));
    EXPECT_EQ(Position(m), "1 of 2");
    ExpectLinksAgree();

    // A new record of the same Date1 as the 1915 one goes before it.
    Bar(m, 0);
    Bar(m, 1);  // Add
    m.DTValue[0]->setText("00-00-1915");
    m.MRValue[1]->setText("Night");
    Bar(m, 0);
    const RecordNumber night = m.Editor.Chain.Shown;
    EXPECT_EQ(ItemChain(StoredPerson(1).EducationHead),
              (std::vector<RecordNumber>{night, chain[1], college}));
    EXPECT_EQ(StoredItem(night).OwnerKind, kOwnerPerson);
    EXPECT_EQ(StoredItem(night).OwnerId, 1);

    // "Add", "Cancel", then a change saves in place: no new record.
    const DatasetHeader before = MiscHeader();
    Bar(m, 0);
    Bar(m, 1);
    Bar(m, 1);  // Cancel
    Change(m, "", 1, "Evening");
    EXPECT_EQ(MiscHeader().HighestRecord, before.HighestRecord);
    EXPECT_EQ(ItemChain(StoredPerson(1).EducationHead).size(), 3u);
    ExpectLinksAgree();
}

TEST_F(frmJQVWMiscTest, AddressesAndNotesOfARecordBelongToIt) {
    Start();
    frmJQVWMisc& m = Records(1);
    const RecordNumber college = m.Editor.Chain.Shown;
    Bar(m, 1);  // Address
    frmJQVWAdrs* a = frmJQVWAdrs::Loaded();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(m.isEnabled());
    a->CMDButton->Click(0);
    a->CMDButton->Click(1);  // Add
    a->ARValue[addressfield::From]->setText("01-01-1921");
    a->ARValue[addressfield::Line1]->setText("New Hall");
    a->CMDButton->Click(0);
    const RecordNumber hall = a->Editor.Chain.Shown;
    EXPECT_EQ(StoredAddress(hall).OwnerKind, kOwnerEducation);
    EXPECT_EQ(StoredAddress(hall).OwnerId, college);
    EXPECT_EQ(StoredItem(college).AddressHead, hall);
    a->close();
    EXPECT_TRUE(m.isEnabled()) << "the address editor gave it back";
    ExpectLinksAgree();

    // The notes editor's load leaves a note line in the buffers; the save after it still writes
    // the item, with the heads the other editors stored.
    Bar(m, 2);  // Notes
    frmJQVWNote* n = frmJQVWNote::Loaded();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->txtNOTES->toPlainText(), "Graduated with honours");
    const RecordNumber noteLine = n->Head;
    n->close();
    Change(m, "", 4, "Greek");
    EXPECT_EQ(MiscType(college), kEducationType);
    EXPECT_EQ(StoredItem(college).AddressHead, hall);
    EXPECT_EQ(StoredItem(college).NotesHead, noteLine);
    EXPECT_EQ(MiscType(noteLine), kNoteLineType);
    EXPECT_EQ(RTrim(StoredNoteLine(noteLine).Text), "Graduated with honours");
    ExpectLinksAgree();
}

TEST_F(frmJQVWMiscTest, ADeleteFreesTheAddressesNotesThenTheRecord) {
    Start();
    frmJQVWMisc& m = Records(1);
    const RecordNumber college = m.Editor.Chain.Shown;
    const MiscItemHeader item = StoredItem(college);
    const RecordNumber hall = item.AddressHead;
    const RecordNumber hallNotes = StoredAddress(hall).NotesHead;
    const DatasetHeader misc = MiscHeader();
    const DatasetHeader addresses = AddressHeader();

    // A no to any question leaves everything, in the update menu.
    Bar(m, 0);
    for (const char* answers : {"N", "YN", "YYN"}) {
        for (const char* key = answers; *key != '\0'; ++key)
            Ui().Answer(*key);
        Bar(m, 2);
        EXPECT_EQ(m.ButtonState, 2);
        EXPECT_EQ(MiscHeader().FreeCount, misc.FreeCount) << answers;
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
    Ui().Clear();
    for (int i = 0; i < 3; ++i)
        Ui().Answer('Y');
    Bar(m, 2);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"UPDTM007", "UPDTM008", "UPDTM009"}));
    // The free chain is newest first: the record, its notes, then the address's note line.
    const DatasetHeader after = MiscHeader();
    EXPECT_EQ(after.FreeCount, misc.FreeCount + 3);
    EXPECT_EQ(after.FreeChainHead, college);
    EXPECT_EQ(StoredItem(college).Next, item.NotesHead);
    EXPECT_EQ(StoredItem(item.NotesHead).Next, hallNotes);
    EXPECT_EQ(AddressHeader().FreeCount, addresses.FreeCount + 1);
    EXPECT_EQ(AddressHeader().FreeChainHead, hall);
    EXPECT_EQ(ItemChain(StoredPerson(1).EducationHead).size(), 1u);
    EXPECT_EQ(Position(m), "1 of 1");
    ExpectLinksAgree();

    // The last one: the head goes to 0 and the blank form stays.
    Ui().Answer('Y');
    Bar(m, 0);
    Bar(m, 2);
    EXPECT_EQ(StoredPerson(1).EducationHead, 0);
    EXPECT_EQ(m.ButtonState, 3);
    EXPECT_EQ(Position(m), " of ");
    ExpectLinksAgree();
}

}  // namespace
}  // namespace jqv
