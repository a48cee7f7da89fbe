#include "reportkit/ReportOptionSwitches.h"

#include <cstdlib>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportOptionEntry.h"

namespace jqv {

namespace {

constexpr int kYes = 1;  // the SingleKeyTable index of the yes answer
constexpr int kFirstNumberType = 21;
constexpr std::int16_t kMaxOptionValue = 32767;

std::int16_t OnWhen(bool on) {
    return on ? -1 : 0;
}

std::string RowChars(std::string_view row, std::size_t first, std::size_t count) {
    if (row.size() < first) return {};
    return std::string(row.substr(first - 1, count));
}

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
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] == text) return static_cast<std::int16_t>(i);
    }
    return GroupFallback(group);
}

// A number of at most type - 20 digits; a leading "+" stores it negative.
std::int16_t NumberDefault(const std::string& text, int type) {
    const std::int64_t magnitude = std::min<std::int64_t>(std::llabs(Val(text)), kMaxOptionValue);
    if (Decimal(magnitude).size() > static_cast<std::size_t>(type - kFirstNumberType + 1)) return 0;
    const auto value = static_cast<std::int16_t>(magnitude);
    return !text.empty() && text[0] == '+' ? static_cast<std::int16_t>(-value) : value;
}

int OptionType(std::string_view row) {
    const std::int64_t type = Val(RowChars(row, 5, 2));
    if (type < 0) return kNoValueOptionType;
    if (type > kMaxOptionType) return 0;
    if (type >= 1 && type < kFirstNumberType && type > SingleKeyGroupCount()) return 0;
    return static_cast<int>(type);
}

// REFL sets bits 1 to 4 of the line-reference switch by its answer and keeps bit 0.
std::int16_t LineReferenceSide(std::int16_t answer) {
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

// The outside targets; false for a code that has none.
bool ApplyOutsideTarget(std::string_view code, std::int16_t value) {
    SharedState& s = state();
    if (code == "BGPP") {
        s.ReportOutput.FirstPrintedPage = value;
    } else if (code == "CMIN") {
        s.ReportPage.NotesIndent = value;
    } else if (code == "RRUL") {
        std::int16_t& rule = s.ProgramContext.RelationshipSetting;
        rule = static_cast<std::int16_t>((rule & ~3) | ((value - 1) & 3));
    } else if (code == "SURH") {
        s.ProgramContext.HusbandSurname = OnWhen(value == kYes);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void ParseOptionDefault(std::string& entry, std::string_view row, std::int16_t rowSlot) {
    const int type = OptionType(row);
    const std::string text = LTrim(RowChars(row, 7, 3));
    std::int16_t value = 0;
    if (type == 0) {
        value = static_cast<std::int16_t>(text.empty() ? ' ' : Asc(text[0]));
    } else if (type < kFirstNumberType) {
        value = AnswerDefault(text, type);
    } else if (type <= kMaxOptionType) {
        value = NumberDefault(text, type);
    }
    if (entry.size() < kLoadedOptionEntrySize) entry.resize(kLoadedOptionEntrySize, '\0');
    entry.replace(6, 2, EncodeInt16Pair(rowSlot));
    entry[8] = Chr(type);
    entry.replace(9, 2, EncodeInt16Pair(value));
}

void ApplyReportOptionSwitch(std::string_view entry, ReportOptionFlags& switches) {
    // Compared as a view: each comparison is then a length and four bytes.
    const std::string codeText = OptionEntryCode(entry);
    const std::string_view code = codeText;
    const std::int16_t value = OptionEntryValue(entry);
    const bool yes = value == kYes;
    ReportOptionFlags& f = switches;
    if (code == "PRGL") {
        f.GenerationLevels = OnWhen(yes);
    } else if (code == "PRID") {
        f.PersonIds = OnWhen(yes);
    } else if (code == "PIDH") {
        f.PersonIds = yes ? -1 : (value == 22 ? 2 : 0);
    } else if (code == "RELA") {
        f.Relationships = OnWhen(yes);
    } else if (code == "SURF") {
        f.NameStyle = static_cast<std::int16_t>((f.NameStyle & ~1) | (yes ? 1 : 0));
    } else if (code == "SURU") {
        f.NameStyle = static_cast<std::int16_t>((f.NameStyle & ~2) | (yes ? 2 : 0));
    } else if (code == "SEX ") {
        f.Sex = OnWhen(yes);
    } else if (code == "AGE ") {
        f.Age = yes ? 1 : (value == 3 ? 2 : 0);
    } else if (code == "DATE") {
        f.Dates = OnWhen(yes);
    } else if (code == "PLAC") {
        f.Places = OnWhen(yes);
    } else if (code == "MARY") {
        f.Marriages = yes ? 1 : (value == 4 ? 2 : 0);
    } else if (code == "COMM") {
        f.Comments = value == 2 ? 0 : value;
    } else if (code == "BRKT") {
        f.BracesOmitted = OnWhen(value == 2);
        f.BracesBlanked = OnWhen(yes);
    } else if (code == "BLKL") {
        f.BlankLines = OnWhen(yes);
    } else if (code == "AREF") {
        f.ReportReferences = OnWhen(yes);
    } else if (code == "LREF") {
        f.LineReferences = static_cast<std::int16_t>((f.LineReferences & ~1) | (yes ? 1 : 0));
    } else if (code == "REFL") {
        f.LineReferences =
            static_cast<std::int16_t>((f.LineReferences & 1) | LineReferenceSide(value));
    } else if (code == "EVPG") {
        f.OddPageSections = OnWhen(yes);
    } else if (code == "HEAD") {
        f.Headings = OnWhen(yes);
    } else if (code == "FOOT") {
        f.Footers = OnWhen(yes);
    } else if (code == "CPRT") {
        f.Copyright = OnWhen(yes);
    } else {
        ApplyOutsideTarget(code, value);
    }
}

std::vector<std::int16_t> SingleKeyGroupAnswers(int group) {
    const std::vector<std::int16_t>& groups = state().Tables.SingleKeyGroups;
    std::vector<std::int16_t> answers;
    if (group < 1 || group > SingleKeyGroupCount() ||
        static_cast<std::size_t>(group) + 1 >= groups.size())
        return answers;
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
    int guard = t.Pool.Size();
    for (std::int16_t cell = list.Head; cell > 0 && cell <= t.Pool.Size() && guard-- > 0;
         cell = t.Pool.Links[cell].Next) {
        if (!visit(cell, t.Pool.Texts[cell])) return;
    }
}

ReportOptionFlags CommonOptionDefaults() {
    ReportOptionFlags switches;
    switches.Built = -1;

    bool skipping = false;
    ForEachReportOptionRow([&](std::int16_t cell, const std::string& row) {
        if (!row.empty() && row[0] == '-') {
            skipping = row.substr(0, 4) == "-WF-";
            return true;
        }
        if (skipping) return true;
        std::string entry = FreshOptionEntry(row.substr(0, std::min<std::size_t>(4, row.size())));
        ParseOptionDefault(entry, row, cell);
        SetOptionEntryValue(entry, OptionEntryDefault(entry));
        ApplyReportOptionSwitch(entry, switches);
        return true;
    });
    return switches;
}

}  // namespace jqv
