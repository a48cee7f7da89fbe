/*
 * Turns rows of the option table, and entries already loaded, into switch settings.
 * ParseOptionDefault decodes a row into an entry's type and default, and ApplyReportOptionSwitch
 * looks up the entry's code and runs its setter on the entry's value. CommonOptionDefaults joins
 * the two by copying each default into the value field first. Some setters write to shared state
 * instead of the switch record passed in, so building a record can change that state too.
 */
#include "reportkit/ReportOptionSwitches.h"

#include <array>
#include <cstdlib>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportOptionEntry.h"

namespace jqv {

namespace {

constexpr int kYes = 1;  // the SingleKeyTable index of the yes answer
constexpr int kFirstNumberType = 21;
constexpr std::int16_t kMaxOptionValue = 32767;

// On is -1, not 1, so code that compares a switch with 1 would miss it.
std::int16_t OnWhen(bool on) {
    return on ? -1 : 0;
}

// The first position counts from 1. A row that ends before it gives an empty text, and a row that
// ends inside the range gives what is there.
std::string RowChars(std::string_view row, std::size_t first, std::size_t count) {
    if (row.size() < first) return {};
    return std::string(row.substr(first - 1, count));
}

// Element 0 of the group list is the number of groups, and an empty list counts as none.
int SingleKeyGroupCount() {
    const std::vector<std::int16_t>& groups = state().Tables.SingleKeyGroups;
    return groups.empty() ? 0 : groups[0];
}

// The first answer a group allows (its fallback), 0 when the group list does not say.
std::int16_t GroupFallback(int group) {
    const std::vector<std::int16_t> answers = SingleKeyGroupAnswers(group);
    return answers.empty() ? 0 : answers.front();
}

// The index of the first single-key answer equal to the text, else the group's fallback.
std::int16_t AnswerDefault(const std::string& text, int group) {
    const std::vector<std::string>& keys = state().SingleKeyTable;
    // The search starts at 1 because index 0 stands for no answer. It covers the whole table, not
    // just the answers of the group.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] == text) return static_cast<std::int16_t>(i);
    }
    return GroupFallback(group);
}

// A number of at most type - 20 digits; a leading "+" stores it negative.
std::int16_t NumberDefault(const std::string& text, int type) {
    // The cap keeps both the value and its negation within 16 bits. For type 22 the limit is 22 -
    // 21 + 1 = 2 digits, so "+12" is stored as -12 and "123" gives 0.
    const std::int64_t magnitude = std::min<std::int64_t>(std::llabs(Val(text)), kMaxOptionValue);
    if (Decimal(magnitude).size() > static_cast<std::size_t>(type - kFirstNumberType + 1)) return 0;
    const auto value = static_cast<std::int16_t>(magnitude);
    return !text.empty() && text[0] == '+' ? static_cast<std::int16_t>(-value) : value;
}

int OptionType(std::string_view row) {
    const std::int64_t type = Val(RowChars(row, 5, 2));
    if (type < 0) return kNoValueOptionType;
    if (type > kMaxOptionType) return 0;
    // Only types 1 to 20 depend on the group list. With 12 groups, type 15 becomes 0 while type 21
    // stays a number type.
    if (type >= 1 && type < kFirstNumberType && type > SingleKeyGroupCount()) return 0;
    return static_cast<int>(type);
}

// REFL sets bits 1 to 4 of the line-reference switch by its answer and keeps bit 0.
std::int16_t LineReferenceSide(std::int16_t answer) {
    // The answer is a SingleKeyTable index. Answers 6 to 9 give one placement bit each, and 10
    // gives 2 and 4 together, which the report output treats as left and right.
    switch (answer) {
        case 6:
            return 2;
        case 7:
            return 4;
        case 8:
            return 8;
        case 9:
            return 16;
        case 10:
            return 6;
        default:
            return 0;
    }
}

using SwitchSetter = void (*)(ReportOptionFlags& f, std::int16_t value);

// An option code with what its value sets: a switch, or one of the outside targets (BGPP, CMIN,
// RRUL, SURH).
struct OptionSwitch {
    std::string_view code;
    SwitchSetter set;
};

// Codes are padded to four characters, as in "SEX ", because the lookup compares the full text.
// PRID and PIDH write the same field, so the one applied last wins. A new row also needs a larger
// array size.
constexpr std::array<OptionSwitch, 25> kOptionSwitches{{
    {"PRGL", [](ReportOptionFlags& f, std::int16_t v) { f.GenerationLevels = OnWhen(v == kYes); }},
    {"PRID", [](ReportOptionFlags& f, std::int16_t v) { f.PersonIds = OnWhen(v == kYes); }},
    {"PIDH", [](ReportOptionFlags& f,
                std::int16_t v) { f.PersonIds = v == kYes ? -1 : (v == 22 ? 2 : 0); }},
    {"RELA", [](ReportOptionFlags& f, std::int16_t v) { f.Relationships = OnWhen(v == kYes); }},
    {"SURF",
     [](ReportOptionFlags& f, std::int16_t v) {
         // SURF owns bit 0 of NameStyle and SURU bit 1, and each keeps the other's bit, so their
         // order does not matter. With NameStyle at 2, a yes for SURF gives 3 and any other answer
         // leaves 2.
         f.NameStyle = static_cast<std::int16_t>((f.NameStyle & ~1) | (v == kYes ? 1 : 0));
     }},
    {"SURU",
     [](ReportOptionFlags& f, std::int16_t v) {
         f.NameStyle = static_cast<std::int16_t>((f.NameStyle & ~2) | (v == kYes ? 2 : 0));
     }},
    {"SEX ", [](ReportOptionFlags& f, std::int16_t v) { f.Sex = OnWhen(v == kYes); }},
    {"AGE ",
     [](ReportOptionFlags& f, std::int16_t v) { f.Age = v == kYes ? 1 : (v == 3 ? 2 : 0); }},
    {"DATE", [](ReportOptionFlags& f, std::int16_t v) { f.Dates = OnWhen(v == kYes); }},
    {"PLAC", [](ReportOptionFlags& f, std::int16_t v) { f.Places = OnWhen(v == kYes); }},
    {"MARY",
     [](ReportOptionFlags& f, std::int16_t v) { f.Marriages = v == kYes ? 1 : (v == 4 ? 2 : 0); }},
    {"COMM", [](ReportOptionFlags& f, std::int16_t v) { f.Comments = v == 2 ? 0 : v; }},
    {"BRKT",
     [](ReportOptionFlags& f, std::int16_t v) {
         // One answer drives both switches, so at most one is on: 2 omits, 1 blanks, and any other
         // value clears both.
         f.BracesOmitted = OnWhen(v == 2);
         f.BracesBlanked = OnWhen(v == kYes);
     }},
    {"BLKL", [](ReportOptionFlags& f, std::int16_t v) { f.BlankLines = OnWhen(v == kYes); }},
    {"AREF", [](ReportOptionFlags& f, std::int16_t v) { f.ReportReferences = OnWhen(v == kYes); }},
    {"LREF",
     [](ReportOptionFlags& f, std::int16_t v) {
         // Only bit 0 changes here; the placement bits belong to REFL.
         f.LineReferences =
             static_cast<std::int16_t>((f.LineReferences & ~1) | (v == kYes ? 1 : 0));
     }},
    {"REFL",
     [](ReportOptionFlags& f, std::int16_t v) {
         // With the switch at 3, answer 7 gives 1 | 4 = 5: the old placement is replaced and bit 0
         // survives.
         f.LineReferences =
             static_cast<std::int16_t>((f.LineReferences & 1) | LineReferenceSide(v));
     }},
    {"EVPG", [](ReportOptionFlags& f, std::int16_t v) { f.OddPageSections = OnWhen(v == kYes); }},
    {"HEAD", [](ReportOptionFlags& f, std::int16_t v) { f.Headings = OnWhen(v == kYes); }},
    {"FOOT", [](ReportOptionFlags& f, std::int16_t v) { f.Footers = OnWhen(v == kYes); }},
    {"CPRT", [](ReportOptionFlags& f, std::int16_t v) { f.Copyright = OnWhen(v == kYes); }},
    {"BGPP", [](ReportOptionFlags&, std::int16_t v) { state().ReportOutput.FirstPrintedPage = v; }},
    {"CMIN", [](ReportOptionFlags&, std::int16_t v) { state().ReportPage.NotesIndent = v; }},
    {"RRUL",
     [](ReportOptionFlags&, std::int16_t v) {
         // Values 1 to 4 become 0 to 3 in the lowest two bits, and the other bits of the setting
         // are kept. Value 3, for example, stores 2.
         std::int16_t& rule = state().ProgramContext.RelationshipSetting;
         rule = static_cast<std::int16_t>((rule & ~3) | ((v - 1) & 3));
     }},
    {"SURH", [](ReportOptionFlags&,
                std::int16_t v) { state().ProgramContext.HusbandSurname = OnWhen(v == kYes); }},
}};

// What the code's value sets; nullptr for a code that sets nothing.
SwitchSetter SwitchSetterOf(std::string_view code) {
    for (const OptionSwitch& entry : kOptionSwitches) {
        if (entry.code == code) return entry.set;
    }
    return nullptr;
}

}  // namespace

void ParseOptionDefault(std::string& entry, std::string_view row, std::int16_t rowSlot) {
    const int type = OptionType(row);
    const std::string text = LTrim(RowChars(row, 7, 3));
    std::int16_t value = 0;
    if (type == 0) {
        // Type 0 holds a character, so its default is a character code: "Y" is stored as 89 and an
        // empty text as 32, a blank.
        value = static_cast<std::int16_t>(text.empty() ? ' ' : Asc(text[0]));
    } else if (type < kFirstNumberType) {
        value = AnswerDefault(text, type);
    } else if (type <= kMaxOptionType) {
        value = NumberDefault(text, type);
    }
    // The writes below reach offset 10, so a shorter entry is lengthened first. A longer one keeps
    // its display text and description.
    if (entry.size() < kLoadedOptionEntrySize) entry.resize(kLoadedOptionEntrySize, '\0');
    entry.replace(6, 2, EncodeInt16Pair(rowSlot));
    entry[8] = Chr(type);
    entry.replace(9, 2, EncodeInt16Pair(value));
}

void ApplyReportOptionSwitch(std::string_view entry, ReportOptionFlags& switches) {
    // Setters for a switch record may be called again for the same code; the latest value replaces
    // the earlier one.
    if (const SwitchSetter set = SwitchSetterOf(OptionEntryCode(entry)))
        set(switches, OptionEntryValue(entry));
}

std::vector<std::int16_t> SingleKeyGroupAnswers(int group) {
    const std::vector<std::int16_t>& groups = state().Tables.SingleKeyGroups;
    std::vector<std::int16_t> answers;
    // A group ends where the next one starts, so even the last group needs an element after its
    // own offset.
    if (group < 1 || group > SingleKeyGroupCount() ||
        static_cast<std::size_t>(group) + 1 >= groups.size())
        return answers;
    // In the list 2, 4, 6, 7, 1, 2, 5 there are two groups. Group 1 runs from element 4 up to but
    // not including 6 and gives 1 and 2; group 2 runs from 6 to 7 and gives 5. The limits keep the
    // loop inside the list.
    const int first = std::max<int>(groups[group], 0);
    const int end = std::min<int>(groups[group + 1], static_cast<int>(groups.size()));
    for (int i = first; i < end; ++i)
        answers.push_back(groups[i]);
    return answers;
}

void ForEachReportOptionRow(const std::function<bool(std::int16_t, const std::string&)>& visit) {
    const SharedState& s = state();
    const std::int16_t index = s.ProgramContext.ReportOptionTableIndex;
    const SystemTablesState& t = s.Tables;
    if (index < 1 || index > t.SystemTableCount ||
        static_cast<std::size_t>(index) >= t.SystemTableLists.size())
        return;
    const ListDescriptor& list = t.SystemTableLists[index];
    if (list.Loaded == 0) return;
    // Each step uses up one of as many steps as the pool has cells, so a chain that loops back on
    // itself still ends.
    int guard = t.Pool.Size();
    for (std::int16_t cell = list.Head; cell > 0 && cell <= t.Pool.Size() && guard-- > 0;
         cell = t.Pool.Links[cell].Next) {
        if (!visit(cell, t.Pool.Texts[cell])) return;
    }
}

ReportOptionFlags CommonOptionDefaults() {
    ReportOptionFlags switches;
    // Set before any row is read, so the record counts as built even when the table is not loaded.
    switches.Built = -1;

    bool skipping = false;
    ForEachReportOptionRow([&](std::int16_t cell, const std::string& row) {
        // A row that begins with "-" is a group heading. It starts or ends the skipping and is
        // never treated as an option itself.
        if (!row.empty() && row[0] == '-') {
            skipping = std::string_view(row).substr(0, 4) == "-WF-";
            return true;
        }
        if (skipping) return true;
        std::string entry = FreshOptionEntry(row.substr(0, std::min<std::size_t>(4, row.size())));
        // A row whose code sets nothing is not worked out.
        if (SwitchSetterOf(std::string_view(entry).substr(0, 4)) == nullptr) return true;
        ParseOptionDefault(entry, row, cell);
        // The setters are given the value field, which is still 0 in a fresh entry, so the default
        // has to be copied there before the switch is applied.
        SetOptionEntryValue(entry, OptionEntryDefault(entry));
        ApplyReportOptionSwitch(entry, switches);
        return true;
    });
    return switches;
}

}  // namespace jqv
