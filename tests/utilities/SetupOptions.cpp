/*
 * Reads a report definition file whole, edits the options of the matching reports in memory and
 * writes the rebuilt bytes back under the same name.
 */
#include "SetupOptions.h"

#include <fstream>
#include <iterator>

#include "platform/Text.h"
#include "reportkit/ReportDefinitionLayout.h"

namespace jqv::testing {

void SetSetupOptions(const std::filesystem::path& file, std::string_view setup,
                     const OptionValues& options) {
    std::string bytes;
    {
        // The inner block closes the input stream before the file is removed below; Windows
        // refuses to delete a file that is open.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ReportDefinitionContents contents = ParseReportDefinitionFile(bytes);
    for (RdfReport& report : contents.Reports) {
        // The code is compared without its trailing padding, so the setup must come unpadded.
        if (RTrim(report.Entry.Code) != setup) continue;
        for (const auto& [code, value] : options) {
            const std::string item = MakeRdfOption(code, value);
            bool replaced = false;
            for (std::string& option : report.Options) {
                // The first four characters identify an option; without a break, duplicates all
                // take the new value.
                if (option.compare(0, 4, item, 0, 4) != 0) continue;
                option = item;
                replaced = true;
            }
            if (!replaced) report.Options.push_back(item);
        }
    }
    const std::string rebuilt = BuildReportDefinitionFile(contents);
    std::filesystem::remove(file);
    std::ofstream out(file, std::ios::binary);
    out.write(rebuilt.data(), static_cast<std::streamsize>(rebuilt.size()));
}

const OptionValues& EveryDataCheck() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const OptionValues all = {
        {"CKND", 1}, {"CKMD", 1}, {"CKAD", 1}, {"CKOD", 1}, {"CKAG", 1}, {"CKMA", 1},
        {"CKSA", 1}, {"CKAB", 1}, {"ESBY", 1}, {"ESMA", 1}, {"ESPA", 1}, {"CKUP", 4},
        {"CKBM", 1}, {"CKFS", 1}, {"CKSN", 1}, {"CKSX", 1}, {"CKPS", 1}, {"CKSS", 1}};
    return all;
}

}  // namespace jqv::testing
