/*
 * Turns the loaded system tables into text lines and grid layouts for a viewer. BuildTableList
 * loads the tables and composes a fixed-column line for each; TableListGrid then cuts those lines
 * at the same character positions, so the two must change together. For a single table, TableGrid
 * looks up the columns by the table's name and applies them to its entries. The functions read the
 * shared table directory and keep no state of their own beyond the constant layout map.
 */
#include "utilities/SystemTableList.h"

#include <map>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Text.h"

namespace jqv {

namespace {

using A = CellAlignment;

// The width of the name field in both the list lines and the entries of TABLES; names are padded
// to it before they are compared.
constexpr int kNameLength = 8;
constexpr std::size_t kNameSize = kNameLength;
// The flag byte is split for display: flags of 0x83 show as the number 3 followed by "+".
constexpr int kLowFlagBits = 0x7F;
constexpr int kChangedBit = 0x80;
// The list grid's columns take characters 1-8, 9-11, 12-15 and 16-60 of a line.
constexpr int kListDescriptionLength = 45;

// The column layouts of the tables, by name. Widths in twips; the last column of most is as
// wide as the grid less the others.
const std::map<std::string, std::vector<GridColumn>, std::less<>>& Layouts() {
    // Built on the first call and shared afterwards. Keys carry no trailing blanks, so a lookup
    // needs a trimmed name. Column lengths are consecutive characters of an entry: GENDER takes
    // character 1 as SEQ, 2 as CODE, 3 to 9 as LABEL and the rest from 10 as the description.
    // Changing one length therefore shifts the columns after it.
    static const std::map<std::string, std::vector<GridColumn>, std::less<>> layouts = {
        {"TABLES",
         {Column("TABLE", 8, 1500, A::Left),
          WideColumn("Description", kRestOfText, 2000, A::Left)}},
        {"MONTHS",
         {Column("  SEQ", 2, 800, A::Centre),
          WideColumn("    Description", kRestOfText, 1300, A::Left)}},
        {"GENDER",
         {Column("SEQ", 1, 600, A::Centre), Column("CODE", 1, 500, A::Centre),
          Column("LABEL", 7, 1200, A::Centre),
          WideColumn("   Description", kRestOfText, 2300, A::Left)}},
        {"DATEFMT",
         {Column("CODE", 3, 700, A::Centre), Column("MASK", 10, 1500, A::Centre),
          WideColumn("", kNoText, 2700, A::Left)}},
        {"EVENTS",
         {Column("CODE", 8, 1200, A::Centre), Column("TAG", 4, 700, A::Centre),
          WideColumn("   Description", kRestOfText, 2400, A::Left)}},
        {"GROUPS",
         {Column("CODE", 4, 800, A::Centre),
          WideColumn("       Description", kRestOfText, 1300, A::Left)}},
        {"REPORTS",
         {Column("CODE", 4, 800, A::Centre),
          WideColumn("       Description", kRestOfText, 1300, A::Left)}},
        {"SINGLKEY",
         {Column("SEQ", 2, 700, A::Centre), Column("KEY", 1, 700, A::Centre),
          WideColumn("    Meaning", kRestOfText, 1900, A::Left)}},
        {"SOUNDEX",
         {Column("CHR", 1, 700, A::Centre), Column("KEY", 1, 700, A::Centre),
          WideColumn("", kNoText, 1900, A::Left)}},
        {"UCTRAN",
         {Column("CHR", 1, 700, A::Centre), Column("UCTRAN", 1, 700, A::Centre),
          WideColumn("", kNoText, 1900, A::Left)}},
        {"RELCODES",
         {Column("SEQ", 2, 600, A::Right), Column("ABR", 3, 800, A::Centre),
          Column("LABEL", 12, 1300, A::Centre),
          WideColumn("   Description", kRestOfText, 3200, A::Left)}},
        {"RELRULES",
         {Column("SEQ", 2, 800, A::Centre),
          WideColumn("   Description", kRestOfText, 1300, A::Left)}},
        {"PRINTERS",
         {Column("PRINTER", 8, 1200, A::Centre), Column("CODEBASE", 8, 1200, A::Centre),
          Column("SYMBOLS", 8, 1200, A::Centre), Column("FORMBASE", 8, 1200, A::Centre),
          WideColumn("   Description", kRestOfText, 5300, A::Left)}},
        {"DATASETS",
         {Column("CODE", 8, 1200, A::Centre), Column("GRP", 1, 500, A::Centre),
          WideColumn("    Description", kRestOfText, 2200, A::Left)}},
        {"RPTFIELD",
         {Column("CODE", 5, 800, A::Centre), Column("G/F", 1, 600, A::Centre),
          Column("LTH", 2, 600, A::Centre), Column("USERNAME", 8, 1200, A::Centre),
          WideColumn("   Description", kRestOfText, 3700, A::Left)}},
        {"RPTTABLE",
         {Column("NAME", 8, 1200, A::Centre), Column("UserName", 8, 1200, A::Centre),
          WideColumn("    Description", kRestOfText, 2900, A::Left)}},
        {"RPTOPTS",
         {Column("CODE", 4, 1000, A::Centre), Column("EDIT", 2, 800, A::Centre),
          Column("DEF", 3, 800, A::Centre),
          WideColumn("    Description", kRestOfText, 3100, A::Left)}},
        {"REFERENC",
         {Column("SEQ", 2, 800, A::Centre), Column("Imp", 2, 800, A::Centre),
          WideColumn("    Description", kRestOfText, 2100, A::Left)}},
        {"ALIGN",
         {Column("SEQ", 1, 700, A::Centre), Column("Abr", 1, 700, A::Centre),
          Column("Label", 8, 1200, A::Centre),
          WideColumn("    Description", kRestOfText, 3100, A::Left)}},
        {"GEDCOM",
         {Column("CODE", 4, 700, A::Centre), Column("JQV", 2, 500, A::Centre),
          Column("2.0", 4, 700, A::Centre), Column("2.1", 4, 700, A::Centre),
          Column("5.0", 4, 700, A::Centre), Column("CUST", 4, 700, A::Centre),
          WideColumn("    Description", kRestOfText, 4500, A::Left)}},
        {"MAILMERG",
         {Column("CODE", 4, 800, A::Centre), Column("TYPE", 4, 800, A::Centre),
          WideColumn("    Label", kRestOfText, 2100, A::Left)}},
        {"ERRMSGS",
         {Column("CODE", 3, 800, A::Centre),
          WideColumn("   Error Description", kRestOfText, 1300, A::Left)}},
        {"WORKTYPE",
         {Column("SEQ", 2, 800, A::Centre), Column("File TYPE", 12, 1500, A::Centre),
          WideColumn("    Description", kRestOfText, 2800, A::Left)}},
        {"FILESTAT",
         {Column("SEQ", 1, 800, A::Centre), Column("File STATUS", 12, 1500, A::Centre),
          WideColumn("    Description", kRestOfText, 2800, A::Left)}},
        {"SORTSEQ",
         {Column("Char", 1, 800, A::Centre), WideColumn("Seq", kRestOfText, 1300, A::Left)}},
    };
    return layouts;
}

// Table numbers are 1-based. Zero, negative numbers and numbers past the count fail here, which is
// what guards the directory lookups by index.
bool IsSystemTable(std::int16_t table) {
    return table >= 1 && table <= state().Tables.SystemTableCount;
}

// The description of a table: its entry in the table TABLES, from character 9 on.
std::string TableDescription(const std::string& name, const std::vector<std::string>& tables) {
    // The first entry whose padded first 8 characters equal the name wins, so name must arrive
    // padded to 8 as well. For "GENDER  Sex codes" the result is "Sex codes".
    for (const std::string& entry : tables) {
        // The start is capped at the entry's length because substr throws when it begins past the
        // end: a 6-character entry gives an empty description instead.
        if (Fit(entry, kNameLength) == name) return entry.substr(std::min(entry.size(), kNameSize));
    }
    // A table that TABLES does not list is still shown, without a description.
    return {};
}

// The loaded entries of the table TABLES.
std::vector<std::string> TablesTableRows() {
    // TABLES is itself a system table and has to be found and loaded like the others; if it is
    // not, the list lines just lack descriptions.
    const std::int16_t tables = FindSystemTable("TABLES");
    return TableCanBeShown(tables) ? SystemTableRows(tables) : std::vector<std::string>{};
}

// Expects a valid table number, as the directory is indexed without a check. EVENTS with flags
// 0x82 and 45 entries gives "EVENTS  ", "  2", "+", " 45" and then the description. The field
// widths 8, 3, 1 and 3 put the description at character 16.
std::string ListLine(std::int16_t table, const std::vector<std::string>& tables) {
    const SystemTablesState& t = state().Tables;
    const TableDirectoryEntry& entry = t.SystemTableDirectory[table];
    const std::string name = Fit(entry.Name, kNameLength);
    const bool loaded = TableCanBeShown(table);
    // Directory values of a table that is not loaded are not shown; zeros take their place so the
    // columns keep their positions.
    const std::int16_t flags = loaded ? entry.Flags : 0;
    const std::int16_t count = loaded ? entry.EntryCount : 0;
    return RTrim(name + FormatUnsignedRightAligned(flags & kLowFlagBits, 3) +
                 ((flags & kChangedBit) != 0 ? "+" : " ") + FormatUnsignedRightAligned(count, 3) +
                 TableDescription(name, tables));
}

}  // namespace

bool TableCanBeShown(std::int16_t table) {
    const SystemTablesState& t = state().Tables;
    // The range test comes first, so the list is not indexed with an invalid number.
    return IsSystemTable(table) && t.SystemTableLists[table].Loaded != 0;
}

std::string TableListLine(std::int16_t table) {
    // Fetches the TABLES entries anew on each call, which suits refreshing one line;
    // BuildTableList fetches them once for all its lines.
    return IsSystemTable(table) ? ListLine(table, TablesTableRows()) : std::string();
}

std::vector<std::string> BuildTableList() {
    std::int16_t index = 0;
    // Loading comes first because both the descriptions and the loaded marks used below depend on
    // it.
    LoadSystemTable("ALL", index, 0);
    const std::vector<std::string> tables = TablesTableRows();
    std::vector<std::string> lines;
    for (std::int16_t i = 1; i <= state().Tables.SystemTableCount; ++i)
        lines.push_back(ListLine(i, tables));
    return lines;
}

// The lengths 8, 3, 4 and 45 cover the 60 characters that ListLine lays out. The "+" mark is
// character 12, so it appears at the start of the SIZE column, in front of the count.
GridContent TableListGrid(const std::vector<std::string>& lines) {
    return ListGrid(250,
                    {Column("TABLE", 8, 1000, A::Centre), Column("CHG", 3, 600, A::Centre),
                     Column("SIZE", 4, 700, A::Centre),
                     WideColumn("DESCRIPTION", kListDescriptionLength, 2550, A::Left)},
                    lines);
}

std::vector<GridColumn> TableColumns(std::string_view tableName) {
    // Names often arrive padded to 8 characters; without the trim "EVENTS  " would miss its layout
    // and fall to the single column below.
    const auto it = Layouts().find(RTrim(tableName));
    if (it != Layouts().end()) return it->second;
    return {WideColumn("   TABLE DATA", kRestOfText, 500, A::Left)};
}

GridContent TableGrid(std::int16_t table) {
    // The directory is read just for a valid number; otherwise the name stays empty and
    // TableColumns decides the layout.
    const std::string name =
        IsSystemTable(table) ? state().Tables.SystemTableDirectory[table].Name : std::string();
    // A numbering column is put in front of the table's own columns, so grid column positions are
    // one higher than those in the layout.
    return NumberedGrid(Column("", kNoText, 500, A::Centre), TableColumns(name),
                        SystemTableRows(table));
}

}  // namespace jqv
