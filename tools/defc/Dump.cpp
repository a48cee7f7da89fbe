/*
 * Reads a compiled definition file back, either as a printed listing or as source files. The
 * extension picks the kind, and OnFile loads the bytes, runs the chosen step on them and adds the
 * file's name to the problems it meets. Before sources are written, the parsed contents are built
 * into a file again and compared with the original bytes, so a file that would not survive the
 * round trip is refused. The texts are gathered in a SourceSet before the first one is written.
 * The listing functions here make no such comparison and can also show files laid out differently.
 */
#include "defc/Dump.h"

#include <iomanip>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/FamilyDefinitionFile.h"
#include "core/InitDataFileLayout.h"
#include "core/MessageDefinitionFile.h"
#include "core/TableDefinitionFile.h"
#include "defc/CompiledInitData.h"
#include "defc/Compiler.h"
#include "defc/DefcError.h"
#include "defc/MessageNotation.h"
#include "defc/PrintableText.h"
#include "defc/PrinterSources.h"
#include "defc/ReportSources.h"
#include "defc/SetupSources.h"
#include "defc/SourceFiles.h"
#include "defc/SourceWriters.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv::defc {

namespace fs = std::filesystem;

namespace {

// A new kind needs a branch in KindOf, Print and SourcesOf; without one, Print would show nothing
// and SourcesOf would treat the file as messages.
enum class FileKind { InitData, Tables, Messages, FamilySetups, Reports, Printers };

// Judges by the extension alone, in either case: jqvtable.tdf and JQVTABLE.TDF are both table
// files. The contents are not consulted, so a renamed file goes to the wrong parser.
FileKind KindOf(const fs::path& file) {
    const std::string extension = UpperAscii(file.extension().string());
    if (extension == ".DAT") return FileKind::InitData;
    if (extension == ".TDF") return FileKind::Tables;
    if (extension == ".MDF") return FileKind::Messages;
    if (extension == ".FDF") return FileKind::FamilySetups;
    if (extension == ".RDF") return FileKind::Reports;
    if (extension == ".PDF") return FileKind::Printers;
    throw DefcError(file.string(), 0,
                    "not a definition file (.DAT, .TDF, .MDF, .FDF, .RDF or .PDF)");
}

// Shared by the table and message listings, with what naming the things the directory counts. The
// version passes through int so that it prints as a number even if its field has a character type.
void PrintHeader(const DefFileHeader& header, std::string_view what, std::ostream& out) {
    out << "Tag " << Printable(header.Tag) << "  version " << int(header.Version) << "  " << what
        << ' ' << header.DirectoryCount << "  entries " << header.EntryTotal << "  file size "
        << header.FileSize << "\n";
}

void PrintInitData(std::string_view bytes, std::ostream& out) {
    const std::vector<CompiledInitSection> sections = ReadCompiledInitData(bytes);
    out << "Init data file: " << sections.size() << " sections\n";
    for (const CompiledInitSection& section : sections) {
        out << "  " << Printable(section.Name) << "  position " << section.Position
            << (section.InFile ? "" : "  (outside the file)") << "\n";
    }
    // A section outside the file gets its heading here too, but no lines, because the reader
    // leaves Lines empty for it.
    for (const CompiledInitSection& section : sections) {
        out << "\n[" << Printable(section.Name) << "]\n";
        for (const std::string& line : section.Lines)
            out << "  " << Printable(line) << "\n";
    }
}

void PrintTables(std::string_view bytes, std::ostream& out) {
    DefFileHeader header;
    // Parsing comes before the first output, so a table file that cannot be parsed leaves no
    // half-finished listing.
    const std::vector<TableSource> tables = ParseTableDefinitionFile(bytes, &header);
    out << "Table definition file\n";
    PrintHeader(header, "tables", out);
    for (const TableSource& table : tables) {
        const TableDirectoryEntry& e = table.Entry;
        out << "\nTable " << Printable(e.Name) << "  flags " << e.Flags << "  entries "
            << e.EntryCount << "  position " << e.Position << "  width " << e.EntryLength
            << "  key " << e.KeyStart << ' ' << e.KeyLength << "\n";
        // Rows are numbered from 1. The width applies to the number alone, since setw lasts for
        // one output, and the bars make trailing blanks in a row visible.
        for (std::size_t i = 0; i < table.Rows.size(); ++i)
            out << std::setw(6) << (i + 1) << " |" << Printable(table.Rows[i]) << "|\n";
    }
}

// A message in the source notation, or as its stored bytes when the notation cannot hold it.
std::string MessageLine(const std::string& stored) {
    // Catching the problem for each message keeps the listing going; left to OnFile, one message
    // that the notation cannot hold would end the whole dump with an error.
    try {
        return Printable(MessageToSource(stored));
    } catch (const SourceProblem&) {
        return "stored \"" + Printable(stored) + "\"";
    }
}

void PrintMessages(std::string_view bytes, std::ostream& out) {
    DefFileHeader header;
    const std::vector<MessageGroupSource> groups = ParseMessageDefinitionFile(bytes, &header);
    out << "Message definition file\n";
    PrintHeader(header, "groups", out);
    for (const MessageGroupSource& group : groups) {
        const MessageGroupEntry& e = group.Entry;
        out << "\nGroup " << Printable(e.GroupCode) << "  word " << e.GroupWord << "  messages "
            << e.MessageCount << "  position " << e.MessagePosition << "\n";
        for (const std::string& stored : group.Messages)
            out << "  " << MessageLine(stored) << "\n";
    }
}

void PrintFamilySetups(std::string_view bytes, std::ostream& out) {
    const FamilyDefinitionContents c = ParseFamilyDefinitionFile(bytes);
    const FdfHeader& h = c.Header;
    out << "Family definition file\n"
        << "Tag " << Printable(h.Tag) << "  version " << int(h.Version) << "  files per setup "
        << h.FilesPerSetup << "  other files " << h.OtherFileEntries << "  setups " << h.SetupCount
        << "  default " << h.DefaultSetup << "  file size " << h.FileSize << "\n\nFile names\n";
    for (const FdfFileEntry& e : c.FileEntries)
        out << "  " << Printable(e.Key) << " " << Printable(e.Kind) << " |" << Printable(e.FileName)
            << "|\n";
    // Setups and SetupFileNames run in parallel: index n reads the same setup in both, so the
    // second must be at least as long as the first. The printed number is n + 1.
    for (std::size_t n = 0; n < c.Setups.size(); ++n) {
        const FamilySetup& s = c.Setups[n];
        out << "\nSetup " << (n + 1) << " |" << Printable(s.Name) << "| |"
            << Printable(s.Description) << "|\n";
        for (const SetupFolder& folder : s.Folders)
            out << "  drive " << Printable(std::string(1, folder.Drive)) << " |"
                << Printable(folder.Path) << "|\n";
        out << "  dataset drives |" << Printable(s.DatasetDrives) << "|  base person "
            << s.BasePersonId << "  relatives " << s.RelativeCount << "\n";
        for (const std::string& name : c.SetupFileNames[n])
            out << "  |" << Printable(name) << "|\n";
    }
}

// Source files to write: path below the source folder -> text.
using SourceSet = std::map<fs::path, std::string>;

// Rejects a second text for the same path, which happens when two tables or groups share a file
// stem; otherwise one of them would be lost silently.
void AddSource(SourceSet& sources, fs::path path, std::string text) {
    // Taken before the path is moved into the map, because the message below still needs it.
    const std::string name = path.generic_string();
    if (!sources.emplace(std::move(path), std::move(text)).second)
        throw SourceProblem(name + " would be written twice");
}

SourceSet InitDataSources(std::string_view bytes) {
    const std::vector<CompiledInitSection> sections = ReadCompiledInitData(bytes);
    std::vector<InitSectionSource> layout;
    // Only names and lines are passed on. The stored positions are left out, so the builder has to
    // arrive at them anew.
    for (const CompiledInitSection& section : sections)
        layout.push_back({section.Name, section.Lines});
    // The reader accepts CR LF and a lone LF alike and does not record which it found. Comparing
    // the bytes catches this and whatever else the parsed form has lost.
    if (BuildInitDataFile(layout) != bytes)
        throw SourceProblem("the file is not laid out as defc writes it");
    SourceSet sources;
    AddSource(sources, fs::path(kInitSourceName), InitSourceText(sections));
    return sources;
}

SourceSet TableSources(std::string_view bytes) {
    const std::vector<TableSource> tables = ParseTableDefinitionFile(bytes);
    if (BuildTableDefinitionFile(tables) != bytes)
        throw SourceProblem("the file is not laid out as defc writes it");
    SourceSet sources;
    // Each table becomes a file of its own in the folder where CompileTables looks for it.
    for (const TableSource& table : tables) {
        AddSource(
            sources,
            fs::path(kTablesFolder) / (TableSourceStem(table) + std::string(kSourceExtension)),
            TableSourceText(table));
    }
    return sources;
}

SourceSet MessageSources(std::string_view bytes) {
    const std::vector<MessageGroupSource> groups = ParseMessageDefinitionFile(bytes);
    if (BuildMessageDefinitionFile(groups) != bytes)
        throw SourceProblem("the file is not laid out as defc writes it");
    SourceSet sources;
    // A group without messages gets a file as well, since nothing here skips it.
    for (const MessageGroupSource& group : groups) {
        AddSource(
            sources,
            fs::path(kMessagesFolder) / (MessageSourceStem(group) + std::string(kSourceExtension)),
            MessageSourceText(group));
    }
    return sources;
}

SourceSet FamilySetupSources(std::string_view bytes) {
    const FamilyDefinitionContents contents = ParseFamilyDefinitionFile(bytes);
    if (BuildFamilyDefinitionFile(contents) != bytes)
        throw SourceProblem("the file is not laid out as defc writes it");
    SourceSet sources;
    AddSource(sources, fs::path(kSetupsSourceName), SetupSourceText(contents));
    return sources;
}

SourceSet ReportSources(std::string_view bytes) {
    const ReportDefinitionContents contents = ParseReportDefinitionFile(bytes);
    if (BuildReportDefinitionFile(contents) != bytes)
        throw SourceProblem("the file is not laid out as defc writes it");
    SourceSet sources;
    // One report file can yield several sources, so the paths come from ReportSourceFiles instead
    // of being put together here.
    for (auto& [path, text] : ReportSourceFiles(contents))
        AddSource(sources, path, text);
    return sources;
}

SourceSet PrinterSources(std::string_view bytes) {
    const PrinterDefinitionContents contents = ParsePrinterDefinitionFile(bytes);
    // The default setup is the one header value handed to the builder; the rest of the header has
    // to follow from the setups for the bytes to match.
    if (BuildPrinterDefinitionFile(contents.Setups, contents.Header.DefaultSetup) != bytes)
        throw SourceProblem("the file is not laid out as defc writes it");
    SourceSet sources;
    AddSource(sources, fs::path(kPrintersSourceName), PrinterSourceText(contents));
    return sources;
}

SourceSet SourcesOf(FileKind kind, std::string_view bytes) {
    switch (kind) {
        case FileKind::Reports:
            return ReportSources(bytes);
        case FileKind::Printers:
            return PrinterSources(bytes);
        case FileKind::InitData:
            return InitDataSources(bytes);
        case FileKind::FamilySetups:
            return FamilySetupSources(bytes);
        case FileKind::Tables:
            return TableSources(bytes);
        case FileKind::Messages:
            // Messages leave the switch for the return below it, which gives the function a result
            // on every path. With no default label, compilers can warn about a kind that is not
            // handled.
            break;
    }
    return MessageSources(bytes);
}

void Print(FileKind kind, std::string_view bytes, std::ostream& out) {
    switch (kind) {
        case FileKind::InitData:
            return PrintInitData(bytes, out);
        case FileKind::Tables:
            return PrintTables(bytes, out);
        case FileKind::Messages:
            return PrintMessages(bytes, out);
        case FileKind::FamilySetups:
            return PrintFamilySetups(bytes, out);
        case FileKind::Reports:
            return PrintReportDefinitions(bytes, out);
        case FileKind::Printers:
            return PrintPrinterSetups(bytes, out);
    }
}

// Runs a step on the file's bytes, turning its problems into errors that name the file.
template <typename Step>
auto OnFile(const fs::path& file, Step step) {
    // The bytes live only as long as this call, and step gets a view of them, so its result must
    // own its data, as a SourceSet does with its strings. Reading stands outside the try, so
    // errors from it pass through unchanged.
    const std::string bytes = ReadFileBytes(file);
    try {
        return step(std::string_view(bytes));
    } catch (const SourceProblem& problem) {
        throw DefcError(file.string(), 0, problem.what());
    } catch (const RunTimeError& error) {
        // Run-time errors from parsing, or from the rebuild that precedes writing sources, are
        // reported as damage to the file, with the error number kept.
        throw DefcError(file.string(), 0,
                        "damaged file (run-time error " + std::to_string(error.Number()) + ")");
    }
}

}  // namespace

void PrintDefinitionFile(const fs::path& file, std::ostream& out) {
    // Settled before the file is read, so a wrong extension is reported without opening it.
    const FileKind kind = KindOf(file);
    OnFile(file, [&](std::string_view bytes) { Print(kind, bytes, out); });
}

void WriteDefinitionSources(const fs::path& file, const fs::path& sourceDir) {
    const FileKind kind = KindOf(file);
    // Holds the complete set of texts before the loop begins, so a failed parse, comparison or
    // duplicate path writes nothing.
    const SourceSet sources =
        OnFile(file, [&](std::string_view bytes) { return SourcesOf(kind, bytes); });
    for (const auto& [path, text] : sources)
        WriteFileBytes(sourceDir / path, text);
}

}  // namespace jqv::defc
