// Counting persons into the groups of the indexed and decade summaries.

#include "reports/SummaryCounters.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/ChainWalk.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// A death year of this value or more counts as a death, but not as a dated one, and stays out of
// the year range and the ages.
constexpr std::int16_t kNoDeathDate = 9999;
// Stands in an earliest-year word that has no year yet; being above any year of four digits, it
// gives way to the first one.
constexpr std::int32_t kNoYearYet = 10000;

// Years of 0 or less are ignored. Starting from 10000, the years 1850, 0 and 1790 leave 1790.
void Earliest(std::int32_t& word, std::int32_t year) {
    if (year > 0 && year < word) word = year;
}

void Latest(std::int32_t& word, std::int32_t year) {
    word = std::max(word, year);
}

// Compares with the first character of the table entry; a missing or empty entry matches nobody.
bool IsGender(char sex, std::size_t entry) {
    const std::vector<std::string>& codes = state().Tables.GenderCodes;
    return entry < codes.size() && !codes[entry].empty() && sex == codes[entry][0];
}

void CountPlaces(SummaryGroupCounters& g) {
    std::string birthDate, deathDate, age;
    std::string birthPlace(41, ' '), deathPlace(41, ' ');
    FormatVitalEvents(birthDate, birthPlace, deathDate, deathPlace, age);
    // The texts tell birth and death places apart, which the person's single PlaceRecord does not.
    // A text of blanks counts as no place.
    if (!RTrim(birthPlace).empty()) ++g.W[9];
    if (!RTrim(deathPlace).empty()) ++g.W[20];
}

// The families of the person's family chain, each once. The person is read again at the end.
void CountFamilies(SummaryGroupCounters& g, RecordNumber id) {
    RecordNumber next = Store().CurrentPerson.FirstFamily;
    if (next == 0) return;
    // Counted once for the person, while W[13] below counts each family.
    ++g.W[12];
    for (ChainWalk families(ChainDataset::Misc); families.Visit(next);) {
        // A failed read ends the walk; the families counted up to then stay in the totals.
        if (!ReadMiscRecord(next)) break;
        const FamilyRecord& f = Store().CurrentFamily;
        ++g.W[13];
        if (f.MarriageYear > 0) {
            ++g.W[14];
            Earliest(g.W[16], f.MarriageYear);
            Latest(g.W[17], f.MarriageYear);
        }
        if (f.PlaceRecord != 0) ++g.W[15];
        // A family carries one link for each spouse, so the walk follows the link on this person's
        // side. Someone who is not the first spouse is taken as the second.
        next = SameRecord(f.FirstSpouse, id) ? f.FirstSpouseNextFamily : f.SecondSpouseNextFamily;
    }
    ReadPersonOrKeep(id);
}

}  // namespace

namespace {

// What the counting reads of the person, taken before the places and families are read.
struct CountedFields {
    RecordNumber PlaceRecord = 0;
    std::int16_t BirthYear = 0;
    std::int16_t BirthMonthDay = 0;
    std::int16_t DeathYear = 0;
    std::int16_t DeathMonthDay = 0;
    char Sex = ' ';
};

CountedFields CountedFieldsOf(const PersonRecord& person) {
    return {person.PlaceRecord, person.BirthYear,     person.BirthMonthDay,
            person.DeathYear,   person.DeathMonthDay, person.Sex};
}

}  // namespace

// The person must already be in CurrentPerson and id must be the same person's, because the family
// walk starts from that record and uses id to choose its links.
void CountSummaryPerson(SummaryGroupCounters& g, const SummaryCounting& counting, std::int16_t id) {
    const CountedFields p = CountedFieldsOf(Store().CurrentPerson);
    if (counting.Places && p.PlaceRecord != 0) CountPlaces(g);
    if (p.BirthYear > 0) {
        ++g.W[8];
        Earliest(g.W[10], p.BirthYear);
        Latest(g.W[11], p.BirthYear);
    }
    if (p.DeathYear > 0) {
        ++g.W[18];
        if (p.DeathYear < kNoDeathDate) {
            ++g.W[19];
            Earliest(g.W[21], p.DeathYear);
            Latest(g.W[22], p.DeathYear);
        }
    }
    if (counting.Ages && p.DeathYear >= 1 && p.DeathYear < kNoDeathDate) {
        // A text that gives no number becomes 0 and is left out, as is an age of 0. This keeps 0
        // free to mean that W[23] has no age yet.
        const int age = std::atoi(
            ComputeAgeText(p.BirthMonthDay, p.BirthYear, p.DeathMonthDay, p.DeathYear).c_str());
        if (age > 0) {
            if (g.W[23] == 0 || age < g.W[23]) g.W[23] = age;
            Latest(g.W[24], age);
        }
    }
    if (counting.Marriages) CountFamilies(g, id);
    // A sex code that matches neither entry is counted only among the persons in W[1].
    if (IsGender(p.Sex, 1)) ++g.W[2];
    if (IsGender(p.Sex, 2)) ++g.W[3];
    ++g.W[1];
}

// Adds group g to total t by the kind of word: counts are summed, years and ages keep the lower or
// higher value. W[4] counts the groups added with countGroup set, and words 5 to 7 are left alone.
void AddSummaryGroup(SummaryGroupCounters& t, const SummaryGroupCounters& g, bool countGroup) {
    for (const int w : {1, 2, 3, 8, 9, 12, 13, 14, 15, 18, 19, 20})
        t.W[w] += g.W[w];
    if (countGroup) ++t.W[4];
    for (const int w : {10, 16, 21})
        if (g.W[w] < kNoYearYet) Earliest(t.W[w], g.W[w]);
    for (const int w : {11, 17, 22, 24})
        Latest(t.W[w], g.W[w]);
    // Zero means no age on either side: a total of 0 takes 34, keeps it when a group has 0, and
    // then goes down to 12.
    if (g.W[23] > 0 && (t.W[23] == 0 || g.W[23] < t.W[23])) t.W[23] = g.W[23];
}

}  // namespace jqv
