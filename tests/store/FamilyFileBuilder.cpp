/*
 * Turns a layout into a family file by driving the store's own operations. BuildFamilyFile creates
 * empty datasets with scripted answers, adds the persons, then the families that refer to them by
 * number, and closes the file. The store works on shared current-record buffers, so a record with
 * notes, addresses or other dependent records is put together in a local copy or reloaded after
 * those are written. Chains are made in two passes: the numbers are allocated first, then each
 * record is written with its next link already known. Failures travel up through LastStatus and
 * the ok flags.
 */
#include "store/FamilyFileBuilder.h"

#include <memory>

#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv::testing {

namespace {

// Holds the family numbers of the latest build only, since BuildFamilyFile clears it at the start.
std::vector<RecordNumber>& Families() {
    static std::vector<RecordNumber> families;
    return families;
}

// Answers the creation questions of an Init open as the description asks, everything else with Esc.
class CreationAnswers : public SilentUserInterface {
public:
    CreationAnswers(bool longPlaces, bool longAddresses)
        : longPlaces_(longPlaces), longAddresses_(longAddresses) {}

    MessageAnswer AskQuestion(const ShownMessage& message) override {
        // A question without a case below gets Esc. The two creation questions get a Y or N for
        // long place names and a 2 or 1 for long or short addresses.
        char key = '\x1b';
        if (message.code == "XXXXM056") key = longPlaces_ ? 'Y' : 'N';
        if (message.code == "XXXXM053") key = longAddresses_ ? '2' : '1';
        return MessageAnswer{static_cast<std::int16_t>(key), std::string(1, key)};
    }

private:
    bool longPlaces_;
    bool longAddresses_;
};

// The status value -1 means success. It tells only about the latest store operation, so it has to
// be checked before another one replaces it.
bool Ok() {
    return state().LastStatus == -1;
}

// Layouts refer to persons by position, and AddPerson does not pass back the number it was given.
// The links are therefore right only while the store numbers new persons 1, 2, ... in layout
// order.
RecordNumber PersonNumber(int n) {
    return EncodeRecordNumber(n, 1);
}

// A new misc record of the type; its number, or 0.
RecordNumber NewMiscRecord(std::uint8_t type) {
    // ReadMiscRecord(0) takes the type of the new record from the prefix, so it is set first.
    Store().CurrentMiscPrefix.RecordType = type;
    return ReadMiscRecord(0) ? Store().CurrentMiscPrefix.OwnNumber : RecordNumber{0};
}

// Writes a note as a chain of 38-character line records; the head, or 0.
RecordNumber WriteNotes(const std::string& text, std::uint8_t ownerKind, RecordNumber owner,
                        bool& ok) {
    if (text.empty()) return 0;
    std::vector<std::string> pieces;
    // Cuts the text by width alone, without regard to words: 80 characters give pieces of 38, 38
    // and 4.
    for (std::size_t at = 0; at < text.size(); at += kNoteTextWidth)
        pieces.push_back(text.substr(at, kNoteTextWidth));
    std::vector<RecordNumber> records;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const RecordNumber n = NewMiscRecord(kNoteLineType);
        if (n == 0) {
            ok = false;
            return 0;
        }
        records.push_back(n);
    }
    StoreState& store = Store();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Allocation left the last new record current, so the prefix is pointed at the record of
        // this piece before anything is written.
        store.CurrentMiscPrefix = MiscRecordPrefix{kNoteLineType, records[i]};
        NoteLineRecord& line = store.CurrentNoteLine;
        line.OwnerKind = ownerKind;
        line.OwnerId = owner;
        line.Previous = i == 0 ? RecordNumber{0} : records[i - 1];
        line.Next = i + 1 < records.size() ? records[i + 1] : RecordNumber{0};
        // The head carries the number of lines and the others their own position, counted from 1.
        // A note of three lines has the sequences 3, 2, 3.
        line.Sequence = static_cast<std::int16_t>(i == 0 ? pieces.size() : i + 1);
        line.Text = Fit(pieces[i], kNoteTextWidth);
        WriteMiscRecord();
        // The flag can only go from true to false here, so a later successful write does not hide
        // an earlier failure.
        ok = ok && Ok();
    }
    return records.front();
}

// Writes the long place of an event; its number, or 0 for none.
RecordNumber WriteEventLongPlace(const std::string& place, RecordNumber event, bool& ok) {
    if (place.empty()) return 0;
    const RecordNumber n = NewMiscRecord(kLongPlaceType);
    if (n == 0) {
        ok = false;
        return 0;
    }
    StoreState& store = Store();
    store.CurrentMiscPrefix = MiscRecordPrefix{kLongPlaceType, n};
    // Starts from an empty record so that nothing of a long place handled earlier stays in the
    // fields.
    store.CurrentLongPlace = LongPlaceRecord{};
    store.CurrentLongPlace.OwnerKind = kOwnerEvent;
    store.CurrentLongPlace.OwnerId = event;
    store.CurrentLongPlace.PlaceText = Fit(place, kLongPlaceWidth);
    WriteMiscRecord();
    ok = ok && Ok();
    return n;
}

// Writes the events as one chain in layout order and returns its head, or 0 for an empty list.
// Since all numbers are allocated first, the notes and the long place of an event can name it as
// owner before the event itself is written.
RecordNumber WriteEvents(const std::vector<TestEvent>& events, RecordNumber owner, bool& ok) {
    StoreState& store = Store();
    std::vector<RecordNumber> records;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const RecordNumber n = NewMiscRecord(kEventType);
        if (n == 0) {
            ok = false;
            return 0;
        }
        records.push_back(n);
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        store.CurrentMiscPrefix = MiscRecordPrefix{kEventType, records[i]};
        // The event is built in a local because writing its notes and long place goes through the
        // same current misc record.
        EventRecord event;
        event.OwnerKind = kOwnerPerson;
        event.OwnerId = owner;
        event.Next = i + 1 < records.size() ? records[i + 1] : RecordNumber{0};
        event.Year = events[i].Year;
        event.MonthDay = events[i].MonthDay;
        event.Status = events[i].Status;
        event.EventCode = Fit(events[i].Code, 8);
        event.Place = Fit(events[i].Place, kShortPlaceWidth);
        event.Importance = events[i].Importance;
        event.CommentsHead = WriteNotes(events[i].Notes, kOwnerEvent, records[i], ok);
        event.LongPlaceRecord = WriteEventLongPlace(events[i].LongPlace, records[i], ok);
        // The calls above may have left the prefix on a note line or long place record; without
        // this the event would be written under that record's number.
        store.CurrentMiscPrefix = MiscRecordPrefix{kEventType, records[i]};
        store.CurrentEvent = event;
        WriteMiscRecord();
        ok = ok && Ok();
    }
    return records.empty() ? RecordNumber{0} : records.front();
}

// Chains addresses for a person, a family or a life record; ownerKind tells which kind of record
// the owner number belongs to. Returns the head, or 0 for an empty list.
RecordNumber WriteAddresses(const std::vector<TestAddress>& addresses, RecordNumber owner, bool& ok,
                            std::uint8_t ownerKind = kOwnerPerson) {
    StoreState& store = Store();
    std::vector<RecordNumber> records;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        // Number 0 asks for a new address record, whose number is then taken from the prefix.
        if (!ReadAddressRecord(0)) {
            ok = false;
            return 0;
        }
        records.push_back(store.CurrentAddressPrefix.OwnNumber);
    }
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const TestAddress& a = addresses[i];
        const RecordNumber notes = WriteNotes(a.Notes, kOwnerAddress, records[i], ok);
        // After the first pass the buffer holds the last address allocated, so each one is read
        // back before its fields are filled.
        if (!ReadAddressRecord(records[i])) ok = false;
        AddressRecordPrefix& prefix = store.CurrentAddressPrefix;
        prefix.NotesHead = notes;
        prefix.ToYear = a.ToYear;
        prefix.ToMonthDay = a.ToMonthDay;
        // The short and the long body are both filled, whichever format the file was created with.
        // The widths differ: the state gets 4 characters in one and 12 in the other, the city 15
        // and 20.
        ShortAddressBody& shortBody = store.CurrentShortAddress;
        shortBody.AddressLine2 = Fit(a.Line2, 30);
        shortBody.State = Fit(a.State, 4);
        shortBody.Zip = Fit(a.Postal, 5);
        shortBody.PhoneAreaCode = a.PhoneArea;
        shortBody.PhoneExchange = a.PhoneExchange;
        shortBody.PhoneLine = a.PhoneLine;
        LongAddressBody& longBody = store.CurrentLongAddress;
        longBody.AddressLine2 = Fit(a.Line2, 30);
        longBody.State = Fit(a.State, 12);
        longBody.PostalCode = Fit(a.Postal, 12);
        longBody.Country = Fit(a.Country, 16);
        longBody.Telephone = Fit(a.Telephone, 14);
        prefix.OwnerKind = ownerKind;
        prefix.OwnerId = owner;
        prefix.Next = i + 1 < records.size() ? records[i + 1] : RecordNumber{0};
        prefix.FromYear = addresses[i].FromYear;
        prefix.FromMonthDay = addresses[i].FromMonthDay;
        store.CurrentShortAddress.AddressLine1 = Fit(addresses[i].Line1, 30);
        store.CurrentShortAddress.City = Fit(addresses[i].City, 15);
        store.CurrentLongAddress.AddressLine1 = Fit(addresses[i].Line1, 30);
        store.CurrentLongAddress.City = Fit(addresses[i].City, 20);
        WriteAddressRecord();
        ok = ok && Ok();
    }
    return records.empty() ? RecordNumber{0} : records.front();
}

// Fills the data buffer of a life record's kind from the layout's texts.
void TakeLifeData(const TestLifeRecord& r) {
    StoreState& store = Store();
    switch (r.Kind) {
        case kEducationType:
            store.CurrentEducation = {Fit(r.Text1, 8), Fit(r.Text2, 9), Fit(r.Text3, 9),
                                      Fit(r.Text4, 4)};
            break;
        case kOccupationType:
            store.CurrentOccupation = {Fit(r.Text1, 30)};
            break;
        case kMilitaryType:
            store.CurrentMilitary = {Fit(r.Text1, 22), Fit(r.Text2, 8)};
            break;
        // Any kind not named above is filled as a medical record; AddPerson asks for the four
        // known kinds only.
        default:
            store.CurrentMedical = {Fit(r.Text1, 22), Fit(r.Text2, 8)};
            break;
    }
}

// Writes the life records of one kind as a chain; the head, or 0.
RecordNumber WriteLifeRecords(const std::vector<TestLifeRecord>& all, std::uint8_t kind,
                              RecordNumber owner, bool& ok) {
    // Picks the records of one kind and keeps their relative order. The pointers refer to the
    // caller's list, which must stay unchanged while the chain is written.
    std::vector<const TestLifeRecord*> layouts;
    for (const TestLifeRecord& r : all)
        if (r.Kind == kind) layouts.push_back(&r);
    std::vector<RecordNumber> records;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const RecordNumber n = NewMiscRecord(kind);
        if (n == 0) {
            ok = false;
            return 0;
        }
        records.push_back(n);
    }
    StoreState& store = Store();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const TestLifeRecord& r = *layouts[i];
        MiscItemHeader item;
        item.OwnerKind = kOwnerPerson;
        item.OwnerId = owner;
        item.Next = i + 1 < records.size() ? records[i + 1] : RecordNumber{0};
        // The kind of the life record also serves as the owner kind of its notes and addresses.
        item.NotesHead = WriteNotes(r.Notes, kind, records[i], ok);
        item.AddressHead = WriteAddresses(r.Addresses, records[i], ok, kind);
        item.Date1Year = r.Date1Year;
        item.Date1MonthDay = r.Date1MonthDay;
        item.Date2Year = r.Date2Year;
        item.Date2MonthDay = r.Date2MonthDay;
        // The prefix, header and data are put in the buffers only now, because writing the notes
        // above uses the same misc record buffers.
        store.CurrentMiscPrefix = MiscRecordPrefix{kind, records[i]};
        store.CurrentMiscItem = item;
        TakeLifeData(r);
        WriteMiscRecord();
        ok = ok && Ok();
    }
    return records.empty() ? RecordNumber{0} : records.front();
}

// Saves a pair of places of kind 1 (person) or 3 (family); the place record.
RecordNumber WritePlaces(const std::string& first, const std::string& second, std::int16_t kind,
                         RecordNumber owner) {
    StoreState& store = Store();
    // Kind 1 selects the birth and death texts; any other value selects the marriage and end
    // texts.
    std::string& firstText = kind == 1 ? store.BirthPlaceText : store.MarriagePlaceText;
    std::string& secondText = kind == 1 ? store.DeathPlaceText : store.EndPlaceText;
    std::string& savedFirst = kind == 1 ? store.SavedBirthPlaceText : store.SavedMarriagePlaceText;
    std::string& savedSecond = kind == 1 ? store.SavedDeathPlaceText : store.SavedEndPlaceText;
    // These texts are shared by the whole store and may still hold the places of an earlier owner,
    // so both are blanked to start from no saved places.
    savedFirst = savedSecond = std::string(kLongPlaceWidth, ' ');
    firstText = Fit(first, kLongPlaceWidth);
    secondText = Fit(second, kLongPlaceWidth);
    RecordNumber placeRecord = 0;
    SavePlaces(placeRecord, kind, owner);
    return placeRecord;
}

// Allocates the person first, because the dependent records need its number as their owner. The
// person is then written once, at the end, with all chain heads filled in.
bool AddPerson(const TestPerson& layout) {
    StoreState& store = Store();
    AddPersonRecord();
    if (!Ok()) return false;
    // Kept as a local copy so that the store calls below cannot disturb the fields collected so
    // far.
    PersonRecord person = store.CurrentPerson;
    const RecordNumber id = person.OwnId;
    bool ok = true;
    person.Surname = Fit(layout.Surname, kSurnameWidth);
    person.GivenNames = Fit(layout.GivenNames, kGivenNamesWidth);
    person.Sex = layout.Sex;
    person.BirthYear = layout.BirthYear;
    person.BirthMonthDay = layout.BirthMonthDay;
    person.DeathYear = layout.DeathYear;
    person.DeathMonthDay = layout.DeathMonthDay;
    person.QualifierBits = layout.QualifierBits;
    person.StatusBits = layout.StatusBits;
    person.BirthTime = layout.BirthTime;
    person.DeathTime = layout.DeathTime;
    person.EducationHead = WriteLifeRecords(layout.LifeRecords, kEducationType, id, ok);
    person.OccupationHead = WriteLifeRecords(layout.LifeRecords, kOccupationType, id, ok);
    person.MilitaryHead = WriteLifeRecords(layout.LifeRecords, kMilitaryType, id, ok);
    person.MedicalHead = WriteLifeRecords(layout.LifeRecords, kMedicalType, id, ok);
    // With both places empty no place record is made and the field keeps the value it had in the
    // new person.
    if (!layout.BirthPlace.empty() || !layout.DeathPlace.empty())
        person.PlaceRecord = WritePlaces(layout.BirthPlace, layout.DeathPlace, 1, id);
    person.NotesHead = WriteNotes(layout.Notes, kOwnerPerson, id, ok);
    person.EventsHead = WriteEvents(layout.Events, id, ok);
    person.AddressHead = WriteAddresses(layout.Addresses, id, ok);
    store.CurrentPerson = person;
    WritePersonRecord();
    // The flag covers the dependent records, Ok() the final write of the person.
    return ok && Ok();
}

// Sets the parents in the child and adds it to the child chain of each parent that is not 0.
// EditChildChain is given only the parent's number, so the child has to be in the store's buffers
// when it is called.
bool AddChild(RecordNumber child, RecordNumber father, RecordNumber mother) {
    StoreState& store = Store();
    if (!ReadPersonRecord(child)) return false;
    store.CurrentPerson.Father = father;
    store.CurrentPerson.Mother = mother;
    store.PersonCopy = store.CurrentPerson;
    if (father != 0) EditChildChain(ChainEdit::Add, father);
    if (mother != 0) EditChildChain(ChainEdit::Add, mother);
    // The child is taken back from PersonCopy before it is written; the edits deal with the
    // parents' records too, and CurrentPerson need not be the child any more.
    store.CurrentPerson = store.PersonCopy;
    WritePersonRecord();
    return Ok();
}

bool AddFamily(const TestFamily& layout) {
    StoreState& store = Store();
    // Such a family adds nothing to Families(), so FamilyNumbers() does not line up with the
    // layout's indexes: if the second of three families has no record, entry 1 is the third
    // family.
    if (layout.NoRecord) {
        for (int child : layout.Children) {
            if (!AddChild(PersonNumber(child), PersonNumber(layout.FirstSpouse),
                          PersonNumber(layout.SecondSpouse)))
                return false;
        }
        return true;
    }
    const RecordNumber n = NewMiscRecord(kFamilyType);
    if (n == 0) return false;
    Families().push_back(n);
    bool ok = true;
    // Starts from the newly allocated record and is completed locally, since notes and places use
    // the store's buffers in between.
    FamilyRecord family = store.CurrentFamily;
    family.FirstSpouse = PersonNumber(layout.FirstSpouse);
    family.SecondSpouse = PersonNumber(layout.SecondSpouse);
    family.MarriageYear = layout.MarriageYear;
    family.MarriageMonthDay = layout.MarriageMonthDay;
    family.Status = Fit(layout.Status, 12);
    family.EndYear = layout.EndYear;
    family.EndMonthDay = layout.EndMonthDay;
    family.EndStatus = Fit(layout.EndStatus, 12);
    if (!layout.MarriagePlace.empty() || !layout.EndPlace.empty())
        family.PlaceRecord = WritePlaces(layout.MarriagePlace, layout.EndPlace, 3, n);
    family.NotesHead = WriteNotes(layout.Notes, kOwnerFamily, n, ok);
    family.AddressHead = WriteAddresses(layout.Addresses, n, ok, kOwnerFamily);
    // Writing the notes may have moved the prefix to a note line, so it is set back to the family
    // before the write.
    store.CurrentMiscPrefix = MiscRecordPrefix{kFamilyType, n};
    store.CurrentFamily = family;
    WriteMiscRecord();
    if (!ok || !Ok()) return false;
    // The family has to be stored before this point, because EditFamilyChain gets only its number.
    // The edits put the next links into the stored record, so writing the local copy again after
    // them would lose those links.
    for (RecordNumber spouse : {family.FirstSpouse, family.SecondSpouse}) {
        if (spouse == 0) continue;
        EditFamilyChain(ChainEdit::Add, spouse, n);
        if (!Ok()) return false;
    }
    for (int child : layout.Children) {
        if (!AddChild(PersonNumber(child), family.FirstSpouse, family.SecondSpouse)) return false;
    }
    return true;
}

}  // namespace

// Clears the path and sets the three names by themselves. Each has room for 12 characters, so a
// name of up to 8 fits with its extension.
void UseFamilyFileNames(const std::string& name) {
    FamilySetupState& where = state().Setups;
    where.FamilyFilePath.clear();
    where.FileNameTable[1] = Fit(name + ".NAM", 12);
    where.FileNameTable[2] = Fit(name + ".ADR", 12);
    where.FileNameTable[3] = Fit(name + ".OTH", 12);
}

bool BuildFamilyFile(const TestFamilyFile& layout) {
    Families().clear();
    // A file still open from an earlier test is closed before its datasets are deleted.
    CloseFamilyFile();
    // Removes what an earlier build left under the same name; a dataset that does not exist is no
    // error here.
    for (const char* extension : {".NAM", ".ADR", ".OTH"})
        std::filesystem::remove(std::filesystem::current_path() / (layout.Name + extension));
    UseFamilyFileNames(layout.Name);
    // The interface in use is set aside for the build and put back at the end, also when a step
    // has failed, because the code below has no early return.
    std::unique_ptr<UserInterface> previous = TakeUserInterface();
    InstallUserInterface(
        std::make_unique<CreationAnswers>(layout.LongPlaceNames, layout.LongAddresses));
    OpenFamilyFile(FamilyFileMode::Init);
    bool ok = Ok();
    for (const TestPerson& person : layout.Persons) {
        // After the first failure the remaining entries are skipped, but the file is still closed
        // and the result is false.
        if (ok) ok = AddPerson(person);
    }
    // Families come after all persons, since their spouses and children must already exist to be
    // linked.
    for (const TestFamily& family : layout.Families) {
        if (ok) ok = AddFamily(family);
    }
    CloseFamilyFile();
    InstallUserInterface(std::move(previous));
    return ok;
}

// Returns the list itself, not a copy: the next build empties it, so a caller that needs the
// numbers longer must copy them.
const std::vector<RecordNumber>& FamilyNumbers() {
    return Families();
}

void LoadStoreDefinitions(const std::filesystem::path& runtime) {
    // Existing copies are overwritten, so the function can be called again in the same folder.
    for (const char* name : {"JQVWINIT.DAT", "JQVTABLE.TDF", "JQVMSGS.MDF"}) {
        std::filesystem::copy_file(runtime / name, std::filesystem::current_path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    SharedState& s = state();
    OpenInitSection("INIT");
    // Both settings are made before LoadStartupTables so that they are in place when the tables
    // are loaded.
    s.ProgramContext.LoadAllDefinitions = -1;
    s.ProgramContext.LoadedTablePrefix = "JQV";
    LoadStartupTables();
    // The group definitions are read before a group is loaded by its name.
    ReadMessageGroupsSection();
    LoadMessageGroup("INITIAL");
    CloseAllChannels();
}

}  // namespace jqv::testing
