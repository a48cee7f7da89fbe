/*
 * Gathers what a report line shows of the person in CurrentPerson into a VitalTexts that the
 * caller reuses from line to line. ReadPersonVitals needs that person loaded first; ResetVitals
 * gives the state for no person. The gender lookup stands apart: it takes a sex code and reads
 * only the shared tables.
 */
#include "reports/PersonVitals.h"

#include <algorithm>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportState.h"
#include "reports/ColumnModel.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

void ReadPersonVitals(VitalTexts& v, std::int16_t ageSlot, bool flowingDates) {
    const PersonRecord& p = Store().CurrentPerson;
    // FormatVitalEvents writes each of these fields whole, at the width it finds: only the
    // widths are set here, in the room the fields kept from the person before.
    v.BirthDate.resize(12);
    v.BirthPlace.resize(41);
    v.DeathDate.resize(12);
    v.DeathPlace.resize(41);
    // The age column follows its label's width but never drops below 3: a slot of 2 gives 3, one
    // of 8 gives 8.
    v.Age.resize(
        static_cast<std::size_t>(std::max(SlotWidth(static_cast<std::size_t>(ageSlot)), 3)));
    FormatVitalEvents(v.BirthDate, v.BirthPlace, v.DeathDate, v.DeathPlace, v.Age);
    if (flowingDates) {
        PutFlowingVitalDate(v.FlowingBirthDate, v.BirthDate, VitalDate::Birth);
        PutFlowingVitalDate(v.FlowingDeathDate, v.DeathDate, VitalDate::Death);
    } else {
        v.FlowingBirthDate.clear();
        v.FlowingDeathDate.clear();
    }
    // Copied only after FormatVitalEvents, which completes the dates in CurrentPerson from the
    // events; read earlier, these could miss a year that the date texts show.
    v.BirthYear = p.BirthYear;
    v.DeathYear = p.DeathYear;
    v.DeathMonthDay = p.DeathMonthDay;
    v.Sex = p.Sex;
    v.Id = p.OwnId;
    v.Father = p.Father;
    v.Mother = p.Mother;
}

void ResetVitals(VitalTexts& v) {
    v.BirthDate.assign(12, ' ');
    v.BirthPlace.assign(41, ' ');
    v.DeathDate.assign(12, ' ');
    v.DeathPlace.assign(41, ' ');
    v.FlowingBirthDate.clear();
    v.FlowingDeathDate.clear();
    v.Age.clear();
    v.BirthYear = 0;
    v.DeathYear = 0;
    v.DeathMonthDay = 0;
    v.Sex = ' ';
    v.Id = 0;
    v.Father = 0;
    v.Mother = 0;
}

std::string GenderText(char sex, bool word) {
    return std::string(GenderView(sex, word));
}

std::string_view GenderView(char sex, bool word) {
    const SharedState& s = state();
    const std::vector<std::string>& words = Reports().GenderWords;
    const std::vector<std::string>& codes = s.Tables.GenderCodes;
    std::size_t entry = 3;
    // The size and empty checks guard the [0] access; an empty code matches no sex, and a sex that
    // matches neither code keeps entry 3.
    if (codes.size() > 1 && !codes[1].empty() && sex == codes[1][0])
        entry = 1;
    else if (codes.size() > 2 && !codes[2].empty() && sex == codes[2][0])
        entry = 2;
    if (entry >= words.size()) return {};
    const std::string_view w = words[entry];
    // An entry "xMMale  " would give the word "Male" and the letter "M"; an entry too short for
    // the part asked for gives an empty view.
    if (word) return w.size() > 2 ? RTrimView(w.substr(2)) : std::string_view();
    return w.size() > 1 ? w.substr(1, 1) : std::string_view();
}

}  // namespace jqv
