#include "reports/PersonTimeLine.h"

#include <algorithm>
#include <optional>

#include "core/SharedState.h"
#include "store/ChainWalk.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The last child the walk read: its record and its completed dates.
struct LastChild {
    PersonScratch Bytes{};
    VitalDates Completed;
    bool Read = false;
    bool DatesCompleted = false;  // Completed holds the dates of the record in Bytes
};

// The completed dates of the child whose record last.Bytes holds, as CompleteVitalEventsOf
// leaves them.
void CompleteLastChild(LastChild& last) {
    const PersonRecordView p(std::string_view(last.Bytes.data(), last.Bytes.size()));
    last.Completed = CompleteVitalEventsOf(VitalSourceOf(p), false).Dates;
    last.DatesCompleted = true;
}

// Marks the children at their birth years as the vital texts complete them (no place is read).
// Each child is seen in place; the person is read back afterwards. Should that read fail,
// CurrentPerson is left holding the last child with its completed dates, as a walk through
// CurrentPerson would leave it.
// A child without events keeps the dates of its record: its completion reads nothing and only
// sets what the next child's completion sets again, so it is done for the last child alone.
void MarkChildren(const TimeLineScale& scale, std::string& bar, RecordNumber id) {
    LastChild last;
    PersonScratch scratch;
    RecordNumber child = Store().CurrentPerson.FirstChild;
    for (ChainWalk children(ChainDataset::Persons); children.Visit(child);) {
        const std::optional<PersonRecordView> view = ViewPersonRecord(child, scratch);
        if (!view) break;
        // The view lasts only until the next read: what the walk needs is taken first.
        const std::string_view bytes = view->Bytes();
        std::copy(bytes.begin(), bytes.end(), last.Bytes.begin());
        const PersonRecordView p(std::string_view(last.Bytes.data(), last.Bytes.size()));
        last.Read = true;
        last.DatesCompleted = false;
        std::int16_t year = p.BirthYear();
        if (p.EventsHead() != 0) {
            CompleteLastChild(last);
            year = last.Completed.BirthYear;
        }
        if (year > 0) MarkTimeLine(scale, bar, year, timemark::kChildBirth, 0);
        if (SameRecord(p.Father(), id))
            child = p.NextSiblingViaFather();
        else if (SameRecord(p.Mother(), id))
            child = p.NextSiblingViaMother();
        else
            child = 0;
    }
    if (last.Read && !last.DatesCompleted) CompleteLastChild(last);
    if (ReadPersonRecord(id) || !last.Read) return;
    DecodePersonRecordInto(std::string_view(last.Bytes.data(), last.Bytes.size()),
                           Store().CurrentPerson);
    PutCompletedDates(last.Completed);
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
    std::string bar;
    PutPersonTimeLineBar(bar, scale, v);
    return bar;
}

void PutPersonTimeLineBar(std::string& bar, const TimeLineScale& scale, const VitalTexts& v) {
    if (scale.Width > 0)
        bar.assign(static_cast<std::size_t>(scale.Width), scale.Background);
    else
        bar.clear();
    const RecordNumber id = Store().CurrentPerson.OwnId;
    if (bar.empty() || id == 0) return;
    if (v.BirthYear > 0) MarkTimeLine(scale, bar, v.BirthYear, timemark::kBirth, v.DeathYear);
    if (scale.Symbols.size() > 3 && scale.Symbols[3] != ' ') MarkChildren(scale, bar, id);
    if (scale.Symbols.size() > 2 && scale.Symbols[2] != ' ') MarkMarriages(scale, bar, id);
    if (v.DeathYear >= 1 && v.DeathYear <= 9998)
        MarkTimeLine(scale, bar, v.DeathYear, timemark::kDeath, v.DeathYear);
}

}  // namespace jqv
