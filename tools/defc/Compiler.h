#pragma once
// Compiling the readable sources (data/init.txt, data/tables/*.txt, data/messages/*.txt) into the
// init data file, the table definition file and the message definition file, and data/setups.txt
// into the family definition file.

#include <filesystem>
#include <string>
#include <string_view>

#include "defc/SourceFiles.h"

namespace jqv::defc {

constexpr std::string_view kInitDataFileName = "JQVWINIT.DAT";
constexpr std::string_view kTableFileName = "JQVTABLE.TDF";
constexpr std::string_view kMessageFileName = "JQVMSGS.MDF";

constexpr std::string_view kInitSourceName = "init.txt";
constexpr std::string_view kTablesFolder = "tables";
constexpr std::string_view kMessagesFolder = "messages";

struct CompiledDefinitions {
    std::string InitData;
    std::string Tables;
    std::string Messages;
    std::string FamilySetups;  // JQVFILES.FDF from setups.txt; empty when there is no setups.txt
    std::string ReportDefinitions;  // JQVRPTS.RDF from reports/; empty when there is no reports/
    std::string PrinterSetups;      // JQVPRINT.PDF from printers.txt; empty when there is none
};

// Throws DefcError naming the file and line of the first problem.
CompiledDefinitions CompileSources(const std::filesystem::path& dataDir);

// Compiles and writes the files into outDir (created when missing), with the folders that the
// family setups name relative to it. Nothing is written when a source has a problem.
void CompileDefinitions(const std::filesystem::path& dataDir, const std::filesystem::path& outDir);

}  // namespace jqv::defc
