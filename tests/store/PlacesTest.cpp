// Saving the place texts of a person or a family: place pairs, long places, clearing and
// unchanged texts.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/FamilyPlaces.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

// Longer than the 22 characters of a place pair but within the 41 of a long place, so this text
// decides which kind of record is written.
const std::string k30 = "Saint Petersburg, Russian Emp";  // 29 characters
// Fills a long place to its last character, so a loss of even one would show.
const std::string k41 = "Santa Maria de los Buenos Aires, Argentin";

// The store holds each place twice, as the text being edited and as the copy last saved.
// SavePlaces works with both, so these tests set them separately to choose between a change and no
// change.
class PlacesTest : public testing::StoreTestEnvironment {
protected:
    void OpenWith(bool longPlaceNames) {
        Build({.LongPlaceNames = longPlaceNames, .Persons = {{.Surname = "A"}}});
        Open(Quietly(FamilyFileMode::Write));
    }
    // Sets the texts being edited (the saved copies stay as they are) and saves them.
    RecordNumber Save(RecordNumber placeRecord, const std::string& first, const std::string& second,
                      std::int16_t kind = 1) {
        // Kind 1 uses the person's birth and death texts. The other kind used here, 3, takes the
        // family's marriage and end texts.
        StoreState& store = Store();
        (kind == 1 ? store.BirthPlaceText : store.MarriagePlaceText) = Fit(first, 41);
        (kind == 1 ? store.DeathPlaceText : store.EndPlaceText) = Fit(second, 41);
        // The record number is passed on as a variable that the call updates: 0 becomes the new
        // record, and a cleared pair of places becomes 0. The owner's number is 1 throughout.
        SavePlaces(placeRecord, kind, 1);
        return placeRecord;
    }
    // Stands in for the texts remembered from an earlier save. It covers birth and death only, so
    // it is of use with kind 1.
    void Saved(const std::string& first, const std::string& second) {
        Store().SavedBirthPlaceText = Fit(first, 41);
        Store().SavedDeathPlaceText = Fit(second, 41);
    }
    std::uint8_t TypeOf(RecordNumber n) {
        // The read leaves the record in the store's buffer. The tests rely on this and look at its
        // fields right after asking for the type.
        EXPECT_TRUE(ReadMiscRecord(n));
        return Store().CurrentMiscPrefix.RecordType;
    }
};

TEST_F(PlacesTest, ShortTextsGoIntoOnePlacePair) {
    OpenWith(true);
    const RecordNumber n = Save(0, "Boston", "Salem");
    ASSERT_NE(n, 0);
    EXPECT_EQ(TypeOf(n), kPlacePairType);
    // The reference names the buffer that TypeOf has just filled, so no other record may be read
    // before the checks are done.
    const PlacePairRecord& pair = Store().CurrentPlacePair;
    EXPECT_EQ(pair.OwnerKind, kOwnerPerson);
    EXPECT_EQ(pair.OwnerId, 1);
    EXPECT_EQ(pair.FirstPlace, Fit("Boston", 22));
    EXPECT_EQ(pair.SecondPlace, Fit("Salem", 22));
}

TEST_F(PlacesTest, WithoutLongPlaceNamesTextsAreCutTo22) {
    OpenWith(false);
    const RecordNumber n = Save(0, k30, "");
    // The edited text is cut as well, not just the record: 29 characters become the 22 of "Saint
    // Petersburg, Russ", padded to 41 again. What the user sees thus agrees with the file.
    EXPECT_EQ(Store().BirthPlaceText, Fit(k30.substr(0, 22), 41));
    EXPECT_EQ(TypeOf(n), kPlacePairType);
    EXPECT_EQ(Store().CurrentPlacePair.FirstPlace, k30.substr(0, 22));
}

TEST_F(PlacesTest, LongTextsGoIntoTwoChainedLongPlacesBirthFirst) {
    OpenWith(true);
    // Riga would fit a pair, but one long text is enough to move both places into long place
    // records.
    const RecordNumber n = Save(0, k30, "Riga");
    StoreState& store = Store();
    EXPECT_EQ(store.BirthPlaceText, Fit(k30, 41));
    ASSERT_EQ(TypeOf(n), kLongPlaceType);
    EXPECT_EQ(store.CurrentLongPlace.PlaceCode, kBirthPlaceCode);
    EXPECT_EQ(store.CurrentLongPlace.PlaceText, Fit(k30, 41));
    // The link is copied before the next record is read, because that read replaces the buffer it
    // comes from.
    const RecordNumber second = store.CurrentLongPlace.Next;
    ASSERT_NE(second, 0);
    ASSERT_EQ(TypeOf(second), kLongPlaceType);
    EXPECT_EQ(store.CurrentLongPlace.PlaceCode, kDeathPlaceCode);
    EXPECT_EQ(store.CurrentLongPlace.PlaceText, Fit("Riga", 41));
    EXPECT_EQ(store.CurrentLongPlace.Next, 0);
}

TEST_F(PlacesTest, OnlyALongSecondPlaceIsOneLongPlaceRecord) {
    OpenWith(true);
    // The empty first place gets no record of its own, so the family's chain starts and ends with
    // the end place.
    const RecordNumber n = Save(0, "", k41, 3);
    ASSERT_EQ(TypeOf(n), kLongPlaceType);
    EXPECT_EQ(Store().CurrentLongPlace.PlaceCode, kEndPlaceCode);
    EXPECT_EQ(Store().CurrentLongPlace.OwnerKind, kOwnerFamily);
    EXPECT_EQ(Store().CurrentLongPlace.Next, 0);
    EXPECT_EQ(Store().EndPlaceText, k41);
}

TEST_F(PlacesTest, ClearingFreesTheOldRecords) {
    OpenWith(true);
    RecordNumber n = Save(0, k30, "Riga");
    // The saved copies are brought in line with the file, so that the empty texts that follow
    // count as a change.
    Saved(k30, "Riga");
    n = Save(n, "", "");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Store().MiscHeader.FreeCount, 2);
    // The file held no other records of this kind, so the two long places were numbers 1 and 2,
    // and both must now be free.
    EXPECT_EQ(TypeOf(1), kFreeRecordType);
    EXPECT_EQ(TypeOf(2), kFreeRecordType);
}

TEST_F(PlacesTest, ChangedTextsReplaceTheOldRecords) {
    OpenWith(true);
    RecordNumber n = Save(0, "Boston", "");
    Saved("Boston", "");
    n = Save(n, "Boston", "Salem");
    EXPECT_EQ(n, 1);  // the freed pair is reused
    // The old pair was freed and taken again at once, so the count is back at zero and the file
    // has not grown.
    EXPECT_EQ(Store().MiscHeader.FreeCount, 0);
    ASSERT_TRUE(ReadMiscRecord(n));
    EXPECT_EQ(Store().CurrentPlacePair.SecondPlace, Fit("Salem", 22));
}

TEST_F(PlacesTest, UnchangedTextsWriteNothing) {
    OpenWith(true);
    RecordNumber n = Save(0, "Boston", "Salem");
    // The extra blanks disappear when the text is fitted to its 41 characters and must not count
    // as a change.
    Saved("Boston  ", "Salem");
    // The content is compared as a whole, since a rewrite could leave the record number the same.
    const std::string before = Dataset("OTH");
    EXPECT_EQ(Save(n, "Boston", "Salem"), n);
    EXPECT_EQ(Dataset("OTH"), before);
}

// A family's places read the same whether they are a pair or long places, in any order of
// reading: no text is left from the family read before, and the current family stays.
TEST_F(PlacesTest, FamilyPlacesReadPairsAndLongPlacesAlike) {
    // The five families cover a pair, two long places, only an end place, only a marriage place,
    // and none at all.
    Build(
        {.Persons = {{.Surname = "A"}, {.Surname = "B"}},
         .Families = {
             {.FirstSpouse = 1, .SecondSpouse = 2, .MarriagePlace = "Boston", .EndPlace = "Salem"},
             {.FirstSpouse = 1, .SecondSpouse = 2, .MarriagePlace = k41, .EndPlace = "Riga"},
             {.FirstSpouse = 1, .SecondSpouse = 2, .EndPlace = k30},
             {.FirstSpouse = 1, .SecondSpouse = 2, .MarriagePlace = k30},
             {.FirstSpouse = 1, .SecondSpouse = 2}}});
    Open(FamilyFileMode::Read);
    // The order puts families with one place or none after others that had both. In the step from
    // family 3 to family 2, for example, a marriage text left behind would show up at once.
    const struct {
        std::size_t Family;
        std::string Marriage, End;
    } cases[] = {{0, "Boston", "Salem"}, {1, k41, "Riga"}, {2, "", k30}, {0, "Boston", "Salem"},
                 {3, k30, ""},           {2, "", k30},     {4, "", ""},  {1, k41, "Riga"}};
    StoreState& store = Store();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Family);
        ASSERT_TRUE(ReadMiscRecord(testing::FamilyNumbers()[c.Family]));
        // A copy is needed: reading the places goes through the store's buffers, and a reference
        // would compare the buffer with itself.
        const FamilyRecord family = store.CurrentFamily;
        const FamilyPlaceTexts places = ReadFamilyPlaces(family.PlaceRecord);
        EXPECT_EQ(places.Marriage, c.Marriage);
        EXPECT_EQ(places.End, c.End);
        EXPECT_EQ(store.MarriagePlaceText, Fit(c.Marriage, 41));
        EXPECT_EQ(store.EndPlaceText, Fit(c.End, 41));
        EXPECT_EQ(store.CurrentFamily, family);
    }
    // A place link that names another family's record gives no places and keeps the family.
    ASSERT_TRUE(ReadMiscRecord(testing::FamilyNumbers()[4]));
    const FamilyRecord family = store.CurrentFamily;
    // The number of a family record is given where a place record is expected. The record exists
    // and can be read, so its kind has to be checked and not just the success of the read.
    const FamilyPlaceTexts places = ReadFamilyPlaces(testing::FamilyNumbers()[0]);
    EXPECT_EQ(places.Marriage, "");
    EXPECT_EQ(places.End, "");
    EXPECT_EQ(store.CurrentFamily, family);
}

// An event's place as held: its long place record's text, its own field without one or when
// the record named is no long place; the misc buffers stay as they were.
// A place read says whether every record it came to was read; no place record at all is none
// to fail on.
TEST_F(PlacesTest, PlaceReadsSayWhetherTheyRead) {
    OpenWith(true);
    const RecordNumber pair = Save(0, "Boston", "Salem");
    // Both texts are 41 characters long, so this number leads to a chain of two records and the
    // read has to succeed for both.
    const RecordNumber chained = Save(0, k41, k41);
    const struct {
        RecordNumber record;
        bool read;
    } cases[] = {{0, true}, {pair, true}, {chained, true}, {400, false}};
    for (const auto& c : cases) {
        // Record 400 lies outside the file. Each of the two reads below fails on it, so an answer
        // is queued for each.
        if (!c.read) {
            Ui().Answer(13);
            Ui().Answer(13);
        }
        EXPECT_EQ(ReadPersonPlaces(c.record, 2), c.read) << c.record;
        EXPECT_EQ(ReadOwnerPlaces(c.record, kOwnerFamily, 2, false), c.read) << c.record;
    }
    // The record itself is readable, as the loop has shown, so the refusal comes from the owner
    // kind alone.
    EXPECT_FALSE(ReadOwnerPlaces(pair, 2, 2, false)) << "no kind of places";
}

TEST_F(PlacesTest, AnEventsPlaceIsItsLongPlaceRecordsTextWhenItHasOne) {
    // With 39 characters the text is too long for the event's own field, which gets the first 22,
    // "Old North Church Cemet". The full text can therefore only come from the long place record.
    const std::string whole = "Old North Church Cemetery, Salem, Essex";
    Build({.Persons = {
               {.Surname = "A",
                .Events = {{.Code = "BURIAL", .Place = whole.substr(0, 22), .LongPlace = whole},
                           {.Code = "BAPTISM", .Place = "Boston"}}}}});
    Open(FamilyFileMode::Read);
    StoreState& store = Store();
    ASSERT_TRUE(ReadPersonRecord(1));
    ASSERT_TRUE(ReadMiscRecord(store.CurrentPerson.EventsHead));
    // The event is copied because reading the next one replaces the buffer.
    const EventRecord buried = store.CurrentEvent;
    ASSERT_TRUE(ReadMiscRecord(buried.Next));
    const EventRecord baptised = store.CurrentEvent;
    EventRecord misled = baptised;
    misled.LongPlaceRecord = buried.Next;  // an event record, no long place
    // Taken after the baptism was read last, so it describes the buffer that the calls below must
    // leave as it was.
    const MiscRecordPrefix prefix = store.CurrentMiscPrefix;
    const struct {
        const EventRecord& Event;
        std::string Place;
    } cases[] = {{buried, whole}, {baptised, "Boston"}, {misled, "Boston"}};
    for (const auto& c : cases) {
        // The misled event names a readable record of the wrong kind, and its own field, Boston,
        // is used instead.
        EXPECT_EQ(HeldEventPlace(c.Event), c.Place);
        EXPECT_EQ(store.CurrentEvent, baptised);
        EXPECT_EQ(store.CurrentMiscPrefix.OwnNumber, prefix.OwnNumber);
    }
}

}  // namespace
}  // namespace jqv
