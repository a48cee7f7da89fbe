/*
 * Builds small tables, message groups and section lines in memory for tests that need definition
 * data. Table makes one table, and StartupTables uses it for a whole set. TablesSection derives
 * its lines from the tables it is given, so entry counts and widths agree with their rows.
 */
#include "core/DefinitionFixtures.h"

#include "platform/Text.h"

namespace jqv::testing {

TableSource Table(const std::string& name, int width, std::vector<std::string> rows, int keyStart,
                  int keyLength) {
    TableSource t;
    // The entry holds the name at eight characters; TablesSection trims it again for its line.
    t.Entry.Name = Fit(name, 8);
    t.Entry.EntryLength = static_cast<std::int16_t>(width);
    t.Entry.KeyStart = static_cast<std::int16_t>(keyStart);
    t.Entry.KeyLength = static_cast<std::int16_t>(keyLength);
    // Rows are taken as given, neither filled nor checked against the width.
    t.Rows = std::move(rows);
    return t;
}

std::string Message(const std::string& key, char answerFlag, char defaultAnswer,
                    const std::string& text) {
    return ComposeStoredMessage(StoredMessage{key, answerFlag, defaultAnswer, '0', text});
}

MessageGroupSource Group(const std::string& code, std::vector<std::string> messages) {
    MessageGroupSource g;
    g.Entry.GroupCode = code;
    g.Messages = std::move(messages);
    return g;
}

InitSectionSource TablesSection(const std::vector<TableSource>& tables) {
    InitSectionSource s{"TABLES", {std::to_string(tables.size())}};
    for (const TableSource& t : tables) {
        // The count comes from the rows: GENDER with two rows of width 2 gives "GENDER,2,2".
        s.Lines.push_back(RTrim(t.Entry.Name) + "," + std::to_string(t.Rows.size()) + "," +
                          std::to_string(t.Entry.EntryLength));
    }
    return s;
}

InitSectionSource GroupsSection(const std::vector<std::string>& codes) {
    InitSectionSource s{"GROUPS", {std::to_string(codes.size())}};
    for (const std::string& c : codes)
        s.Lines.push_back(c);
    return s;
}

// The SOUNDEX row is split into two literals because a hex escape would take the following 0 as
// another digit.
std::vector<TableSource> StartupTables() {
    return {
        Table("ERRMSGS", 60,
              {"  0Unexpected error", " 53File not found", " 62Input past end of file"}, 1, 3),
        Table("RELRULES", 14, {"00Common", "01Civil", "02Latin"}, 1, 2),
        Table("RELCODES", 17, {"01FA Father", "02MO Mother"}, 1, 2),
        Table("GENDER", 2, {"1M", "2F"}),
        Table("REFERENC", 4, {"0101", "0202"}, 1, 2),
        Table("UCTRAN", 4, {"\xe9\xc9", "\xdfSS"}),
        Table("SOUNDEX", 2,
              {"\xe9"
               "0"}),
        Table("EVENTS", 30, {"BIRT Birth", "DEAT Death"}, 1, 4),
        Table("SINGLKEY", 3, {"01Y", "02N", "03C", "04A"}, 1, 2),
        Table("RPTOPTS", 45, {"MNGP option"}, 1, 4),
    };
}

}  // namespace jqv::testing
