#pragma once
// Whether a person passes the search rules 1 to HighestRule: at least one rule must pass, and a
// rule passes when every criterion of its mask passes (a rule with mask 0 passes everyone).

#include <cstdint>

#include "relations/SelectRuleModel.h"

namespace jqv {

class RuleEvaluator {
public:
    explicit RuleEvaluator(SelectRuleModel& rules) : rules_(rules) {}

    // Reads the person, and its vital events and places when a rule needs them, as the rules
    // ask; the family file must be open.
    bool Passes(std::int32_t personId);

private:
    bool RulePasses(std::int16_t n);
    bool ReadPersonRecord();
    void ReadVitalEvents(bool places);
    bool FlagsPass(std::int16_t flags);
    bool HasResidence();
    bool MarriedNow();
    bool ResidenceNow();

    SelectRuleModel& rules_;
    std::int32_t id_ = 0;
    bool personRead_ = false;
    bool personFound_ = false;
    bool datesRead_ = false;
    bool placesRead_ = false;
};

}  // namespace jqv
