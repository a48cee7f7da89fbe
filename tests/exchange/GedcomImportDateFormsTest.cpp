// The dates and times other programs write, through each field that holds one: a person's birth,
// an event and a marriage. What each field keeps of a mark, a medieval year, a year the family
// file cannot hold and a 12-hour time, and the one entry of the listing where it keeps less
// than the line says. Quality lines leave the date as written unless this program wrote them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomState.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

constexpr std::uint8_t kBirthDoubt = 16;
constexpr std::uint8_t kBirthSure = 32;

enum class Field { Birth, Event, Marriage };

// What one field kept of a date.
struct KeptDate {
    std::int16_t Year = 0;
    std::int16_t MonthDay = 0;
    char Mark = ' ';  // a birth: '?' doubtful, '!' sure; an event: its status character
};

class ImportDateFormsTest : public testing::GedcomImportFixture {
protected:
    // Imports a person (@I1@) whose field holds the lines; a marriage is that of a family of
    // the person. The header names the dialect as this program writes it unless told not to.
    void ImportField(Field field, const std::vector<std::string>& lines, bool ownHeader = true) {
        std::vector<std::string> records = {"0 @I1@ INDI", "1 NAME Ann /Lee/"};
        if (field == Field::Marriage)
            records.insert(records.end(), {"1 FAMS @F1@", "0 @F1@ FAM", "1 WIFE @I1@"});
        records.push_back(field == Field::Birth   ? "1 BIRT"
                          : field == Field::Event ? "1 BURI"
                                                  : "1 MARR");
        records.insert(records.end(), lines.begin(), lines.end());
        ImportOnEmptyFile(ownHeader ? "LDSV55" : "", records);
    }
    KeptDate Kept(Field field) {
        KeptDate kept;
        if (field == Field::Birth) {
            const PersonRecord person = Person(1);
            kept.Year = person.BirthYear;
            kept.MonthDay = person.BirthMonthDay;
            if ((person.QualifierBits & kBirthDoubt) != 0) kept.Mark = '?';
            if ((person.QualifierBits & kBirthSure) != 0) kept.Mark = '!';
        } else if (field == Field::Event) {
            ReadMiscBack(Person(1).EventsHead);
            const EventRecord event = Store().CurrentEvent;
            kept.Year = event.Year;
            kept.MonthDay = event.MonthDay;
            kept.Mark = event.Status;
        } else {
            const std::vector<FamilyRecord> families = FamiliesOf(1);
            if (families.empty()) return kept;
            kept.Year = families[0].MarriageYear;
            kept.MonthDay = families[0].MarriageMonthDay;
        }
        return kept;
    }
    // The listing of a line with the reason, as it writes it under the person or the family;
    // none without a reason.
    static std::vector<std::string> ListingOf(Field field, const std::string& reason,
                                              const std::string& line) {
        if (reason.empty()) return {};
        return {(field == Field::Marriage ? "    0     1   " : "    1     0   ") + reason + ": " +
                line};
    }
};

const char* NameOf(Field field) {
    return field == Field::Birth ? "birth" : field == Field::Event ? "event" : "marriage";
}

TEST_F(ImportDateFormsTest, EachDateFieldKeepsWhatItHoldsAndListsTheRest) {
    struct Case {
        Field Where;
        std::string Value;
        KeptDate Kept;
        std::string Entry;  // none where the date arrives whole
    };
    const std::string markAsAbout = "Doubt mark kept as about";
    const std::string tooLarge = "Date not imported: its year is above 9998";
    const std::string bare = "Date kept without its qualifier";
    const Case cases[] = {
        // A person's doubt mark stands for about, which the export writes: a "?" is listed.
        {Field::Birth, "3 MAY 1908 ?", {1908, 503, '?'}, markAsAbout},
        {Field::Birth, "497?", {497, 0, '?'}, markAsAbout},
        {Field::Birth, "ABT 1499", {1499, 0, '?'}, ""},
        {Field::Birth, "3 MAY 1908 !", {1908, 503, '!'}, ""},
        {Field::Birth, "22 OCT 741", {741, 1022, ' '}, ""},
        {Field::Birth, "9998", {9998, 0, ' '}, ""},
        {Field::Birth, "About 14447 to 52", {0, 0, ' '}, tooLarge},
        {Field::Birth, "9999", {0, 0, ' '}, tooLarge},
        // An event's status keeps the mark as written, and about apart from it.
        {Field::Event, "3 MAY 1908 ?", {1908, 503, '?'}, ""},
        {Field::Event, "497?", {497, 0, '?'}, ""},
        {Field::Event, "ABT 1740", {1740, 0, 'A'}, ""},
        {Field::Event, "22 OCT 741", {741, 1022, ' '}, ""},
        {Field::Event, "About 14447 to 52", {0, 0, ' '}, tooLarge},
        // A marriage keeps no mark.
        {Field::Marriage, "1908 ?", {1908, 0, ' '}, bare},
        {Field::Marriage, "22 OCT 741", {741, 1022, ' '}, ""},
        {Field::Marriage, "About 14447 to 52", {0, 0, ' '}, tooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.Where)) + " " + c.Value);
        const std::string line = "2 DATE " + c.Value;
        ImportField(c.Where, {line});
        const KeptDate kept = Kept(c.Where);
        EXPECT_EQ(kept.Year, c.Kept.Year);
        EXPECT_EQ(kept.MonthDay, c.Kept.MonthDay);
        EXPECT_EQ(kept.Mark, c.Kept.Mark);
        EXPECT_EQ(LogLines(), ListingOf(c.Where, c.Entry, line));
    }
}

TEST_F(ImportDateFormsTest, ABirthTimeIsReadOnTheTwelveOrTheTwentyFourHourClock) {
    struct Case {
        std::string Value;
        std::int16_t Time;
        std::string Entry;
    };
    const Case cases[] = {
        {"10:00 pm", 2200, ""},
        {"10:00 a.m.", 1000, ""},
        {"12:15 AM", 15, ""},
        {"23:05", 2305, ""},
        {"09:30:00", 930, ""},
        {"09:30:15", 930, "Time kept without its seconds"},
        {"noon", 0, "Time not imported: it is no time of day"},
        {"13:00 pm", 0, "Time not imported: it is no time of day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        const std::string line = "3 TIME " + c.Value;
        ImportField(Field::Birth, {"2 DATE 3 MAY 1908", line});
        EXPECT_EQ(Person(1).BirthTime, c.Time);
        EXPECT_EQ(Person(1).BirthYear, 1908);
        EXPECT_EQ(LogLines(), ListingOf(Field::Birth, c.Entry, line));
    }
}

// A quality line is a source's quality of evidence in the files of other programs: listed, the
// date as written. This program wrote the date's mark on it (its own dialects, and its earlier
// GEDCOM 5.5 files, whose header names the dialect): 0 doubtful, 3 sure; an event's status.
TEST_F(ImportDateFormsTest, AQualityLineLeavesTheDateAsWrittenUnlessThisProgramWroteIt) {
    struct Case {
        std::string Name;
        Field Where;
        bool OwnHeader;
        std::string Date;
        std::string Quality;
        char Mark;
        bool Listed;
    };
    const Case cases[] = {
        {"about stays about", Field::Birth, false, "ABT 1740", "2", '?', true},
        {"an exact date stays exact", Field::Birth, false, "1740", "0", ' ', true},
        {"a sure date of another program", Field::Birth, false, "1740", "3", ' ', true},
        {"an event's date stays about", Field::Event, false, "ABT 1740", "2", 'A', true},
        {"an event's exact date", Field::Event, false, "1740", "0", ' ', true},
        {"this program's doubt", Field::Birth, true, "1740", "0", '?', false},
        {"this program's sure mark", Field::Birth, true, "1740", "3", '!', false},
        {"a quality this program never wrote", Field::Birth, true, "1740", "2", ' ', true},
        {"this program's event status", Field::Event, true, "1740", "!", '!', false},
        {"a number under an event of this program", Field::Event, true, "ABT 1740", "1", 'A', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string line = "2 QUAY " + c.Quality;
        ImportField(c.Where, {"2 DATE " + c.Date, line}, c.OwnHeader);
        const KeptDate kept = Kept(c.Where);
        EXPECT_EQ(kept.Year, 1740);
        EXPECT_EQ(kept.Mark, c.Mark);
        EXPECT_EQ(LogLines(),
                  ListingOf(c.Where, c.Listed ? "Quality of the evidence not imported" : "", line));
    }
}

}  // namespace
}  // namespace jqv
