#include "defc/TableSourceReader.h"

#include <set>
#include <sstream>
#include <vector>

#include "defc/DefcError.h"
#include "defc/RowNotation.h"
#include "defc/SourceLines.h"
#include "defc/SourceWords.h"
#include "platform/Text.h"

namespace jqv::defc {

namespace {

constexpr std::size_t kMaxRow = 255;

// Splits at any run of white space, tabs included, unlike TakeWord, which stops only at a blank.
std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Applies one @ directive to the table's directory entry.
void ApplyDirective(std::string_view text, TableDirectoryEntry& entry, bool& widthSeen,
                    std::set<std::string>& seen) {
    const std::vector<std::string> words = Words(text);
    // There is at least one word, since the caller passes only lines that begin with '@'.
    const std::string& directive = words.front();
    if (!seen.insert(directive).second) throw SourceProblem(directive + " appears twice");
    const auto expect = [&](std::size_t values) {
        if (words.size() != values + 1)
            throw SourceProblem(directive + " takes " + std::to_string(values) + " number(s)");
    };
    if (directive == "@width") {
        expect(1);
        entry.EntryLength = SourceNumber(words[1]);
        // SourceNumber already limits the width to 32767, so only zero and negative values are
        // left to refuse.
        if (entry.EntryLength < 1) throw SourceProblem("@width must be at least 1");
        widthSeen = true;
    } else if (directive == "@key") {
        expect(2);
        entry.KeyStart = SourceNumber(words[1]);
        entry.KeyLength = SourceNumber(words[2]);
    } else if (directive == "@flags") {
        expect(1);
        entry.Flags = SourceNumber(words[1]);
    } else {
        throw SourceProblem("unknown directive " + directive +
                            " (a row starting with '@' is written |@...|)");
    }
}

}  // namespace

TableSource ReadTableSource(std::string_view name, std::string_view bytes,
                            const std::string& fileName) {
    TableSource table;
    table.Entry.Name = std::string(name);
    // TableSourceText omits @key for exactly these values, so both places must change together.
    table.Entry.KeyStart = 1;
    table.Entry.KeyLength = 1;
    bool widthSeen = false;
    std::set<std::string> seen;
    for (const SourceLine& line : ReadSourceLines(bytes)) {
        try {
            if (line.Text.front() == '@') {
                ApplyDirective(line.Text, table.Entry, widthSeen, seen);
                continue;
            }
            std::string row = RowFromSource(line.Text);
            // The limit applies to the decoded row, not to its spelling in the source.
            if (row.size() > kMaxRow) throw SourceProblem("a row is longer than 255 bytes");
            table.Rows.push_back(std::move(row));
        } catch (const SourceProblem& problem) {
            throw DefcError(fileName, line.Number, problem.what());
        }
    }
    if (!widthSeen) throw DefcError(fileName, 0, "@width is missing");
    return table;
}

}  // namespace jqv::defc
