#pragma once
// The relationship calculator's search for the common ancestors of two persons. Person 1's
// ancestors are listed generation by generation; person 2's ancestors are then searched
// generation by generation, and the search pauses at every person of the first list it meets.
// It goes on only as far as the person steps through the common ancestors found.
//
// The calculation lives in the calculator window: the first list until person 1 or the line
// type changes, the common ancestors until person 1, person 2 or the line type changes.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace jqv {

// The line type in bits 2-3 of ProgramContext.RelationshipSetting (the index of the calculator's
// type list).
inline constexpr std::int16_t kLineTypeMask = 0x0C;
inline constexpr int kLineTypeShift = 2;
inline constexpr std::int16_t kAllLines = 0;
inline constexpr std::int16_t kMatrilineal = 1;  // fathers are skipped
inline constexpr std::int16_t kPatrilineal = 2;  // mothers are skipped

// The rule (bits 0-1) and the line type (bits 2-3) of RelationshipSetting; each setter keeps the
// other bits.
std::int16_t RelationshipRuleSetting();
std::int16_t LineTypeSetting();
void SetRelationshipRuleSetting(std::int16_t rule);
void SetLineTypeSetting(std::int16_t lineType);

// Lineage (Ahnentafel) numbers are 8-byte reals: 1 for the person searched from, 2n for the
// father and 2n + 1 for the mother of the person with n.
struct CalculatorAncestor {
    std::int16_t PersonId = 0;
    std::int16_t Generation = 0;  // 0 person 1, 1 the parents, ...
    double Lineage = 1;
};

struct CalculatorSearchEntry {
    std::int16_t PersonId = 0;
    double Lineage = 1;
};

struct CommonAncestor {
    std::int16_t PersonId = 0;
    // The generation of person 2's search in which it was met (0: person 2 itself).
    std::int16_t SearchGeneration = 0;
    double Lineage = 1;  // on person 2's side
};

struct RelationshipCalculation {
    std::int16_t Person1 = 0;  // 0: not given
    std::int16_t Person2 = 0;
    char Person2Sex = ' ';

    // Person 1's ancestors, person 1 first.
    std::vector<CalculatorAncestor> AncestorList;
    // One entry per person id of the family file: k > 0 entry k of AncestorList, -k entry k of
    // SearchList, 0 not met.
    std::vector<std::int16_t> AncestorIndex;

    // Person 2's search: the persons whose parents are still to be taken, the position of the
    // next, the end of the current generation, its number, and whether the father of the person
    // at the read position was taken already.
    std::vector<CalculatorSearchEntry> SearchList;
    std::size_t ReadPosition = 0;
    std::size_t GenerationEnd = 0;
    std::int16_t SearchGeneration = 0;
    bool FatherHandled = false;

    std::vector<CommonAncestor> CommonAncestorList;
    // The number of the common ancestor shown, 1-based; 0 none.
    std::int16_t ShownNumber = 0;
    bool FirstListBuilt = false;
    bool SearchFinished = false;

    bool SkipFathers = false;
    bool SkipMothers = false;
};

// Person 1 changed: the first list is built again at the next step.
void SetPerson1(RelationshipCalculation& calc, std::int16_t id);
// Person 2 changed: the common ancestors found are forgotten.
void SetPerson2(RelationshipCalculation& calc, std::int16_t id, char sex);
// The line type changed (kAllLines, kMatrilineal, kPatrilineal): the filters follow and the
// first list is built again at the next step.
void SetLineType(RelationshipCalculation& calc, std::int16_t lineType);
void ClearCommonAncestors(RelationshipCalculation& calc);

// The steps of CalcREL.
inline constexpr std::string_view kFirstStep = "FIRST";
inline constexpr std::string_view kPreviousStep = "PREV";
inline constexpr std::string_view kNextStep = "NEXT";
inline constexpr std::string_view kLastStep = "LAST";

// Computes as far as OPT needs: "FIRST", "PREV", "NEXT" or "LAST". Builds the first list when it
// is not built and starts the second search when nothing was found yet, then steps ShownNumber.
// Does nothing while either person is 0. Reads persons from the family file, opened with "READ"
// when other work closed it.
void CalcREL(RelationshipCalculation& calc, std::string_view OPT);

// The common ancestor shown and its entry in the first list, or nullptr when none is shown.
const CommonAncestor* ShownCommonAncestor(const RelationshipCalculation& calc);
const CalculatorAncestor* FirstListEntry(const RelationshipCalculation& calc, std::int16_t id);

}  // namespace jqv
