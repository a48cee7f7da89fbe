/*
 * Turns a folder of readable sources into the bytes of the run-time definition files. init.txt is
 * read first, since its sections name the groups, reports and tables that the later steps look
 * for; CompileTables and CompileMessages then match those names with the files in their folders.
 * The parsed tables serve twice, for the table file and for the table lines in the init data,
 * which ties those two builds to a fixed order. Results stay in CompiledDefinitions, where an
 * empty string stands for an optional file without a source, and CompileDefinitions starts writing
 * once everything has been built.
 */
#include "defc/Compiler.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "core/FamilyDefinitionFile.h"
#include "core/InitDataFileLayout.h"
#include "core/MessageDefinitionFile.h"
#include "core/TableDefinitionFile.h"
#include "defc/DefcError.h"
#include "defc/InitSections.h"
#include "defc/InitSourceReader.h"
#include "defc/MessageSourceReader.h"
#include "defc/PrinterSources.h"
#include "defc/ReportSources.h"
#include "defc/SetupSources.h"
#include "defc/SourceFiles.h"
#include "defc/TableSourceReader.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv::defc {

namespace fs = std::filesystem;

namespace {

// A name listed in a section of init.txt, with its line.
struct ListedName {
    std::string Name;
    // Kept so that CompileTables can point at the line in init.txt when a listed table has no
    // source file.
    int Line = 0;
};

// Returns the first section of that name, or null when there is none. The pointer leads into the
// caller's vector and holds only as long as that vector is left unchanged.
const InitSourceSection* FindSection(const std::vector<InitSourceSection>& sections,
                                     std::string_view name) {
    for (const InitSourceSection& section : sections) {
        if (section.Name == name) return &section;
    }
    return nullptr;
}

// The section's lines as names, each checked, none twice.
std::vector<ListedName> ListedNames(const InitSourceSection* section, const std::string& fileName,
                                    const std::function<void(std::string_view)>& check) {
    std::vector<ListedName> names;
    // A missing section counts as an empty list. For tables and groups, CheckAllListed then
    // rejects any source file in the matching folder.
    if (!section) return names;
    std::set<std::string> seen;
    for (const SourceLine& line : section->Lines) {
        // Leading blanks stay part of the name and are left to the check.
        std::string name = TrimTrailingWhiteSpace(line.Text);
        try {
            check(name);
        } catch (const SourceProblem& problem) {
            throw DefcError(fileName, line.Number, problem.what());
        }
        // insert copies the name, so it is still intact for the message here and for the move
        // below. The comparison is exact: AB and ab count as two names.
        if (!seen.insert(name).second)
            throw DefcError(fileName, line.Number, name + " is listed twice");
        names.push_back({std::move(name), line.Number});
    }
    return names;
}

// Every source file in the folder must belong to a listed name.
void CheckAllListed(const std::map<std::string, fs::path>& files,
                    const std::vector<ListedName>& listed, std::string_view section) {
    for (const auto& [stem, path] : files) {
        // A lambda cannot portably capture a structured binding, so the stem gets an ordinary
        // reference for the capture below.
        const std::string& name = stem;
        const bool found = std::any_of(listed.begin(), listed.end(),
                                       [&name](const ListedName& n) { return n.Name == name; });
        if (!found)
            throw DefcError(
                path.string(), 0,
                stem + " is not listed in the [" + std::string(section) + "] section of init.txt");
    }
}

// Names and files must match in both directions: a file without a listed name and a listed name
// without a file are both errors. The result follows the order of init.txt, not that of the
// folder.
std::vector<TableSource> CompileTables(const fs::path& dataDir, const std::string& initName,
                                       const std::vector<ListedName>& names) {
    const std::map<std::string, fs::path> files = SourceFilesIn(dataDir / kTablesFolder);
    CheckAllListed(files, names, kTablesSection);
    std::vector<TableSource> tables;
    for (const ListedName& name : names) {
        const auto file = files.find(name.Name);
        if (file == files.end())
            throw DefcError(initName, name.Line,
                            "table " + name.Name + " has no source file " +
                                std::string(kTablesFolder) + "/" + name.Name +
                                std::string(kSourceExtension));
        tables.push_back(
            ReadTableSource(name.Name, ReadFileBytes(file->second), file->second.string()));
    }
    return tables;
}

// Groups without a messages file get no directory entry: the loader treats them as empty.
std::vector<MessageGroupSource> CompileMessages(const fs::path& dataDir,
                                                const std::vector<ListedName>& groups) {
    const std::map<std::string, fs::path> files = SourceFilesIn(dataDir / kMessagesFolder);
    // The check runs one way only: a file needs a listed group, but a group may do without a file.
    CheckAllListed(files, groups, kGroupsSection);
    std::vector<MessageGroupSource> sources;
    for (const ListedName& group : groups) {
        const auto file = files.find(group.Name);
        if (file == files.end()) continue;
        sources.push_back(
            ReadMessageSource(group.Name, ReadFileBytes(file->second), file->second.string()));
    }
    return sources;
}

// Puts the count in front of the names, so two names give three lines and an empty list still
// gives its count line.
std::vector<std::string> CountedList(const std::vector<ListedName>& names) {
    std::vector<std::string> lines{Decimal(static_cast<std::int64_t>(names.size()))};
    for (const ListedName& name : names)
        lines.push_back(name.Name);
    return lines;
}

// The row count is narrowed to 16 bits without a test, and 40000 rows would come out as -25536.
// Call this only after BuildTableDefinitionFile has accepted the same tables.
std::vector<std::string> TablesSectionLines(const std::vector<TableSource>& tables) {
    std::vector<std::string> lines{Decimal(static_cast<std::int64_t>(tables.size()))};
    for (const TableSource& table : tables)
        lines.push_back(TableLine(table.Entry.Name, static_cast<std::int16_t>(table.Rows.size()),
                                  table.Entry.EntryLength));
    return lines;
}

// Keeps the sections in the order of init.txt. The group, report and table sections are replaced
// by generated lines that begin with a count, so the author of init.txt does not maintain these
// counts by hand.
std::vector<InitSectionSource> InitSections(const std::vector<InitSourceSection>& sections,
                                            const std::vector<ListedName>& groups,
                                            const std::vector<ListedName>& reports,
                                            const std::vector<TableSource>& tables) {
    std::vector<InitSectionSource> out;
    for (const InitSourceSection& section : sections) {
        InitSectionSource target{section.Name, {}};
        if (section.Name == kGroupsSection) {
            target.Lines = CountedList(groups);
        } else if (section.Name == kReportsSection) {
            target.Lines = CountedList(reports);
        } else if (section.Name == kTablesSection) {
            target.Lines = TablesSectionLines(tables);
        } else {
            // Other sections are taken over line by line, with no count added and no trimming
            // here.
            for (const SourceLine& line : section.Lines)
                target.Lines.push_back(line.Text);
        }
        out.push_back(std::move(target));
    }
    return out;
}

// Runs one of the layout builders, naming the output file when the contents do not fit.
template <typename Build>
std::string Built(std::string_view outputName, Build build) {
    // Only RunTimeError is translated; a DefcError thrown by the build passes through with its own
    // file and line.
    try {
        return build();
    } catch (const RunTimeError& error) {
        throw DefcError(std::string(outputName), 0,
                        "the contents do not fit the file's 16-bit counts and positions "
                        "(run-time error " +
                            std::to_string(error.Number()) + ")");
    }
}

// data/setups.txt, when there is one, into the family definition file.
std::string CompileFamilySetups(const fs::path& dataDir,
                                const std::vector<InitSourceSection>& sections) {
    const fs::path path = dataDir / kSetupsSourceName;
    std::error_code ec;
    // The error_code overload answers false for a missing file instead of throwing, and the empty
    // result tells CompileDefinitions to write no family file.
    if (!fs::is_regular_file(path, ec)) return {};
    // The setups are read together with the file entries from init.txt; without that section the
    // reader gets an empty list.
    const InitSourceSection* files = FindSection(sections, kFilesSection);
    const FamilyDefinitionContents contents =
        ReadSetupSource(ReadFileBytes(path), path.string(),
                        files ? FilesSectionEntries(files->Lines) : std::vector<FdfFileEntry>{});
    return Built(kFamilySetupsFileName, [&] { return BuildFamilyDefinitionFile(contents); });
}

}  // namespace

// The first problem thrown ends the run, so the order of the steps also decides which of several
// problems is reported: those in init.txt's name lists come before those in the table and message
// files.
CompiledDefinitions CompileSources(const fs::path& dataDir) {
    const fs::path initPath = dataDir / kInitSourceName;
    const std::string initName = initPath.string();
    const std::vector<InitSourceSection> sections =
        ReadInitSource(ReadFileBytes(initPath), initName);

    const std::vector<ListedName> groups =
        ListedNames(FindSection(sections, kGroupsSection), initName, CheckGroupCode);
    const std::vector<ListedName> reports =
        ListedNames(FindSection(sections, kReportsSection), initName, CheckReportCode);
    const std::vector<ListedName> tableNames =
        ListedNames(FindSection(sections, kTablesSection), initName, CheckTableName);

    const std::vector<TableSource> tables = CompileTables(dataDir, initName, tableNames);
    const std::vector<MessageGroupSource> messages = CompileMessages(dataDir, groups);

    CompiledDefinitions compiled;
    compiled.Tables = Built(kTableFileName, [&] { return BuildTableDefinitionFile(tables); });
    compiled.Messages =
        Built(kMessageFileName, [&] { return BuildMessageDefinitionFile(messages); });
    // The table file is built first: it refuses a table of more than 32767 rows, whose count the
    // TABLES section repeats.
    const std::vector<InitSectionSource> init = InitSections(sections, groups, reports, tables);
    compiled.InitData = Built(kInitDataFileName, [&] { return BuildInitDataFile(init); });
    compiled.FamilySetups = CompileFamilySetups(dataDir, sections);
    // The line numbers are dropped here, as the report compiler takes bare codes, in the order of
    // init.txt.
    std::vector<std::string> reportCodes;
    for (const ListedName& report : reports)
        reportCodes.push_back(report.Name);
    compiled.ReportDefinitions = CompileReportDefinitions(dataDir / kReportsFolder, reportCodes);
    compiled.PrinterSetups = CompilePrinterSetups(dataDir / kPrintersSourceName);
    return compiled;
}

void CompileDefinitions(const fs::path& dataDir, const fs::path& outDir) {
    // This must finish before the first write, so that a source problem leaves the output folder
    // as it was.
    const CompiledDefinitions compiled = CompileSources(dataDir);
    // These three files are written even when their lists are empty; the ones below depend on an
    // optional source.
    WriteFileBytes(outDir / kInitDataFileName, compiled.InitData);
    WriteFileBytes(outDir / kTableFileName, compiled.Tables);
    WriteFileBytes(outDir / kMessageFileName, compiled.Messages);
    if (!compiled.ReportDefinitions.empty())
        WriteFileBytes(outDir / kReportDefinitionFileName, compiled.ReportDefinitions);
    if (!compiled.PrinterSetups.empty())
        WriteFileBytes(outDir / kPrinterDefinitionFileName, compiled.PrinterSetups);
    if (!compiled.FamilySetups.empty()) {
        WriteFileBytes(outDir / kFamilySetupsFileName, compiled.FamilySetups);
        // The folder names are parsed back from the compiled bytes, because the contents read from
        // the setups source do not leave CompileFamilySetups.
        MakeRelativeSetupFolders(ParseFamilyDefinitionFile(compiled.FamilySetups), outDir);
    }
}

}  // namespace jqv::defc
