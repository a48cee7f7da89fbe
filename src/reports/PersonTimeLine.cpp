#include "reports/PersonTimeLine.h"

#include "core/SharedState.h"
#include "store/ChainWalk.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The birth year of the child in CurrentPerson, completed from its events: no text is asked
// for, so no place is read.
std::int16_t ChildYear() {
    std::string none;
    FormatVitalEvents(none, none, none, none, none);
    return Store().CurrentPerson.BirthYear;
}

void MarkChildren(const TimeLineScale& scale, std::string& bar, RecordNumber id) {
    RecordNumber child = Store().CurrentPerson.FirstChild;
    for (ChainWalk children(ChainDataset::Persons); children.Visit(child);) {
        if (!ReadPersonRecord(child)) break;
        const std::int16_t year = ChildYear();
        if (year > 0) MarkTimeLine(scale, bar, year, timemark::kChildBirth, 0);
        const PersonRecord& p = Store().CurrentPerson;
        if (SameRecord(p.Father, id))
            child = p.NextSiblingViaFather;
        else if (SameRecord(p.Mother, id))
            child = p.NextSiblingViaMother;
        else
            child = 0;
    }
    ReadPersonOrKeep(id);
}

void MarkMarriages(const TimeLineScale& scale, std::string& bar, RecordNumber id) {
    RecordNumber family = Store().CurrentPerson.FirstFamily;
    for (ChainWalk families(ChainDataset::Misc); families.Visit(family);) {
        if (!ReadMiscRecord(family) || Store().CurrentMiscPrefix.RecordType != kFamilyType) break;
        const FamilyRecord& f = Store().CurrentFamily;
        if (f.MarriageYear > 0) MarkTimeLine(scale, bar, f.MarriageYear, timemark::kMarriage, 0);
        if (SameRecord(f.FirstSpouse, id))
            family = f.FirstSpouseNextFamily;
        else if (SameRecord(f.SecondSpouse, id))
            family = f.SecondSpouseNextFamily;
        else
            family = 0;
    }
}

}  // namespace

std::string PersonTimeLineBar(const TimeLineScale& scale, const VitalTexts& v) {
    std::string bar = EmptyTimeLineBar(scale);
    const RecordNumber id = Store().CurrentPerson.OwnId;
    if (bar.empty() || id == 0) return bar;
    if (v.BirthYear > 0) MarkTimeLine(scale, bar, v.BirthYear, timemark::kBirth, v.DeathYear);
    if (scale.Symbols.size() > 3 && scale.Symbols[3] != ' ') MarkChildren(scale, bar, id);
    if (scale.Symbols.size() > 2 && scale.Symbols[2] != ' ') MarkMarriages(scale, bar, id);
    if (v.DeathYear >= 1 && v.DeathYear <= 9998)
        MarkTimeLine(scale, bar, v.DeathYear, timemark::kDeath, v.DeathYear);
    return bar;
}

}  // namespace jqv
