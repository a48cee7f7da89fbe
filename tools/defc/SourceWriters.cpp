/*
 * Turns compiled sections, tables and message groups into source text, then parses that text with
 * the matching reader and compares the result with the input. Init sections first become blocks
 * without their derived data; the same blocks produce the text and serve as the expected result of
 * the check. A DefcError from a reader is passed on as a SourceProblem with the same message.
 */
#include "defc/SourceWriters.h"

#include "defc/Compiler.h"
#include "defc/DefcError.h"
#include "defc/InitSections.h"
#include "defc/InitSourceReader.h"
#include "defc/MessageNotation.h"
#include "defc/MessageSourceReader.h"
#include "defc/RowNotation.h"
#include "defc/TableSourceReader.h"
#include "platform/Text.h"

namespace jqv::defc {

namespace {

constexpr char kLineEnd = '\n';

// A section as init.txt holds it: its name and its source lines.
struct InitSourceBlock {
    std::string Name;
    std::vector<std::string> Lines;
};

// The codes of a GROUPS or REPORTS section, after its count line.
std::vector<std::string> CountedItems(const CompiledInitSection& section) {
    const std::vector<std::string>& lines = section.Lines;
    // The first line must equal the number of lines after it: "2", "A", "B" passes, while "3",
    // "A", "B" throws. The empty test comes first because size() - 1 would wrap around for an
    // empty section.
    if (lines.empty() || lines[0] != Decimal(static_cast<std::int64_t>(lines.size() - 1)))
        throw SourceProblem("section [" + section.Name +
                            "] does not start with the count of its other lines");
    return {lines.begin() + 1, lines.end()};
}

InitSourceBlock SourceBlock(const CompiledInitSection& section) {
    CheckSectionName(section.Name);
    InitSourceBlock block{section.Name, {}};
    if (section.Name == kGroupsSection || section.Name == kReportsSection) {
        block.Lines = CountedItems(section);
        const auto check = section.Name == kGroupsSection ? CheckGroupCode : CheckReportCode;
        for (const std::string& code : block.Lines)
            check(code);
    } else if (section.Name == kTablesSection) {
        for (const std::string& line : CountedItems(section)) {
            block.Lines.push_back(TableLineName(line));
            CheckTableName(block.Lines.back());
        }
    } else {
        // Lines of other sections are taken as they are; CheckInitText later refuses those that
        // the reader would drop or take for something else.
        block.Lines = section.Lines;
    }
    return block;
}

std::string InitText(const std::vector<InitSourceBlock>& blocks) {
    std::string text;
    for (const InitSourceBlock& block : blocks) {
        text += '[' + block.Name + ']' + kLineEnd;
        for (const std::string& line : block.Lines)
            text += line + kLineEnd;
    }
    return text;
}

// Reading the text back must give the same sections and lines.
void CheckInitText(const std::string& text, const std::vector<InitSourceBlock>& blocks) {
    std::vector<InitSourceSection> read;
    try {
        read = ReadInitSource(text, std::string(kInitSourceName));
    } catch (const DefcError& error) {
        throw SourceProblem(error.what());
    }
    // Comparing up to blocks.size() is enough. A line such as "[X]" inside a block would be read
    // as a new section, but it also leaves its own block short, so the line counts differ there.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The index test must come first, as fewer sections may have been read than written. The
        // inner loop relies on equal line counts and stops at the first difference.
        bool same = i < read.size() && read[i].Name == blocks[i].Name &&
                    read[i].Lines.size() == blocks[i].Lines.size();
        for (std::size_t j = 0; same && j < blocks[i].Lines.size(); ++j)
            same = read[i].Lines[j].Text == blocks[i].Lines[j];
        if (!same)
            throw SourceProblem("section [" + blocks[i].Name +
                                "] holds a line that init.txt cannot hold (blank, a comment, a "
                                "section line or a line ending in CR)");
    }
}

std::string Directive(std::string_view name, std::int16_t a) {
    return std::string(name) + ' ' + Decimal(a) + kLineEnd;
}

// The name is left out on purpose: the reader stores the trimmed stem, so a name with trailing
// blanks would otherwise never match.
bool SameTable(const TableSource& a, const TableSource& b) {
    return a.Entry.Flags == b.Entry.Flags && a.Entry.EntryLength == b.Entry.EntryLength &&
           a.Entry.KeyStart == b.Entry.KeyStart && a.Entry.KeyLength == b.Entry.KeyLength &&
           a.Rows == b.Rows;
}

}  // namespace

std::string InitSourceText(const std::vector<CompiledInitSection>& sections) {
    std::vector<InitSourceBlock> blocks;
    for (const CompiledInitSection& section : sections)
        blocks.push_back(SourceBlock(section));
    std::string text = InitText(blocks);
    CheckInitText(text, blocks);
    return text;
}

std::string TableSourceStem(const TableSource& table) {
    std::string stem = RTrim(table.Entry.Name);
    CheckTableName(stem);
    return stem;
}

std::string TableSourceText(const TableSource& table) {
    const TableDirectoryEntry& entry = table.Entry;
    std::string text = Directive("@width", entry.EntryLength);
    // Values equal to the reader's defaults are not written. Width 12 with key 1 4 and flags 0
    // gives "@width 12" and "@key 1 4"; with key 1 1 only the @width line remains, which the
    // reader requires.
    if (entry.KeyStart != 1 || entry.KeyLength != 1)
        text += "@key " + Decimal(entry.KeyStart) + ' ' + Decimal(entry.KeyLength) + kLineEnd;
    if (entry.Flags != 0) text += Directive("@flags", entry.Flags);
    for (const std::string& row : table.Rows)
        text += RowToSource(row) + kLineEnd;

    const std::string stem = TableSourceStem(table);
    bool same = false;
    try {
        same = SameTable(ReadTableSource(stem, text, stem), table);
    } catch (const DefcError& error) {
        throw SourceProblem(error.what());
    }
    if (!same) throw SourceProblem("table " + stem + " cannot be written as a source exactly");
    return text;
}

std::string MessageSourceStem(const MessageGroupSource& group) {
    CheckGroupCode(group.Entry.GroupCode);
    return group.Entry.GroupCode;
}

std::string MessageSourceText(const MessageGroupSource& group) {
    const std::string stem = MessageSourceStem(group);
    // Refused before any text is made, because the read-back below compares only Messages and
    // would not notice a lost GroupWord.
    if (group.Entry.GroupWord != 0)
        throw SourceProblem("group " + stem + " has GroupWord " + Decimal(group.Entry.GroupWord) +
                            "; its source can only give 0");
    std::string text;
    for (const std::string& stored : group.Messages)
        text += MessageToSource(stored) + kLineEnd;
    try {
        if (ReadMessageSource(stem, text, stem).Messages != group.Messages)
            throw SourceProblem("group " + stem + " cannot be written as a source exactly");
    } catch (const DefcError& error) {
        throw SourceProblem(error.what());
    }
    return text;
}

}  // namespace jqv::defc
