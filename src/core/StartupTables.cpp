// The start-up step that loads the system tables and turns the most used ones into arrays.

#include <array>
#include <string>
#include <vector>

#include "core/InitDataFile.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

namespace jqv {

namespace {

// One class digit for each letter from A to Z. H and W have "0" here like the vowels, so
// ComputeSoundex drops them without parting equal classes.
constexpr std::string_view kDefaultSoundexClasses = "01230120022455012623010202";

// Characters first..first+count-1 (1-based) of a row, or fewer when the row is shorter.
std::string Chars(const std::string& row, std::size_t first, std::size_t count) {
    // substr throws when it starts beyond the end of the string, so a short row is caught first.
    if (row.size() < first) return "";
    return row.substr(first - 1, count);
}

// A table's number field, as an index into an array of n + 1 entries; -1 when out of range.
int NumberField(const std::string& row, std::size_t first, std::size_t count, int n) {
    const std::int64_t number = Val(Chars(row, first, count));
    // The range is checked on the 64-bit value before it is narrowed, so a huge number cannot wrap
    // round into a valid index.
    return (number < 0 || number > n) ? -1 : static_cast<int>(number);
}

struct LoadedRows {
    std::vector<std::string> rows;
    int count = 0;  // the table's entry count
};

// An index of 0, for a table that was not found, gives no rows and a count of 0; the builders then
// make arrays that hold little more than entry 0. A table that is known but not loaded has its
// count and no rows, so its arrays get their full size with default entries.
LoadedRows RowsOf(std::int16_t index) {
    LoadedRows loaded;
    if (index > 0) {
        loaded.rows = SystemTableRows(index);
        loaded.count = state().Tables.SystemTableLists[index].Count;
    }
    return loaded;
}

void BuildErrorMessages(const LoadedRows& t) {
    SystemTablesState& s = state().Tables;
    s.ErrorMessages.clear();
    for (const std::string& row : t.rows)
        s.ErrorMessages.push_back(RTrim(row));
    // Messages are numbered by their place in the table, from 0, and not by a field of the row;
    // the count is therefore that of the rows really read.
    s.ErrorMessageCount = static_cast<std::int16_t>(s.ErrorMessages.size());
}

void BuildRelationshipRules(const LoadedRows& t) {
    std::vector<std::string>& rules = state().Tables.RelationshipRules;
    // One entry more than the count, so that the numbers in the rows serve directly as indexes.
    // Numbers without a row stay empty, and of two rows with one number the later wins.
    rules.assign(t.count + 1, std::string());
    for (const std::string& row : t.rows) {
        const int n = NumberField(row, 1, 2, t.count);
        if (n >= 0) rules[n] = RTrim(Chars(row, 3, 12));
    }
}

void BuildRelationshipCodes(const LoadedRows& t) {
    std::vector<std::string>& codes = state().Tables.RelationshipCodes;
    codes.assign(t.count + 1, std::string());
    for (const std::string& row : t.rows) {
        const int n = NumberField(row, 1, 2, t.count);
        // The text starts at column 1, so unlike a rule it keeps its two-character number in
        // front.
        if (n >= 0) codes[n] = RTrim(Chars(row, 1, 17));
    }
}

void BuildGenderCodes(const LoadedRows& t) {
    std::vector<std::string>& codes = state().Tables.GenderCodes;
    codes.assign(t.count + 1, std::string());
    for (const std::string& row : t.rows) {
        const int n = NumberField(row, 1, 1, t.count);
        if (n >= 0) codes[n] = Chars(row, 2, 1);
    }
}

void BuildReferenceKinds(const LoadedRows& t) {
    SystemTablesState& s = state().Tables;
    // Only the ranks are filled from the rows; the labels are just given the same size.
    s.ReferenceKindRanks.assign(t.count + 1, 0);
    s.ReferenceKindLabels.assign(t.count + 1, std::string());
    for (const std::string& row : t.rows) {
        const int n = NumberField(row, 1, 2, t.count);
        if (n >= 0) s.ReferenceKindRanks[n] = static_cast<std::int16_t>(Val(Chars(row, 3, 2)));
    }
}

void BuildUpperCase(const LoadedRows& t) {
    SystemTablesState& s = state().Tables;
    // The lookup has two steps: UpperCaseIndex gives the entry number for a character code, and
    // UpperCaseTexts the replacement text for that entry. If the third row starts with "a" (code
    // 97), UpperCaseIndex[96] becomes Chr(3) and UpperCaseTexts[3] gets columns 2 to 4 of the row.
    // A zero byte means that the character has no entry.
    s.UpperCaseIndex.assign(255, '\0');
    s.UpperCaseTexts.assign(t.count + 1, std::string());
    int e = 0;
    for (const std::string& row : t.rows) {
        ++e;
        // The entry number has to fit in one character, hence the limit of 255. Skipped rows are
        // counted too, so an entry number is the row's place in the table.
        if (e > t.count || e > 255 || row.empty()) continue;
        const int code = Asc(row[0]);
        if (code >= 1) s.UpperCaseIndex[code - 1] = Chr(e);
        s.UpperCaseTexts[e] = RTrim(Chars(row, 2, 3));
    }
}

void BuildSoundexClasses(const LoadedRows& t) {
    std::string& classes = state().Tables.SoundexClasses;
    // 255 is the value SoundexClass returns for a character without a class. The class of code n
    // stands at n - 1, so code 0 has no place.
    classes.assign(255, Chr(255));
    for (int k = 0; k < 26; ++k) {
        classes['A' + k - 1] = kDefaultSoundexClasses[k];
        classes['a' + k - 1] = kDefaultSoundexClasses[k];
    }
    for (const std::string& row : t.rows) {
        // A usable row is just a character and its class. Rows are applied after the defaults and
        // replace them, and they can also give classes to characters other than A to Z.
        if (row.size() != 2) continue;
        const int code = Asc(row[0]);
        if (code >= 1) classes[code - 1] = row[1];
    }
}

// The event table stays loaded.
void BuildEventTypes(const LoadedRows& t) {
    SystemTablesState& s = state().Tables;
    // Entry 0 holds the count as a single character, so only its low eight bits are kept: 300
    // would be stored as 44. The rows follow from entry 1.
    s.EventTypes.assign(1, std::string(1, Chr(t.count & 0xff)));
    for (const std::string& row : t.rows)
        s.EventTypes.push_back(row);
    const std::int16_t index = FindSystemTable("EVENTS");
    // The descriptor is copied while the table is loaded, and its Head and Tail point into the
    // pool. The copy holds good only because the table is marked as kept; freeing it would give
    // those cells to other tables.
    if (index > 0) s.EventTableList = s.SystemTableLists[index];
}

void BuildSingleKeyTable(const LoadedRows& t) {
    std::vector<std::string>& keys = state().SingleKeyTable;
    keys.assign(t.count + 1, std::string());
    keys[0] = std::string(1, Chr(t.count & 0xff));
    for (const std::string& row : t.rows) {
        const int n = NumberField(row, 1, 2, t.count);
        // Number 0 is refused here, unlike in the other builders, because entry 0 holds the count.
        if (n >= 1) keys[n] = Chars(row, 3, 1);
    }
}

// The tables start-up turns into arrays, in the order they are loaded; each is freed once built
// unless kept.
struct StartupTable {
    std::string_view Name;
    void (*Build)(const LoadedRows&);
    bool Kept = false;
};

constexpr std::array<StartupTable, 9> kStartupTables{{
    {"ERRMSGS", BuildErrorMessages},
    {"RELRULES", BuildRelationshipRules},
    {"RELCODES", BuildRelationshipCodes},
    {"GENDER", BuildGenderCodes},
    {"REFERENC", BuildReferenceKinds},
    {"UCTRAN", BuildUpperCase},
    {"SOUNDEX", BuildSoundexClasses},
    {"EVENTS", BuildEventTypes, true},
    {"SINGLKEY", BuildSingleKeyTable},
}};

// Derived from kStartupTables, so names and builders have the same order and length when a row is
// added or moved.
constexpr std::array<std::string_view, kStartupTables.size()> kTableNames = [] {
    std::array<std::string_view, kStartupTables.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kStartupTables[i].Name;
    return names;
}();

// Reads the TABLES section into the table directory; the file stays for the caller to close.
void ReadTablesSection() {
    SystemTablesState& t = state().Tables;
    const std::int64_t fileLength = ChannelLength(kInitChannel);
    const std::int16_t count = ParseInt16(InputItem(kInitChannel));
    // Each table needs at least a name and two numbers with their separators.
    if (count < 0 || count > fileLength / 6) throw RunTimeError(err::kInputPastEndOfFile);

    // Entry 0 is unused: tables are numbered from 1, and FindSystemTable returns 0 for a name it
    // does not find.
    std::vector<TableDirectoryEntry> directory(count + 1);
    for (int i = 1; i <= count; ++i) {
        // Names are fitted to 8 characters here because FindSystemTable compares them with a key
        // fitted the same way.
        directory[i].Name = Fit(InputItem(kInitChannel), 8);
        directory[i].EntryCount = ParseInt16(InputItem(kInitChannel));
        directory[i].EntryLength = ParseInt16(InputItem(kInitChannel));
        if (directory[i].EntryCount < 0 || directory[i].EntryLength < 0)
            throw RunTimeError(err::kIllegalFunctionCall);
    }
    // The shared state changes only after all entries have been read, so an error part-way leaves
    // the previous directory in place.
    t.SystemTableCount = count;
    t.SystemTableDirectory = std::move(directory);
    t.SystemTableLists.assign(count + 1, ListDescriptor{});
}

void ReadSingleKeyGroups() {
    SystemTablesState& t = state().Tables;
    const std::int64_t fileLength = ChannelLength(kInitChannel);
    const std::int16_t n = ParseInt16(InputItem(kInitChannel));
    // The count is followed by n + 1 values, for the groups 0 to n, each taking at least a digit
    // and a separator. The check comes before the vector is made, so a damaged count cannot ask
    // for a size the file could not fill.
    if (n < 0 || n > fileLength / 2) throw RunTimeError(err::kInputPastEndOfFile);
    std::vector<std::int16_t> groups(n + 1);
    for (int i = 0; i <= n; ++i)
        groups[i] = ParseInt16(InputItem(kInitChannel));
    t.SingleKeyGroups = std::move(groups);
}

// Runs a reader of an init data section; a damaged section is reported like a damaged file.
bool ReadInitItems(void (*reader)()) {
    try {
        reader();
        // The channel is closed on both paths, as the readers leave it open.
        CloseChannel(kInitChannel);
        return true;
    } catch (const RunTimeError&) {
        CloseChannel(kInitChannel);
        ui().PlatformMessageBox("Error Processing File JQVWINIT.DAT...");
        state().LastStatus = 0;
        return false;
    }
}

}  // namespace

void ReadSystemTablesSection() {
    OpenInitSection("TABLES");
    // A LastStatus of -1 means success throughout the start-up; any other value stops the step.
    if (state().LastStatus != -1) return;
    if (ReadInitItems(ReadTablesSection)) state().LastStatus = -1;
}

void LoadStartupTables() {
    SharedState& s = state();
    // The order matters: this section supplies the table names and widths, and the "INITIAL" load
    // then matches them with the table file's own directory. Without both steps no table could be
    // found by name.
    ReadSystemTablesSection();
    if (s.LastStatus != -1) return;

    std::int16_t index = 0;
    LoadSystemTable("INITIAL", index, 0);
    if (s.LastStatus != -1) return;

    std::size_t next = 0;
    LoadSystemTablesInTurn(kTableNames, [&next](std::int16_t loaded) {
        // Names and builders stay in step because the callback runs once for each name, in order,
        // also when a table could not be loaded.
        const StartupTable& table = kStartupTables[next++];
        table.Build(RowsOf(loaded));
        // Build has copied what it needs by now, so the cells can go back to the pool before the
        // next table is read.
        if (!table.Kept) FreeSystemTable(table.Name);
    });

    OpenInitSection("SKEGTAB");
    if (s.LastStatus != -1) return;
    if (ReadInitItems(ReadSingleKeyGroups)) s.LastStatus = -1;
}

}  // namespace jqv
