// The notes editor on the offscreen platform, opened from the person editor and the other
// editors through the program registry: the text saved as 38-character note lines and shown
// again, the line records reused and freed, the head stored in every kind of owner, the question
// about unsaved notes, and the window's size rules. After each save the datasets are read back
// and every link of the file is checked.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "AttachedEditorsFixture.h"
#include "core/SharedState.h"
#include "platform/Twips.h"
#include "store/StoreState.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

// Each test types text into the notes window, clicks Save and compares the window's own Head and
// Lines with the note records and owners read back from the datasets. Most tests open the notes
// through the person editor, while one opens the window directly with an owner kind and number.
// Start() has to run before anything is opened. Questions and alerts are answered from a queue, so
// an answer is put in before the click or close that raises the question.
class frmJQVWNoteTest : public testing::AttachedEditorsTest {
protected:
    // Opens the notes of person id from the person editor's "Other" buttons.
    frmJQVWNote& PersonNotes(const char* id) {
        ShowPerson(id);
        PersonButton(5, 2);
        frmJQVWNote* notes = frmJQVWNote::Loaded();
        EXPECT_NE(notes, nullptr);
        return *notes;
    }
    static void Type(frmJQVWNote& n, const QString& text) { n.txtNOTES->setPlainText(text); }
    static void Save(frmJQVWNote& n) { QTest::mouseClick(n.cmdSAVE, Qt::LeftButton); }
    // The note lines of a chain as stored, in chain order.
    std::vector<NoteLineRecord> Lines(RecordNumber head) {
        std::vector<NoteLineRecord> lines;
        for (RecordNumber r = head; r != 0 && lines.size() < 20;) {
            lines.push_back(StoredNoteLine(r));
            r = lines.back().Next;
        }
        return lines;
    }
};

TEST_F(frmJQVWNoteTest, TextsAreStoredAs38CharacterLinesAndShownAgain) {
    Start();
    frmJQVWNote& n = PersonNotes("2");
    EXPECT_EQ(n.windowTitle(), "JQVWNOTE - Comments");
    EXPECT_TRUE(FormIsOpen(forms::Note));
    EXPECT_FALSE(E().isEnabled()) << "the person editor waits";
    EXPECT_EQ(n.txtNOTES->toPlainText(), "");

    const QString x38(38, 'x');
    // The pieces follow from 38 characters a line, with a line break kept as one backslash. "A",
    // 40 blanks and "B" are 42 characters, cut into "A" with 37 blanks and then three blanks with
    // "B". A typed backslash therefore comes back as a line break, and blanks at the very end are
    // lost unless a break follows them. The sequence in the first record equals the number of
    // lines, so two lines give 2.
    const struct {
        QString typed;
        QString shown;                    // after the save's reload
        std::vector<std::string> stored;  // the pieces, right-trimmed
        std::int16_t firstSequence;
    } cases[] = {
        {"A", "A", {"A"}, 1},
        {"ABC\nD", "ABC\nD", {"ABC\\D"}, 1},
        {x38, x38, {x38.toStdString()}, 1},
        {x38 + "y", x38 + "y", {x38.toStdString(), "y"}, 2},
        {"A" + QString(40, ' ') + "B",
         "A" + QString(40, ' ') + "B",
         {"A" + std::string(37, ' '), "   B"},
         2},
        {"A\\B", "A\nB", {"A\\B"}, 1},
        {"line  \n", "line  \n", {"line  \\"}, 1},
        {"end   ", "end", {"end"}, 1},
    };
    // The cases share one window, so each save replaces the chain of the one before. The fourth
    // text grows the chain from one line to two and the sixth shrinks it again.
    for (const auto& c : cases) {
        Type(n, c.typed);
        Save(n);
        EXPECT_EQ(state().FamilyFileOpen, 0) << "closed after the save";
        EXPECT_EQ(n.txtNOTES->toPlainText(), c.shown) << c.typed.toStdString();
        const PersonRecord mary = StoredPerson(2);
        EXPECT_EQ(mary.NotesHead, n.Head);
        // Bit 0x20 of the person's status has to be set along with the head of the notes chain.
        EXPECT_NE(mary.StatusBits & 0x20, 0);
        const std::vector<NoteLineRecord> lines = Lines(mary.NotesHead);
        // Has to stop the test on a mismatch, because the loop below indexes c.stored by the
        // number of lines found.
        ASSERT_EQ(lines.size(), c.stored.size()) << c.typed.toStdString();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Both sides are trimmed, so blanks at the end of a piece are not compared here. The
            // comparison of the shown text above covers the blanks inside a note.
            EXPECT_EQ(RTrim(lines[i].Text), RTrim(c.stored[i])) << i;
            EXPECT_EQ(lines[i].OwnerKind, kOwnerPerson);
            EXPECT_EQ(lines[i].OwnerId, 2);
            EXPECT_EQ(lines[i].Sequence, i == 0 ? c.firstSequence : std::int16_t(i + 1));
            // The back link is compared with the window's own list, so Lines must hold the record
            // numbers in the order of the stored chain.
            EXPECT_EQ(lines[i].Previous, i == 0 ? RecordNumber{0} : n.Lines[i - 1]);
        }
        ExpectLinksAgree();
    }
    testing::SaveScreenshot(n, "frmJQVWNote");
}

TEST_F(frmJQVWNoteTest, ShorterTextsFreeTheirLinesAndLongerOnesTakeThemAgain) {
    Start();
    frmJQVWNote& n = PersonNotes("2");
    // 100 characters make two full lines of 38 and one of 24, so three records.
    Type(n, QString(100, 'z'));
    Save(n);
    ASSERT_EQ(n.Lines.size(), 3u);
    // A copy, because the next save changes n.Lines.
    const std::vector<RecordNumber> three = n.Lines;
    const DatasetHeader before = MiscHeader();

    Type(n, "short");
    Save(n);
    DatasetHeader after = MiscHeader();
    // One line is enough for "short", so two of the three records become free. The first one is
    // kept, and the owner's head need not move.
    EXPECT_EQ(after.FreeCount, before.FreeCount + 2);
    EXPECT_EQ(n.Lines, (std::vector<RecordNumber>{three[0]}));
    EXPECT_EQ(StoredNoteLine(three[0]).Next, 0);
    EXPECT_EQ(StoredNoteLine(three[0]).Sequence, 1);
    EXPECT_EQ(MiscType(three[1]), kFreeRecordType);
    ExpectLinksAgree();

    Type(n, QString(100, 'w'));
    Save(n);
    after = MiscHeader();
    // Three lines are needed again: the kept record and the two freed ones. The free count is back
    // at its old value and the dataset does not grow.
    EXPECT_EQ(after.FreeCount, before.FreeCount);
    EXPECT_EQ(after.HighestRecord, before.HighestRecord) << "no record appended";
    EXPECT_EQ(n.Lines.size(), 3u);
    // Just the first record is compared, so the order in which the freed ones are taken again is
    // left open.
    EXPECT_EQ(n.Lines[0], three[0]);
    ExpectLinksAgree();

    Type(n, "");
    Save(n);
    EXPECT_EQ(StoredPerson(2).NotesHead, 0);
    // An empty text keeps no record at all: all three are freed and the person's head becomes 0.
    EXPECT_EQ(MiscHeader().FreeCount, before.FreeCount + 3);
    EXPECT_TRUE(n.Lines.empty());
    ExpectLinksAgree();
}

TEST_F(frmJQVWNoteTest, EveryKindOfOwnerGetsItsNewHead) {
    Start();
    const PersonRecord john = StoredPerson(1);
    const RecordNumber family = testing::FamilyNumbers().front();
    const RecordNumber address = john.AddressHead;
    const RecordNumber education = john.EducationHead;
    const RecordNumber event = StoredPerson(2).EventsHead;
    ASSERT_NE(event, 0);
    const struct {
        std::uint8_t kind;
        RecordNumber owner;
    } owners[] = {{kOwnerPerson, 1},
                  {kOwnerAddress, address},
                  {kOwnerFamily, family},
                  {kOwnerEvent, event},
                  {kOwnerEducation, education}};
    for (const auto& owner : owners) {
        // Head 0 opens an empty editor for the owner, whatever chain the owner already has.
        OpenWindow("frmJQVWNote", {.Head = 0, .OwnerKind = owner.kind, .OwnerId = owner.owner});
        frmJQVWNote& n = *frmJQVWNote::Loaded();
        Type(n, "New notes");
        Save(n);
        RecordNumber stored = 0;
        switch (owner.kind) {
            case kOwnerPerson:
                stored = StoredPerson(owner.owner).NotesHead;
                break;
            case kOwnerAddress:
                stored = StoredAddress(owner.owner).NotesHead;
                break;
            case kOwnerFamily:
                // Called for its effect on the store: the record it reads is then found in
                // CurrentFamily, as the event is in CurrentEvent below.
                MiscType(owner.owner);
                stored = Store().CurrentFamily.NotesHead;
                break;
            case kOwnerEvent:
                MiscType(owner.owner);
                stored = Store().CurrentEvent.CommentsHead;
                break;
            default:
                stored = StoredItem(owner.owner).NotesHead;
                break;
        }
        EXPECT_EQ(stored, n.Head) << int(owner.kind);
        EXPECT_EQ(StoredNoteLine(stored).OwnerKind, owner.kind);
        EXPECT_EQ(StoredNoteLine(stored).OwnerId, owner.owner);
        ExpectLinksAgree();
        // The old chain of the owner was left behind as it is not loaded: close and go on.
        n.close();
    }
}

TEST_F(frmJQVWNoteTest, UnsavedNotesAreAskedAboutBeforeTheyAreDropped) {
    Start();
    frmJQVWNote& n = PersonNotes("1");
    EXPECT_EQ(n.txtNOTES->toPlainText(), "Born at home");

    // Unchanged: closes without a question.
    n.close();
    EXPECT_EQ(frmJQVWNote::Loaded(), nullptr);
    // LastStatus tells the caller how the close went: -1 when the window went away, 0 when it was
    // refused.
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(E().isEnabled());
    // Deletes the closed window now, before another is opened. The reference n must not be used
    // after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmJQVWNote& m = PersonNotes("1");
    Type(m, "Born at home in Boston");
    Ui().Answer('N');
    m.close();
    EXPECT_EQ(frmJQVWNote::Loaded(), &m);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("Changes to NOTES have NOT been Saved...Continue? (Y/N)"));

    // The main window's close walks the editors: the notes refuse, and everything stays.
    Ui().Clear();
    Ui().Answer('N');
    main_->close();
    // Counts from the Clear() above, so the question of the earlier close is not included.
    EXPECT_EQ(Ui().Shown().size(), 1u) << "asked once";
    EXPECT_EQ(frmJQVWNote::Loaded(), &m);
    EXPECT_NE(frmJQVWUPDT::Loaded(), nullptr);
    EXPECT_TRUE(main_->isVisible());
    EXPECT_EQ(m.txtNOTES->toPlainText(), "Born at home in Boston");

    // Yes drops the text.
    Ui().Answer('Y');
    m.close();
    EXPECT_EQ(frmJQVWNote::Loaded(), nullptr);
    EXPECT_EQ(state().LastStatus, -1);
    // The stored line is still the old one, as nothing was saved in between.
    EXPECT_EQ(RTrim(StoredNoteLine(StoredPerson(1).NotesHead).Text), "Born at home");
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(frmJQVWNoteTest, ANoteTooLongIsRefusedAndKept) {
    Start();
    frmJQVWNote& n = PersonNotes("2");
    // 32768 is one more than a signed 16-bit number can hold. The refused save must leave both the
    // person's head and the typed text as they were.
    const QString tooLong(32768, 'q');
    Type(n, tooLong);
    Ui().AnswerEnter();
    Save(n);
    EXPECT_EQ(Ui().ShownCodes().back(), "UPDTM020");
    EXPECT_EQ(StoredPerson(2).NotesHead, 0);
    EXPECT_EQ(n.txtNOTES->toPlainText().size(), tooLong.size());
}

TEST_F(frmJQVWNoteTest, TheCountersAndTheSizeRules) {
    Start();
    frmJQVWNote& n = PersonNotes("2");
    EXPECT_EQ(n.txtLNUM->text(), "0");
    EXPECT_EQ(n.txtLCNT->text(), "0");
    Type(n, QString(38, 'k'));
    // setPlainText leaves the cursor at the start, so it is moved to the end before the counters
    // are read.
    n.txtNOTES->moveCursor(QTextCursor::End);
    EXPECT_EQ(n.txtLNUM->text(), "1");
    EXPECT_EQ(n.txtLCNT->text(), "1");
    // A line break counts two characters.
    Type(n, QString(37, 'k') + "\n");
    n.txtNOTES->moveCursor(QTextCursor::End);
    // 37 letters and 2 for the break make 39, one over the 38 of a line.
    EXPECT_EQ(n.txtLCNT->text(), "2");

    // Asks for less than the smallest size; the window has to come back to about 3500 by 1300
    // twips. The allowances here and below absorb the rounding to whole pixels.
    n.resize(TwipsToPixels(2000), TwipsToPixels(900));
    EXPECT_GE(PixelsToTwips(n.width()), 3500 - 15);
    EXPECT_GE(PixelsToTwips(n.height()), 1300);
    n.resize(TwipsToPixels(9000), TwipsToPixels(4000));
    // At 9000 twips wide the button belongs at 7800 and the text box is 8600 wide: both follow the
    // right edge.
    EXPECT_NEAR(PixelsToTwips(n.cmdRETURN->x()), 9000 - 1200, 30);
    EXPECT_NEAR(PixelsToTwips(n.txtNOTES->width()), 9000 - 400, 30);
    // Makes the typed text count as loaded, so that closing the window at the end of the test asks
    // nothing.
    n.LoadedText = n.ShownText();
}

}  // namespace
}  // namespace jqv
