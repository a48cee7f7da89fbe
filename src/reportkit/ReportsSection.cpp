#include "reportkit/ReportsSection.h"

#include <vector>

#include "core/InitDataFile.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportDefinitionStore.h"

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
    SharedState& s = state();
    OpenInitSection("REPORTS");
    if (s.LastStatus != -1) return;
    try {
        const std::int64_t fileLength = ChannelLength(kInitChannel);
        const std::int16_t count = ParseInt16(InputItem(kInitChannel));
        // Each code needs at least one character and a line end.
        if (count < 0 || count > fileLength / 2) throw RunTimeError(err::kInputPastEndOfFile);
        std::vector<ReportDirectoryEntry> directory(static_cast<std::size_t>(count) + 1);
        directory[0].Code = std::string(4, ' ');
        for (int i = 1; i <= count; ++i)
            directory[i].Code = Fit(InputItem(kInitChannel), 4);

        ReportState& r = s.Reports;
        r.ReportCount = count;
        r.ReportDirectory = std::move(directory);
        r.CurrentReportIndex = 0;
        RebuildRecordSlots(count);
        r.ReportOptionSets.assign(static_cast<std::size_t>(count) + 1, ReportOptionFlags{});
        r.OptionList = OptionListDescriptor();
        s.LastStatus = -1;
    } catch (const RunTimeError&) {
        ui().PlatformMessageBox("Error Processing File JQVWINIT.DAT...");
        s.LastStatus = 0;
    }
    CloseChannel(kInitChannel);
}

}  // namespace jqv
