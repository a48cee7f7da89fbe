/*
 * Finds the value of a report option, converts values to and from dialog text, and prepares the
 * switches of the current report. A lookup tries the definition entries first and then the option
 * table through FindOptionDefault. An entry's type must be filled in before FormatOptionValue or
 * ValidateOptionValue is called, because both choose the conversion by it. Outcomes are also
 * reported in shared state, through FoundFlag for lookups and LastStatus for checks.
 */
#include "reportkit/ReportOptions.h"

#include <algorithm>
#include <cstdlib>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportChains.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOptionSwitches.h"
#include "reportkit/ReportState.h"
#include "reportkit/UnlistedOptions.h"

namespace jqv {

namespace {

void NoteUnlistedOption(const std::string& code) {
    std::vector<std::string>& codes = Reports().UnlistedOptionsRead;
    // Each code is kept once, in the order of first reading, however often a report asks for it.
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
}

// The references switch and the notes indent: the kit reads both at every report's open, but a
// report that names no persons of the family, or prints no notes, has no use for them.
bool OfUseOnlyToSomeReports(const std::string& code) {
    return code == "AREF" || code == "CMIN";
}

constexpr int kFirstNumberType = 21;
constexpr std::int64_t kMaxOptionValue = 32767;
constexpr std::size_t kDisplayOffset = 11;  // characters 12 to 16
constexpr std::size_t kDisplayWidth = 5;
constexpr std::int16_t kBlank = ' ';

constexpr std::string_view kNotAnAnswerText = "Type One of [MVAR]...";
constexpr std::string_view kTooManyDigitsText = "The Largest Value Allowed Is [MVAR]...";

// The option entry of a code in the current definition's chain, else in the common chain.
std::int16_t FindOptionCell(const std::string& code) {
    return FindInReportChains(
        Reports().OptionStrings, &ReportDirectoryEntry::OptionHead,
        [&code](const std::string& entry) { return OptionEntryCode(entry) == code; });
}

std::string KeyOf(std::int16_t index) {
    const std::vector<std::string>& keys = state().SingleKeyTable;
    // Index 0 and indexes outside the table give an empty text, so such a value is displayed as
    // blank.
    return index >= 1 && static_cast<std::size_t>(index) < keys.size() ? keys[index] : "";
}

// The largest number of a number type: 10^(t-20) - 1.
std::int64_t LargestNumber(int type) {
    // Type 23 multiplies three times, reaching 1000, and so gives 999.
    std::int64_t largest = 1;
    for (int i = kFirstNumberType - 1; i < type; ++i)
        largest *= 10;
    return largest - 1;
}

void SetDisplay(std::string& entry, const std::string& text) {
    // A loaded entry has only 11 characters, so the display field may have to be added. An entry
    // that already has a description keeps it, since only these five characters are replaced.
    if (entry.size() < kDisplayOffset + kDisplayWidth)
        entry.resize(kDisplayOffset + kDisplayWidth, ' ');
    const std::string shown = text.size() >= kDisplayWidth
                                  ? text.substr(0, kDisplayWidth)
                                  : std::string(kDisplayWidth - text.size(), ' ') + text;
    entry.replace(kDisplayOffset, kDisplayWidth, shown);
}

std::string DisplayOf(std::string_view entry) {
    // An entry without a display field reads as empty text, the same as a field of blanks.
    if (entry.size() <= kDisplayOffset) return {};
    return Trim(entry.substr(kDisplayOffset, kDisplayWidth));
}

// An answer of the type's group: its SingleKeyTable index, or XXXXM041 and false.
bool AnswerValue(const std::string& text, int type, std::int16_t& value) {
    const std::vector<std::int16_t> answers = SingleKeyGroupAnswers(type);
    std::string allowed;
    for (std::int16_t answer : answers) {
        if (KeyOf(answer) == text) {
            value = answer;
            return true;
        }
        // The list is complete only when no answer matched, which is the one case where it is
        // shown.
        allowed += (allowed.empty() ? "" : ",") + KeyOf(answer);
    }
    state().MessageVars.MVAR = allowed;
    ShowMessageOrLiteral("XXXXM041", kNotAnAnswerText);
    return false;
}

// A number of a number type (or any type above 20): capped at 32767; with a leading "+" it is
// stored negative. More digits than the type allows: XXXXM042 and false.
bool NumberValue(const std::string& text, int type, std::int16_t& value) {
    // The range is symmetric so that negating the number below still fits 16 bits. For type 22,
    // "+45" is stored as -45 and "123" is refused because it exceeds 99. For type 25, 40000 is
    // first cut to 32767 and then accepted.
    const std::int64_t n = std::clamp<std::int64_t>(Val(text), -kMaxOptionValue, kMaxOptionValue);
    if (type <= kMaxOptionType && n > LargestNumber(type)) {
        state().MessageVars.MVAR = Decimal(LargestNumber(type));
        ShowMessageOrLiteral("XXXXM042", kTooManyDigitsText);
        return false;
    }
    const bool marked = type <= kMaxOptionType && !text.empty() && text[0] == '+';
    value = static_cast<std::int16_t>(marked ? -n : n);
    return true;
}

}  // namespace

std::int16_t GetReportOption(std::string_view code) {
    SharedState& s = state();
    const std::string key = Fit(code, 4);
    const std::int16_t cell = FindOptionCell(key);
    if (cell != 0) {
        const std::string& entry = Reports().OptionStrings.Texts[cell];
        // Some callers ask for an option just for this effect and ignore the returned value. A
        // default taken from the table further down is not applied, so the switches then stay as
        // they were.
        ApplyReportOptionSwitch(entry, s.ReportOptions);
        s.FoundFlag = -1;
        return OptionEntryValue(entry);
    }
    // The code is noted even when the table supplies a default: what counts is that no definition
    // lists it.
    NoteUnlistedOption(key);
    std::string fresh = FreshOptionEntry(key);
    FindOptionDefault(fresh);
    // Without a row the entry's default is 32, a blank. Testing the slot makes the result 0
    // instead of that 32.
    if (OptionEntryRowSlot(fresh) == 0) {
        s.FoundFlag = 0;
        return 0;
    }
    s.FoundFlag = -1;
    return OptionEntryDefault(fresh);
}

void FindOptionDefault(std::string& entry) {
    // A slot other than 0 means the row was already looked up, so repeated calls cost nothing and
    // keep the entry as it is.
    if (OptionEntryRowSlot(entry) != 0) return;
    const std::string code = OptionEntryCode(entry);
    bool found = false;
    ForEachReportOptionRow([&](std::int16_t cell, const std::string& row) {
        // Both codes are padded to four characters, so a row holding just "SEX" matches "SEX ".
        // The first matching row wins, as returning false ends the walk.
        if (Fit(std::string_view(row).substr(0, std::min<std::size_t>(4, row.size())), 4) != code)
            return true;
        ParseOptionDefault(entry, row, cell);
        found = true;
        return false;
    });
    state().FoundFlag = found ? -1 : 0;
    // Without a row: type 0 and a blank as the default.
    if (!found) ParseOptionDefault(entry, code, 0);
}

void FormatOptionValue(std::string& entry) {
    const int type = OptionEntryType(entry);
    const std::int16_t value = OptionEntryValue(entry);
    std::string text;
    if (type == kNoValueOptionType) {
        text.clear();
    } else if (type == 0) {
        // The value is a character code here, so 89 is shown as "Y"; the mask keeps it within one
        // byte.
        text = std::string(1, Chr(value & 0xff));
    } else if (type < kFirstNumberType) {
        text = KeyOf(value);
    } else if (type <= kMaxOptionType && value < 0) {
        // A negative number is shown with a leading "+", the form NumberValue reads back: -12
        // becomes "+12" and returns as -12. It is widened first so that -32768 can be negated.
        text = "+" + Decimal(-static_cast<std::int32_t>(value));
    } else {
        text = Decimal(value);
    }
    SetDisplay(entry, text);
}

void ValidateOptionValue(std::string& entry) {
    SharedState& s = state();
    const std::string text = DisplayOf(entry);
    const int type = OptionEntryType(entry);
    s.MessageVars.MVAR.clear();
    // Acceptance is assumed, and only a refused text changes the status to 0.
    s.LastStatus = -1;
    // Type 0 is left out because an empty text is a real answer there: the display is trimmed, so
    // a typed blank arrives empty and is stored as 32.
    if (type > 0 && text.empty()) {
        SetOptionEntryValue(entry, OptionEntryDefault(entry));
    } else {
        std::int16_t value = 0;
        bool accepted = true;
        if (type == 0) {
            value = text.empty() ? kBlank : static_cast<std::int16_t>(Asc(text[0]));
        } else if (type < kFirstNumberType) {
            accepted = AnswerValue(text, type, value);
        } else {
            accepted = NumberValue(text, type, value);
        }
        if (accepted) {
            SetOptionEntryValue(entry, value);
        } else {
            s.LastStatus = 0;
        }
    }
    // After a refusal this puts the previous value back on display in place of the refused text.
    FormatOptionValue(entry);
}

void BuildReportOptionSwitches() {
    SharedState& s = state();
    ReportState& r = Reports();
    const std::int16_t current = r.CurrentReportIndex;
    // A report without a slot in the sets still gets its switches, but they are worked out again
    // on each call.
    const bool stored =
        current >= 0 && static_cast<std::size_t>(current) < r.ReportOptionSets.size();
    // A built set is reused without reading the definition, so later changes to its options show
    // only once Built is cleared. The setters do not run on this path either, so values they keep
    // outside the record, such as the first printed page, are left alone.
    if (stored && r.ReportOptionSets[current].Built == -1) {
        s.ReportOptions = r.ReportOptionSets[current];
        return;
    }
    // Set 0 is copied, so the definition's options do not alter the common defaults.
    ReportOptionFlags switches =
        r.ReportOptionSets.empty() ? ReportOptionFlags{} : r.ReportOptionSets[0];
    switches.Built = -1;
    // Index 0 has no definition of its own, so it takes set 0 with nothing applied on top.
    if (current > 0 && static_cast<std::size_t>(current) < r.ReportDirectory.size()) {
        ForEachInChain(
            r.OptionStrings, r.ReportDirectory[current].OptionHead,
            [&switches](const std::string& entry) { ApplyReportOptionSwitch(entry, switches); });
    }
    if (stored) r.ReportOptionSets[current] = switches;
    s.ReportOptions = switches;
}

std::vector<std::string> UnlistedOptionsToOffer() {
    std::vector<std::string> codes;
    // The codes left out stay in the list of codes read; only the returned copy lacks them.
    for (const std::string& code : Reports().UnlistedOptionsRead)
        if (!OfUseOnlyToSomeReports(code)) codes.push_back(code);
    return codes;
}

}  // namespace jqv
