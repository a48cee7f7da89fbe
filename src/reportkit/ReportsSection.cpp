/*
 * Hands the init data reader a callback that rebuilds the report tables from the codes read. The
 * directory and the option sets share one numbering, slot 0 included, so both are sized from the
 * same code list.
 */
#include "reportkit/ReportsSection.h"

#include <string>
#include <vector>

#include "core/InitDataFile.h"
#include "core/SharedState.h"
#include "reportkit/ReportDefinitionStore.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTextsState.h"

namespace jqv {

namespace {

constexpr std::size_t kOptionListEntryLength = 37;

ListDescriptor OptionListDescriptor() {
    ListDescriptor d;
    d.Name = "OPTIONS";
    d.MessageCode = "XXXXO005";
    d.KeyLabel = "KEY";
    d.EntryLength = kOptionListEntryLength;
    d.LoadedLength = kOptionListEntryLength;
    return d;
}

}  // namespace

void ReadReportsSection() {
    ReadInitCodeSection("REPORTS", [](const std::vector<std::string>& codes) {
        // Element 0 is not a code: 4 elements give a count of 3.
        const auto count = static_cast<std::int16_t>(codes.size() - 1);
        std::vector<ReportDirectoryEntry> directory(codes.size());
        directory[0].Code = std::string(4, ' ');
        for (std::size_t i = 1; i < codes.size(); ++i)
            directory[i].Code = codes[i];

        ReportState& r = Reports();
        r.ReportCount = count;
        r.ReportDirectory = std::move(directory);
        ForgetReportTextIndexes();
        // An index into the former directory may have no entry in the new one, so it goes back to
        // the common entry.
        r.CurrentReportIndex = 0;
        RebuildRecordSlots(count);
        r.ReportOptionSets.assign(codes.size(), ReportOptionFlags{});
        r.OptionList = OptionListDescriptor();
    });
}

}  // namespace jqv
