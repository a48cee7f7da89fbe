#include "charts/VerticalBoxWalker.h"

#include <algorithm>

#include "core/SharedState.h"
#include "store/ChainWalk.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

bool Descendants(const VerticalBoxChart& chart) {
    return chart.Settings.Direction == kVBoxDescendants;
}

// Reads a person the tables know; false (nothing read) for any other id.
bool ReadKnown(const VerticalBoxChart& chart, RecordNumber id) {
    if (!KnownPerson(chart, id)) return false;
    return ReadPersonRecord(id);
}

bool IsSex(char sex, std::size_t entry) {
    const auto& codes = state().Tables.GenderCodes;
    return codes.size() > entry && !codes[entry].empty() && sex == codes[entry][0];
}

// The line filter keeps the next generation of this sex.
bool FilterKeeps(const VerticalBoxChart& chart, char sex) {
    switch (chart.Settings.LineFilter) {
        case 2:
            return IsSex(sex, 1);
        case 3:
            return IsSex(sex, 2);
        default:
            return true;
    }
}

bool Drawing(std::int16_t s) {
    return s >= 1 && s <= kLevelFinished;
}

// From id on along the child chain of parent (the father's chain when fatherSide), the first
// child whose link to that parent is shown: any child with adoptions, else one not marked "*".
// The parent's walk of that chain ends it at its first repeat; 0 when none.
RecordNumber FirstShownChild(const VerticalBoxChart& chart, RecordNumber id, bool fatherSide,
                             ChainWalk& children) {
    const PersonRecord& c = Store().CurrentPerson;
    while (KnownPerson(chart, id) && children.Visit(id)) {
        if (chart.Settings.Adoptions) return id;
        if (!ReadKnown(chart, id)) return 0;
        if (GetQualifierMark(fatherSide ? kFatherLinkMark : kMotherLinkMark) != '*') return id;
        id = fatherSide ? c.NextSiblingViaFather : c.NextSiblingViaMother;
    }
    return 0;
}

// True when id stands at a level above L, on the line being walked down to L: the person is their
// own ancestor or descendant, a loop of the family file's links, shown as a repeat before any
// box of theirs is drawn. The loop is reported as a damaged chain.
bool OnWalkedLine(const VerticalBoxChart& chart, std::int16_t L, RecordNumber id) {
    for (std::int16_t k = 0; k < L; ++k) {
        if (!SameRecord(chart.Levels[static_cast<std::size_t>(k)].Person, id)) continue;
        ReportChainDamage(ChainDataset::Persons, DecodeRecordNumber(id));
        return true;
    }
    return false;
}

// The person just read into CurrentPerson set up at level L. The id asked for stands, whatever
// the record's own id field says.
void SetUp(VerticalBoxChart& chart, std::int16_t L, RecordNumber id) {
    PersonRecord p = Store().CurrentPerson;
    p.OwnId = id;
    VBoxLevel& lv = chart.Levels[static_cast<std::size_t>(L)];
    const bool down = Descendants(chart);
    lv.Person = p.OwnId;
    lv.Next = 0;
    if (L > 0) {
        if (down) {
            const bool fatherSide = SameRecord(p.Father, lv.Parent);
            const RecordNumber sibling =
                fatherSide ? p.NextSiblingViaFather : p.NextSiblingViaMother;
            // A chain that comes round again ends after as many siblings as there are persons.
            if (lv.ChildNumber < chart.PersonCount)
                lv.Next = FirstShownChild(chart, sibling, fatherSide,
                                          chart.Levels[static_cast<std::size_t>(L - 1)].Children);
        } else {
            const VBoxLevel& up = chart.Levels[static_cast<std::size_t>(L - 1)];
            if (SameRecord(p.OwnId, up.Father) && KnownPerson(chart, up.Mother))
                lv.Next = up.Mother;
        }
    }
    const auto at = static_cast<std::size_t>(p.OwnId);
    const bool repeat = KnownPerson(chart, p.OwnId) &&
                        (chart.PersonBoxed[at] != 0 || OnWalkedLine(chart, L, p.OwnId));
    const bool shown =
        !(L > 0 && !FilterKeeps(chart, p.Sex)) && L < chart.Settings.HighestLevel && !repeat;
    lv.FirstChild = 0;
    lv.Father = 0;
    lv.Mother = 0;
    if (shown) {
        if (down) {
            lv.Children = ChainWalk(ChainDataset::Persons);
            if (KnownPerson(chart, p.FirstChild)) {
                ReadKnown(chart, p.FirstChild);
                const bool fatherSide = SameRecord(Store().CurrentPerson.Father, p.OwnId);
                lv.FirstChild = FirstShownChild(chart, p.FirstChild, fatherSide, lv.Children);
            }
        } else {
            Store().CurrentPerson = p;
            lv.Marks = {GetQualifierMark(kFatherLinkMark), GetQualifierMark(kMotherLinkMark)};
            const bool adopt = chart.Settings.Adoptions;
            if (KnownPerson(chart, p.Father) && (adopt || lv.Marks[0] != '*')) lv.Father = p.Father;
            if (KnownPerson(chart, p.Mother) && (adopt || lv.Marks[1] != '*')) lv.Mother = p.Mother;
        }
    } else if (!down) {
        Store().CurrentPerson = p;
        lv.Marks = {GetQualifierMark(kFatherLinkMark), GetQualifierMark(kMotherLinkMark)};
    }
    Store().CurrentPerson = p;
    lv.Families = chart.Settings.Spouses && p.FirstFamily != 0 ? -1 : 0;
    lv.Family = lv.Families == -1 ? p.FirstFamily : 0;
    lv.State = kLevelWaiting;
}

bool HasNextGeneration(const VerticalBoxChart& chart, const VBoxLevel& lv) {
    return Descendants(chart) ? lv.FirstChild != 0 : (lv.Father != 0 || lv.Mother != 0);
}

VBoxLevel& At(VerticalBoxChart& chart, std::int16_t L) {
    return chart.Levels[static_cast<std::size_t>(L)];
}

// The level starts its box, and with it each waiting level above whose person leads to it, so
// that a person and the first persons of its line start on one row.
void Start(VerticalBoxChart& chart, std::int16_t L) {
    At(chart, L).State = 1;
    for (std::int16_t k = L; k > 0; --k) {
        VBoxLevel& up = At(chart, static_cast<std::int16_t>(k - 1));
        const VBoxLevel& lv = At(chart, k);
        if (up.State != kLevelWaiting) break;
        if (!SameRecord(Descendants(chart) ? lv.Parent : lv.Child, up.Person)) break;
        up.State = 1;
    }
}

// The Ahnentafel number of a parent: twice the child's, the mother's one more, exact in 128
// bits; past generation 127 it is only near and prints as such.
AhnentafelNumber ParentNumber(const AhnentafelNumber& child, bool mother) {
    return child.Parent(mother);
}

// After level L was set up: descends while the next generation can be set up below, then
// starts or leaves waiting the deepest level set up. Returns the level the renderer goes on
// after.
std::int16_t Continue(VerticalBoxChart& chart, std::int16_t L) {
    const VBoxSettings& set = chart.Settings;
    const bool down = Descendants(chart);
    while (true) {
        VBoxLevel& lv = At(chart, L);
        const bool next = HasNextGeneration(chart, lv);
        const bool deeper = L < set.HighestLevel;
        const std::int16_t below = deeper ? At(chart, static_cast<std::int16_t>(L + 1)).State : 0;
        const bool free = below == kLevelIdle ||
                          (set.Nesting && below == kLevelFinished && L < chart.CurrentLevel);
        if (next && deeper && free) {
            const bool father = down || lv.Father != 0;
            const RecordNumber c = down ? lv.FirstChild : (father ? lv.Father : lv.Mother);
            if (!ReadKnown(chart, c)) {
                lv.FirstChild = 0;
                lv.Father = 0;
                lv.Mother = 0;
                continue;
            }
            VBoxLevel& b = At(chart, static_cast<std::int16_t>(L + 1));
            if (down) {
                b.Parent = lv.Person;
                b.ChildNumber = 1;
            } else {
                b.Child = lv.Person;
                b.Ahnentafel = ParentNumber(lv.Ahnentafel, !father);
            }
            ++L;
            SetUp(chart, L, c);
            continue;
        }
        if (deeper && below != kLevelIdle) {
            if (next || !set.Nesting || L > chart.CurrentLevel) return L;
            Start(chart, L);
            return L;
        }
        Start(chart, L);
        return static_cast<std::int16_t>(L + 1);
    }
}

// Request 1 for the finished level L.
std::int16_t MoveOn(VerticalBoxChart& chart, std::int16_t L) {
    const VBoxSettings& set = chart.Settings;
    const std::int16_t asked = L;
    if (!set.Nesting && L < set.HighestLevel &&
        Drawing(At(chart, static_cast<std::int16_t>(L + 1)).State))
        return asked;
    while (true) {
        VBoxLevel& lv = At(chart, L);
        if (lv.Next != 0) {
            const RecordNumber next = lv.Next;
            lv.Next = 0;
            if (ReadKnown(chart, next)) {
                if (Descendants(chart))
                    lv.ChildNumber = static_cast<std::int16_t>(std::min(lv.ChildNumber + 1, 32767));
                else
                    lv.Ahnentafel = ParentNumber(At(chart, L - 1).Ahnentafel, true);
                SetUp(chart, L, next);
                return std::max(asked, Continue(chart, L));
            }
        }
        // Deeper levels still in use: the level waits finished until they are done. With
        // nesting too, the first person of this level's family is not set up here once more:
        // that would draw a box already drawn a second time, so each person of a family is
        // shown once, nested or not.
        if (L < set.HighestLevel && At(chart, static_cast<std::int16_t>(L + 1)).State != 0) {
            lv.State = kLevelFinished;
            return asked;
        }
        lv.State = kLevelIdle;
        // Back towards the base.
        while (true) {
            if (L == 0) return asked;
            --L;
            VBoxLevel& up = At(chart, L);
            if (up.State == kLevelFinished) {
                if (up.Next == 0) {
                    up.State = kLevelIdle;
                    continue;
                }
                break;
            }
            if (up.State == kLevelWaiting) return std::max(asked, Continue(chart, L));
            return asked;
        }
    }
}

}  // namespace

void NextBoxPerson(std::int16_t request, std::int16_t& person, std::int16_t& level) {
    VerticalBoxChart& chart = CurrentVerticalBoxChart();
    if (chart.Levels.empty()) return;
    if (request == kWalkStart) {
        level = 0;
        VBoxLevel& base = At(chart, 0);
        base.Ahnentafel = AhnentafelNumber::Exact(1);
        base.ChildNumber = 1;
        if (!ReadKnown(chart, person)) return;
        SetUp(chart, 0, person);
        level = Continue(chart, 0);
        return;
    }
    if (level < 0 || level > chart.Settings.HighestLevel) return;
    level = MoveOn(chart, level);
}

}  // namespace jqv
