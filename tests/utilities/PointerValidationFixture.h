#pragma once
// A family file ready for the validation runs: the store's test family file, the program's report
// definitions, a printer setup whose listing goes to the file LISTING.TXT, the counters panel
// recorded, every person selected.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/FamilyFileBuilder.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {

class PointerValidationTest : public StoreTestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // Selects every person of the family file (its count read from the name dataset).
    void SelectAll();
    // Runs the program as the dialog would: "INIT", then "PROCESS" answering the repair question
    // with repair, and Enter to the closing notice.
    void Run(bool repair);
    // Runs the setup (DVLD, MDAT) as the dialog would: "INIT", then "PROCESS" with the answers
    // the test queued.
    void RunSetup(std::string_view setup);
    // Gives options of a setup of the program's report definition file other values.
    void SetOptions(std::string_view setup,
                    const std::vector<std::pair<std::string, std::int16_t>>& options);

    // The listing's lines between the title block and the summary, trailing blanks cut.
    std::vector<std::string> ErrorLines() const;
    // The summary lines (count and text), trailing blanks cut.
    std::vector<std::string> SummaryLines() const;
    // Every line of the listing, trailing blanks cut, blank lines left out.
    std::vector<std::string> ListingLines() const;
    // The listing's bytes as written.
    std::string Listing() const;

    std::int16_t Misc(std::size_t recordOffset) const { return Int16At("OTH", recordOffset); }
    std::int16_t Person(int id, std::size_t field) const {
        return Int16At("NAM", id * 100 + field);
    }

    // The panel's boxes by row, and the kinds shown with row -1 or 99.
    std::map<std::int16_t, std::string> panel_;
    std::vector<std::string> panelEnds_;
};

// A person born on a day of a year (month * 100 + day) who died 60 years later.
TestPerson BornPerson(std::string surname, std::string given, char sex, std::int16_t year,
                      std::int16_t monthDay);

// Offsets in a person record and in a misc record.
namespace field {
constexpr std::size_t kOwnId = 1;
constexpr std::size_t kFather = 3;
constexpr std::size_t kMother = 5;
constexpr std::size_t kFirstChild = 7;
constexpr std::size_t kNextViaFather = 9;
constexpr std::size_t kNextViaMother = 11;
constexpr std::size_t kPlace = 13;
constexpr std::size_t kFirstFamily = 15;
constexpr std::size_t kAddressHead = 19;
constexpr std::size_t kNotesHead = 21;
constexpr std::size_t kEducationHead = 23;
constexpr std::size_t kEventsHead = 31;
constexpr std::size_t kBirthYear = 38;
constexpr std::size_t kSurname = 50;
constexpr std::size_t kGivenNames = 70;
// Misc records: prefix, then body offsets + 3.
constexpr std::size_t kMiscType = 0;
constexpr std::size_t kMiscOwn = 1;
constexpr std::size_t kBodyKind = 3;
constexpr std::size_t kBodyOwner = 4;
constexpr std::size_t kBodyNext = 6;
constexpr std::size_t kNotePrevious = 8;
constexpr std::size_t kNoteSequence = 10;
constexpr std::size_t kFamilySecondSpouse = 22;
constexpr std::size_t kFamilyFirstNext = 6;
constexpr std::size_t kFamilyPlace = 20;
constexpr std::size_t kFamilyMarriageYear = 12;
// Headers.
constexpr std::size_t kHighest = 3;
constexpr std::size_t kFreeHead = 15;
constexpr std::size_t kFreeCount = 17;
}  // namespace field

}  // namespace jqv::testing
