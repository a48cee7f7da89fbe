/*
 * Drives a GEDCOM import inside a test and collects what it left behind. Lines become a transfer
 * text, which is written out and run through the program entry with the key answers queued
 * beforehand. The readers then open the family file, follow record links through the shared store
 * buffers and close it again; most return copies, while the two read-back methods leave their
 * record in those buffers for the test to look at. The log comes from the report lines in memory,
 * the pointer records from the files' bytes. Report lines outlive a run, so a test that imports
 * twice must clear them in between.
 */
#include "exchange/GedcomImportFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/SharedState.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
#include "platform/Channels.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv::testing {

namespace {

// A file that can't be opened gives an empty string, which the pointer readers turn into an empty
// list.
std::string HostBytes(const std::string& dosPath) {
    FlushHeldWrites();  // what the channels hold back goes to the file first
    std::ifstream in(HostPath(dosPath), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

void GedcomImportFixture::SetUp() {
    // This override replaces the inherited set-up, so the environment has to be started from here,
    // before the family file is built in it.
    GedcomTestEnvironment::SetUp();
    Build(TestFamilyFile{});
    state().Programs.ReportSetupCode = "GDIM";
    LoadReportDefinitions("GDIM");
}

void GedcomImportFixture::Build(const TestFamilyFile& layout) {
    UseFamilyFileNames(layout.Name);
    // A failed assertion leaves only this method; the caller carries on after it.
    ASSERT_TRUE(BuildFamilyFile(layout));
    Ui().Clear();
}

// The last line ends in CR LF too, and an empty list gives an empty text.
std::string GedcomImportFixture::Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string GedcomImportFixture::FileOf(const std::string& identifier,
                                        const std::vector<std::string>& records, bool trailer) {
    // With "LDSV55" the text runs "0 HEAD", "1 VERS LDSV55", the records, "0 TRLR". Without the
    // trailer it ends at the last record.
    std::vector<std::string> lines = {"0 HEAD"};
    if (!identifier.empty()) lines.push_back("1 VERS " + identifier);
    lines.insert(lines.end(), records.begin(), records.end());
    if (trailer) lines.push_back("0 TRLR");
    return Lines(lines);
}

void GedcomImportFixture::Import(const std::string& bytes, const std::vector<int>& answers) {
    WriteFile("IMPORT.GED", bytes);
    Choose("IMPORT.GED");
    // The answers must be queued before the run, which takes place entirely within the call below.
    for (int key : answers)
        Ui().Answer(key);
    RunGedcomProgram(ProgramPhase::Process);
}

void GedcomImportFixture::ImportWithColumn(const std::string& bytes, int column) {
    // The column is sent as a digit key, so it must lie between 0 and 9: column 5 becomes 53, the
    // character '5'. 13 is Enter.
    Import(bytes, {'0' + column, 'Y', 13});
}

void GedcomImportFixture::ImportOnEmptyFile(const std::string& identifier,
                                            const std::vector<std::string>& records) {
    Ui().Clear();
    // LogLines reads from the first report line, so entries left by an earlier run would be taken
    // for this one's.
    Report().Lines.clear();
    Build(TestFamilyFile{});
    ImportWithColumn(FileOf(identifier, records), 1);
}

PersonRecord GedcomImportFixture::Person(int id) {
    OpenFamilyFile(FamilyFileMode::Read);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(ReadPersonRecord(static_cast<RecordNumber>(id)));
    const PersonRecord person = Store().CurrentPerson;
    CloseFamilyFile();
    return person;
}

std::int32_t GedcomImportFixture::PersonCount() {
    OpenFamilyFile(FamilyFileMode::Read);
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    CloseFamilyFile();
    return count;
}

std::vector<std::string> GedcomImportFixture::Places(int id) {
    StoreState& store = Store();
    OpenFamilyFile(FamilyFileMode::Read);
    EXPECT_TRUE(ReadPersonRecord(static_cast<RecordNumber>(id)));
    // Both buffers are shared by all persons. Blanking them first makes a place without a record
    // come back as an empty string instead of the text read for someone else.
    store.BirthPlaceText.assign(kLongPlaceWidth, ' ');
    store.DeathPlaceText.assign(kLongPlaceWidth, ' ');
    RecordNumber next = store.CurrentPerson.PlaceRecord;
    // Two records are enough for a birth and a death place. The walk also stops at a record of
    // another type, whose link isn't a long place's.
    for (int guard = 0; next != 0 && guard < 2; ++guard) {
        EXPECT_TRUE(ReadMiscRecord(next));
        next = MiscRecordKind(store.CurrentMiscPrefix.RecordType) == kLongPlaceType
                   ? store.CurrentLongPlace.Next
                   : RecordNumber{0};
    }
    std::vector<std::string> places = {RTrim(store.BirthPlaceText), RTrim(store.DeathPlaceText)};
    CloseFamilyFile();
    return places;
}

std::vector<std::string> GedcomImportFixture::NoteLines(int id) {
    StoreState& store = Store();
    OpenFamilyFile(FamilyFileMode::Read);
    EXPECT_TRUE(ReadPersonRecord(static_cast<RecordNumber>(id)));
    std::vector<std::string> lines;
    RecordNumber next = store.CurrentPerson.NotesHead;
    // The bound ends the walk even if the chain loops.
    for (int guard = 0; next != 0 && guard < 100; ++guard) {
        EXPECT_TRUE(ReadMiscRecord(next));
        // The text is kept untrimmed here, unlike in NoteChain.
        lines.push_back(store.CurrentNoteLine.Text);
        next = store.CurrentNoteLine.Next;
    }
    CloseFamilyFile();
    return lines;
}

void GedcomImportFixture::ReadMiscBack(RecordNumber n) {
    OpenFamilyFile(FamilyFileMode::Read);
    ASSERT_TRUE(ReadMiscRecord(n));
    CloseFamilyFile();
}

void GedcomImportFixture::ReadAddressBack(RecordNumber n) {
    OpenFamilyFile(FamilyFileMode::Read);
    ASSERT_TRUE(ReadAddressRecord(n));
    CloseFamilyFile();
}

std::vector<std::string> GedcomImportFixture::NoteChain(RecordNumber head) {
    StoreState& store = Store();
    OpenFamilyFile(FamilyFileMode::Read);
    std::vector<std::string> lines;
    for (RecordNumber next = head; next != 0 && lines.size() < 100;) {
        EXPECT_TRUE(ReadMiscRecord(next));
        lines.push_back(RTrim(store.CurrentNoteLine.Text));
        next = store.CurrentNoteLine.Next;
    }
    CloseFamilyFile();
    return lines;
}

std::vector<FamilyRecord> GedcomImportFixture::FamiliesOf(int id) {
    StoreState& store = Store();
    OpenFamilyFile(FamilyFileMode::Read);
    EXPECT_TRUE(ReadPersonRecord(static_cast<RecordNumber>(id)));
    std::vector<FamilyRecord> families;
    for (RecordNumber next = store.CurrentPerson.FirstFamily; next != 0 && families.size() < 20;) {
        EXPECT_TRUE(ReadMiscRecord(next));
        const FamilyRecord family = store.CurrentFamily;
        families.push_back(family);
        // A family record sits in the chains of both spouses and has a next link for each. For
        // person 2 in a family whose first spouse is 1, the second spouse's link is followed;
        // taking the other would lead into person 1's chain.
        next =
            family.FirstSpouse == id ? family.FirstSpouseNextFamily : family.SecondSpouseNextFamily;
    }
    CloseFamilyFile();
    return families;
}

std::vector<std::string> GedcomImportFixture::FamilyPlaces(RecordNumber placeRecord) {
    StoreState& store = Store();
    OpenFamilyFile(FamilyFileMode::Read);
    EXPECT_TRUE(ReadOwnerPlaces(placeRecord, kOwnerFamily, 2, false));
    std::vector<std::string> places = {RTrim(store.MarriagePlaceText), RTrim(store.EndPlaceText)};
    CloseFamilyFile();
    return places;
}

void GedcomImportFixture::SetImportOption(int n, bool on) {
    // Only a single digit fits the code: 3 gives "GD03".
    const std::string code = "GD0" + std::to_string(n);
    for (std::string& entry : Reports().OptionStrings.Texts) {
        // The length is checked before the code is taken from the entry. If no entry matches,
        // nothing changes and no failure is reported.
        if (entry.size() >= 4 && OptionEntryCode(entry) == code)
            SetOptionEntryValue(entry, static_cast<std::int16_t>(on ? 1 : 2));
    }
}

namespace {

bool CountsHeading(const std::string& line) {
    return line == "Entries of this listing by tag and reason:";
}

}  // namespace

std::vector<std::string> GedcomImportFixture::LogLines() const {
    const std::vector<std::string>& lines = Report().Lines;
    // Without the heading the search ends at the last line, so the whole log is returned.
    return {lines.begin(), std::find_if(lines.begin(), lines.end(), CountsHeading)};
}

std::vector<std::string> GedcomImportFixture::EntryCountLines() const {
    const std::vector<std::string>& lines = Report().Lines;
    const auto heading = std::find_if(lines.begin(), lines.end(), CountsHeading);
    // The heading itself is skipped; if it is the last line, the result is empty.
    return heading == lines.end() ? std::vector<std::string>{}
                                  : std::vector<std::string>(heading + 1, lines.end());
}

std::vector<PersonPointerRecord> GedcomImportFixture::PersonPointers() const {
    const std::string bytes = HostBytes(GedcomPointerFilePath(1));
    std::vector<PersonPointerRecord> records;
    // Only complete records are decoded: a file of two records and one further byte gives two.
    for (std::size_t at = 0; at + kPersonPointerRecordSize <= bytes.size();
         at += kPersonPointerRecordSize)
        records.push_back(DecodePersonPointerRecord(std::string_view(bytes).substr(at)));
    return records;
}

std::vector<FamilyPointerRecord> GedcomImportFixture::FamilyPointers() const {
    const std::string bytes = HostBytes(GedcomPointerFilePath(2));
    std::vector<FamilyPointerRecord> records;
    for (std::size_t at = 0; at + kFamilyPointerRecordSize <= bytes.size();
         at += kFamilyPointerRecordSize)
        records.push_back(DecodeFamilyPointerRecord(std::string_view(bytes).substr(at)));
    return records;
}

}  // namespace jqv::testing
