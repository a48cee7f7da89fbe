#include "relations/CommonAncestorSearch.h"

#include <algorithm>

#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kFirstListRoom = 100;
constexpr std::size_t kCommonAncestorRoom = 50;

// The persons of the family file; ids above it (and links to them) are never taken.
std::int16_t PersonsInFile() {
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(count, 0, kMaxPersonCount));
}

bool InRange(const RelationshipCalculation& calc, std::int16_t id) {
    return id > 0 && static_cast<std::size_t>(id) < calc.AncestorIndex.size();
}

struct Parents {
    RecordNumber Father = 0;
    RecordNumber Mother = 0;
};

// The parents of a person; none when the person cannot be read.
Parents ReadParents(std::int16_t id) {
    if (!ReadPersonRecord(id)) return {};
    const PersonRecord& person = Store().CurrentPerson;
    return {person.Father, person.Mother};
}

// Step 2: person 1 and all its ancestors, generation by generation, each person once at its
// first (lowest generation, father first) place.
void BuildFirstList(RelationshipCalculation& calc) {
    calc.AncestorIndex.assign(static_cast<std::size_t>(PersonsInFile()) + 1, 0);
    calc.AncestorList.clear();
    calc.AncestorList.reserve(kFirstListRoom);
    calc.AncestorList.push_back({calc.Person1, 0, 1});
    if (InRange(calc, calc.Person1)) calc.AncestorIndex[calc.Person1] = 1;
    ClearCommonAncestors(calc);

    const auto take = [&calc](RecordNumber parent, std::int16_t generation, double lineage) {
        if (!InRange(calc, parent) || calc.AncestorIndex[parent] != 0) return;
        calc.AncestorList.push_back({parent, generation, lineage});
        calc.AncestorIndex[parent] = static_cast<std::int16_t>(calc.AncestorList.size());
    };
    std::size_t begin = 0;
    for (std::int16_t g = 1; begin < calc.AncestorList.size(); ++g) {
        const std::size_t end = calc.AncestorList.size();
        for (std::size_t i = begin; i < end; ++i) {
            if (!InRange(calc, calc.AncestorList[i].PersonId)) continue;
            const Parents parents = ReadParents(calc.AncestorList[i].PersonId);
            const double lineage = calc.AncestorList[i].Lineage;
            if (!calc.SkipFathers) take(parents.Father, g, 2 * lineage);
            if (!calc.SkipMothers) take(parents.Mother, g, 2 * lineage + 1);
        }
        begin = end;
    }
    calc.FirstListBuilt = true;
}

// One parent met by the second search: true when it is a common ancestor (recorded, and the
// search pauses).
bool MeetParent(RelationshipCalculation& calc, RecordNumber parent, double lineage) {
    if (!InRange(calc, parent)) return false;
    std::int16_t& mark = calc.AncestorIndex[parent];
    if (mark > 0) {
        calc.CommonAncestorList.push_back({parent, calc.SearchGeneration, lineage});
        return true;
    }
    if (mark < 0) return false;
    calc.SearchList.push_back({parent, lineage});
    mark = static_cast<std::int16_t>(-static_cast<std::int32_t>(calc.SearchList.size()));
    return false;
}

// Step 4: searches on from where the search paused. True when it paused at the next common
// ancestor, false when it is finished.
bool SearchOn(RelationshipCalculation& calc) {
    while (!calc.SearchFinished) {
        if (calc.ReadPosition >= calc.GenerationEnd) {
            if (calc.SearchList.size() == calc.GenerationEnd) {
                calc.SearchFinished = true;
                break;
            }
            calc.GenerationEnd = calc.SearchList.size();
            ++calc.SearchGeneration;
            continue;
        }
        const CalculatorSearchEntry entry = calc.SearchList[calc.ReadPosition];
        const Parents parents = ReadParents(entry.PersonId);
        if (!calc.FatherHandled) {
            calc.FatherHandled = true;
            // A common father pauses the search before this person's mother is taken.
            if (!calc.SkipFathers && MeetParent(calc, parents.Father, 2 * entry.Lineage))
                return true;
        }
        calc.FatherHandled = false;
        ++calc.ReadPosition;
        if (!calc.SkipMothers && MeetParent(calc, parents.Mother, 2 * entry.Lineage + 1))
            return true;
    }
    return false;
}

// Step 3: person 2's search from the start, up to the first common ancestor.
void StartSecondSearch(RelationshipCalculation& calc) {
    for (std::int16_t& mark : calc.AncestorIndex)
        if (mark < 0) mark = 0;
    calc.SearchList.clear();
    calc.SearchList.push_back({calc.Person2, 1});
    calc.SearchFinished = calc.Person1 == calc.Person2;
    if (!InRange(calc, calc.Person2)) {
        calc.SearchFinished = true;
        return;
    }
    if (calc.AncestorIndex[calc.Person2] > 0) {
        // Person 2 is person 1 or one of its ancestors: the only common ancestor, and the
        // search does not go beyond it.
        calc.CommonAncestorList.push_back({calc.Person2, 0, 1});
        calc.SearchFinished = true;
        return;
    }
    calc.AncestorIndex[calc.Person2] = -1;
    calc.ReadPosition = 0;
    calc.GenerationEnd = 1;
    calc.SearchGeneration = 1;
    calc.FatherHandled = false;
    SearchOn(calc);
}

std::int16_t FoundCount(const RelationshipCalculation& calc) {
    return static_cast<std::int16_t>(calc.CommonAncestorList.size());
}

}  // namespace

std::int16_t RelationshipRuleSetting() {
    return static_cast<std::int16_t>(state().ProgramContext.RelationshipSetting &
                                     kRelationshipRuleMask);
}

std::int16_t LineTypeSetting() {
    return static_cast<std::int16_t>((state().ProgramContext.RelationshipSetting & kLineTypeMask) >>
                                     kLineTypeShift);
}

void SetRelationshipRuleSetting(std::int16_t rule) {
    std::int16_t& setting = state().ProgramContext.RelationshipSetting;
    setting = static_cast<std::int16_t>((setting & ~kRelationshipRuleMask) |
                                        (rule & kRelationshipRuleMask));
}

void SetLineTypeSetting(std::int16_t lineType) {
    std::int16_t& setting = state().ProgramContext.RelationshipSetting;
    setting = static_cast<std::int16_t>((setting & ~kLineTypeMask) |
                                        ((lineType << kLineTypeShift) & kLineTypeMask));
}

void SetPerson1(RelationshipCalculation& calc, std::int16_t id) {
    calc.Person1 = id;
    calc.FirstListBuilt = false;
}

void SetPerson2(RelationshipCalculation& calc, std::int16_t id, char sex) {
    calc.Person2 = id;
    calc.Person2Sex = sex;
    ClearCommonAncestors(calc);
}

void SetLineType(RelationshipCalculation& calc, std::int16_t lineType) {
    calc.SkipFathers = lineType == kMatrilineal;
    calc.SkipMothers = lineType == kPatrilineal;
    calc.FirstListBuilt = false;
}

void ClearCommonAncestors(RelationshipCalculation& calc) {
    calc.CommonAncestorList.clear();
    calc.CommonAncestorList.reserve(kCommonAncestorRoom);
    calc.ShownNumber = 0;
    calc.SearchFinished = false;
}

void CalcREL(RelationshipCalculation& calc, std::string_view OPT) {
    if (calc.Person1 == 0 || calc.Person2 == 0) return;
    // Other work may have closed the family file since the persons were taken.
    if (state().FamilyFileOpen != -1) OpenFamilyFile(FamilyFileMode::Read);
    if (state().FamilyFileOpen != -1) return;
    if (!calc.FirstListBuilt) BuildFirstList(calc);
    if (calc.CommonAncestorList.empty() && !calc.SearchFinished) StartSecondSearch(calc);

    if (OPT == kFirstStep) {
        calc.ShownNumber = FoundCount(calc) > 0 ? 1 : 0;
    } else if (OPT == kPreviousStep) {
        if (FoundCount(calc) > 0)
            calc.ShownNumber = std::max<std::int16_t>(calc.ShownNumber - 1, 1);
    } else if (OPT == kNextStep) {
        if (calc.ShownNumber < FoundCount(calc)) {
            ++calc.ShownNumber;
        } else if (SearchOn(calc)) {
            calc.ShownNumber = FoundCount(calc);
        }
    } else if (OPT == kLastStep) {
        while (SearchOn(calc)) {
        }
        calc.ShownNumber = FoundCount(calc);
    }
}

const CommonAncestor* ShownCommonAncestor(const RelationshipCalculation& calc) {
    if (calc.ShownNumber < 1 || calc.ShownNumber > FoundCount(calc)) return nullptr;
    return &calc.CommonAncestorList[static_cast<std::size_t>(calc.ShownNumber - 1)];
}

const CalculatorAncestor* FirstListEntry(const RelationshipCalculation& calc, std::int16_t id) {
    if (!InRange(calc, id)) return nullptr;
    const std::int16_t k = calc.AncestorIndex[id];
    if (k <= 0 || static_cast<std::size_t>(k) > calc.AncestorList.size()) return nullptr;
    return &calc.AncestorList[static_cast<std::size_t>(k - 1)];
}

}  // namespace jqv
