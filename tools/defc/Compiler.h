#pragma once
// Compiling the readable sources (data/init.txt, data/tables/*.txt, data/messages/*.txt) into the
// init data file, the table definition file and the message definition file.

#include <filesystem>
#include <string>
#include <string_view>

namespace jqv::defc {

constexpr std::string_view kInitDataFileName = "JQVWINIT.DAT";
constexpr std::string_view kTableFileName = "JQVTABLE.TDF";
constexpr std::string_view kMessageFileName = "JQVMSGS.MDF";

constexpr std::string_view kInitSourceName = "init.txt";
constexpr std::string_view kTablesFolder = "tables";
constexpr std::string_view kMessagesFolder = "messages";
constexpr std::string_view kSourceExtension = ".txt";

struct CompiledDefinitions {
    std::string InitData;
    std::string Tables;
    std::string Messages;
};

// Throws DefcError naming the file and line of the first problem.
CompiledDefinitions CompileSources(const std::filesystem::path& dataDir);

// Compiles and writes the three files into outDir (created when missing). Nothing is written
// when a source has a problem.
void CompileDefinitions(const std::filesystem::path& dataDir, const std::filesystem::path& outDir);

}  // namespace jqv::defc
