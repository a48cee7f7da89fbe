// The record side of the person editor: given the family file and the texts of the fields, the
// datasets hold this afterwards, and every link of the file still agrees.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "entry/ParentSummary.h"
#include "entry/PersonEditing.h"
#include "entry/PersonEditorFamily.h"
#include "platform/Text.h"
#include "store/FamilyFileLinks.h"
#include "store/LinkChains.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

namespace pf = personfield;
using Ids = std::vector<int>;

// Drives the editor's record functions against a small family file that is built and opened for
// writing anew for each test. A typical test shows a person, changes some of the returned texts,
// saves them, and then reads back the stored record, the parents' child chains or the raw dataset.
// The editor state and the store's current records are shared between these calls, so a person has
// to be shown or added before a save. Checks of what is on disk close the file first and open it
// again afterwards. The step and number tests at the end work on plain values and need no file.
class PersonEditingTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build(testing::PersonEditorFamily());
        Open(Quietly(FamilyFileMode::Write));
    }

    // Shows the person and hands back its fields, as the editor shows them.
    PersonFieldTexts Show(std::int16_t id) {
        // A failed expectation does not stop the test, so after a failed show the caller goes on
        // with whatever fields the editor holds.
        EXPECT_TRUE(ShowPersonRecord(editor, id, 0)) << id;
        return PersonFieldsOf(editor);
    }

    // Callers start from the fields of a shown or newly added person and change only the texts
    // under test; the other fields go back as they were shown.
    PersonSave Save(const PersonFieldTexts& fields) { return UpdtNameREC(editor, fields); }

    // Reading a person fills the store's one CurrentPerson. The copy returned here keeps its
    // values when a later read or save replaces that record.
    PersonRecord Stored(std::int16_t id) {
        EXPECT_TRUE(ReadPersonRecord(id));
        return Store().CurrentPerson;
    }

    Ids Chain(RecordNumber parent) { return testing::ChildChainOf(parent); }

    // Closes the family file, checks every link on disk and opens it again.
    void ExpectLinksAgree() {
        CloseFamilyFile();
        EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST"));
        // The expectation above is not fatal, so the file is opened again even when the links
        // disagree and the rest of the test can still run.
        Open(Quietly(FamilyFileMode::Write));
    }

    PersonEditorState editor;
};

TEST_F(PersonEditingTest, AShownPersonFillsTheFieldsFromTheRecordAndItsPlaces) {
    const PersonFieldTexts f = Show(1);
    EXPECT_EQ(f[pf::Id], "1");
    EXPECT_EQ(f[pf::Level], "0");
    EXPECT_EQ(f[pf::Surname], "SMITH");
    EXPECT_EQ(f[pf::GivenNames], "John");
    // The record holds year 1900 and month-day 412, that is 4 * 100 + 12, which is shown as
    // 04-12-1900. The missing death date below gives zeros, not an empty text.
    EXPECT_EQ(f[pf::BirthDate], "04-12-1900");
    EXPECT_EQ(f[pf::BirthTime], "00:00");
    EXPECT_EQ(f[pf::BirthPlace], "Boston");
    EXPECT_EQ(f[pf::DeathDate], "00-00-0000");
    EXPECT_EQ(f[pf::Father], "0");
    EXPECT_EQ(f[pf::Sex], "M");
    EXPECT_EQ(RTrim(Store().SavedBirthPlaceText), "Boston");

    // Ann is shown straight after John and has no birth place, so a text left over from him would
    // appear as Boston.
    const PersonFieldTexts child = Show(3);
    EXPECT_EQ(child[pf::Father], "1");
    EXPECT_EQ(child[pf::Mother], "2");
    EXPECT_EQ(child[pf::BirthPlace], "") << "the places start empty for each person";
    EXPECT_EQ(editor.FatherRID, 1);
    EXPECT_EQ(editor.MotherRID, 2);
}

TEST_F(PersonEditingTest, IdsThatNameNoPersonShowNothingAndKeepTheShownPerson) {
    Show(4);
    // Zero and negative ids are refused without a message, so no answer is prepared here.
    for (std::int32_t id : {0, -3}) {
        EXPECT_FALSE(ShowPersonRecord(editor, id, 0));
        EXPECT_EQ(editor.CurrentRID, 4);
    }
    // The first id is just above the count of 5. The others do not fit in 16 bits: 40000 cut down
    // would become -25536 and 70000 would become 4464, so the check has to see the full value.
    for (std::int32_t id : {6, 40000, 70000}) {
        // The answer has to be ready before the call, because the message comes up inside it.
        Ui().AnswerEnter();
        EXPECT_FALSE(ShowPersonRecord(editor, id, 0)) << id;
        EXPECT_EQ(editor.CurrentRID, 4);
        EXPECT_EQ(Ui().ShownCodes().back(), "XXXXM050");
    }
}

TEST_F(PersonEditingTest, AnAddedPersonWithParentsAndALongBirthPlaceJoinsBothChains) {
    Show(3);
    // Adding raises the count at once, so the new person gets 5 + 1 = 6 before anything is saved.
    // AddPrevRID keeps the person to go back to on a cancel, and a successful save sets it to 0.
    ASSERT_TRUE(NewNameRec(editor));
    EXPECT_EQ(editor.CurrentRID, 6);
    EXPECT_EQ(editor.AddPrevRID, 3);
    PersonFieldTexts f = PersonFieldsOf(editor);
    f[pf::Surname] = "SMITH";
    f[pf::GivenNames] = "Dora";
    f[pf::BirthDate] = "01-15-1928";
    f[pf::BirthPlace] = "Saint Johnsbury, Caledonia Co";  // 29 characters: a long place
    f[pf::Father] = "1";
    f[pf::Mother] = "2";
    f[pf::Sex] = "F";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    EXPECT_EQ(editor.AddPrevRID, 0);

    EXPECT_EQ(NamePersonCount(), 6);
    // The chains run by birth date: Ann in March 1926, Dora in January 1928, Bob in July 1930.
    // Dora therefore goes between the two, not at the end.
    EXPECT_EQ(Chain(1), (Ids{3, 6, 4}));
    EXPECT_EQ(Chain(2), (Ids{3, 6, 4}));
    const PersonRecord dora = Stored(6);
    EXPECT_EQ(dora.BirthYear, 1928);
    EXPECT_EQ(dora.BirthMonthDay, 115);
    // Fatal on failure, because the checks below look at the misc record that this read leaves in
    // the store.
    ASSERT_TRUE(ReadMiscRecord(dora.PlaceRecord));
    EXPECT_EQ(MiscRecordKind(Store().CurrentMiscPrefix.RecordType), kLongPlaceType);
    EXPECT_EQ(Store().CurrentLongPlace.OwnerId, 6);
    EXPECT_EQ(Store().CurrentLongPlace.Next, 0) << "one long place record";
    ExpectLinksAgree();

    // A new place frees the old record, and the new one takes it.
    const RecordNumber first = dora.PlaceRecord;
    f = Show(6);
    f[pf::BirthPlace] = "Montpelier, Washington County";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    EXPECT_EQ(Stored(6).PlaceRecord, first);
    ExpectLinksAgree();
    // Showing the person again reads the place back from the file, so the text compared is not the
    // one just typed.
    Show(6);
    EXPECT_EQ(RTrim(Store().BirthPlaceText), "Montpelier, Washington County");
}

TEST_F(PersonEditingTest, ANewBirthDateMovesThePersonInBothChains) {
    PersonFieldTexts f = Show(4);
    // Bob moves from July 1930 to before Ann's March 1926, which turns 3, 4 into 4, 3 in the
    // chains of both parents.
    f[pf::BirthDate] = "02-01-1925";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    EXPECT_EQ(Chain(1), (Ids{4, 3}));
    EXPECT_EQ(Chain(2), (Ids{4, 3}));
    ExpectLinksAgree();
}

TEST_F(PersonEditingTest, ClearingTheFatherTakesThePersonOutOfHisChainOnly) {
    PersonFieldTexts f = Show(3);
    // An empty text counts as no parent and is stored as 0. The links via father and mother are
    // separate, so Ann stays in her mother's chain.
    f[pf::Father] = "";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    EXPECT_EQ(Stored(3).Father, 0);
    EXPECT_EQ(Chain(1), (Ids{4}));
    EXPECT_EQ(Chain(2), (Ids{3, 4}));
    ExpectLinksAgree();

    // And a new father links it in again.
    f = Show(3);
    f[pf::Father] = "5";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    EXPECT_EQ(Chain(5), (Ids{3}));
    ExpectLinksAgree();
}

TEST_F(PersonEditingTest, ARejectedParentShowsUpdtm003AndWritesNothing) {
    struct Case {
        const char* father;
        const char* mother;
        // An id that fails by itself is replaced by the stored parent. With 5 and 5 each id names
        // an existing person and only the pair is refused, so both typed values stay.
        std::int16_t shownFather;  // the stored one in place of the rejected one
        std::int16_t shownMother;
    } cases[] = {
        {"4", "2", 1, 2},  // the person's own id
        {"5", "5", 5, 5},  // one person as both parents
        {"9", "2", 1, 2},  // above the count
        {"1", "7", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.father) + "/" + c.mother);
        PersonFieldTexts f = Show(4);
        // A valid change beside the bad parent, so the comparison of the dataset shows that the
        // whole save is held back and not just the parent.
        f[pf::GivenNames] = "Robert";
        f[pf::Father] = c.father;
        f[pf::Mother] = c.mother;
        CloseFamilyFile();
        const std::string before = Dataset("NAM");
        Open(Quietly(FamilyFileMode::Write));
        // The file was closed for the snapshot, so person 4 is shown again before the save. The
        // typed texts are safe in the separate copy f.
        Show(4);
        Ui().AnswerEnter();
        EXPECT_EQ(Save(f), PersonSave::ParentRejected);
        EXPECT_EQ(Ui().ShownCodes().back(), "UPDTM003");
        const PersonFieldTexts shown = PersonFieldsOf(editor);
        EXPECT_EQ(shown[pf::GivenNames], "Robert") << "the typed values stay";
        EXPECT_EQ(shown[pf::Father], std::to_string(c.shownFather));
        EXPECT_EQ(shown[pf::Mother], std::to_string(c.shownMother));
        CloseFamilyFile();
        EXPECT_EQ(Dataset("NAM"), before);
        Open(Quietly(FamilyFileMode::Write));
    }
}

TEST_F(PersonEditingTest, ACancelledAdditionLeavesTheFileAsItWasAndShowsThePersonBefore) {
    const std::string before = Dataset("NAM");
    Show(2);
    const auto changedBefore = Store().FamilyFileChanged;
    ASSERT_TRUE(NewNameRec(editor));
    EXPECT_EQ(NamePersonCount(), 6);
    EXPECT_TRUE(CancelPersonEdit(editor));
    EXPECT_EQ(editor.CurrentRID, 2);
    EXPECT_EQ(NamePersonCount(), 5);
    EXPECT_EQ(Store().FamilyFileChanged, changedBefore) << "the file is as it was";
    EXPECT_TRUE(Dataset("NAM") == before) << "the count and the record are taken back at once";
    CloseFamilyFile();
    EXPECT_TRUE(Dataset("NAM") == before) << "and nothing is stamped at the close";
    EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST"));
    Open(Quietly(FamilyFileMode::Write));

    // With no person shown before, nothing is shown after.
    editor = {};
    ASSERT_TRUE(NewNameRec(editor));
    // The value -1 marks an addition with no person before it; 0 would mean that no addition is
    // pending.
    EXPECT_EQ(editor.AddPrevRID, -1);
    EXPECT_FALSE(CancelPersonEdit(editor));
    EXPECT_EQ(editor.CurrentRID, 0);
    EXPECT_EQ(NamePersonCount(), 5);

    // The next addition takes the same number again.
    ASSERT_TRUE(NewNameRec(editor));
    EXPECT_EQ(editor.CurrentRID, 6);
}

TEST_F(PersonEditingTest, ACancelAfterTheAddedPersonWasSavedKeepsIt) {
    Show(1);
    ASSERT_TRUE(NewNameRec(editor));
    PersonFieldTexts f = PersonFieldsOf(editor);
    f[pf::Surname] = "NEW";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    // "Update", "Change" (which forgets the addition) and "Cancel".
    editor.AddPrevRID = 0;
    // With no addition pending, the cancel stays with person 6 and keeps the count, where a
    // pending one would go back to person 1.
    EXPECT_TRUE(CancelPersonEdit(editor));
    EXPECT_EQ(NamePersonCount(), 6);
    EXPECT_EQ(editor.CurrentRID, 6);
}

TEST_F(PersonEditingTest, TheChangeMarksAndCountersAreWhatTheStoreGivesForTheWrites) {
    // The persons as a validation leaves them: no change marks yet.
    CloseFamilyFile();
    // Person id starts at id times the record size, so the space of one record comes before person
    // 1. The patch changes the dataset itself, hence the file is closed around it.
    for (std::size_t id = 1; id <= 5; ++id)
        Patch("NAM", id * kPersonRecordSize + 34, std::string(1, '\0'));
    Open(Quietly(FamilyFileMode::Write));
    // A copy taken after reopening; the counts below are measured from it.
    const NameDatasetHeader start = Store().NameHeader;
    // Only the name: the person's own change.
    PersonFieldTexts f = Show(5);
    f[pf::GivenNames] = "Karl";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    EXPECT_EQ(Stored(5).StatusBits & (kLinkedDataChanged | kOwnDataChanged), kOwnDataChanged);
    EXPECT_EQ(Store().NameHeader.OwnChangesCount, start.OwnChangesCount + 1);
    EXPECT_EQ(Store().NameHeader.AnyChangesCount, start.AnyChangesCount + 1);

    // New places are written before the person: the person is marked for changed linked data.
    f = Show(1);
    f[pf::DeathPlace] = "Springfield";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    EXPECT_EQ(Stored(1).StatusBits & (kLinkedDataChanged | kOwnDataChanged), kLinkedDataChanged);
    EXPECT_EQ(Store().NameHeader.OwnChangesCount, start.OwnChangesCount + 1);
    EXPECT_EQ(Store().NameHeader.AnyChangesCount, start.AnyChangesCount + 2);

    // Leaving the mother's chain writes Ann (whose sibling link changes) and Bob himself; the
    // save's own write of Bob then counts nothing more.
    f = Show(4);
    f[pf::Mother] = "";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    EXPECT_EQ(Stored(4).StatusBits & kOwnDataChanged, kOwnDataChanged);
    // Before this save the counters stood at 1 and 2 above the start. Ann and Bob had no marks
    // yet, so each adds one to both, giving 3 and 4.
    EXPECT_EQ(Store().NameHeader.OwnChangesCount, start.OwnChangesCount + 3);
    EXPECT_EQ(Store().NameHeader.AnyChangesCount, start.AnyChangesCount + 4);
}

TEST_F(PersonEditingTest, TheOwnSurnameFlagAndTheMarksGoIntoTheirBits) {
    PersonFieldTexts f = Show(3);
    f[pf::OwnSurname] = state().SingleKeyTable[1];
    f[pf::BirthMark] = "?";
    f[pf::FatherMark] = "*";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    const PersonRecord ann = Stored(3);
    EXPECT_EQ(ann.StatusBits & kOwnSurname, kOwnSurname);
    // The marks of several fields share QualifierBits, so each check masks out its own field's
    // bits first.
    EXPECT_EQ(ann.QualifierBits & kBirthQualifierBits, 0x10);
    EXPECT_EQ(ann.QualifierBits & kFatherQualifierBits, 0x01);
    f = Show(3);
    EXPECT_EQ(f[pf::OwnSurname], state().SingleKeyTable[1]);
    EXPECT_EQ(f[pf::BirthMark], "?");
    EXPECT_EQ(f[pf::FatherMark], "*");
}

TEST_F(PersonEditingTest, DamagedPlaceLinksGiveEmptyPlaces) {
    // Person 1's place record made to point at the family record, then past the end.
    PersonRecord john = Stored(1);
    const RecordNumber family = testing::FamilyNumbers().at(0);
    for (RecordNumber link : {family, RecordNumber{900}}) {
        SCOPED_TRACE(link);
        john.PlaceRecord = link;
        // WritePersonRecord writes whatever CurrentPerson holds, so the altered copy has to be put
        // there first.
        Store().CurrentPerson = john;
        WritePersonRecord();
        // Only the link past the end brings up a message. The family record can be read but is of
        // the wrong kind, and gives empty places silently.
        if (link == 900) Ui().AnswerEnter();
        const PersonFieldTexts f = Show(1);
        EXPECT_EQ(f[pf::BirthPlace], "");
        EXPECT_EQ(f[pf::DeathPlace], "");
    }
}

TEST_F(PersonEditingTest, ALoopingChildChainEndsTheSaveInTheStoresBoundedWalk) {
    // Bob's sibling link via the father points back at Ann: the chain of 1 runs 3, 4, 3, ...
    PersonRecord bob = Stored(4);
    bob.NextSiblingViaFather = 3;
    Store().CurrentPerson = bob;
    WritePersonRecord();
    // Carl, born in 1950, is younger than both Ann and Bob, so the search for his place in the
    // chain finds no later birth to stop at and keeps going round.
    PersonFieldTexts f = Show(5);
    f[pf::Father] = "1";
    Ui().AnswerEnter();
    EXPECT_EQ(Save(f), PersonSave::Failed);
    EXPECT_EQ(Stored(5).Father, 0) << "nothing written after the failed walk";
}

TEST_F(PersonEditingTest, TheParentsSummaryNamesTheParentAndItsPlaces) {
    const ParentSummary john = ReadParentSummary(1);
    EXPECT_TRUE(john.Present);
    EXPECT_EQ(john.Id, "1");
    EXPECT_EQ(john.GivenNames, "John");
    EXPECT_EQ(john.Surname, "SMITH");
    EXPECT_EQ(john.Born, "04-12-1900");
    EXPECT_EQ(john.BirthPlace, "Boston");
    EXPECT_TRUE(john.HasFirstChild);
    EXPECT_FALSE(ReadParentSummary(5).HasFirstChild);
    // Id 0 stands for no parent. HasFirstChild is true here as well, so it says something about a
    // real person only when Present is set.
    const ParentSummary none = ReadParentSummary(0);
    EXPECT_FALSE(none.Present);
    EXPECT_TRUE(none.HasFirstChild) << "a missing parent counts as having children";
}

TEST_F(PersonEditingTest, AParentWithTwoLongPlacesShowsBoth) {
    // Both texts are long places of the same person, so the summary has to tell the birth record
    // from the death record.
    PersonFieldTexts f = Show(2);
    f[pf::BirthPlace] = "Burlington, Chittenden County";
    f[pf::DeathPlace] = "Rutland, Rutland County, Vermont";
    ASSERT_EQ(Save(f), PersonSave::Saved);
    const ParentSummary mary = ReadParentSummary(2);
    EXPECT_EQ(mary.BirthPlace, "Burlington, Chittenden County");
    EXPECT_EQ(mary.DeathPlace, "Rutland, Rutland County, Vermont");
    ExpectLinksAgree();
}

// The target 0 means there is nowhere to step. From 0 itself, forward gives the first person,
// while a current id above the count of 5, such as 9, gives 0.
TEST(PersonSteps, StepsByIdStopAtTheEndsOfTheFile) {
    struct Case {
        std::int16_t current;
        bool forward;
        std::int16_t target;
    } cases[] = {{1, false, 0}, {2, false, 1}, {0, false, 0}, {4, true, 5},
                 {5, true, 0},  {0, true, 1},  {9, true, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StepById(c.current, 5, c.forward), c.target) << c.current << c.forward;
}

TEST(PersonSteps, StepsThroughThePickerGoInItsLineOrder) {
    const std::vector<std::int16_t> byName = {5, 2, 3, 1, 4};
    struct Case {
        int selected;
        bool forward;
        int line;
        std::int16_t person;
    } cases[] = {
        {1, true, 2, 3},   {1, false, 0, 5}, {4, true, -1, 0},
        {0, false, -1, 0}, {-1, true, 0, 5}, {-1, false, -1, 0},
    };
    for (const Case& c : cases) {
        const ListStep step = StepInList(byName, c.selected, c.forward);
        EXPECT_EQ(step.Line, c.line) << c.selected << c.forward;
        EXPECT_EQ(step.Person, c.person) << c.selected << c.forward;
    }
}

// Leading blanks are skipped, a fraction is rounded (3.6 gives 4, 3.4 gives 3) and text after the
// number is ignored. Text that does not start with a number gives 0, an id that ShowPersonRecord
// refuses.
TEST(PersonSteps, TheIdBoxIsReadByItsLeadingNumber) {
    struct Case {
        const char* text;
        std::int64_t value;
    } cases[] = {{"12", 12}, {" 7 ", 7}, {"3.6", 4}, {"3.4", 3},
                 {"x12", 0}, {"", 0},    {"-2", -2}, {"12ab", 12}};
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace jqv
