// The record side of the spouse and family editor: given the family file and the texts of the
// fields, the datasets hold this afterwards, and every link of the file still agrees.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "entry/FamilyEditing.h"
#include "entry/SpouseEditorFamily.h"
#include "platform/Text.h"
#include "store/FamilyFileLinks.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

namespace ff = familyfield;
namespace sf = testing::spousefamily;
using Records = std::vector<RecordNumber>;

// Runs the editor's record functions on the spouse family file without a window. A test collects
// and shows a family, changes the returned field texts as typing would, and passes them to
// UpdateFamilyREC. Reads go through the store's shared buffers, so records that are needed later
// are returned as copies.
class FamilyEditingTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build(testing::SpouseEditorFamily());
        Open(Quietly(FamilyFileMode::Write));
    }

    // Turns an index such as sf::AdamBeth into the record number that family has in the built
    // file.
    static RecordNumber Family(int index) { return testing::FamilyNumbers()[index]; }

    // Collects the person's families, shows the one asked for and hands back the fields.
    FamilyFieldTexts Show(std::int16_t person, RecordNumber family = 0) {
        // The order matters: collecting fills the chain and sets FamilyPos, which the next call
        // needs to load the record. Without a requested family the position is the first, the
        // newest marriage.
        EXPECT_TRUE(CollectFamilies(editor, person, family, 0));
        EXPECT_TRUE(ShowFamilyRecord(editor, editor.FamilyPos));
        return Fields();
    }
    // Two calls fill the one set of fields, first the spouse's part and then the marriage's.
    FamilyFieldTexts Fields() {
        FamilyFieldTexts f;
        SpouseTexts(editor, f);
        MarriageTexts(editor, f);
        return f;
    }

    PersonRecord Stored(std::int16_t id) {
        EXPECT_TRUE(ReadPersonRecord(id));
        return Store().CurrentPerson;
    }
    FamilyRecord StoredFamily(RecordNumber n) {
        EXPECT_TRUE(ReadMiscRecord(n));
        return Store().CurrentFamily;
    }
    // The person's family chain as stored.
    Records Chain(std::int16_t person) {
        Records chain;
        RecordNumber f = Stored(person).FirstFamily;
        for (int guard = 0; f != 0 && guard < 50; ++guard) {
            chain.push_back(f);
            const FamilyRecord family = StoredFamily(f);
            // A family record carries one next link for each spouse, so the walk has to take the
            // link of the side the person stands on. Beth is the second spouse in her family with
            // Adam, and her chain goes on through SecondSpouseNextFamily.
            f = SameRecord(family.FirstSpouse, person) ? family.FirstSpouseNextFamily
                                                       : family.SecondSpouseNextFamily;
        }
        return chain;
    }
    std::int16_t MiscFreeCount() { return Store().MiscHeader.FreeCount; }
    std::int16_t AddressFreeCount() { return Store().AddressHeader.FreeCount; }

    // Closes the family file, checks every link on disk and opens it again.
    void ExpectLinksAgree() {
        // The check reads the datasets from disk, so the family file has to be closed around it.
        CloseFamilyFile();
        EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST"));
        Open(Quietly(FamilyFileMode::Write));
    }
    std::string Bytes() {
        CloseFamilyFile();
        // The address dataset is included because deleting a family can free addresses as well as
        // misc records.
        std::string bytes = Dataset("NAM") + Dataset("ADR") + Dataset("OTH");
        Open(Quietly(FamilyFileMode::Write));
        return bytes;
    }

    FamilyEditorState editor;
};

TEST_F(FamilyEditingTest, ThePersonsFamiliesAreCollectedNewestFirstAndShownWithTheSpouse) {
    const FamilyFieldTexts f = Show(1);
    EXPECT_EQ(editor.FamilyCount, 3);
    // The chain is filled from index 1, and positions count the same way.
    EXPECT_EQ((Records{editor.FamilyChain[1], editor.FamilyChain[2], editor.FamilyChain[3]}),
              (Records{Family(sf::AdamDora), Family(sf::AdamCora), Family(sf::AdamBeth)}));
    EXPECT_EQ(editor.FamilyPos, 1);
    EXPECT_EQ(editor.FamilyRec, Family(sf::AdamDora));
    EXPECT_EQ(editor.SpouseRID, 4);
    EXPECT_EQ(f[ff::SpouseId], "4");
    EXPECT_EQ(f[ff::GivenNames], "Dora");
    EXPECT_EQ(f[ff::Surname], "NASH");
    EXPECT_EQ(f[ff::Born], "00-00-1930");
    EXPECT_EQ(f[ff::Status], "Married");
    EXPECT_EQ(f[ff::MarriageDate], "03-01-1960");
    EXPECT_EQ(f[ff::EndDate], "00-00-0000");
    // From 1 March 1960 to 15 March 1980 the anniversary has just passed, so the last year counts
    // in full.
    EXPECT_EQ(f[ff::Duration], "20") << "to Adam's death in March 1980";

    // The requested family is found in the chain; the spouse of a second-spouse chain too.
    Show(2, Family(sf::AdamBeth));
    EXPECT_EQ(editor.FamilyCount, 2);
    // Beth's later marriage to Carl comes first in her chain, which puts the family with Adam at
    // position 2. Seen from her side the spouse to show is the first one, person 1.
    EXPECT_EQ(editor.FamilyPos, 2);
    EXPECT_EQ(editor.SpouseRID, 1);

    // A person without families.
    ASSERT_TRUE(CollectFamilies(editor, 12, 0, 0));
    EXPECT_EQ(editor.FamilyCount, 0);
    EXPECT_FALSE(ShowFamilyRecord(editor, 0));
}

TEST_F(FamilyEditingTest, TheDurationEndsAtTheEarlierRecordedDeathFromEitherSide) {
    const struct {
        std::int16_t person;
        int family;
        const char* years;
    } cases[] = {
        {1, sf::AdamCora, "29"},  // June 1950 to Adam's death on 15 March 1980
        {3, sf::AdamCora, "29"},  // the same from Cora's side
        {8, sf::EarlFay, "29"},   // May 1960 to Fay's death in February 1990, not Earl's
        {9, sf::EarlFay, "29"},  {14, sf::KenLea, "26"},  // January 2000 to today, 15 June 2026
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.person);
        EXPECT_EQ(Show(c.person, Family(c.family))[ff::Duration], c.years);
    }
    FamilyRecord undated;
    EXPECT_EQ(MarriageDuration(undated, 0, 0), " ??");
    // 31 May 1960 is one day short of ten years after 1 June 1950, so 9 is right. The death in
    // January 1955 passed below would give 4 if it took precedence over the end date.
    FamilyRecord ended{
        .MarriageYear = 1950, .MarriageMonthDay = 601, .EndYear = 1960, .EndMonthDay = 531};
    EXPECT_EQ(Trim(MarriageDuration(ended, 1955, 101)), "9") << "the end date comes first";
}

TEST_F(FamilyEditingTest, ANewFamilyWithASpouseJoinsBothChainsAtItsDate) {
    Show(1);
    // The addition takes a record at once, before anything is saved. AddingFamily marks it as new,
    // and EditFamilyRec names the record that the save will write.
    ASSERT_TRUE(NewFamilyRec(editor));
    EXPECT_EQ(editor.AddingFamily, -1);
    const RecordNumber added = editor.EditFamilyRec;
    FamilyFieldTexts f = Fields();
    EXPECT_EQ(f[ff::SpouseId], "0");
    EXPECT_EQ(f[ff::MarriageDate], "00-00-0000");
    f[ff::SpouseId] = "12";
    f[ff::MarriageDate] = "07-04-1955";
    f[ff::Status] = "Married";
    ASSERT_EQ(UpdateFamilyREC(editor, f), FamilySave::Saved);
    EXPECT_EQ(editor.AddingFamily, 0);
    // 1955 falls between the marriages of 1960 and 1950, so the new family goes second in a chain
    // that runs from the newest to the earliest.
    EXPECT_EQ(Chain(1),
              (Records{Family(sf::AdamDora), added, Family(sf::AdamCora), Family(sf::AdamBeth)}));
    EXPECT_EQ(Chain(12), (Records{added}));
    EXPECT_EQ(editor.FamilyCount, 4);
    EXPECT_EQ(editor.FamilyChain[editor.FamilyPos], added) << "shown at its new place";
    const FamilyRecord stored = StoredFamily(added);
    EXPECT_EQ(stored.FirstSpouse, 1);
    EXPECT_EQ(stored.SecondSpouse, 12);
    EXPECT_EQ(stored.MarriageYear, 1955);
    // Month and day are stored as one number, month times 100 plus day: 07-04 becomes 704.
    EXPECT_EQ(stored.MarriageMonthDay, 704);
    ExpectLinksAgree();

    // Without a spouse and a date: the person's chain only, last.
    Show(1);
    ASSERT_TRUE(NewFamilyRec(editor));
    const RecordNumber alone = editor.EditFamilyRec;
    // The fields are passed on unchanged, with a spouse id of 0 and no date. An undated family
    // sorts after the dated ones, so it ends up last.
    ASSERT_EQ(UpdateFamilyREC(editor, Fields()), FamilySave::Saved);
    EXPECT_EQ(Chain(1).back(), alone);
    EXPECT_EQ(StoredFamily(alone).SecondSpouse, 0);
    // With no second spouse there is no second chain, so that side's link has to stay 0.
    EXPECT_EQ(StoredFamily(alone).SecondSpouseNextFamily, 0);
    ExpectLinksAgree();
}

TEST_F(FamilyEditingTest, AChangedSpouseLeavesTheOldChainAndAloneStartsTheNewOne) {
    // The three start without change marks.
    CloseFamilyFile();
    // Clears the status byte of each person involved, so that the marks found after the save must
    // come from the save. The one-character string is built explicitly because a "\0" literal
    // would convert to an empty string.
    for (std::int16_t id : {1, 3, 12})
        Patch("NAM", id * kPersonRecordSize + 34, std::string(1, '\0'));
    Open(Quietly(FamilyFileMode::Write));
    FamilyFieldTexts f = Show(1, Family(sf::AdamCora));
    // Setting EditFamilyRec by hand starts a change of the shown family, where NewFamilyRec would
    // start an addition.
    editor.EditFamilyRec = editor.FamilyRec;
    f[ff::SpouseId] = "12";
    ASSERT_EQ(UpdateFamilyREC(editor, f), FamilySave::Saved);
    // This was Cora's one family, so her chain is empty once the family has passed to person 12.
    EXPECT_EQ(Chain(3), Records{});
    EXPECT_EQ(Chain(12), (Records{Family(sf::AdamCora)})) << "Ivy's chain holds this one only";
    // The second spouse's link used to serve Cora's chain. Now it belongs to Ivy's, where nothing
    // follows.
    EXPECT_EQ(StoredFamily(Family(sf::AdamCora)).SecondSpouseNextFamily, 0);
    EXPECT_EQ(Chain(1).size(), 3u);
    for (std::int16_t id : {1, 3, 12}) {
        SCOPED_TRACE(id);
        // The old spouse, the new one and the person who stays are all marked, since the save
        // changes what is linked to each of them.
        EXPECT_NE(Stored(id).StatusBits & kLinkedDataChanged, 0);
    }
    EXPECT_EQ(Store().PersonLinksChanged, 0);
    ExpectLinksAgree();
}

TEST_F(FamilyEditingTest, AChangedOrClearedMarriageDateMovesTheFamily) {
    FamilyFieldTexts f = Show(1, Family(sf::AdamBeth));
    editor.EditFamilyRec = editor.FamilyRec;
    f[ff::MarriageDate] = "01-01-1970";
    ASSERT_EQ(UpdateFamilyREC(editor, f), FamilySave::Saved);
    // 1970 is later than the 1960 marriage, so the family goes from the last place to the first.
    EXPECT_EQ(Chain(1),
              (Records{Family(sf::AdamBeth), Family(sf::AdamDora), Family(sf::AdamCora)}));
    // The same date also orders Beth's chain, where the family passes the one with Carl. A save
    // that sorted one side alone would leave the two chains in disagreement.
    EXPECT_EQ(Chain(2), (Records{Family(sf::AdamBeth), Family(sf::CarlBeth)}));
    EXPECT_EQ(editor.FamilyPos, 1);
    ExpectLinksAgree();

    f = Show(1, Family(sf::AdamDora));
    editor.EditFamilyRec = editor.FamilyRec;
    // An empty date text saves as no date, and the family drops from the dated ones to the end of
    // the chain.
    f[ff::MarriageDate] = "";
    ASSERT_EQ(UpdateFamilyREC(editor, f), FamilySave::Saved);
    EXPECT_EQ(Chain(1), (Records{Family(sf::AdamBeth), Family(sf::AdamCora), Family(sf::AdamDora)}))
        << "undated last";
    ExpectLinksAgree();
}

TEST_F(FamilyEditingTest, ACancelledAdditionFreesItsRecordForTheNextOne) {
    Show(1);
    const Records chain = Chain(1);
    const std::int16_t freeBefore = MiscFreeCount();
    ASSERT_TRUE(NewFamilyRec(editor));
    const RecordNumber added = editor.EditFamilyRec;
    CancelFamilyEdit(editor);
    EXPECT_EQ(editor.EditFamilyRec, 0);
    // The addition did not draw on the free chain, so giving its record back leaves the count one
    // higher than before.
    EXPECT_EQ(MiscFreeCount(), freeBefore + 1);
    // The record freed last heads the free chain, which is why the next addition below gets the
    // same number.
    EXPECT_EQ(Store().MiscHeader.FreeChainHead, added);
    EXPECT_EQ(Chain(1), chain);
    ExpectLinksAgree();
    ASSERT_TRUE(NewFamilyRec(editor));
    EXPECT_EQ(editor.EditFamilyRec, added) << "the next addition reuses it";
    EXPECT_EQ(editor.AddingFamily, -1) << "only a completed save clears the addition";
}

TEST_F(FamilyEditingTest, LongMarriageAndEndPlacesAreTwoLongPlaceRecordsOfTheFamily) {
    ASSERT_TRUE(CollectFamilies(editor, 12, 0, 0));
    ASSERT_TRUE(NewFamilyRec(editor));
    const RecordNumber added = editor.EditFamilyRec;
    FamilyFieldTexts f = Fields();
    // Both places are too long to be kept in the family record alone; the save puts each into a
    // long place record of its own.
    f[ff::MarriagePlace] = "Saint Albans, Franklin County";
    f[ff::EndPlace] = "Burlington, Chittenden Co";
    ASSERT_EQ(UpdateFamilyREC(editor, f), FamilySave::Saved);
    StoreState& store = Store();
    // PlaceRecord leads to the marriage place, and that record's next link leads to the end place.
    // Each read replaces the buffer, so the fields of the first are checked before the second is
    // read.
    ASSERT_TRUE(ReadMiscRecord(StoredFamily(added).PlaceRecord));
    ASSERT_EQ(MiscRecordKind(store.CurrentMiscPrefix.RecordType), kLongPlaceType);
    EXPECT_EQ(store.CurrentLongPlace.PlaceCode, kMarriagePlaceCode);
    EXPECT_EQ(store.CurrentLongPlace.OwnerKind, kOwnerFamily);
    // A long place names its owner by kind and number, and for a family the number is its misc
    // record.
    EXPECT_EQ(store.CurrentLongPlace.OwnerId, added);
    ASSERT_TRUE(ReadMiscRecord(store.CurrentLongPlace.Next));
    ASSERT_EQ(MiscRecordKind(store.CurrentMiscPrefix.RecordType), kLongPlaceType);
    EXPECT_EQ(store.CurrentLongPlace.PlaceCode, kEndPlaceCode);
    EXPECT_EQ(RTrim(store.CurrentLongPlace.PlaceText), "Burlington, Chittenden Co");
    ExpectLinksAgree();
    f = Show(12);
    // Shown again from the stored records, both texts come back whole.
    EXPECT_EQ(f[ff::MarriagePlace], "Saint Albans, Franklin County");
    EXPECT_EQ(f[ff::EndPlace], "Burlington, Chittenden Co");
}

TEST_F(FamilyEditingTest, DeletingAFamilyWithoutASpouseFreesWhatHangsOnIt) {
    Show(10);
    ASSERT_EQ(editor.FamilyCount, 1);
    const FamilyRecord family = StoredFamily(editor.FamilyRec);
    // The counts at the end mean something only if the family really has addresses and notes to
    // free.
    ASSERT_NE(family.AddressHead, 0);
    ASSERT_NE(family.NotesHead, 0);
    // Any answer but yes to one of the three questions stops before anything goes.
    const std::string before = Bytes();
    for (int declined = 0; declined < 3; ++declined) {
        // Bytes has closed and reopened the file since the last round, so the family is collected
        // and shown afresh.
        Show(10);
        for (int i = 0; i < declined; ++i)
            Ui().Answer('Y');
        Ui().Answer('N');
        EXPECT_FALSE(DeleteFamilyREC(editor)) << declined;
        EXPECT_EQ(Bytes(), before) << declined;
    }
    // The rounds show one, two and three questions in turn, six codes in all, because each round
    // ends at its first no.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"UPDTM007", "UPDTM007", "UPDTM008",
                                                           "UPDTM007", "UPDTM008", "UPDTM009"}));

    // Two long places, the family's two note lines, the address's note line, the family.
    Show(10);
    const std::int16_t miscFree = MiscFreeCount();
    const std::int16_t addressFree = AddressFreeCount();
    for (int i = 0; i < 3; ++i)
        Ui().Answer('Y');
    ASSERT_TRUE(DeleteFamilyREC(editor));
    // 2 + 2 + 1 + 1 = 6 misc records. The two addresses are counted separately below, as they live
    // in a dataset with its own free chain.
    EXPECT_EQ(MiscFreeCount(), miscFree + 6);
    EXPECT_EQ(AddressFreeCount(), addressFree + 2);
    EXPECT_EQ(editor.FamilyCount, 0);
    EXPECT_EQ(editor.FamilyRec, 0);
    EXPECT_EQ(Stored(10).FirstFamily, 0);
    ExpectLinksAgree();
}

TEST_F(FamilyEditingTest, DeletingAFamilyWithASpouseLeavesItToTheSpouse) {
    Show(1, Family(sf::AdamBeth));
    ASSERT_EQ(editor.FamilyPos, 3);
    // One yes is enough here: the family stays for the other spouse, so the questions about
    // freeing what hangs on it do not come up.
    Ui().Answer('Y');
    ASSERT_TRUE(DeleteFamilyREC(editor));
    EXPECT_EQ(Chain(1), (Records{Family(sf::AdamDora), Family(sf::AdamCora)}));
    // Beth's chain keeps both families in their order, as the unlink touches just the side of the
    // person who leaves.
    EXPECT_EQ(Chain(2), (Records{Family(sf::CarlBeth), Family(sf::AdamBeth)}));
    const FamilyRecord kept = StoredFamily(Family(sf::AdamBeth));
    EXPECT_EQ(kept.FirstSpouse, 0);
    // The link of the vacated side is cleared too, so it cannot lead on into the chain the person
    // has left.
    EXPECT_EQ(kept.FirstSpouseNextFamily, 0);
    EXPECT_EQ(kept.SecondSpouse, 2);
    EXPECT_EQ(editor.FamilyCount, 2);
    // The deleted family stood at position 3 of 3, so the position moves back to 2 and the family
    // there is loaded.
    EXPECT_EQ(editor.FamilyPos, 2) << "the last position left";
    EXPECT_EQ(editor.FamilyRec, Family(sf::AdamCora));
    // The children still name their father: the chains of children are not the family's.
    EXPECT_EQ(Stored(6).Father, 1);
}

TEST_F(FamilyEditingTest, ADeleteWhoseUnlinkFailsFreesAndChangesNothing) {
    // The person's family chain starts at a note line: the unlink cannot walk it.
    const RecordNumber noteLine = StoredFamily(Family(sf::GusAlone)).NotesHead;
    ASSERT_NE(noteLine, 0);
    const struct {
        std::int16_t person;
        int family;
        int questions;  // UPDTM007, and for a family without a spouse UPDTM008 and UPDTM009
    } cases[] = {
        {10, sf::GusAlone, 3},  // its places, addresses and notes stay
        {1, sf::AdamBeth, 1},   // the family keeps naming the person
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.person);
        // The family is shown while the chain is still sound; the damage is written afterwards, so
        // the failure comes from the delete and not from the collecting.
        Show(c.person, Family(c.family));
        ASSERT_EQ(editor.FamilyRec, Family(c.family));
        const std::int16_t count = editor.FamilyCount;
        // The person is read right before the change because WritePersonRecord stores whatever the
        // shared buffer holds.
        ASSERT_TRUE(ReadPersonRecord(c.person));
        Store().CurrentPerson.FirstFamily = noteLine;
        WritePersonRecord();
        // Taken after the damage is written, so the comparison covers the delete alone.
        const std::string before = Bytes();
        for (int i = 0; i < c.questions; ++i)
            Ui().Answer('Y');
        Ui().AnswerEnter();  // the damaged chain
        EXPECT_FALSE(DeleteFamilyREC(editor));
        EXPECT_EQ(Ui().ShownCodes().back(), "XXXXM057");
        // Checks that the delete asked exactly the listed questions before it met the damaged
        // chain.
        EXPECT_TRUE(Ui().AllAnswersUsed());
        // Comparing inside EXPECT_TRUE keeps a failure from printing whole datasets.
        EXPECT_TRUE(Bytes() == before) << "the datasets stay as they were";
        EXPECT_EQ(editor.FamilyCount, count);
        EXPECT_EQ(editor.FamilyRec, Family(c.family));
    }
}

TEST_F(FamilyEditingTest, MoreThanTenFamiliesAreAllCollected) {
    Show(11);
    ASSERT_EQ(editor.FamilyCount, 12);
    // Positions start at 1 and the chain's closing 0 takes a place as well, so twelve families
    // need index 13.
    EXPECT_GE(editor.FamilyCapacity, 13);
    for (int pos = 1; pos <= 12; ++pos) {
        ASSERT_TRUE(ShowFamilyRecord(editor, static_cast<std::int16_t>(pos)));
        // The marriages run from 1991 at position 1 down to 1980 at position 12, which shows that
        // the order holds past the tenth entry.
        EXPECT_EQ(StoredFamily(editor.FamilyRec).MarriageYear, 1992 - pos) << pos;
    }
    EXPECT_EQ(editor.FamilyChain[13], 0) << "the link after the earliest";
}

TEST_F(FamilyEditingTest, ARefusedSpouseIdWritesNothing) {
    FamilyFieldTexts f = Show(1, Family(sf::AdamCora));
    editor.EditFamilyRec = editor.FamilyRec;
    const std::string before = Bytes();
    // A valid change goes along with the bad id, so the test also shows that a refused save does
    // not write the other fields.
    f[ff::Status] = "Divorced";
    f[ff::SpouseId] = "16";  // above the count: only the alert
    EXPECT_EQ(UpdateFamilyREC(editor, f), FamilySave::Rejected);
    EXPECT_TRUE(Ui().ShownCodes().empty());
    f[ff::SpouseId] = "1";  // the person's own id
    Ui().AnswerEnter();
    // Both refusals return the same result; they differ in that a person's own id brings up a
    // message to be answered, while an id above the count does not.
    EXPECT_EQ(UpdateFamilyREC(editor, f), FamilySave::Rejected);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"UPDTM003"}));
    EXPECT_EQ(Bytes(), before);
}

TEST_F(FamilyEditingTest, SaveReadsTheRecordAgainWhateverTheFamilyBufferHolds) {
    FamilyFieldTexts f = Show(1, Family(sf::AdamCora));
    editor.EditFamilyRec = editor.FamilyRec;
    // Another window read another family meanwhile.
    ASSERT_TRUE(ReadMiscRecord(Family(sf::CarlBeth)));
    f[ff::Status] = "Divorced";
    ASSERT_EQ(UpdateFamilyREC(editor, f), FamilySave::Saved);
    const FamilyRecord saved = StoredFamily(Family(sf::AdamCora));
    EXPECT_EQ(saved.FirstSpouse, 1);
    EXPECT_EQ(saved.SecondSpouse, 3);
    EXPECT_EQ(RTrim(saved.Status), "Divorced");
    // The other family has to be intact as well, which rules out a save into the record that was
    // read last.
    EXPECT_EQ(StoredFamily(Family(sf::CarlBeth)).FirstSpouse, 5);
    ExpectLinksAgree();
}

}  // namespace
}  // namespace jqv
