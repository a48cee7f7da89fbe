/*
 * Decides whether one person is selected by the numbered rules, trying them in order and stopping
 * at the first that passes. A rule's mask names the criteria to test, and all of those must hold.
 * The id range needs no file access and is tested first; the person's record, dates and places are
 * read when a rule first needs them and are then shared by the later rules for the same person.
 * The reads fill the store's current records and the shared completed dates, and the comparisons
 * take their values from there, so each read has to come before the tests that use it.
 */
#include "relations/RuleEvaluation.h"

#include <string>

#include "core/SharedState.h"
#include "relations/PersonLinks.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Both bounds are inclusive. With years 1900 to 1950 and month-days 300 to 600, year 1920 passes
// with month-day 450 but not with 1100, although 1920 lies between the two years.
bool Within(std::int16_t year, std::int16_t monthDay, const RuleDate& from, const RuleDate& to) {
    // The year and the month-day are tested separately.
    return year >= from.Year && year <= to.Year && monthDay >= from.MonthDay &&
           monthDay <= to.MonthDay;
}

bool Has(std::int16_t flags, std::int16_t bit) {
    return (flags & bit) != 0;
}

// A mark criterion: a blank mark tests nothing.
bool MarkPasses(char wanted, std::string_view fieldCode) {
    return wanted == ' ' || wanted == GetQualifierMark(fieldCode);
}

}  // namespace

// One evaluator serves many persons, so what was remembered about the last one is dropped first;
// otherwise the new person would be judged by the old record and dates.
bool RuleEvaluator::Passes(std::int32_t personId) {
    id_ = personId;
    personRead_ = false;
    personFound_ = false;
    datesRead_ = false;
    placesRead_ = false;
    // Rules count from 1, and the second limit holds even when HighestRule is larger. With
    // HighestRule 0 no rule is tried and the person does not pass.
    for (std::int16_t n = 1; n <= rules_.HighestRule && n <= kRuleSlotCount; ++n) {
        if (RulePasses(n)) return true;
    }
    return false;
}

bool RuleEvaluator::ReadPersonRecord() {
    if (!personRead_) {
        // Set before the read, so that a failed read is remembered too and not tried again by each
        // later rule.
        personRead_ = true;
        personFound_ = ReadLinkedPerson(static_cast<RecordNumber>(id_));
    }
    return personFound_;
}

void RuleEvaluator::ReadVitalEvents(bool places) {
    // Dates already read are enough unless places are wanted as well. If rule 1 needs dates and
    // rule 2 places, the events are formatted twice; a rule 3 with either need then returns here.
    if (datesRead_ && (placesRead_ || !places)) return;
    std::string none;
    std::string birthPlace(places ? 1 : 0, ' ');
    std::string deathPlace(places ? 1 : 0, ' ');
    FormatVitalEvents(none, birthPlace, none, deathPlace, none);
    datesRead_ = true;
    placesRead_ = placesRead_ || places;
}

bool RuleEvaluator::RulePasses(std::int16_t n) {
    const SelectRule& rule = rules_.Rules[static_cast<std::size_t>(n)];
    const std::int16_t mask = rules_.RuleMask[static_cast<std::size_t>(n)];
    if (Has(mask, rulemask::kIdRange) && (id_ < rule.LowId || id_ > rule.HighId)) return false;
    // Nothing is left to test beyond the id range, so the rule is settled without reading the
    // person at all.
    if ((mask & ~rulemask::kIdRange) == 0) return true;
    if (!ReadPersonRecord()) return false;
    // Must come before the date and place tests below, which compare the values this call leaves
    // in the shared state.
    if ((mask & rulemask::kVitalEvents) != 0) ReadVitalEvents((mask & rulemask::kPlaces) != 0);

    StoreState& store = Store();
    const PersonRecord& person = store.CurrentPerson;
    SearchBuffers& search = rules_.Search;
    if (Has(mask, rulemask::kSex) && rule.Sex != person.Sex) return false;
    if (Has(mask, rulemask::kSurname) && !MatchPattern(search, rule.Surname, person.Surname))
        return false;
    if (Has(mask, rulemask::kGivenNames) &&
        !MatchPattern(search, rule.GivenNames, person.GivenNames))
        return false;
    const VitalDates& dates = state().PersonTexts.CompletedDates;
    if (Has(mask, rulemask::kBirthDate) &&
        !Within(dates.BirthYear, dates.BirthMonthDay, rule.BirthFrom, rule.BirthTo))
        return false;
    if (Has(mask, rulemask::kDeathDate) &&
        !Within(dates.DeathYear, dates.DeathMonthDay, rule.DeathFrom, rule.DeathTo))
        return false;
    if (Has(mask, rulemask::kFlags) && !FlagsPass(rule.Flags)) return false;
    if (Has(mask, rulemask::kBirthPlace) &&
        !MatchPattern(search, rule.BirthPlace, store.BirthPlaceText))
        return false;
    if (Has(mask, rulemask::kDeathPlace) &&
        !MatchPattern(search, rule.DeathPlace, store.DeathPlaceText))
        return false;
    if (Has(mask, rulemask::kDateMarks) && (!MarkPasses(rule.BirthMark, kBirthDateMark) ||
                                            !MarkPasses(rule.DeathMark, kDeathDateMark)))
        return false;
    if (Has(mask, rulemask::kLinkMarks) && (!MarkPasses(rule.FatherMark, kFatherLinkMark) ||
                                            !MarkPasses(rule.MotherMark, kMotherLinkMark)))
        return false;
    return true;
}

// Every bit set in flags is a condition and all must hold. Tests on the person's own record come
// first, and those that may read families or addresses come last.
bool RuleEvaluator::FlagsPass(std::int16_t flags) {
    using namespace ruleflag;
    // The checks below read families and addresses; the person is kept apart.
    const PersonRecord person = Store().CurrentPerson;
    const bool married = person.FirstFamily != 0;
    if ((Has(flags, kMarried) || Has(flags, kMarriedNow)) && !married) return false;
    if (Has(flags, kNotMarried) && married) return false;
    if (Has(flags, kChildren) && person.FirstChild == 0) return false;
    if (Has(flags, kNoChildren) && person.FirstChild != 0) return false;
    if (Has(flags, kComments) && person.NotesHead == 0) return false;
    if (Has(flags, kNoComments) && person.NotesHead != 0) return false;
    if (Has(flags, kEvents) && person.EventsHead == 0) return false;
    if (Has(flags, kNoEvents) && person.EventsHead != 0) return false;
    const bool own = (person.StatusBits & kOwnDataChanged) != 0;
    const bool linked = (person.StatusBits & kLinkedDataChanged) != 0;
    if (Has(flags, kChanged) && !own) return false;
    // Unchanged needs both status bits clear, while kChanged looks at the own-data bit alone. A
    // person with just the linked-data bit therefore fails both and passes kAnyChange.
    if (Has(flags, kUnchanged) && (own || linked)) return false;
    if (Has(flags, kAnyChange) && !own && !linked) return false;
    // FirstFamily is not 0 here, because an unmarried person was already turned away for
    // kMarriedNow above.
    if (Has(flags, kMarriedNow) && !MarriedNow()) return false;
    if (Has(flags, kResidence) || Has(flags, kNoResidence) || Has(flags, kResidenceNow)) {
        const bool residence = HasResidence();
        if ((Has(flags, kResidence) || Has(flags, kResidenceNow)) && !residence) return false;
        if (Has(flags, kNoResidence) && residence) return false;
        if (Has(flags, kResidenceNow) && !ResidenceNow()) return false;
    }
    return true;
}

bool RuleEvaluator::MarriedNow() {
    const PersonRecord& person = Store().CurrentPerson;
    // Known to be dead (9999 included), or the latest family has ended.
    if (person.DeathYear > 0) return false;
    // A family that cannot be read counts as not married now.
    if (!ReadLinkedFamily(person.FirstFamily)) return false;
    const FamilyRecord& family = Store().CurrentFamily;
    return family.EndYear <= 0 && family.EndMonthDay <= 0;
}

bool RuleEvaluator::HasResidence() {
    const PersonRecord& person = Store().CurrentPerson;
    if (person.AddressHead != 0) return true;
    bool found = false;
    // The callback returns false at the first family with an address, which ends the walk and
    // leaves found true.
    ForEachFamily(person, [&found](const FamilyRecord& family) {
        found = family.AddressHead != 0;
        return !found;
    });
    return found;
}

bool RuleEvaluator::ResidenceNow() {
    FindLatestResidence();
    if (state().PersonTexts.LatestResidence == 0) return false;
    const AddressRecordPrefix& address = Store().CurrentAddressPrefix;
    // An end year or an end month-day alone is enough to make the residence a past one.
    return address.ToYear == 0 && address.ToMonthDay == 0;
}

}  // namespace jqv
